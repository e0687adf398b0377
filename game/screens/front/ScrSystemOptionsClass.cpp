// The system options panel: its widgets, the switches, the sliders, entry
// and leaving.
#include "ScrSystemOptionsClass.h"

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EmbossLabelClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "Music.h"
#include "PopupCommon.h"
#include "Preferences.h"
#include "RenderBridge.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "SliderClass.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "TFXAudio.h"
#include "UserError.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

namespace {

constexpr const char* kLoadOperation = "ScrSystemOptionsClass::Load()";
constexpr LONG kPanelX = 167, kPanelY = 63;
constexpr LONG kTitleX = 22, kTitleY = 22;
constexpr COLORREF kLabelInk = 0x95CECE;
constexpr COLORREF kLabelShadow = 0x96C8FF;
// Both ends lie on one height, so the knob travels 257 pixels sideways. On the speed slider that
// is 20 steps of nearly 13 pixels each, on a volume slider 100 steps of about 2.6.
constexpr LONG kSliderStartX = 290, kSliderEndX = 547;
constexpr LONG kKnobWidth = 7, kKnobHeight = 14;
// The speed slider works on the negated preference. nAnimationSpeed 30 sits at the left end as -30
// and 10 at the right end as -10, so moving right lowers the stored number. Over 20 steps each
// step is worth exactly 1.
constexpr int32_t kSlowestSpeed = -30, kFastestSpeed = -10, kSpeedSteps = 20;
constexpr int32_t kVolumeSteps = 100;

std::string TextOf(unsigned short id) {
    return TextOrBox(InterfaceTextId(1, id), kLoadOperation, "Error retrieving text");
}

void Show(GraphicClass* widget, bool shown) {
    if (widget != nullptr) widget->m_bVisible = shown;
}

bool SwitchOn(const ButtonClass* button) { return button != nullptr && button->m_bToggledOn; }

// Changes only the button's state and its look. The preference and the dependent widgets follow
// when the matching ...Switched method is called afterwards, as ScrReset does after each
// SetSwitch.
void SetSwitch(ButtonClass* button, bool on) {
    button->m_bToggledOn = on;
    button->Update(false);
}

}  // namespace

// A null slider or one without steps gives 0, which also keeps the division from running with zero
// steps. Example for the speed slider at step 5: -30 + 5 * (-10 - -30) / 20 = -25. The cast cuts
// toward zero, so a result of -24.6 would become -24.
int32_t SliderValue(const SliderClass* slider) {
    if (slider == nullptr || slider->m_lSteps <= 0) return 0;
    const double value =
        slider->m_dMinimum + slider->m_lStep * (slider->m_dMaximum - slider->m_dMinimum) / slider->m_lSteps;
    return static_cast<int32_t>(value);
}

// Load's result is dropped here. When Load returns early, m_pYes is still null, and ScrReset tests
// that pointer before it touches the widgets.
ScrSystemOptionsClass::ScrSystemOptionsClass() : ScreenClass(SC_SystemOptions, 400) { Load(); }

ScrSystemOptionsClass::~ScrSystemOptionsClass() { ResetScreenWidgets(this); }

