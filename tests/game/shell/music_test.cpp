// The music state against a recording sound output: each transition of mode
// and nationality starts the matching piece with a crossfade (or none), the
// nationality's own piece when there is one, the music switch keeps it
// silent, and the click sounds follow the effects switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Music.h"
#include "TFXAudio.h"
#include "WaveFile.h"
#include "kit/audio/RecordingAudio.h"
#include "kit/platform/TempFolder.h"

namespace {

using calls_t = std::vector<std::string>;

int32_t gNation = 4;  // GE
bool gMusicSwitch = true;
int32_t Nation() { return gNation; }
bool MusicSwitch() { return gMusicSwitch; }

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        // Only some pieces exist: a German headquarters piece, but no German
        // battle piece.
        for (const char* name : {"Music/HQ_GE.WAV", "Music/HQ.WAV", "Music/Battle.WAV", "Music/Menu.WAV",
                                 "Sound/Click2Snd.WAV", "Sound/Click3Snd.WAV"})
            WriteSound(name);
        gMusicSwitch = true;
        SetMusicSources(Nation, MusicSwitch);
        Audio_ToggleSoundEffects(true);
        Open();
        // A fresh state: mode 0, theme 0 and nothing remembered.
        gNation = 0;
        SetMusicHQ();
        SetMusicMode(MusicOff);
        StopMusic();
        gNation = 4;
        output_.Clear();
    }
    void TearDown() override {
        Audio_Close();
        SetMusicSources(nullptr, nullptr);
    }
    void Open() {
        Audio_Init(1, 16, 22050, 44100, 8, 2000000, nullptr);
        Audio_SetStreamPath(folder_.File("Music\\").c_str());
        Audio_SetSoundPath(folder_.File("Sound\\").c_str());
    }
    void WriteSound(const std::string& name) {
        std::vector<int16_t> samples(64, 500);
        folder_.Write(name, "");
        ASSERT_TRUE(WriteWaveFile(folder_.File(name).c_str(), samples.data(), samples.size(), 22050, 1));
    }
    calls_t MusicCalls() {
        calls_t calls;
        for (const std::string& call : output_.Calls())
            if (call.rfind("Music ", 0) == 0 || call.rfind("StopMusic", 0) == 0) calls.push_back(call);
        output_.Clear();
        return calls;
    }

    tfxkit::tempFolder_c folder_;
    tfxkit::recordingAudio_c output_;
};

TEST(MusicFileNames, NationsPieceFirstThenTheModesOwn) {
    EXPECT_EQ(MusicFileNames(MusicHQ, 4), (calls_t{"HQ_GE.WAV", "HQ.WAV"}));
    EXPECT_EQ(MusicFileNames(MusicBattle, 1), (calls_t{"Battle_US.WAV", "Battle.WAV"}));
    EXPECT_EQ(MusicFileNames(MusicBattle, 5), (calls_t{"Battle_IT.WAV", "Battle.WAV"}));
    EXPECT_EQ(MusicFileNames(MusicHQ, 0), (calls_t{"HQ.WAV"}));
    EXPECT_EQ(MusicFileNames(MusicHQ, 9), (calls_t{"HQ.WAV"}));
    EXPECT_EQ(MusicFileNames(MusicMenu, 3), (calls_t{"Menu.WAV"}));
    EXPECT_TRUE(MusicFileNames(MusicOff, 3).empty());
    EXPECT_TRUE(MusicFileNames(7, 3).empty());
}

// One step of a session: what the screens call, the nationality at that
// moment, and what must follow.
struct step_t {
    const char* call;
    int32_t nation;
    int32_t mode, theme;
    calls_t heard;
};

