// The movie decoder calls the movie player makes, for the game's own movie
// files (MovieFile.h). One handle per open movie; every call takes a null
// handle and answers it harmlessly.
//
// A movie is played by: BinkOpen; then, frame by frame, BinkWait until it
// answers 0, BinkDoFrame, BinkCopyToBuffer onto the target, and BinkNextFrame
// unless FrameNum equals Frames; finally BinkClose. The clock starts with the
// first BinkDoFrame: frame n is due FrameTime(n) after it, on timeGetTime (so
// a test's fake clock paces it). The sound track, when one is wanted and the
// sound system gives an audio driver, starts with the first frame too and
// ends with BinkClose.
#pragma once

#include <cstdint>

class audioDriver_i;
struct movieState_t;

struct BINK {
    uint32_t Width;
    uint32_t Height;
    uint32_t Frames;     // frame count
    uint32_t FrameNum;   // the frame the next BinkDoFrame decodes, 1 .. Frames
    uint32_t FrameRate;  // frames a second = FrameRate / FrameRateDiv
    uint32_t FrameRateDiv;
    movieState_t* State;  // the decoder's own
};
typedef BINK* HBINK;

// BinkOpen flags: open with the sound track BinkSetSoundTrack chose (without
// this flag a movie opens with its track).
inline constexpr uint32_t kBinkOpenChosenTrack = 0x4000;
// BinkCopyToBuffer pixel formats of the target: 5-5-5 or 5-6-5 in 16 bits.
inline constexpr uint32_t kBinkCopy555 = 9;
inline constexpr uint32_t kBinkCopy565 = 10;

// The movie in the named file (a game path, matched without case); null when
// it is missing or is not a movie this decoder plays, with the reason in
// BinkGetError.
HBINK BinkOpen(const char* path, uint32_t flags);
// The reason the last call failed ("" when none has).
const char* BinkGetError();
// Decodes frame FrameNum into the movie's own picture. 0 when it did; -1 when
// its stream is broken: the reason goes to BinkGetError and to the debug
// output, FrameNum jumps to the last frame, and the picture stays as it was,
// so the player ends the movie.
int32_t BinkDoFrame(HBINK movie);
// Copies the picture to (x, y) of a target of 16-bit pixels, pitch bytes a
// row and height rows, in format kBinkCopy555 or kBinkCopy565. The target is
// taken to be pitch / 2 pixels wide; the picture is clipped to it on every
// side. 0 when done, -1 for a bad target or format.
int32_t BinkCopyToBuffer(HBINK movie, void* target, int32_t pitch, uint32_t height, int32_t x, int32_t y,
                         uint32_t format);
// On to the next frame (nothing after the last).
void BinkNextFrame(HBINK movie);
// Nonzero while frame FrameNum is not yet due; 0 before the first frame.
int32_t BinkWait(HBINK movie);
void BinkClose(HBINK movie);

// The sound system: BinkSetSoundSystem (BinkOpenMiles, driver) plays the
// sound tracks of later movies through that audio driver (a null driver: no
// sound). BinkSetSoundTrack chooses the track of movies opened with
// kBinkOpenChosenTrack: -1 none, any other value the movie's own (the
// choice at first).
typedef audioDriver_i* (*BinkSoundSystemOpener)(uintptr_t parameter);
int32_t BinkSetSoundSystem(BinkSoundSystemOpener open, uintptr_t parameter);
audioDriver_i* BinkOpenMiles(uintptr_t driver);
void BinkSetSoundTrack(int32_t track);
