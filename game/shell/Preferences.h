// The player's preferences, kept in "TFXprefs.ini" (section "TFX") in the
// user's configuration folder, and the zone positions of the campaign map in
// "Zones.ini" of the game-data folder.
//
// A missing, truncated or damaged file never stops the program: every value
// that cannot be read, or is out of its range, takes its default.
#pragma once

#include <cstdint>

inline constexpr const char* kPreferencesFile = "TFXprefs.ini";
inline constexpr const char* kPreferencesSection = "TFX";
inline constexpr int kPlayerNameSize = 20;  // with the terminating zero

extern bool bAnimationsON;       // default on
extern bool bUseLODsON;          // default off
extern bool bFogOfWarON;         // default on
extern bool bMusicON;            // default on
extern bool bEffectsON;          // default on
extern int32_t nMusicVol;        // 0..100, default 90
extern int32_t nEffectsVol;      // 0..100, default 90
extern int32_t nAnimationSpeed;  // movement steps 10..30, default 30
extern char szPlayerName[kPlayerNameSize];

// Reads the nine preferences; each that cannot be read takes its default.
void LoadPreferences();
// Writes all nine: switches as "1" or "0", numbers in decimal. False when the
// file could not be written.
bool SavePreferences();

// The position of a campaign-map zone ("Zone%02d" of section "TFXZones", two
// numbers separated by a comma); 0,0 when it is missing, malformed or off the
// 800 x 600 screen.
void ReadZone(int zone, int32_t* x, int32_t* y);