// The creation order matters: the title is made on the panel's surface, so the panel must exist
// first. The Yes button is made last and serves ScrReset as the sign that Load got this far.
bool ScrSystemOptionsClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    if (!(m_pBack = MakeBackdropCanvas(this))) return false;
    if (!(m_pPanel = MakePopupPicture(this, "sxx_popup1_Int.bmz", kPanelX, kPanelY))) return false;
    m_pTitle = static_cast<EmbossLabelClass*>(
        AddWidget(draw.MakeEmbossLabel("OptPopEmbossLbl", kTitleX, kTitleY, 600, 128, 0, 0, "Times New Roman Bold", 320,
                                       kPopupTitleColour, kPopupKey, m_pPanel->m_pSurface, true, nullptr)));
    if (m_pTitle == nullptr) return false;
    m_pTitle->SetText(TextOrBox(InterfaceTextId(3, 9), kLoadOperation, "Error retrieving title text").c_str());
    // The label was made with coordinates relative to the panel, whose surface it was given. Its
    // place on the screen is the panel's corner plus that offset: 167 + 22 = 189 and 63 + 22 = 85.
    m_pTitle->m_lX = kPanelX + kTitleX;
    m_pTitle->m_lY = kPanelY + kTitleY;

    // The toggle argument decides whether a button holds an on/off state. It is true for the four
    // switches and false for the hot-keys button, which just opens a popup.
    auto makeSwitch = [&](const char* art, LONG y, unsigned short help, bool toggle) {
        ButtonClass* button = static_cast<ButtonClass*>(
            AddWidget(draw.MakeButton(this, art, art, 215, y, 0, 0, 0, 0, 27, 27, true, kPopupKey, true, true, toggle,
                                      false, 1, TextOf(help).c_str())));
        if (button != nullptr) button->Update(false);
        return button;
    };
    auto makeLabel = [&](const char* name, LONG y, unsigned short text, bool visible) {
        LabelClass* label = static_cast<LabelClass*>(
            AddWidget(draw.MakeLabel(name, 247, y, 280, 25, 0, 0, "Times New Roman", 130, kLabelInk, kPopupKey,
                                     kLabelShadow, true, true, true, visible, nullptr)));
        if (label != nullptr) label->SetText(TextOf(text).c_str());
        return label;
    };
    auto makeBar = [&](const char* art, LONG y, bool visible) { return MakePopupPicture(this, art, 255, y, visible); };
    auto makeSlider = [&](const char* name, LONG y, int32_t minimum, int32_t maximum, int32_t steps) {
        constexpr const char* kKnob = "s09_options_slider_Int.bmz";
        return static_cast<SliderClass*>(
            AddWidget(draw.MakeSlider(this, name, kKnob, kKnobWidth / 2, kKnobHeight / 2, 0, 0, 0, 0, true, kPopupKey,
                                      true, true, kSliderStartX, y, kSliderEndX, y, minimum, maximum, steps, nullptr)));
    };

    // The first three rows hold two alternatives in the same place: a bar with its slider, or a
    // line of text saying that the feature is off. The text starts hidden and the bar shown; the
    // switch handlers swap them, so both must exist.
    m_pAnimations = makeSwitch("s09_btn4_anims_Int.bmz", 150, 910, true);
    m_pAnimationsOff = makeLabel("PlyrNameLbl", 153, 901, false);
    m_pMusic = makeSwitch("s09_btn4_music_Int.bmz", 185, 911, true);
    m_pMusicOff = makeLabel("MusicVolumeLbl", 188, 906, false);
    m_pEffects = makeSwitch("s09_btn4_effects_Int.bmz", 220, 912, true);
    m_pEffectsOff = makeLabel("SoundEffectsVolumeLbl", 223, 907, false);
    m_pHotKeys = makeSwitch("s09_btn3_hotkeys_Int.bmz", 255, 913, false);
    m_pHotKeysLabel = makeLabel("HotKeysLbl", 258, 908, true);
    m_pFogOfWar = makeSwitch("S09_btn4_FOW_Int.bmz", 290, 914, true);
    m_pFogOfWarLabel = makeLabel("FogOfWarLbl", 293, 904, true);
    m_pSpeedBar = makeBar("s09_animation_speed_bar_Int.bmz", 155, true);
    m_pMusicBar = makeBar("s09_music_volume_bar_Int.bmz", 189, true);
    m_pEffectsBar = makeBar("s09_effects_volume_bar_Int.bmz", 223, true);
    // The limits must match the sign handling in AnimationsSwitched and SliderMoved, which negate
    // the preference on the way in and drop the sign on the way out.
    m_pSpeed = makeSlider("AnimSpeedSlider", 165, kSlowestSpeed, kFastestSpeed, kSpeedSteps);
    m_pMusicVolume = makeSlider("MusicVolumeSlider", 199, 0, 100, kVolumeSteps);
    m_pEffectsVolume = makeSlider("EffectsVolumeSlider", 233, 0, 100, kVolumeSteps);
    m_pYes = MakePopupButton(this, kYesArt, 513, 350, 28, 28, TextOf(7).c_str());
    return m_pAnimations && m_pAnimationsOff && m_pMusic && m_pMusicOff && m_pEffects && m_pEffectsOff && m_pHotKeys &&
           m_pHotKeysLabel && m_pFogOfWar && m_pFogOfWarLabel && m_pSpeedBar && m_pMusicBar && m_pEffectsBar &&
           m_pSpeed && m_pMusicVolume && m_pEffectsVolume && m_pYes;
}

bool ScrSystemOptionsClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    if (m_pYes == nullptr) return true;
    // The mode must be read before SetMusicMenu replaces it, because ScrLeave puts this value
    // back. Every entry reads it anew, so a trip to the hot-keys popup and back keeps the pairs of
    // entry and leave balanced.
    m_musicModeOnEntry = GetMusicMode();
    SetMusicMenu();
    const uint32_t from = m_dwReturnCode;
    // The remainder drops the hundreds of a screen code, so 515 and 15 both give 15 and a screen
    // is recognised whichever hundred it was asked with.
    const uint32_t index = from % 100;
    // A return from a popup must not become the place to go back to, or Yes would lead to that
    // popup again. In that case the target remembered earlier is kept and written back into
    // m_dwReturnCode.
    if (from != SC_HotKeysPopup && index != SC_UserError && index != SC_ContinueYN && index != SC_BetweenTurns) {
        m_returnTo = from;
    } else {
        m_dwReturnCode = m_returnTo;
    }
    // In a multiplayer game the fog is forced on and its switch locked. Otherwise the switch shows
    // the stored preference and can be used, which also unlocks it after an earlier multiplayer
    // entry.
    if (quorGetPointer_c().GameInfo()->GetMultiPlayerYN()) {
        SetSwitch(m_pFogOfWar, true);
        FogOfWarSwitched();
        m_pFogOfWar->m_bEnabled = false;
    } else {
        SetSwitch(m_pFogOfWar, bFogOfWarON);
        FogOfWarSwitched();
        m_pFogOfWar->m_bEnabled = true;
    }
    // m_bEnabled changed after SetSwitch had refreshed the button, so it needs another refresh to
    // match.
    m_pFogOfWar->Update(false);
    // For each pair the switch is set first and the handler called second. The handlers copy the
    // switch into the preference, so calling one first would overwrite the saved value with the
    // button's old state.
    SetSwitch(m_pEffects, bEffectsON);
    EffectsSwitched();
    SetSwitch(m_pMusic, bMusicON);
    MusicSwitched();
    SetSwitch(m_pAnimations, bAnimationsON);
    AnimationsSwitched();
    // Coming back from the hot-keys popup keeps the backdrop copied on the earlier entry.
    if (from != SC_HotKeysPopup) FreezeDisplayInto(m_pBack, from % 100 != SC_OptionPopup);
    return true;
}

