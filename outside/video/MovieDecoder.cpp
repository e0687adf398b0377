// The decoder calls over the movie file reader: pacing on the program's
// millisecond clock, copying clipped to the target, and the sound track
// through the audio library's driver.
#include "MovieDecoder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MovieFile.h"
#include "audioDriver.h"
#include "readGameFile.h"
#include "win/winapi.h"

// Plays a movie through calls on one handle. BinkOpen reads the whole file into memory,
// BinkDoFrame unpacks the current frame into a kept picture, BinkCopyToBuffer copies that picture
// out, BinkNextFrame steps on, and BinkWait tells whether the current frame is still early. The
// first BinkDoFrame starts both the clock and the sound track. Frames must be decoded in order,
// because a repeated frame leaves the picture as it is. The sound settings are shared by all
// movies and read in BinkOpen, so they must be set before it.
struct movieState_t {
    movieFile_c file;
    std::vector<uint16_t> picture;
    audioDriver_i* sound = nullptr;  // the driver that plays the track, when it does
    bool started = false;
    DWORD startTime = 0;
};

namespace {

// The largest movie file read.
constexpr size_t kMaxMovieBytes = size_t{1} << 30;

struct soundSystem_t {
    BinkSoundSystemOpener open = nullptr;
    uintptr_t parameter = 0;
    bool chosenTrack = true;  // for movies opened with kBinkOpenChosenTrack
};

soundSystem_t& SoundSystem() {
    static soundSystem_t system;
    return system;
}

std::string& LastError() {
    static std::string error;
    return error;
}

void DebugLine(const std::string& text) { OutputDebugStringA(("ERROR: movie decoder: " + text + "\n").c_str()); }

// Red and green move down one bit, and the mask removes the lowest bit of the six-bit green, which
// would otherwise fall into blue. Pure green 0x07E0 becomes 0x03E0, white 0xFFFF becomes 0x7FFF.
uint16_t To555(uint16_t p) { return static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F)); }

}  // namespace

HBINK BinkOpen(const char* path, uint32_t flags) {
    LastError().clear();
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadGameFile(path, kMaxMovieBytes, bytes, why)) {
        LastError() = std::string(path ? path : "(none)") + ": " + why;
        return nullptr;
    }
    auto* state = new movieState_t;
    if (!state->file.Open(std::move(bytes))) {
        LastError() = std::string(path) + ": " + state->file.Error();
        delete state;
        return nullptr;
    }
    const soundSystem_t& system = SoundSystem();
    const bool track = (flags & kBinkOpenChosenTrack) == 0 || system.chosenTrack;
    // An opener that returns null leaves the movie silent but playable.
    if (track && system.open != nullptr && state->file.HasSound()) state->sound = system.open(system.parameter);
    auto* movie = new BINK{};
    movie->Width = state->file.Width();
    movie->Height = state->file.Height();
    movie->Frames = state->file.FrameCount();
    // Counts from 1, while the file reader counts from 0, hence the FrameNum - 1 in the calls
    // below.
    movie->FrameNum = 1;
    movie->FrameRate = state->file.RateNumerator();
    movie->FrameRateDiv = state->file.RateDivisor();
    movie->State = state;
    return movie;
}

const char* BinkGetError() { return LastError().c_str(); }

int32_t BinkDoFrame(HBINK movie) {
    if (movie == nullptr || movie->State == nullptr) return -1;
    movieState_t& state = *movie->State;
    if (!state.started) {
        state.started = true;
        state.startTime = timeGetTime();
        if (state.sound != nullptr) {
            const movieFile_c& file = state.file;
            const std::vector<int16_t>& samples = file.SoundSamples();
            const auto channels = static_cast<int32_t>(file.SoundChannels());
            // The samples of both channels lie in one array, so the division gives the length per
            // channel: 88200 stereo values are 44100. A driver that refuses the track is
            // forgotten, and BinkClose will not stop it.
            if (!state.sound->PlayTrack(samples.data(), samples.size() / channels,
                                        static_cast<int32_t>(file.SoundRate()), channels))
                state.sound = nullptr;
        }
    }
    if (!state.file.DecodeFrame(movie->FrameNum - 1, state.picture)) {
        LastError() = state.file.Error();
        DebugLine(LastError());
        // Moves to the last frame, so a caller that plays until FrameNum reaches Frames stops
        // here.
        movie->FrameNum = movie->Frames;
        return -1;
    }
    return 0;
}

