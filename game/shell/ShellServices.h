// The calls the shell makes into the performance sampler (Tickmeter), the
// audio library (TFXAudio), the movie player's sound and the music state. The
// shell reaches them through this one table, bound to the libraries in
// ShellServices.cpp, so that a test can put recorders in their stead.
#pragma once

#include <cstdint>

class audioDriver_i;

struct ShellServicesTable {
    // ---- Performance sampler ----
    void (*InitializePerformanceMonitor)(bool enabled, const char* host);
    void (*StartMainSample)(const char* label);
    void (*StopMainSample)();
    void (*StartSample)(const char* label);
    void (*StopSample)();

    // ---- Audio library ----
    // (enable, bits, effect rate, output rate, voices, bytes kept, out driver)
    int32_t (*Audio_Init)(int32_t enable, int32_t bits, int32_t effectRate, int32_t outputRate, int32_t voices,
                          int32_t cacheBytes, audioDriver_i** driver);
    void (*Audio_Close)();
    void (*Audio_SetStreamPath)(const char* folder);
    void (*Audio_SetSoundPath)(const char* folder);
    void (*Audio_ToggleSoundEffects)(bool on);
    void (*Audio_MusicSetStreamVolume)(int32_t volume);
    void (*Audio_MusicSetSoundVolume)(int32_t volume);

    // ---- Movie sound, music state and click sounds ----
    bool (*SetMovieSoundDriver)(audioDriver_i* driver);
    int32_t (*StopMusic)();  // the mode it stopped
    void (*ResumeMusic)();
    void (*PlayClickDownSound)();
    void (*PlayClickUpSound)();
};

extern ShellServicesTable gShellServices;

// The table as the program links it.
ShellServicesTable LinkedShellServices();