bool ScrSystemOptionsClass::ScrLeave(uint32_t code) {
    SavePreferences();
    SetMusicMode(m_musicModeOnEntry);
    PresentOverlay(false);
    return ScreenClass::ScrLeave(code);
}

void ScrSystemOptionsClass::AnimationsSwitched() {
    bAnimationsON = SwitchOn(m_pAnimations);
    Show(m_pSpeedBar, bAnimationsON);
    Show(m_pSpeed, bAnimationsON);
    Show(m_pAnimationsOff, !bAnimationsON);
    if (bAnimationsON) {
        // The slider takes the negated preference: a stored 25 puts it at -25, which is step 5 of
        // 20.
        m_pSpeed->SetValue(-nAnimationSpeed);
    } else {
        m_pAnimationsOff->SetText(TextOf(901).c_str());
    }
}

void ScrSystemOptionsClass::FogOfWarSwitched() {
    bFogOfWarON = SwitchOn(m_pFogOfWar);
    m_pFogOfWarLabel->SetText(TextOf(bFogOfWarON ? 904 : 905).c_str());
}

// Switching off leaves nEffectsVol alone and only sends volume 0 to the sound system, so switching
// on again brings back the slider and the level as they were.
void ScrSystemOptionsClass::EffectsSwitched() {
    bEffectsON = SwitchOn(m_pEffects);
    Show(m_pEffectsBar, bEffectsON);
    Show(m_pEffectsVolume, bEffectsON);
    Show(m_pEffectsOff, !bEffectsON);
    if (bEffectsON) {
        ApplyAudioPrefs();
        m_pEffectsVolume->SetValue(nEffectsVol);
        gShellServices.Audio_MusicSetSoundVolume(nEffectsVol);
    } else {
        gShellServices.Audio_MusicSetSoundVolume(0);
        ApplyAudioPrefs();
    }
}

// The music volume follows the music switch as the effects volume follows
// the effects switch: bar and slider while music plays, the "music off" line
// while it does not.
void ScrSystemOptionsClass::MusicSwitched() {
    bMusicON = SwitchOn(m_pMusic);
    Show(m_pMusicBar, bMusicON);
    Show(m_pMusicVolume, bMusicON);
    Show(m_pMusicOff, !bMusicON);
    if (bMusicON) {
        // nMusicVol is not changed while the music is off, so the slider and the stream return to
        // the last level chosen, including one loaded from the preferences.
        ApplyAudioPrefs();
        gShellServices.ResumeMusic();
        m_pMusicVolume->SetValue(nMusicVol);
        gShellServices.Audio_MusicSetStreamVolume(nMusicVol);
    } else {
        gShellServices.StopMusic();
        gShellServices.Audio_MusicSetStreamVolume(0);
        ApplyAudioPrefs();
    }
}

void ScrSystemOptionsClass::SliderMoved(SliderClass* slider) {
    const int32_t value = SliderValue(slider);
    if (slider == m_pSpeed) {
        // Undoes the negation made in AnimationsSwitched: a slider value of -25 is stored and sent
        // as 25.
        nAnimationSpeed = value < 0 ? -value : value;
        SendAnimationSpeed(static_cast<uint32_t>(nAnimationSpeed));
    } else if (slider == m_pMusicVolume) {
        nMusicVol = value;
        // The level is stored in any case but sent only while a stream plays. MusicSwitched sends
        // the stored level when the music is switched on.
        if (Audio_IsStreamPlaying()) gShellServices.Audio_MusicSetStreamVolume(value);
    } else if (slider == m_pEffectsVolume) {
        nEffectsVol = value;
        gShellServices.Audio_MusicSetSoundVolume(value);
    }
}

// The handlers read m_bToggledOn, so a switch must already hold its new state when this is called.
// Yes and the hot-keys button post their request instead of changing the screen here, so this call
// ends before the panel is left.
void ScrSystemOptionsClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    if (button == m_pYes) {
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, m_returnTo, 0);
    } else if (button == m_pHotKeys) {
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_HotKeysPopup, 0);
    } else if (button == m_pAnimations) {
        AnimationsSwitched();
    } else if (button == m_pMusic) {
        MusicSwitched();
    } else if (button == m_pEffects) {
        EffectsSwitched();
    } else if (button == m_pFogOfWar) {
        FogOfWarSwitched();
    }
}