int32_t BinkCopyToBuffer(HBINK movie, void* target, int32_t pitch, uint32_t height, int32_t x, int32_t y,
                         uint32_t format) {
    if (movie == nullptr || movie->State == nullptr || target == nullptr || pitch < 2 ||
        (format != kBinkCopy555 && format != kBinkCopy565))
        return -1;
    movieState_t& state = *movie->State;
    const int64_t width = movie->Width, rows = movie->Height;
    // A copy before the first decoded frame gives black.
    if (state.picture.size() != static_cast<size_t>(width * rows)) state.picture.assign(width * rows, 0);
    const int64_t targetWidth = pitch / 2, targetHeight = height;
    // The part of the picture that lands inside the target.
    const int64_t left = std::max<int64_t>(0, -int64_t{x}), top = std::max<int64_t>(0, -int64_t{y});
    // The limits are in picture columns and rows. A picture 320 wide at x = -20 on a target 200
    // wide gives left = 20 and right = 220, so columns 20 to 219 land on target columns 0 to 199.
    const int64_t right = std::min<int64_t>(width, targetWidth - x), bottom = std::min<int64_t>(rows, targetHeight - y);
    if (left >= right || top >= bottom) return 0;
    auto* base = static_cast<uint8_t*>(target);
    for (int64_t row = top; row < bottom; ++row) {
        const uint16_t* from = state.picture.data() + row * width + left;
        auto* to = reinterpret_cast<uint16_t*>(base + (row + y) * pitch) + (left + x);
        if (format == kBinkCopy565) {
            std::memcpy(to, from, static_cast<size_t>(right - left) * 2);
        } else {
            for (int64_t i = 0; i < right - left; ++i) to[i] = To555(from[i]);
        }
    }
    return 0;
}

void BinkNextFrame(HBINK movie) {
    if (movie != nullptr && movie->FrameNum < movie->Frames) ++movie->FrameNum;
}

int32_t BinkWait(HBINK movie) {
    // Before the first BinkDoFrame there is no start time to measure from, so the caller is not
    // held up.
    if (movie == nullptr || movie->State == nullptr || !movie->State->started) return 0;
    const movieState_t& state = *movie->State;
    // Due times count from the start of the movie, not from the previous frame, so a late frame is
    // followed by frames without a wait until the picture has caught up. At 15 frames a second
    // frame 4 is due at 200 ms.
    const uint64_t due = state.file.FrameTimeMs(movie->FrameNum - 1);
    const DWORD elapsed = timeGetTime() - state.startTime;  // wraps safely
    return elapsed < due ? 1 : 0;
}

void BinkClose(HBINK movie) {
    if (movie == nullptr) return;
    // The driver was given a pointer into the movie's own samples, so the track stops before they
    // are deleted.
    if (movie->State != nullptr && movie->State->sound != nullptr) movie->State->sound->StopTrack();
    delete movie->State;
    delete movie;
}

int32_t BinkSetSoundSystem(BinkSoundSystemOpener open, uintptr_t parameter) {
    // Movies already open keep the driver they got.
    SoundSystem().open = open;
    SoundSystem().parameter = parameter;
    return 1;
}

audioDriver_i* BinkOpenMiles(uintptr_t driver) { return reinterpret_cast<audioDriver_i*>(driver); }

// Only -1 turns the track off, and only for movies opened later with kBinkOpenChosenTrack.
void BinkSetSoundTrack(int32_t track) { SoundSystem().chosenTrack = track != -1; }
