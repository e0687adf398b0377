// The audio library's calls: the state the program sees, the loading and
// checking of sound files, and the driver movies play their track through.
// The sound output itself is an audioBackend_i (SDL_mixer by default).
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "SdlMixerBackend.h"
#include "TFXAudio.h"
#include "TFXAudioBackend.h"
#include "WaveFile.h"
#include "readGameFile.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

constexpr int32_t kDefaultOutputRate = 44100;
constexpr int32_t kMaxVoices = 32;
constexpr size_t kMaxSoundFileBytes = size_t{300} << 20;

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void DebugLine(const char* level, const std::string& text) {
    OutputDebugStringA((std::string(level) + ": audio: " + text + "\n").c_str());
}

int32_t ClampVolume(int32_t volume) { return std::clamp(volume, 0, 100); }

// The driver movies play their sound track through.
class movieTrackDriver_c : public audioDriver_i {
public:
    bool PlayTrack(const int16_t* samples, size_t frames, int32_t rate, int32_t channels) override;
    void StopTrack() override;
};

// An open backend implies initialized, but not the reverse: with sound disabled or no device,
// initialized is true and backend null, and calls still keep their state. Volumes, folders and
// cached effects outlive Audio_Close.
struct audioState_t {
    audioBackend_i* chosen = nullptr;   // a test's output, or null for SDL_mixer
    audioBackend_i* backend = nullptr;  // the output in use while the device is open
    bool initialized = false;           // between Audio_Init and Audio_Close
    bool effectsOn = true;
    int32_t effectsVolume = 100;
    int32_t musicVolume = 100;
    std::string soundFolder;
    std::string streamFolder;
    std::string stream;  // the piece playing
    size_t cacheBytes = 2000000;
    size_t cachedBytes = 0;
    std::map<std::string, soundClipPtr> effects;  // by lower-case name; null: missing or refused
    std::set<std::string> missingStreams;         // lower-case names already reported
    movieTrackDriver_c driver;
};

// Never destroyed: audio is closed by an exit handler instead, before the
// objects it could still reach are gone.
audioState_t& State() {
    static audioState_t* state = new audioState_t;
    return *state;
}

void CloseAtExit() {
    static bool registered = false;
    // Marked as registered only when atexit succeeds, so a failure is tried again at the next
    // successful Audio_Init.
    if (!registered) registered = std::atexit(Audio_Close) == 0;
}

std::string InFolder(const std::string& folder, const char* name) {
    // An empty folder gives the bare name, and a folder that already ends in a separator gets no
    // second one.
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
    return folder + "/" + name;
}

// The checked sound of a file; null, with a debug line, when it is missing
// or refused.
soundClipPtr LoadSound(const std::string& folder, const char* name) {
    // Tested before the name is joined to the folder, so a refused name never leads to a file
    // being opened.
    if (!IsPlainFileName(name)) {
        DebugLine("ERROR", std::string("refused a sound name that is not a plain file name: ") + name);
        return nullptr;
    }
    const std::string path = InFolder(folder, name);
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadGameFile(path.c_str(), kMaxSoundFileBytes, bytes, why)) {
        DebugLine("WARN", path + ": " + why);
        return nullptr;
    }
    waveSound_t wave;
    if (!ReadWave(bytes.data(), bytes.size(), wave, why)) {
        DebugLine("ERROR", path + " refused: " + why);
        return nullptr;
    }
    auto clip = std::make_shared<soundClip_t>();
    clip->name = name;
    clip->rate = wave.rate;
    clip->channels = wave.channels;
    clip->samples = std::move(wave.samples);
    return clip;
}

// Drops only the cache's references; a clip that someone else still holds lives on.
void ForgetEffects() {
    audioState_t& s = State();
    s.effects.clear();
    s.cachedBytes = 0;
}

// Finds an effect by its lower-case name or loads it. A failed load is cached too, as null with 0
// bytes, so a missing file is read and reported once until the cache is emptied.
soundClipPtr Effect(const char* name) {
    audioState_t& s = State();
    const std::string key = Lower(name);
    auto found = s.effects.find(key);
    if (found != s.effects.end()) return found->second;
    soundClipPtr clip = LoadSound(s.soundFolder, name);
    const size_t bytes = clip ? clip->samples.size() * 2 : 0;
    // With a budget of 2000000 and 1900000 bytes cached, a clip of 200000 empties the cache and
    // leaves 200000 counted. A clip larger than the whole budget is still stored, and the next new
    // name then empties the cache again.
    if (s.cachedBytes + bytes > s.cacheBytes) ForgetEffects();  // over budget: start the cache again
    s.effects[key] = clip;
    s.cachedBytes += bytes;
    return clip;
}

bool DeviceOpen() { return State().backend != nullptr; }

bool movieTrackDriver_c::PlayTrack(const int16_t* samples, size_t frames, int32_t rate, int32_t channels) {
    if (!DeviceOpen() || samples == nullptr || frames == 0 || channels < 1 || channels > 2 ||
        rate < static_cast<int32_t>(waveFormat::kMinRate) || rate > static_cast<int32_t>(waveFormat::kMaxRate))
        return false;
    auto track = std::make_shared<soundClip_t>();
    track->name = "movie sound track";
    track->rate = static_cast<uint32_t>(rate);
    track->channels = static_cast<uint16_t>(channels);
    // The samples are copied, so the caller's buffer need not outlive the call. A frame holds one
    // sample per channel: 100 stereo frames are 200 samples.
    track->samples.assign(samples, samples + frames * static_cast<size_t>(channels));
    return State().backend->PlayTrack(track);
}

