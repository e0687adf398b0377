// The music state and the click sounds. The state says which background
// music the program is in (none, headquarters, battle or front end) and, for
// headquarters and battle, for which nationality; screens set it, stop it
// around movies and deactivation, and restore it. Each change of state plays
// the matching piece of the music folder through the audio library, with a
// crossfade from the piece before, while the music switch is on.
//
// Music files (RIFF WAVE PCM, see WaveFile.h), tried in this order:
//   headquarters: "HQ_<nation>.WAV", then "HQ.WAV"
//   battle:       "Battle_<nation>.WAV", then "Battle.WAV"
//   front end:    "Menu.WAV"
// with <nation> the code of nationality 1..5: US, UK, RS, GE, IT.
// Click sounds, in the sound folder: "Click2Snd.WAV" (button down) and
// "Click3Snd.WAV" (button up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum musicMode_e : int32_t { MusicOff = 0, MusicHQ = 1, MusicBattle = 2, MusicMenu = 3 };

// The music mode, 0..3 (0 at start).
extern int32_t gMusicMode;

// Headquarters or battle music for the local player's nationality; nothing
// changes when mode and theme are already those.
void SetMusicHQ();
void SetMusicBattle();
// Front-end music.
void SetMusicMenu();
// Remembers the mode, then mode 0 (the music fades out); the mode before.
int32_t StopMusic();
// The remembered mode 1, 2 or 3 again (with the current nationality); any
// other remembered mode does nothing.
void ResumeMusic();
int32_t GetMusicMode();
// 0: mode 0; 1..3: the setter of that mode; other values: nothing.
void SetMusicMode(int32_t mode);
// The theme of modes 1 and 2: the nationality they were set for.
int32_t GetMusicTheme();

// The click sounds of the mouse buttons (heard when effects are on).
void PlayClickDownSound();
void PlayClickUpSound();

// Where the music takes the local player's nationality and the music
// preference (bMusicON) from; the shell sets both once at start-up. Without
// them the nationality is 0 and music counts as on.
void SetMusicSources(int32_t (*localNationality)(), bool (*musicOn)());

// The music files tried for a mode and theme, in order (none for mode 0).
std::vector<std::string> MusicFileNames(int32_t mode, int32_t theme);

// Fade times of the music changes, in milliseconds.
inline constexpr int32_t kMusicCrossfadeMs = 1500;
inline constexpr int32_t kMusicStopFadeMs = 800;
