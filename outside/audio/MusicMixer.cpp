// Crossfading music: each piece has a fade position that moves a little every
// frame; its gain is sin(fade x pi / 2), so two uncorrelated pieces keep
// their summed power through a crossfade.
#include "MusicMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A rate of at least 1 keeps the step divisions away from zero.
musicMixer_c::musicMixer_c(int32_t rate) : rate_(std::max(1, rate)) {}

double musicMixer_c::StepFor(int32_t fadeMs) const {
    if (fadeMs <= 0) return 1.0;  // the whole way in one frame
    // A fade of 1000 ms at 44100 frames a second moves 1/44100 each frame.
    return 1000.0 / (static_cast<double>(fadeMs) * rate_);
}

void musicMixer_c::Start(samples_t piece, int32_t fadeMs) {
    const double step = StepFor(fadeMs);
    // Declared outside the lock's block, so a displaced piece's samples are freed without holding
    // up the audio thread.
    std::vector<voice_t> gone;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Pieces already fading out take the new speed too, each from the fade it has reached.
        for (voice_t& v : voices_) v.step = -step;
        // Fewer than two samples do not make one stereo frame.
        if (piece && piece->size() >= 2) {
            if (voices_.size() >= kMaxVoices) {
                gone.push_back(std::move(voices_.front()));
                voices_.erase(voices_.begin());
            }
            // With no fade the piece starts at full, while the others fall to 0 after one more
            // frame.
            voices_.push_back(voice_t{std::move(piece), 0, fadeMs <= 0 ? 1.0 : 0.0, step});
        }
    }
}

void musicMixer_c::Stop(int32_t fadeMs) { Start(nullptr, fadeMs); }

void musicMixer_c::SetVolume(int32_t volume) {
    std::lock_guard<std::mutex> hold(lock_);
    volumeTarget_ = std::clamp(volume, 0, 100) / 100.0;
}

bool musicMixer_c::IsPlaying() const {
    std::lock_guard<std::mutex> hold(lock_);
    return std::any_of(voices_.begin(), voices_.end(), [](const voice_t& v) { return v.step > 0; });
}

size_t musicMixer_c::Voices() const {
    std::lock_guard<std::mutex> hold(lock_);
    return voices_.size();
}

void musicMixer_c::Render(int16_t* out, size_t frames) {
    std::vector<voice_t> ended;  // freed after the lock is let go
    std::lock_guard<std::mutex> hold(lock_);
    // At 44100 frames a second a change from 0 to full takes 1323 frames.
    const double volumeStep = 1000.0 / (static_cast<double>(kVolumeRampMs) * rate_);
    for (size_t f = 0; f < frames; ++f) {
        if (volume_ < volumeTarget_) {
            volume_ = std::min(volumeTarget_, volume_ + volumeStep);
        } else if (volume_ > volumeTarget_) {
            volume_ = std::max(volumeTarget_, volume_ - volumeStep);
        }
        double left = 0, right = 0;
        for (voice_t& v : voices_) {
            const std::vector<int16_t>& s = *v.samples;
            const double gain = std::sin(v.fade * std::numbers::pi / 2);
            left += s[2 * v.position] * gain;
            right += s[2 * v.position + 1] * gain;
            // Tests that the next frame's right sample exists: with 5 samples, position 2 would
            // need index 5, so it wraps and the odd sample is never played.
            if (++v.position * 2 + 1 >= s.size()) v.position = 0;  // the piece loops
            v.fade = std::clamp(v.fade + v.step, 0.0, 1.0);
        }
        out[2 * f] = static_cast<int16_t>(std::lround(std::clamp(left * volume_, -32768.0, 32767.0)));
        out[2 * f + 1] = static_cast<int16_t>(std::lround(std::clamp(right * volume_, -32768.0, 32767.0)));
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        // The step must be tested as well, because a piece fading in also starts at fade 0.
        if (it->step < 0 && it->fade <= 0) {
            ended.push_back(std::move(*it));
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}
