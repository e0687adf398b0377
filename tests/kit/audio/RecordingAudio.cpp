// The recording sound output.
#include "kit/audio/RecordingAudio.h"

#include "TFXAudio.h"

namespace tfxkit {

// Turns the requests made to the backend into text lines in calls_, in order of arrival, and plays
// nothing. The constructor installs the object and the destructor takes it out again. Beside the
// log, music_ follows the start and stop of pieces, and track_ holds the last track.
recordingAudio_c::recordingAudio_c(bool hasDevice) : hasDevice_(hasDevice) { Audio_UseBackend(this); }

// Done in the body, while calls_ and music_ still exist, because a Close arriving now writes to
// both.
recordingAudio_c::~recordingAudio_c() { Audio_UseBackend(nullptr); }

std::vector<std::string> recordingAudio_c::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    // A plain prefix match: "Music" also finds "MusicVolume 90", while "Music " with the space
    // finds only started pieces.
    for (const std::string& call : calls_)
        if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
    return out;
}

bool recordingAudio_c::Open(int32_t outputRate, int32_t voices) {
    calls_.push_back("Open " + std::to_string(outputRate) + " " + std::to_string(voices));
    // A failed Open is logged like a successful one.
    return hasDevice_;
}

void recordingAudio_c::Close() {
    calls_.push_back("Close");
    music_.clear();
}

void recordingAudio_c::PlayEffect(const soundClipPtr& clip) { calls_.push_back("Effect " + clip->name); }

void recordingAudio_c::SetEffectsVolume(int32_t volume) { calls_.push_back("EffectsVolume " + std::to_string(volume)); }

void recordingAudio_c::StartMusic(const soundClipPtr& piece, int32_t fadeMs) {
    calls_.push_back("Music " + piece->name + " " + std::to_string(fadeMs));
    music_ = piece->name;
}

void recordingAudio_c::StopMusic(int32_t fadeMs) {
    calls_.push_back("StopMusic " + std::to_string(fadeMs));
    // The piece is forgotten at once, however long the fade.
    music_.clear();
}

void recordingAudio_c::SetMusicVolume(int32_t volume) { calls_.push_back("MusicVolume " + std::to_string(volume)); }

bool recordingAudio_c::PlayTrack(const soundClipPtr& track) {
    calls_.push_back("Track " + std::to_string(track->rate) + " " + std::to_string(track->channels) + " " +
                     std::to_string(track->Frames()));
    // StopTrack leaves this in place, so the samples can still be examined afterwards.
    track_ = track;
    return true;
}

void recordingAudio_c::StopTrack() { calls_.push_back("StopTrack"); }

}  // namespace tfxkit
