// Preferences and zones.
#include "Preferences.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DataPaths.h"
#include "win/winapi.h"

// Loads and saves the player's preferences, which live in the globals below, and reads zone
// positions for the campaign map. Two tables tie the ini keys of the switches and numbers to their
// globals and defaults, so LoadPreferences and SavePreferences walk the same entries; the player
// name is handled apart from them. Text read for a number passes through ParseWholeNumber, and a
// value that fails there or lies out of range is replaced by its default. ReadZone shares that
// parser but touches none of the globals.
bool bAnimationsON = true;
bool bUseLODsON = false;
bool bFogOfWarON = true;
bool bMusicON = true;
bool bEffectsON = true;
int32_t nMusicVol = 90;
int32_t nEffectsVol = 90;
int32_t nAnimationSpeed = 30;
char szPlayerName[kPlayerNameSize] = "";

namespace {

// The player name is read under this spelling; ini names compare without
// regard to case, so it is the same file.
constexpr const char* kPlayerNameFile = "TFXPrefs.ini";

// The fallback repeats the initial value of the global above, so a changed default has to be
// changed in both places.
struct switchKey_t {
    const char* key;
    bool* value;
    bool fallback;
};

// Both limits are inclusive and are checked on loading only; SavePreferences writes the global as
// it stands.
struct numberKey_t {
    const char* key;
    int32_t* value;
    int32_t fallback;
    int32_t lowest;
    int32_t highest;
};

const switchKey_t kSwitches[] = {
    {"bAnimationsON", &bAnimationsON, true}, {"bUseLODsON", &bUseLODsON, false}, {"bFogOfWarON", &bFogOfWarON, true},
    {"bMusicON", &bMusicON, true},           {"bEffectsON", &bEffectsON, true},
};

const numberKey_t kNumbers[] = {
    {"nMusicVol", &nMusicVol, 90, 0, 100},
    {"nEffectsVol", &nEffectsVol, 90, 0, 100},
    {"nAnimationSpeed", &nAnimationSpeed, 30, 10, 30},
};

// A decimal integer with optional sign and surrounding blanks, and nothing
// else; false for anything that is not.
bool ParseWholeNumber(const char* text, long* out) {
    while (*text == ' ' || *text == '\t') ++text;
    // A missing key is read as an empty string and so fails here, which is what sends the caller
    // to its default.
    if (*text == '\0') return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Rejects trailing text: "90 " gives 90, while "90%" stops at the percent sign and fails.
    if (*end != '\0') return false;
    *out = value;
    return true;
}

// The key's integer, or false when it is missing or not a number.
bool ReadNumber(const char* section, const char* key, const char* file, long* out) {
    char text[32] = {};
    GetPrivateProfileStringA(section, key, "", text, sizeof(text), file);
    return ParseWholeNumber(text, out);
}

// The bytes are compared as unsigned; as signed characters, those from 0x80 up would be negative
// and count as control bytes. An empty text passes.
bool IsPlainText(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p < 0x20 || *p == 0x7F) return false;
    }
    return true;
}

bool WriteValue(const char* key, const char* value) {
    return WritePrivateProfileStringA(kPreferencesSection, key, value, kPreferencesFile) != FALSE;
}

}  // namespace

void LoadPreferences() {
    for (const switchKey_t& s : kSwitches) {
        // Any number but zero turns a switch on, so "2" counts as on, while "yes" is no number and
        // gives the fallback.
        long value = 0;
        *s.value = ReadNumber(kPreferencesSection, s.key, kPreferencesFile, &value) ? value != 0 : s.fallback;
    }
    for (const numberKey_t& n : kNumbers) {
        long value = 0;
        // An out-of-range number is not moved to the nearest limit: nAnimationSpeed=5 gives the
        // fallback 30, not 10.
        bool usable =
            ReadNumber(kPreferencesSection, n.key, kPreferencesFile, &value) && value >= n.lowest && value <= n.highest;
        *n.value = usable ? static_cast<int32_t>(value) : n.fallback;
    }
    char name[kPlayerNameSize] = {};
    GetPrivateProfileStringA(kPreferencesSection, "szPlayerName", "", name, sizeof(name), kPlayerNameFile);
    name[kPlayerNameSize - 1] = '\0';
    // A name goes to the other players of a network game: control bytes are
    // not a name.
    if (IsPlainText(name)) {
        std::memcpy(szPlayerName, name, sizeof(name));
    } else {
        szPlayerName[0] = '\0';
    }
}

bool SavePreferences() {
    bool written = true;
    // WriteValue stands left of the && so that the remaining keys are still written after one has
    // failed.
    for (const switchKey_t& s : kSwitches) written = WriteValue(s.key, *s.value ? "1" : "0") && written;
    for (const numberKey_t& n : kNumbers) {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(*n.value));
        written = WriteValue(n.key, text) && written;
    }
    char name[kPlayerNameSize] = {};
    // Leaves the last byte of the zeroed buffer alone, so the name written is terminated even if
    // the global is not.
    std::memcpy(name, szPlayerName, sizeof(name) - 1);
    written = WriteValue("szPlayerName", name) && written;
    if (!written) OutputDebugStringA("ERROR: SavePreferences(): the preferences file could not be written\n");
    return written;
}

void ReadZone(int zone, int32_t* x, int32_t* y) {
    int32_t zx = 0;
    int32_t zy = 0;
    char key[16];
    // Pads to two digits: zone 7 is looked up as "Zone07".
    std::snprintf(key, sizeof(key), "Zone%02d", zone);
    char text[21] = {};
    std::string file = gFolders.gameData + "Zones.ini";
    GetPrivateProfileStringA("TFXZones", key, "0,0", text, sizeof(text), file.c_str());
    if (const char* comma = std::strchr(text, ',')) {
        std::string first(text, static_cast<size_t>(comma - text));
        long vx = 0;
        long vy = 0;
        // Both numbers must pass or neither is used: "120,45" gives 120 and 45, but "900,45" gives
        // 0,0.
        if (ParseWholeNumber(first.c_str(), &vx) && ParseWholeNumber(comma + 1, &vy) && vx >= 0 && vx < 800 &&
            vy >= 0 && vy < 600) {
            zx = static_cast<int32_t>(vx);
            zy = static_cast<int32_t>(vy);
        }
    }
    // Either pointer may be null when the caller wants one coordinate only.
    if (x != nullptr) *x = zx;
    if (y != nullptr) *y = zy;
}
