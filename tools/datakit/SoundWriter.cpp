// Sound synthesis and the WAV container.
#include "SoundWriter.h"

#include "Synth.h"
#include "WaveFile.h"

#include <algorithm>
#include <cmath>

namespace datakit {

namespace {

// One-pole low-pass filter at the effects' rate.
struct EffectLowPass : LowPass {
    explicit EffectLowPass(double cutoff) : LowPass(cutoff, kSoundRate) {}
};

// Scales by the loudest sample, so volume sets the final peak whatever range the synthesis used:
// at volume 0.9 no sample goes beyond 28800, well inside int16_t. The 1e-9 floor keeps a silent
// input from dividing by zero.
std::vector<int16_t> ToSamples(const std::vector<double>& v, double volume) {
    double peak = 1e-9;
    for (double x : v) peak = std::max(peak, std::fabs(x));
    std::vector<int16_t> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // A short fade at both ends keeps clicks off the edges.
        double edge = std::min({1.0, i / 64.0, (v.size() - i) / 64.0});
        out.push_back(static_cast<int16_t>(std::lround(v[i] / peak * volume * edge * 32000)));
    }
    return out;
}

}  // namespace

// Each branch fills v at whatever scale suits it, because ToSamples normalises at the end; only
// the balance of the terms within one branch matters. All randomness comes from the one Noise, so
// adding or moving a Next() call changes the samples of that kind.
std::vector<int16_t> SynthesiseSamples(const SoundEntry& sound) {
    auto param = [&](const char* key, int fallback) {
        auto it = sound.params.find(key);
        return it == sound.params.end() ? fallback : ParseInt(it->second, sound.where, key);
    };
    const int ms = param("length", 500);
    // The lower bound also keeps n above zero for the division in the bugle branch: 10 ms gives
    // 220 samples.
    if (ms < 10 || ms > 10000) throw SourceError(sound.where, "length= is 10..10000 milliseconds");
    const double pitch = param("pitch", 100);
    Noise noise(static_cast<uint32_t>(param("seed", 1)));
    // Multiplies before dividing so that no fraction of a second is lost: 500 ms gives 22050 * 500
    // / 1000 = 11025 samples.
    const size_t n = static_cast<size_t>(kSoundRate) * static_cast<size_t>(ms) / 1000;
    std::vector<double> v(n, 0.0);
    const std::string& kind = sound.painter;
    auto t = [](size_t i) { return static_cast<double>(i) / kSoundRate; };
    if (kind == "click") {
        EffectLowPass lp(3000);
        for (size_t i = 0; i < n; ++i) {
            double env = std::exp(-t(i) * 140);
            v[i] = env * (0.6 * std::sin(2 * kPi * pitch * t(i)) + 0.4 * lp(noise.Next()));
        }
    } else if (kind == "explosion" || kind == "artillery") {
        EffectLowPass lp1(kind == "explosion" ? 900 : 500), lp2(180);
        const double boom = kind == "explosion" ? 4.5 : 3.2;
        for (size_t i = 0; i < n; ++i) {
            // The second factor is the attack, reaching full level after 1/300 s, about 3 ms; the
            // exponential then sets the length of the tail.
            double env = std::exp(-t(i) * boom) * std::min(1.0, t(i) * 300);
            // The sine's phase is (55 - 30t)t, so the heard frequency is its derivative, 55 - 60t:
            // 55 Hz at the start and 25 Hz after half a second.
            double thump = std::sin(2 * kPi * (55 - 30 * t(i)) * t(i)) * std::exp(-t(i) * 9);
            v[i] = env * (0.7 * lp2(lp1(noise.Next())) * 4 + 0.5 * thump);
        }
        if (kind == "artillery")  // the distant report before the impact
            for (size_t i = 0; i < n / 3; ++i) v[i] *= 0.35;
    } else if (kind == "gunfire" || kind == "rifle") {
        const double interval = kind == "gunfire" ? 0.075 : 0.21;
        EffectLowPass lp(kind == "gunfire" ? 2200 : 3200);
        for (size_t i = 0; i < n; ++i) {
            // Time since the current shot began; it wraps to zero at each interval and so restarts
            // the decay below. The filter is not reset between shots.
            double local = std::fmod(t(i), interval);
            double env = std::exp(-local * (kind == "gunfire" ? 70 : 45));
            v[i] = env * lp(noise.Next()) * (1.0 - t(i) / (ms / 1000.0) * 0.5);
        }
    } else if (kind == "engine" || kind == "tracks") {
        EffectLowPass lp(400);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            double f = pitch * (1 + 0.04 * std::sin(2 * kPi * 3 * t(i)));
            // Phase is summed sample by sample because f wavers by 4 percent; computing it as f *
            // t would make the saw jump as f changes.
            phase += f / kSoundRate;
            double saw = 2 * (phase - std::floor(phase)) - 1;
            double rumble = lp(noise.Next()) * 2;
            // Noise is drawn here only for tracks, and only in the first 8 ms of every 90 ms.
            double clank = kind == "tracks" ? (std::fmod(t(i), 0.09) < 0.008 ? noise.Next() : 0.0) : 0.0;
            v[i] = 0.6 * saw + 0.5 * rumble + 0.5 * clank;
        }
    } else if (kind == "aircraft") {
        double p1 = 0, p2 = 0;
        EffectLowPass lp(1200);
        for (size_t i = 0; i < n; ++i) {
            // Glides from 1.08 through 1.0 at the middle to 0.92, so a pitch of 100 falls from 108
            // to 92 while env swells and fades.
            double doppler = 1.0 + 0.08 * std::cos(kPi * t(i) / (ms / 1000.0));
            p1 += pitch * doppler / kSoundRate;
            p2 += pitch * 1.51 * doppler / kSoundRate;
            double env = std::sin(kPi * t(i) / (ms / 1000.0));
            v[i] = env * (0.5 * (2 * (p1 - std::floor(p1)) - 1) + 0.3 * (2 * (p2 - std::floor(p2)) - 1) +
                          0.4 * lp(noise.Next()));
        }
    } else if (kind == "march") {
        EffectLowPass lp(700);
        for (size_t i = 0; i < n; ++i) {
            double local = std::fmod(t(i), 0.3);
            v[i] = std::exp(-local * 40) * lp(noise.Next()) * (local < 0.15 ? 1.0 : 0.7);
        }
    } else if (kind == "bugle") {
        static const double kNotes[] = {1.0, 1.25, 1.5, 2.0};
        for (size_t i = 0; i < n; ++i) {
            // Splits the sound into four equal notes: with n = 11025, sample 2756 is still note 0
            // and 2757 starts note 1.
            size_t note = std::min<size_t>(3, i * 4 / n);
            double f = pitch * kNotes[note];
            double local = t(i) - note * (ms / 4000.0);
            double env = std::min(1.0, local * 40) * std::exp(-local * 2);
            v[i] = env * (std::sin(2 * kPi * f * t(i)) + 0.5 * std::sin(4 * kPi * f * t(i)) +
                          0.25 * std::sin(6 * kPi * f * t(i)));
        }
    } else {
        throw SourceError(sound.where, "unknown sound kind \"" + kind + "\"");
    }
    const int volume = param("volume", 90);
    // Volume is clamped where length is refused: 0 plays as 1 percent and 250 as 100.
    return ToSamples(v, std::clamp(volume, 1, 100) / 100.0);
}

std::vector<uint8_t> SynthesiseSound(const SoundEntry& sound) {
    const std::vector<int16_t> samples = SynthesiseSamples(sound);
    std::vector<uint8_t> bytes = WaveBytes(samples.data(), samples.size(), kSoundRate, 1);
    if (bytes.empty()) throw SourceError(sound.where, "the audio library's writer refuses the sound");
    return bytes;
}

}  // namespace datakit
