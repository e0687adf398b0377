// The system options panel in the whole program on the sample data: the
// switches and sliders applied at once, the return to the screen it was
// opened from across the hot-keys popup, the backdrop, fog of war in a
// multiplayer game and the preferences written on leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "Preferences.h"
#include "ScrSystemOptionsClass.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "SliderClass.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "gamingInfo_c.h"
#include "kit/draw/Surfaces.h"
#include "quorGetPointer_c.h"
#include "renderCommand.h"
#include "renderCommandCode.h"
#include "resultsFixture.h"
#include "win/winapi.h"

using namespace resultskit;

namespace {

std::vector<int32_t> gSoundVolumes;
std::vector<int32_t> gStreamVolumes;

class SystemOptions : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        if (HasFatalFailure()) return;
        p.UseScreen(SC_HotKeysPopup, shellkit::MakeTestScreen<SC_HotKeysPopup>);
        p.UseScreen(SC_OptionPopup, shellkit::MakeTestScreen<SC_OptionPopup>);
        saved_ = gShellServices;
        gShellServices.Audio_MusicSetSoundVolume = [](int32_t v) { gSoundVolumes.push_back(v); };
        gShellServices.Audio_MusicSetStreamVolume = [](int32_t v) { gStreamVolumes.push_back(v); };
        bAnimationsON = bMusicON = bEffectsON = bFogOfWarON = true;
        nAnimationSpeed = 30;
        nEffectsVol = 70;
        nMusicVol = 60;
        Open(SC_MainMenu);
    }
    void TearDown() override {
        resultsFixture_c::TearDown();
        gShellServices = saved_;
        gSoundVolumes.clear();
        gStreamVolumes.clear();
    }
    ScrSystemOptionsClass& S() { return *static_cast<ScrSystemOptionsClass*>(gScreenTable[SC_SystemOptions]); }
    void Enter() {
        Open(SC_SystemOptions);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_SystemOptions));
    }
    // A press on the slider's track at x: the knob moves there at once.
    void PressTrack(const SliderClass* slider, int x) {
        const int y = slider->m_lStartY;
        p.input.Move(x, y);
        p.Settle();
        p.input.Click(x, y, 0);
        p.Pass();
        p.Pass();
        p.Settle();
    }
    // The movement steps of the last setting sent to the render engine; -1
    // without one.
    int64_t LastMovementSteps() const {
        int64_t steps = -1;
        for (const FakeRenderCommand& c : p.engine.Commands())
            if (c.Code() == RDR_SET_NUM_MOVEMENT_STEPS) steps = renderBytes::GetU32(c.bytes.data() + 8);
        return steps;
    }
    IDirectDrawSurface4* Display() {
        IDirectDrawSurface4* display = nullptr;
        RenderEngine->GetDisplaySurface(&display);
        return display;
    }
    ShellServicesTable saved_{};
};

// The animation slider gives speed 30 at its left end and 10 at its right
// end, and each move is sent to the render engine at once; switching
// animations off hides the slider and says so.
TEST_F(SystemOptions, AnimationSpeedAndSwitch) {
    Enter();
    EXPECT_EQ(S().m_pSpeed->m_lStep, 0);
    EXPECT_TRUE(S().m_pSpeed->m_bVisible);
    EXPECT_FALSE(S().m_pAnimationsOff->m_bVisible);
    PressTrack(S().m_pSpeed, 547);
    EXPECT_EQ(nAnimationSpeed, 10);
    EXPECT_EQ(LastMovementSteps(), 10);
    PressTrack(S().m_pSpeed, 290);
    EXPECT_EQ(nAnimationSpeed, 30);
    EXPECT_EQ(LastMovementSteps(), 30);
    PressTrack(S().m_pSpeed, 290 + (547 - 290) / 2);
    EXPECT_EQ(nAnimationSpeed, 20);
    Click(S().m_pAnimations);
    EXPECT_FALSE(bAnimationsON);
    EXPECT_FALSE(S().m_pSpeed->m_bVisible);
    EXPECT_FALSE(S().m_pSpeedBar->m_bVisible);
    EXPECT_TRUE(S().m_pAnimationsOff->m_bVisible);
    EXPECT_STREQ(S().m_pAnimationsOff->GetText(), "Animations off");
    Click(S().m_pAnimations);
    EXPECT_TRUE(bAnimationsON);
    EXPECT_TRUE(S().m_pSpeed->m_bVisible);
    EXPECT_EQ(S().m_pSpeed->m_lStep, 10);
}

