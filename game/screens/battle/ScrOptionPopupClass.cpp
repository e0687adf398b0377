// The in-game options popup: its buttons, what each offers in which game,
// and where each leads.
#include "ScrOptionPopupClass.h"

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "GameSetupRecord.h"
#include "GdiClass.h"
#include "HotKeys.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "MenuPopups.h"
#include "PopupCommon.h"
#include "SavedGames.h"
#include "ScrContinueClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXComms.h"
#include "UserError.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

namespace {

// Runs the in-game menu from a table whose rows Load turns into a button and a label each.
// ScrReset freezes the frame, remembers the map screen and decides which buttons are usable;
// ButtonPressed looks up the pressed button's index and acts on it. That index ties together
// kOptions, m_pOptions, the usable list and gameMenuOption_e, so an option added or moved in one
// must be moved in the others.
struct option_t {
    const char* art;
    const char* label;
    LONG x, y;
    unsigned short help;  // 0: none
    unsigned short text;
};
// Rows follow gameMenuOption_e. The first four stand at x 215 and the other three at x 413, each
// 58 below the one before: 161, 219, 277, 335. Quit has help 0 and so gets no help text.
constexpr option_t kOptions[kGameMenuOptions] = {
    {"s10_btn3_quicksave_Int.bmz", "QuickSaveLbl", 215, 161, 1001, 1001},
    {"s10_btn3_load_Int.bmz", "LoadLbl", 215, 219, 1002, 1002},
    {"s10_btn3_save_Int.bmz", "SaveLbl", 215, 277, 1003, 1003},
    {"s10_btn3_objectives_Int.bmz", "ObjectivesLbl", 215, 335, 1008, 1008},
    {"s10_btn3_options_Int.bmz", "SystemOptionsLbl", 413, 161, 1004, 1004},
    {"s10_btn3_restart_Int.bmz", "RestartGameLbl", 413, 219, 1005, 1005},
    {"s10_btn3_quit_Int.bmz", "QuitLbl", 413, 277, 0, 1006},
};
constexpr COLORREF kLabelColour = 0x95CECE, kLabelOutline = 0x96C8FF;

const char* HelpOf(unsigned short id) { return id != 0 ? SoftTextOf(InterfaceTextId(1, id)) : nullptr; }

// The screens the popup takes a frozen frame from and returns to.
bool IsMenuMapScreen(uint32_t code) {
    // Full codes are compared, so a variant of a listed screen counts only if it is listed itself,
    // as 103 and 203 are.
    return code == SC_BattleScreen || code == SC_DeploymentScreen || code == SC_ArmyMgmt || code == 103 || code == 203;
}

void AskFor(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

}  // namespace

ScrOptionPopupClass::ScrOptionPopupClass() : ScreenClass(SC_OptionPopup, 400) { Load(); }

ScrOptionPopupClass::~ScrOptionPopupClass() { ResetScreenWidgets(this); }

bool ScrOptionPopupClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground = MakeBackdropCanvas(this);
    if (m_pBackground == nullptr) return false;
    SpriteClass* plate = MakePopupPicture(this, kMenuPlateArt, kMenuPlateX, kMenuPlateY);
    if (plate == nullptr || MakeMenuPopupTitle(this, plate, 320, 10, "ScrOptionPopupClass::Load()") == nullptr) {
        return false;
    }
    for (int i = 0; i < kGameMenuOptions; ++i) {
        const option_t& o = kOptions[i];
        m_pOptions[i] = MakePopupButton(this, o.art, o.x, o.y, 28, 28, HelpOf(o.help));
        if (m_pOptions[i] == nullptr) return false;
        // The label starts 4 pixels right of its 28-pixel button: quick save's button covers x 215
        // to 242 and its label begins at 247.
        auto* label = static_cast<LabelClass*>(
            AddWidget(draw.MakeLabel(o.label, o.x + 32, o.y + 3, 200, 25, 0, 0, "Times New Roman", 140, kLabelColour, 0,
                                     kLabelOutline, false, true, false, true, nullptr)));
        if (label == nullptr) return false;
        label->SetText(NameText(o.text).c_str());
    }
    return MakePopupButton(this, kYesArt, 513, 350, 28, 28, HelpOf(1000)) != nullptr;
}

bool ScrOptionPopupClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // Back from the system options or a popup: the frame, the buttons and
    // the way back stay as they were.
    if (!IsMenuMapScreen(m_dwReturnCode)) return true;
    // Set only on entry from a map screen. After battle, options, system options and back, the
    // return code is the system options', the test above leaves early, and OK still leads to the
    // battle.
    m_dwMapScreen = m_dwReturnCode;
    FreezeDisplayInto(m_pBackground, true);
    const bool network = quorGetPointer_c().GameInfo()->GetMultiPlayerYN() != 0;
    const bool host = gpComms != nullptr && gpComms->ThisIsTheHost();
    // In enum order. A network guest keeps only objectives, system options and quit; the host has
    // quick save and save as well. Outside a network game everything is usable except restart,
    // which needs an autosave. This is worked out again on each entry from a map screen, so an
    // autosave written since then counts.
    const bool usable[kGameMenuOptions] = {
        network ? host : true,
        network ? false : true,
        network ? host : true,
        true,
        true,
        network ? false : AutoSaveExists(),
        true,
    };
    for (int i = 0; i < kGameMenuOptions; ++i) {
        m_pOptions[i]->m_bEnabled = usable[i];
        m_pOptions[i]->Update(false);
    }
    return true;
}

void ScrOptionPopupClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    // OK is not in m_pOptions, so it has to be recognised by its art before the search.
    if (button->m_strArtFile == kYesArt) {
        AskFor(m_dwMapScreen);
        return;
    }
    // A button that is not found leaves the index at kGameMenuOptions, which falls to the default
    // case and does nothing.
    int option = 0;
    while (option < kGameMenuOptions && button != m_pOptions[option]) ++option;
    switch (option) {
    case optionQuit: HotKeyEscape(); break;
    case optionSave: AskFor(SC_SaveGame); break;
    case optionObjectives: AskFor(SC_BetweenTurns); break;
    // Nothing is loaded here: code 415 opens the continue popup with its load question.
    case optionLoad: AskFor(kContinueLoadGame); break;
    case optionSystemOptions: AskFor(SC_SystemOptions); break;
    case optionQuickSave: QuickSaveGame(); break;
    // Restarting is loading the save named AutoSave in the mode of the current game; ScrReset
    // leaves the button usable only when that save exists.
    case optionRestart: SendLoadGameMessage("AutoSave", CurrentGameSetup().block.gameMode); break;
    default: break;
    }
}
