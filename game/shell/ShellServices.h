// The calls the shell makes into the performance sampler (Tickmeter), the
// audio library (TFXAudio), the movie player's sound and the music state. The
// shell reaches them through this one table, bound in ShellServices.cpp, so
// the libraries that answer them are linked in one place and a test can put
// recorders in their stead. An entry whose library is not linked yet does
// nothing.
#pragma once

#include <cstdint>

struct ShellServicesTable {
    // ---- Performance sampler ----
    void (*InitializePerformanceMonitor)(bool enabled, const char* host);
    void (*StartMainSample)(const char* label);
    void (*StopMainSample)();
    void (*StartSample)(const char* label);
    void (*StopSample)();

    // ---- Audio library ----
    // (on, bits, rate, mixing rate, channels, buffer bytes, out driver)
    void (*Audio_Init)(int32_t on, int32_t bits, int32_t rate, int32_t mixRate, int32_t channels, int32_t bufferBytes,
                       void** driver);
    void (*Audio_Close)();
    void (*Audio_SetStreamPath)(const char* folder);
    void (*Audio_SetSoundPath)(const char* folder);
    void (*Audio_ToggleSoundEffects)(bool on);
    void (*Audio_MusicSetStreamVolume)(int32_t volume);
    void (*Audio_MusicSetSoundVolume)(int32_t volume);

    // ---- Movie sound, music state and click sounds ----
    void (*SetMovieSoundDriver)(void* driver);
    uint32_t (*StopMusic)();  // the mode it stopped
    void (*ResumeMusic)();
    void (*PlayClickDownSound)();
    void (*PlayClickUpSound)();
};

extern ShellServicesTable gShellServices;

// The table as the program links it.
ShellServicesTable LinkedShellServices();