// Effects off mutes the effects at once, on brings back their volume; the
// effects slider sets it. Music off silences the music stream and shows
// that music is off; on brings back its volume and slider.
TEST_F(SystemOptions, EffectsAndMusicSwitches) {
    Enter();
    gSoundVolumes.clear();
    gStreamVolumes.clear();
    Click(S().m_pEffects);
    EXPECT_FALSE(bEffectsON);
    EXPECT_EQ(gSoundVolumes, std::vector<int32_t>{0});
    EXPECT_FALSE(S().m_pEffectsVolume->m_bVisible);
    EXPECT_TRUE(S().m_pEffectsOff->m_bVisible);
    Click(S().m_pEffects);
    EXPECT_TRUE(bEffectsON);
    EXPECT_EQ(gSoundVolumes.back(), 70);
    EXPECT_TRUE(S().m_pEffectsVolume->m_bVisible);
    PressTrack(S().m_pEffectsVolume, 547);
    EXPECT_EQ(nEffectsVol, 100);
    EXPECT_EQ(gSoundVolumes.back(), 100);

    Click(S().m_pMusic);
    EXPECT_FALSE(bMusicON);
    EXPECT_EQ(gStreamVolumes.back(), 0);
    EXPECT_FALSE(S().m_pMusicVolume->m_bVisible);
    EXPECT_TRUE(S().m_pMusicOff->m_bVisible);
    Click(S().m_pMusic);
    EXPECT_TRUE(bMusicON);
    EXPECT_EQ(gStreamVolumes.back(), 60);
    EXPECT_TRUE(S().m_pMusicVolume->m_bVisible);
    EXPECT_FALSE(S().m_pMusicOff->m_bVisible);
    EXPECT_EQ(S().m_pMusicVolume->m_lStep, 60);
}

// Opened from the main menu, the hot-keys popup in between: the backdrop
// stays as it was and YES returns to the main menu, not to the popup.
TEST_F(SystemOptions, ReturnsToItsCallerAcrossTheHotKeysPopup) {
    tfxkit::Fill(Display(), tfxkit::Rgb565(0, 0, 255));
    Enter();
    const uint16_t frozen = tfxkit::PixelAt(S().m_pBack->m_pSurface, 5, 5);
    Click(S().m_pHotKeys);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_HotKeysPopup});
    Open(SC_HotKeysPopup);
    tfxkit::Fill(Display(), tfxkit::Rgb565(255, 0, 0));
    Enter();
    EXPECT_EQ(tfxkit::PixelAt(S().m_pBack->m_pSurface, 5, 5), frozen);
    EXPECT_EQ(S().ReturnTo(), static_cast<uint32_t>(SC_MainMenu));
    Click(S().m_pYes);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_MainMenu});
}

// The copy of the screen it was opened from is tinted, except over the
// in-game options popup, which is tinted already.
TEST_F(SystemOptions, TheBackdropIsTintedExceptOverTheInGamePopup) {
    const uint16_t blue = tfxkit::Rgb565(40, 80, 200);
    tfxkit::Fill(Display(), blue);
    Open(SC_OptionPopup);
    Enter();
    EXPECT_EQ(tfxkit::PixelAt(S().m_pBack->m_pSurface, 5, 5), blue);
    EXPECT_EQ(S().ReturnTo(), static_cast<uint32_t>(SC_OptionPopup));
    Click(S().m_pYes);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_OptionPopup});
    Open(SC_MainMenu);
    tfxkit::Fill(Display(), blue);
    Enter();
    EXPECT_NE(tfxkit::PixelAt(S().m_pBack->m_pSurface, 5, 5), blue);
}

// In a multiplayer game fog of war shows on and cannot be switched, and the
// preferences written on leaving hold it on; what was switched is written.
TEST_F(SystemOptions, MultiplayerFogOfWarAndThePreferencesWritten) {
    bFogOfWarON = false;
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(1);
    Enter();
    EXPECT_TRUE(S().m_pFogOfWar->m_bToggledOn);
    EXPECT_FALSE(S().m_pFogOfWar->m_bEnabled);
    EXPECT_STREQ(S().m_pFogOfWarLabel->GetText(), "Fog of war on");
    Click(S().m_pFogOfWar);
    EXPECT_TRUE(bFogOfWarON);
    Click(S().m_pEffects);
    Click(S().m_pYes);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MainMenu));
    bFogOfWarON = false;
    bEffectsON = true;
    LoadPreferences();
    EXPECT_TRUE(bFogOfWarON);
    EXPECT_FALSE(bEffectsON);
    // Outside a multiplayer game the switch follows the preference.
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(0);
    bFogOfWarON = false;
    Enter();
    EXPECT_TRUE(S().m_pFogOfWar->m_bEnabled);
    EXPECT_FALSE(S().m_pFogOfWar->m_bToggledOn);
    EXPECT_STREQ(S().m_pFogOfWarLabel->GetText(), "Fog of war off");
    Shot("systemOptions");
}

}  // namespace
