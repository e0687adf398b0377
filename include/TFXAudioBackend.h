// What the audio library asks of its sound output. The library keeps all the
// state the program sees (switches, volumes, the current piece of music) and
// hands the output only checked sounds; the default output is SDL_mixer.
// Tests put a recording output in its place (tests/kit/audio).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A checked sound: interleaved signed 16-bit samples.
struct soundClip_t {
    std::string name;  // the file name it was loaded from
    uint32_t rate = 0;
    uint16_t channels = 0;
    std::vector<int16_t> samples;
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
};
using soundClipPtr = std::shared_ptr<const soundClip_t>;

// Called only on the program's one user-interface thread, and, but for Open,
// only between an Open that succeeded and its Close. Volumes are 0..100.
class audioBackend_i {
public:
    virtual ~audioBackend_i() = default;
    // Opens the device; false when there is none (the library then keeps
    // answering every call without it).
    virtual bool Open(int32_t outputRate, int32_t voices) = 0;
    virtual void Close() = 0;
    // Once, on a free voice (the oldest effect gives way when none is free).
    virtual void PlayEffect(const soundClipPtr& clip) = 0;
    // Effects and the movie track.
    virtual void SetEffectsVolume(int32_t volume) = 0;
    // Music loops until stopped. A new piece fades in over fadeMs while the
    // one playing fades out over the same time.
    virtual void StartMusic(const soundClipPtr& piece, int32_t fadeMs) = 0;
    virtual void StopMusic(int32_t fadeMs) = 0;
    virtual void SetMusicVolume(int32_t volume) = 0;
    // A movie's sound track, once, replacing one that plays.
    virtual bool PlayTrack(const soundClipPtr& track) = 0;
    virtual void StopTrack() = 0;
};

// Puts backend in place of the SDL_mixer output (null: back to it). Audio
// that is open is closed first; the new output is used from the next
// Audio_Init. The library does not own backend.
void Audio_UseBackend(audioBackend_i* backend);
