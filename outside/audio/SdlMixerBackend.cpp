// The SDL_mixer output: effects on mixer channels 1..voices, a movie's sound
// track on channel 0 (kept out of the effects' choice), and music through the
// mixer's music hook from a crossfading music mixer of our own.
#include "SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "MusicMixer.h"
#include "WaveFile.h"
#include "win/winapi.h"

namespace {

constexpr int kTrackChannel = 0;
constexpr int kEffectsGroup = 1;
constexpr int kChunkFrames = 1024;

int MixerVolume(int32_t volume) { return volume * MIX_MAX_VOLUME / 100; }

class sdlMixerBackend_c : public audioBackend_i {
public:
    ~sdlMixerBackend_c() override { Close(); }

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
    struct cachedChunk_t {
        std::weak_ptr<const soundClip_t> clip;  // to tell a new clip at an old address
        Mix_Chunk* chunk = nullptr;
    };
    static void MusicHook(void* self, Uint8* stream, int bytes);
    Mix_Chunk* ChunkFor(const soundClipPtr& clip);
    void ForgetEndedClips();

    bool open_ = false;
    int voices_ = 0;
    std::unique_ptr<musicMixer_c> music_;
    std::map<const soundClip_t*, cachedChunk_t> chunks_;
    Mix_Chunk* track_ = nullptr;
};

// A chunk in the device's format, converted by SDL_mixer from the checked
// samples written out as a plain PCM file.
Mix_Chunk* ConvertedChunk(const soundClip_t& clip) {
    std::vector<uint8_t> wave = WaveBytes(clip.samples.data(), clip.Frames(), clip.rate, clip.channels);
    if (wave.empty()) return nullptr;
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
}

void DebugLine(const std::string& text) { OutputDebugStringA(("WARN: audio: " + text + "\n").c_str()); }

bool sdlMixerBackend_c::Open(int32_t outputRate, int32_t voices) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        DebugLine(std::string("SDL audio: ") + SDL_GetError());
        return false;
    }
    // Exactly 16-bit stereo at the rate asked: SDL converts for the device,
    // so the music mixer always renders one format.
    if (Mix_OpenAudioDevice(outputRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        DebugLine(std::string("SDL_mixer: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    voices_ = voices;
    Mix_AllocateChannels(voices + 1);
    Mix_ReserveChannels(1);  // the track's channel is never picked for an effect
    Mix_GroupChannels(1, voices, kEffectsGroup);
    music_ = std::make_unique<musicMixer_c>(outputRate);
    Mix_HookMusic(&sdlMixerBackend_c::MusicHook, this);
    open_ = true;
    return true;
}

void sdlMixerBackend_c::Close() {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);  // waits for the audio thread to leave the hook
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    if (track_ != nullptr) Mix_FreeChunk(track_);
    track_ = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    music_.reset();
    open_ = false;
}

void sdlMixerBackend_c::MusicHook(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<sdlMixerBackend_c*>(self);
    backend->music_->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 4);
}

void sdlMixerBackend_c::ForgetEndedClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);  // halts a channel still playing it
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* sdlMixerBackend_c::ChunkFor(const soundClipPtr& clip) {
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end() && found->second.clip.lock() == clip) return found->second.chunk;
    ForgetEndedClips();
    Mix_Chunk* chunk = ConvertedChunk(*clip);
    if (chunk != nullptr) chunks_[clip.get()] = cachedChunk_t{clip, chunk};
    return chunk;
}

void sdlMixerBackend_c::PlayEffect(const soundClipPtr& clip) {
    if (!open_ || !clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) return;
    if (Mix_PlayChannel(-1, chunk, 0) < 0) {
        int oldest = Mix_GroupOldest(kEffectsGroup);
        if (oldest >= 0) Mix_PlayChannel(oldest, chunk, 0);
    }
}

void sdlMixerBackend_c::SetEffectsVolume(int32_t volume) {
    if (!open_) return;
    for (int channel = 0; channel <= voices_; ++channel) Mix_Volume(channel, MixerVolume(volume));
}

void sdlMixerBackend_c::StartMusic(const soundClipPtr& piece, int32_t fadeMs) {
    if (!open_ || !piece) return;
    Mix_Chunk* chunk = ConvertedChunk(*piece);
    if (chunk == nullptr) {
        music_->Stop(fadeMs);
        return;
    }
    auto samples = std::make_shared<std::vector<int16_t>>(chunk->alen / 2);
    std::memcpy(samples->data(), chunk->abuf, samples->size() * 2);
    Mix_FreeChunk(chunk);
    music_->Start(std::move(samples), fadeMs);
}

void sdlMixerBackend_c::StopMusic(int32_t fadeMs) {
    if (open_) music_->Stop(fadeMs);
}

void sdlMixerBackend_c::SetMusicVolume(int32_t volume) {
    if (open_) music_->SetVolume(volume);
}

bool sdlMixerBackend_c::PlayTrack(const soundClipPtr& track) {
    StopTrack();
    if (!open_ || !track) return false;
    track_ = ConvertedChunk(*track);
    return track_ != nullptr && Mix_PlayChannel(kTrackChannel, track_, 0) >= 0;
}

void sdlMixerBackend_c::StopTrack() {
    if (!open_) return;
    Mix_HaltChannel(kTrackChannel);
    if (track_ != nullptr) Mix_FreeChunk(track_);
    track_ = nullptr;
}

}  // namespace

audioBackend_i& SdlMixerBackend() {
    // Never destroyed: the library closes it from its exit handler.
    static sdlMixerBackend_c* backend = new sdlMixerBackend_c;
    return *backend;
}
