// The audio library: sound effects and background music over SDL_mixer.
// Sounds and music are RIFF WAVE PCM files (WaveFile.h) named without a
// folder and looked up in the sound and stream folders. Music plays one piece
// at a time, looping, and changes from one piece to the next with a
// crossfade. Volumes are 0 to 100.
//
// Every call answers whether or not a sound device could be opened: without
// one the library keeps its state (switches, volumes, the current piece) and
// stays silent. A missing, truncated or malformed file is refused with a
// debug line and treated as missing.
#pragma once

#include <cstdint>

#include "audioDriver.h"

// Opens audio: enable 0 keeps it silent; bits (16), the rate effects are
// made at (22050; any rate is converted), the output rate (44100), effect
// voices played at once (8), and the bytes of effects kept loaded
// (2000000). driver (may be null) receives the output movies play their
// sound track through, or null without a device. 1 when a device opened,
// 0 when not; the library answers every call in either case. Audio that is
// open is closed first.
int32_t Audio_Init(int32_t enable, int32_t bits, int32_t effectRate, int32_t outputRate, int32_t voices,
                   int32_t cacheBytes, audioDriver_i** driver);
// Stops everything and closes the device; the switches, volumes and folders
// are kept for the next Audio_Init.
void Audio_Close();

// The folders of effects and of music ('\' or '/'; a trailing separator is
// optional). Setting one forgets the sounds loaded from the old one.
void Audio_SetSoundPath(const char* folder);
void Audio_SetStreamPath(const char* folder);

// Effects on or off (on at first).
void Audio_ToggleSoundEffects(bool on);
// Plays an effect file of the sound folder once (flags: 0). 1 when the effect
// is on its way (or would be, without a device), 0 when effects are off,
// audio is not open or the file is missing or refused.
int32_t Audio_PlaySound(const char* fileName, int32_t flags);

// Music volume and effects volume (both 100 at first); a change is heard at
// once, smoothed over a few milliseconds.
void Audio_MusicSetStreamVolume(int32_t volume);
void Audio_MusicSetSoundVolume(int32_t volume);

// Starts a piece of the stream folder, looping; the piece playing fades out
// over fadeMs while this one fades in. The piece already playing is left as
// it is. False, and the music unchanged, when audio is not open or the file
// is missing or refused.
bool Audio_PlayStream(const char* fileName, int32_t fadeMs);
// Fades the music out over fadeMs.
void Audio_StopStream(int32_t fadeMs);
// True while a piece plays (Audio_PlayStream succeeded, no stop since).
bool Audio_IsStreamPlaying();
// The piece playing ("" when none).
const char* Audio_CurrentStream();