TEST_F(Music, TransitionsFollowTheScreens) {
    const std::vector<step_t> steps = {
        {"menu", 4, MusicMenu, 0, {"Music Menu.WAV 1500"}},
        {"hq", 4, MusicHQ, 4, {"Music HQ_GE.WAV 1500"}},
        {"hq", 4, MusicHQ, 4, {}},                                 // the same state: nothing changes
        {"battle", 4, MusicBattle, 4, {"Music Battle.WAV 1500"}},  // no German battle piece
        {"stop", 4, MusicOff, 4, {"StopMusic 800"}},               // a movie
        {"resume", 1, MusicBattle, 1, {"Music Battle.WAV 1500"}},  // with the nationality of now
        {"hq", 1, MusicHQ, 1, {"Music HQ.WAV 1500"}},              // no American headquarters piece
        {"hq", 4, MusicHQ, 4, {"Music HQ_GE.WAV 1500"}},           // another nationality is another state
        {"mode 7", 4, MusicHQ, 4, {}},
        {"mode 3", 4, MusicMenu, 4, {"Music Menu.WAV 1500"}},
        {"mode 0", 4, MusicOff, 4, {"StopMusic 800"}},
        {"resume", 4, MusicBattle, 4, {"Music Battle.WAV 1500"}},  // remembered from the last stop
        {"mode 1", 4, MusicHQ, 4, {"Music HQ_GE.WAV 1500"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const step_t& s = steps[i];
        gNation = s.nation;
        const std::string call = s.call;
        if (call == "menu") SetMusicMenu();
        if (call == "hq") SetMusicHQ();
        if (call == "battle") SetMusicBattle();
        if (call == "stop") {
            EXPECT_EQ(StopMusic(), MusicBattle);
        }
        if (call == "resume") ResumeMusic();
        if (call.rfind("mode ", 0) == 0) SetMusicMode(std::stoi(call.substr(5)));
        EXPECT_EQ(GetMusicMode(), s.mode) << "step " << i << " " << call;
        EXPECT_EQ(gMusicMode, s.mode) << "step " << i;
        EXPECT_EQ(GetMusicTheme(), s.theme) << "step " << i;
        EXPECT_EQ(MusicCalls(), s.heard) << "step " << i << " " << call;
    }
}

TEST_F(Music, AStopOfNothingIsRememberedAndResumesNothing) {
    SetMusicHQ();
    EXPECT_EQ(StopMusic(), MusicHQ);
    EXPECT_EQ(StopMusic(), MusicOff);  // a second stop remembers mode 0
    output_.Clear();
    ResumeMusic();
    EXPECT_EQ(GetMusicMode(), MusicOff);
    EXPECT_TRUE(MusicCalls().empty());
}

TEST_F(Music, TheSystemOptionsRoundTripRestoresTheCallersMusic) {
    SetMusicBattle();
    const int32_t remembered = GetMusicMode();  // the options screen on entry
    SetMusicMenu();
    SetMusicMode(remembered);  // and on leaving
    EXPECT_EQ(GetMusicMode(), MusicBattle);
    EXPECT_EQ(MusicCalls(), (calls_t{"Music Battle.WAV 1500", "Music Menu.WAV 1500", "Music Battle.WAV 1500"}));
}

TEST_F(Music, TheMusicSwitchKeepsItSilentWhileTheStateMoves) {
    gMusicSwitch = false;
    SetMusicMenu();
    SetMusicHQ();
    EXPECT_EQ(GetMusicMode(), MusicHQ);
    EXPECT_FALSE(Audio_IsStreamPlaying());
    EXPECT_TRUE(output_.CallsStartingWith("Music ").empty());
    // Switched on, as the options screen does: the remembered mode plays.
    StopMusic();
    gMusicSwitch = true;
    ResumeMusic();
    EXPECT_EQ(output_.CallsStartingWith("Music "), (calls_t{"Music HQ_GE.WAV 1500"}));
}

TEST_F(Music, TheSameStateStartsItsPieceAgainAfterAudioWasReopened) {
    SetMusicMenu();
    Audio_Close();
    Open();
    output_.Clear();
    SetMusicMenu();
    EXPECT_EQ(MusicCalls(), (calls_t{"Music Menu.WAV 1500"}));
    EXPECT_TRUE(Audio_IsStreamPlaying());
}

TEST_F(Music, WithoutAnyPieceTheStateStillMoves) {
    Audio_SetStreamPath(folder_.File("Nothing").c_str());
    SetMusicMenu();
    SetMusicBattle();
    EXPECT_EQ(GetMusicMode(), MusicBattle);
    EXPECT_FALSE(Audio_IsStreamPlaying());
    EXPECT_TRUE(output_.CallsStartingWith("Music ").empty());
}

TEST_F(Music, ClicksFollowTheEffectsSwitch) {
    PlayClickDownSound();
    PlayClickUpSound();
    Audio_ToggleSoundEffects(false);
    PlayClickDownSound();
    EXPECT_EQ(output_.CallsStartingWith("Effect"), (calls_t{"Effect Click2Snd.WAV", "Effect Click3Snd.WAV"}));
}

TEST_F(Music, EveryCallAnswersWithoutADevice) {
    Audio_Close();
    output_.SetHasDevice(false);
    Open();
    output_.Clear();
    SetMusicMenu();
    SetMusicHQ();
    EXPECT_EQ(StopMusic(), MusicHQ);
    ResumeMusic();
    PlayClickDownSound();
    PlayClickUpSound();
    EXPECT_EQ(GetMusicMode(), MusicHQ);
    EXPECT_EQ(GetMusicTheme(), 4);
    EXPECT_TRUE(output_.Calls().empty());
}

}  // namespace
