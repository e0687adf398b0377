// A sound output that records what the audio library asks of it, one line a
// call, in place of SDL_mixer for the life of the object:
//   "Open 44100 8", "Close", "Effect Click2Snd.WAV", "EffectsVolume 90",
//   "Music Menu.WAV 1500", "StopMusic 800", "MusicVolume 90",
//   "Track 22050 1 300" (rate, channels, frames), "StopTrack".
// Open can be made to fail, as on a machine without a sound device.
#pragma once

#include <string>
#include <vector>

#include "TFXAudioBackend.h"

namespace tfxkit {

class recordingAudio_c : public audioBackend_i {
public:
    // Closes any audio that is open and puts this output in place.
    explicit recordingAudio_c(bool hasDevice = true);
    // Closes audio and puts SDL_mixer back.
    ~recordingAudio_c() override;
    recordingAudio_c(const recordingAudio_c&) = delete;
    recordingAudio_c& operator=(const recordingAudio_c&) = delete;

    void SetHasDevice(bool hasDevice) { hasDevice_ = hasDevice; }
    const std::vector<std::string>& Calls() const { return calls_; }
    // Only the calls that begin with prefix (e.g. "Music", "Stop").
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    void Clear() { calls_.clear(); }
    // The piece last started and not stopped since ("" when none).
    const std::string& Music() const { return music_; }
    // The samples of the last track played.
    const soundClipPtr& LastTrack() const { return track_; }

    bool Open(int32_t outputRate, int32_t voices) override;
    void Close() override;
    void PlayEffect(const soundClipPtr& clip) override;
    void SetEffectsVolume(int32_t volume) override;
    void StartMusic(const soundClipPtr& piece, int32_t fadeMs) override;
    void StopMusic(int32_t fadeMs) override;
    void SetMusicVolume(int32_t volume) override;
    bool PlayTrack(const soundClipPtr& track) override;
    void StopTrack() override;

private:
    bool hasDevice_;
    std::vector<std::string> calls_;
    std::string music_;
    soundClipPtr track_;
};

}  // namespace tfxkit
