// The music the SDL_mixer output plays through its music hook: looping
// pieces of stereo 16-bit samples at the output rate, changed with an
// equal-power crossfade, at a volume that moves in a short ramp so a change
// never clicks. Render runs on the audio thread, the rest on the program's
// thread; one lock guards the pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class musicMixer_c {
public:
    using samples_t = std::shared_ptr<const std::vector<int16_t>>;  // interleaved left, right

    // rate: frames a second of the output.
    explicit musicMixer_c(int32_t rate);

    // The pieces sounding fade out over fadeMs while this one fades in over
    // the same time (at once for 0). An empty piece only fades the others.
    void Start(samples_t piece, int32_t fadeMs);
    void Stop(int32_t fadeMs);
    // 0..100; reached over kVolumeRampMs.
    void SetVolume(int32_t volume);

    // A piece fades in or plays (one fading out does not count).
    bool IsPlaying() const;
    // Pieces still sounding, fading ones included.
    size_t Voices() const;

    // Fills frames stereo frames (silence when nothing plays).
    void Render(int16_t* out, size_t frames);

    static constexpr int32_t kVolumeRampMs = 30;
    static constexpr size_t kMaxVoices = 4;  // the oldest fading piece gives way beyond this

private:
    struct voice_t {
        samples_t samples;
        size_t position = 0;  // frame
        double fade = 0;      // 0 silent .. 1 full
        double step = 0;      // change of fade a frame: > 0 fading in, < 0 fading out
    };
    double StepFor(int32_t fadeMs) const;

    mutable std::mutex lock_;
    int32_t rate_;
    std::vector<voice_t> voices_;
    double volume_ = 1.0;
    double volumeTarget_ = 1.0;
};
