// The music state and its pieces, and the click sounds.
#include "Music.h"

#include "TFXAudio.h"

int32_t gMusicMode = MusicOff;

namespace {

int32_t gMusicTheme = 0;      // the nationality of modes 1 and 2
int32_t gRememberedMode = 0;  // for ResumeMusic
int32_t (*gLocalNationality)() = nullptr;
bool (*gMusicOn)() = nullptr;

const char* NationCode(int32_t nation) {
    static const char* const kCodes[] = {"US", "UK", "RS", "GE", "IT"};
    return nation >= 1 && nation <= 5 ? kCodes[nation - 1] : nullptr;
}

int32_t LocalNationality() { return gLocalNationality ? gLocalNationality() : 0; }

// The piece of the current state, when the music switch is on; silence
// otherwise.
void PlayCurrentMusic() {
    if (gMusicMode == MusicOff || (gMusicOn && !gMusicOn())) {
        Audio_StopStream(kMusicStopFadeMs);
        return;
    }
    for (const std::string& name : MusicFileNames(gMusicMode, gMusicTheme))
        if (Audio_PlayStream(name.c_str(), kMusicCrossfadeMs)) return;
    Audio_StopStream(kMusicStopFadeMs);  // no piece for this state
}

// Sets mode and theme; the piece changes only with the state, or starts
// again when it is not playing (audio reopened, or the switch turned on).
void SetState(int32_t mode, int32_t theme) {
    if (mode == gMusicMode && theme == gMusicTheme && Audio_IsStreamPlaying()) return;
    gMusicMode = mode;
    gMusicTheme = theme;
    PlayCurrentMusic();
}

}  // namespace

std::vector<std::string> MusicFileNames(int32_t mode, int32_t theme) {
    const char* code = NationCode(theme);
    switch (mode) {
    case MusicHQ:
        if (code) return {std::string("HQ_") + code + ".WAV", "HQ.WAV"};
        return {"HQ.WAV"};
    case MusicBattle:
        if (code) return {std::string("Battle_") + code + ".WAV", "Battle.WAV"};
        return {"Battle.WAV"};
    case MusicMenu: return {"Menu.WAV"};
    default: return {};
    }
}

void SetMusicHQ() { SetState(MusicHQ, LocalNationality()); }

void SetMusicBattle() { SetState(MusicBattle, LocalNationality()); }

void SetMusicMenu() { SetState(MusicMenu, gMusicTheme); }

int32_t StopMusic() {
    const int32_t previous = gMusicMode;
    gRememberedMode = gMusicMode;
    gMusicMode = MusicOff;
    Audio_StopStream(kMusicStopFadeMs);
    return previous;
}

void ResumeMusic() {
    if (gRememberedMode >= MusicHQ && gRememberedMode <= MusicMenu) SetMusicMode(gRememberedMode);
}

int32_t GetMusicMode() { return gMusicMode; }

void SetMusicMode(int32_t mode) {
    switch (mode) {
    case MusicOff:
        gMusicMode = MusicOff;
        Audio_StopStream(kMusicStopFadeMs);
        break;
    case MusicHQ: SetMusicHQ(); break;
    case MusicBattle: SetMusicBattle(); break;
    case MusicMenu: SetMusicMenu(); break;
    default: break;
    }
}

int32_t GetMusicTheme() { return gMusicTheme; }

void PlayClickDownSound() { Audio_PlaySound("Click2Snd.WAV", 0); }

void PlayClickUpSound() { Audio_PlaySound("Click3Snd.WAV", 0); }

void SetMusicSources(int32_t (*localNationality)(), bool (*musicOn)()) {
    gLocalNationality = localNationality;
    gMusicOn = musicOn;
}
