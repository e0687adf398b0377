// The system options panel, screen 9: opened from the main menu and from the
// in-game options popup, over a copy of the screen it was opened from. Four
// switches (animations, music, sound effects, fog of war), three sliders
// (animation speed, music and effects volume) and the hot-keys popup. Every
// change takes effect at once and is kept in the preference globals; the
// preferences file is written when the panel is left.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class ButtonClass;
class EmbossLabelClass;
class GdiClass;
class LabelClass;
class SliderClass;
class SpriteClass;

// The value a slider stands for: min + step * (max - min) / steps, truncated.
int32_t SliderValue(const SliderClass* slider);

class ScrSystemOptionsClass : public ScreenClass {
public:
    ScrSystemOptionsClass();
    ~ScrSystemOptionsClass() override;

    bool Load() override;
    // Front-end music (the mode before is restored on leaving), the code to
    // return to, the switches from the preferences and the backdrop.
    bool ScrReset(uint32_t code) override;
    // Writes the preferences, restores the music mode, draws one last frame
    // without the pointer.
    bool ScrLeave(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;
    void SliderMoved(SliderClass* slider) override;

    // The switch handlers: each takes its switch's state as the preference
    // and sets the widgets and volumes that follow it.
    void AnimationsSwitched();
    void MusicSwitched();
    void EffectsSwitched();
    void FogOfWarSwitched();

    uint32_t ReturnTo() const { return m_returnTo; }

    GdiClass* m_pBack = nullptr;
    SpriteClass* m_pPanel = nullptr;
    EmbossLabelClass* m_pTitle = nullptr;
    ButtonClass* m_pAnimations = nullptr;
    LabelClass* m_pAnimationsOff = nullptr;
    ButtonClass* m_pMusic = nullptr;
    LabelClass* m_pMusicOff = nullptr;
    ButtonClass* m_pEffects = nullptr;
    LabelClass* m_pEffectsOff = nullptr;
    ButtonClass* m_pHotKeys = nullptr;
    LabelClass* m_pHotKeysLabel = nullptr;
    ButtonClass* m_pFogOfWar = nullptr;
    LabelClass* m_pFogOfWarLabel = nullptr;
    SpriteClass* m_pSpeedBar = nullptr;
    SpriteClass* m_pMusicBar = nullptr;
    SpriteClass* m_pEffectsBar = nullptr;
    SliderClass* m_pSpeed = nullptr;
    SliderClass* m_pMusicVolume = nullptr;
    SliderClass* m_pEffectsVolume = nullptr;
    ButtonClass* m_pYes = nullptr;

private:
    int32_t m_musicModeOnEntry = 0;
    uint32_t m_returnTo = SC_MainMenu;
};
