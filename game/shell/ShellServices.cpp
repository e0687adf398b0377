// The binding of the shell's outside services. The performance sampler, the
// audio library, the movie player and the music state are not linked into the
// program yet, so every entry does nothing; each is bound here to its
// library's call when that library joins the program.
#include "ShellServices.h"

namespace {

void NoPerformanceMonitor(bool, const char*) {}
void NoSampleStart(const char*) {}
void NoSampleStop() {}
void NoAudioInit(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, void** driver) {
    if (driver != nullptr) *driver = nullptr;
}
void NoCall() {}
void NoFolder(const char*) {}
void NoSwitch(bool) {}
void NoVolume(int32_t) {}
void NoDriver(void*) {}
uint32_t NoMusicStop() { return 0; }

}  // namespace

ShellServicesTable LinkedShellServices() {
    ShellServicesTable t{};
    t.InitializePerformanceMonitor = NoPerformanceMonitor;
    t.StartMainSample = NoSampleStart;
    t.StopMainSample = NoSampleStop;
    t.StartSample = NoSampleStart;
    t.StopSample = NoSampleStop;
    t.Audio_Init = NoAudioInit;
    t.Audio_Close = NoCall;
    t.Audio_SetStreamPath = NoFolder;
    t.Audio_SetSoundPath = NoFolder;
    t.Audio_ToggleSoundEffects = NoSwitch;
    t.Audio_MusicSetStreamVolume = NoVolume;
    t.Audio_MusicSetSoundVolume = NoVolume;
    t.SetMovieSoundDriver = NoDriver;
    t.StopMusic = NoMusicStop;
    t.ResumeMusic = NoCall;
    t.PlayClickDownSound = NoCall;
    t.PlayClickUpSound = NoCall;
    return t;
}

ShellServicesTable gShellServices = LinkedShellServices();