void movieTrackDriver_c::StopTrack() {
    if (DeviceOpen()) State().backend->StopTrack();
}

}  // namespace

void Audio_UseBackend(audioBackend_i* backend) {
    // Closes the output in use while it is still the current one; the new choice takes effect at
    // the next Audio_Init.
    Audio_Close();
    State().chosen = backend;
}

// Returns 1 and hands out the movie driver only when a device opens. After a 0 the library still
// counts as initialized, so sounds are loaded and the current stream is tracked in silence.
int32_t Audio_Init(int32_t enable, int32_t /*bits*/, int32_t /*effectRate*/, int32_t outputRate, int32_t voices,
                   int32_t cacheBytes, audioDriver_i** driver) {
    Audio_Close();
    audioState_t& s = State();
    if (driver != nullptr) *driver = nullptr;
    s.initialized = true;
    s.cacheBytes = cacheBytes > 0 ? static_cast<size_t>(cacheBytes) : 0;
    if (enable == 0) return 0;
    // A rate outside the range is replaced by the default, not moved to the nearest limit; voices
    // are clamped instead, so 0 becomes 1 and 100 becomes 32.
    if (outputRate < static_cast<int32_t>(waveFormat::kMinRate) ||
        outputRate > static_cast<int32_t>(waveFormat::kMaxRate))
        outputRate = kDefaultOutputRate;
    voices = std::clamp(voices, 1, kMaxVoices);
    audioBackend_i* output = s.chosen != nullptr ? s.chosen : &SdlMixerBackend();
    if (!output->Open(outputRate, voices)) {
        DebugLine("WARN", "no sound device; sounds and music stay silent");
        return 0;
    }
    s.backend = output;
    CloseAtExit();
    // Volumes set while no device was open were only stored, so they are handed to the output now.
    output->SetEffectsVolume(s.effectsVolume);
    output->SetMusicVolume(s.musicVolume);
    if (driver != nullptr) *driver = &s.driver;
    return 1;
}

// Also runs at the start of Audio_Init and at exit, so it must do no harm when nothing is open.
void Audio_Close() {
    audioState_t& s = State();
    if (s.backend != nullptr) s.backend->Close();
    s.backend = nullptr;
    s.initialized = false;
    // Otherwise Audio_PlayStream would take the same piece for playing after a reopening and not
    // start it.
    s.stream.clear();
}

void Audio_SetSoundPath(const char* folder) {
    State().soundFolder = folder ? folder : "";
    // Effects are cached by name without the folder, so clips from the old folder would answer for
    // the new one.
    ForgetEffects();
}

void Audio_SetStreamPath(const char* folder) {
    State().streamFolder = folder ? folder : "";
    // A name missing in the old folder may exist in the new one. The piece playing is left alone.
    State().missingStreams.clear();
}

void Audio_ToggleSoundEffects(bool on) { State().effectsOn = on; }

// The result says whether the sound was found, not whether it was heard: with no device or at
// volume 0 it is still 1.
int32_t Audio_PlaySound(const char* fileName, int32_t /*flags*/) {
    audioState_t& s = State();
    if (!s.initialized || !s.effectsOn || fileName == nullptr) return 0;
    soundClipPtr clip = Effect(fileName);
    if (!clip) return 0;
    if (DeviceOpen() && s.effectsVolume > 0) s.backend->PlayEffect(clip);
    return 1;
}

void Audio_MusicSetStreamVolume(int32_t volume) {
    audioState_t& s = State();
    s.musicVolume = ClampVolume(volume);
    if (DeviceOpen()) s.backend->SetMusicVolume(s.musicVolume);
}

void Audio_MusicSetSoundVolume(int32_t volume) {
    audioState_t& s = State();
    s.effectsVolume = ClampVolume(volume);
    if (DeviceOpen()) s.backend->SetEffectsVolume(s.effectsVolume);
}

// Makes a piece the current stream. When loading fails, the piece before it plays on and stays
// current.
bool Audio_PlayStream(const char* fileName, int32_t fadeMs) {
    audioState_t& s = State();
    if (!s.initialized || fileName == nullptr || fileName[0] == '\0') return false;
    const std::string key = Lower(fileName);
    // Asking for the current piece again, in upper or lower case, neither restarts it nor applies
    // the fade.
    if (!s.stream.empty() && Lower(s.stream) == key) return true;
    // A name that failed once is not read or reported again until the stream folder is set.
    if (s.missingStreams.count(key)) return false;
    soundClipPtr piece = LoadSound(s.streamFolder, fileName);
    if (!piece) {
        s.missingStreams.insert(key);
        return false;
    }
    // Set even without a device, so Audio_IsStreamPlaying can be true in silence.
    s.stream = fileName;
    if (DeviceOpen()) s.backend->StartMusic(piece, std::max(0, fadeMs));
    return true;
}

void Audio_StopStream(int32_t fadeMs) {
    audioState_t& s = State();
    if (s.stream.empty()) return;
    // Cleared at once, so during the fade the stream already counts as stopped and the same piece
    // can be started anew.
    s.stream.clear();
    if (DeviceOpen()) s.backend->StopMusic(std::max(0, fadeMs));
}

bool Audio_IsStreamPlaying() { return State().initialized && !State().stream.empty(); }

// The pointer is into the state's own string: copy it if it must outlast a change of stream. It is
// empty when nothing plays.
const char* Audio_CurrentStream() { return State().stream.c_str(); }
