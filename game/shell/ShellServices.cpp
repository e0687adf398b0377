// The binding of the shell's outside services to their libraries.
#include "ShellServices.h"

#include "MoviePlayer.h"
#include "Music.h"
#include "TFXAudio.h"
#include "Tickmeter.h"

// Binds the entries of the shell's service table to the library functions of the same names, and
// sets up the program's table from them. The table starts zeroed, so an entry added to the struct
// but not bound here stays null and must not be called.
ShellServicesTable LinkedShellServices() {
    ShellServicesTable t{};
    t.InitializePerformanceMonitor = InitializePerformanceMonitor;
    t.StartMainSample = StartMainSample;
    t.StopMainSample = StopMainSample;
    t.StartSample = StartSample;
    t.StopSample = StopSample;
    t.Audio_Init = Audio_Init;
    t.Audio_Close = Audio_Close;
    t.Audio_SetStreamPath = Audio_SetStreamPath;
    t.Audio_SetSoundPath = Audio_SetSoundPath;
    t.Audio_ToggleSoundEffects = Audio_ToggleSoundEffects;
    t.Audio_MusicSetStreamVolume = Audio_MusicSetStreamVolume;
    t.Audio_MusicSetSoundVolume = Audio_MusicSetSoundVolume;
    t.SetMovieSoundDriver = SetMovieSoundDriver;
    t.StopMusic = StopMusic;
    t.ResumeMusic = ResumeMusic;
    t.PlayClickDownSound = PlayClickDownSound;
    t.PlayClickUpSound = PlayClickUpSound;
    return t;
}

// Assigning LinkedShellServices() again restores the bindings after a test has replaced entries.
ShellServicesTable gShellServices = LinkedShellServices();
