// The continue popup: its variants, their texts, buttons and actions.
#include "ScrContinueClass.h"

#include <cstring>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "GameMessages.h"
#include "GdiClass.h"
#include "GeneralName.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "PopupCommon.h"
#include "ScrBattleScreenClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "UserError.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "win/winapi.h"

// Serves many questions and notices with one set of widgets: the entry code selects a row of
// kVariants, which gives the title, the message, the button helps and whether YES stands alone.
// Load makes the widgets once, ScrReset shows and places those the row needs, and ButtonPressed
// switches on the same code to act. Whom a popup is about comes from globals such as
// gLeftPlayerID, gForceResultPlayerID and gPopupSubjectID, which have to be set before it opens.
// The rename variant goes back to gRenameReturnCode instead of the usual return code.
uint32_t gRenameReturnCode = 0;

namespace {

constexpr const char* kContinueArt = "s15_btn3_continue_Int.bmz";
constexpr LONG kPlateX = 198, kPlateY = 170;
constexpr LONG kTitleY = 185;
constexpr LONG kButtonsY = 315;

// Texts of the names group used beside the table.
constexpr unsigned short kMayLeaveEarly = 1514, kContinueHelp = 1515;
constexpr unsigned short kLeftUnknown = 1531, kLeftNamed = 1532, kLeftLocal = 1536;
constexpr unsigned short kConcededNamed = 1535, kConcededLocal = 1537;

// The ids come from two text groups, titles and messages from the names group and helps from
// interface group 1, so one number can mean two texts: 1540 is a help in the lobby row and a title
// in the rename row. The rows for a player who left or conceded have message 0, because
// ShowMessage builds that text when the popup opens.
constexpr continueVariant_t kVariants[] = {
    {kContinuePlayOn, 1500, 1503, 1501, 1502, false},    {kContinueEndTurn, 1510, 1513, 1511, 1512, false},
    {kContinueLeaveGame, 1520, 1523, 1521, 1522, false}, {kContinueTimeUp, 1510, 1524, 6, 0, true},
    {kContinueLoadGame, 1525, 1528, 1526, 1527, false},  {kContinuePlayerLeft, 1530, 0, 1529, 0, true},
    {kContinuePlayerConceded, 1534, 0, 1533, 0, true},   {kContinueLobbyFailed, 1541, 1542, 1540, 0, true},
    {kContinueRename, 1540, 0, 1538, 1539, false},       {kContinueSaveCampaign, 1546, 1545, 1543, 1544, false},
};

// Id 0 stands for no help and gives null, as for the NO button of the rows where YES stands alone.
const char* HelpOf(unsigned short id) { return id != 0 ? SoftTextOf(InterfaceTextId(1, id)) : nullptr; }

// Queues the message, so the screen changes only after the button handler has returned to the
// message loop.
void Post(UINT message, WPARAM wParam = 0) { PostMessageA(ghMainWnd, message, wParam, 0); }
void PostScreen(uint32_t code) { Post(WM_TFX_SWITCH_SCREEN, code); }

// The player an id names, when it names one that exists.
player_c* ExistingPlayer(objectID_c id) { return id.GetType() == Player ? quorGetPointer_c().Player(id) : nullptr; }

std::string PlayerName(const player_c& player) {
    // Zeroed and read with strnlen, so a name that fills the whole buffer without a terminator is
    // still read within bounds.
    char name[player_c::kPasswordSize] = {};
    player.GetPassword(name);
    return std::string(name, strnlen(name, sizeof(name)));
}

// An action taken with the game's dice pinned at their current state, so
// that every machine that takes it draws the same numbers.
template <typename Action>
void WithDicePinned(Action action) {
    random_c* dice = quorGetPointer_c().Random();
    dice->SetSeed(dice->GetSeed());
    action();
    dice->ResetSeed();
}

// The forced defeat of the side of a player who left or conceded, applied on
// this machine only.
void ForceDefeatOf(const player_c& player) { ApplyForcedResult(player.GetSide(), victoryDefeat); }

// A hidden button keeps its old position and help text, which is why callers pass 0 for both when
// hiding one.
void Place(ButtonClass* button, bool shown, LONG x, unsigned short help) {
    button->m_bVisible = shown;
    if (!shown) return;
    button->m_lX = x;
    button->m_lY = kButtonsY;
    button->SetHelpText(HelpOf(help));
}

}  // namespace

// The result points into the constant table and stays valid for the whole run; an unknown code
// gives null, for which ScrReset uses a row of its own.
const continueVariant_t* ContinueVariantOf(uint32_t code) {
    for (const continueVariant_t& v : kVariants) {
        if (v.code == code) return &v;
    }
    return nullptr;
}

// The local player is tested first, because that player exists too and would otherwise be reported
// by name like anyone else.
std::string PlayerLeftMessage(objectID_c left) {
    if (IsLocalPlayer(left)) return NameText(kLeftLocal);
    if (player_c* player = ExistingPlayer(left)) return PlayerName(*player) + " " + NameText(kLeftNamed);
    return NameText(kLeftUnknown);
}

// Unlike the message for a player who left, there is no separate text for an unknown player: the
// named text is then used without a name in front.
std::string PlayerConcededMessage(objectID_c conceding) {
    if (IsLocalPlayer(conceding)) return NameText(kConcededLocal);
    player_c* player = ExistingPlayer(conceding);
    return player != nullptr ? PlayerName(*player) + " " + NameText(kConcededNamed) : NameText(kConcededNamed);
}

// During construction the virtual call resolves to this class's own Load, not to an override in a
// derived class.
ScrContinueClass::ScrContinueClass() : ScreenClass(SC_ContinueYN, 400) { Load(); }

ScrContinueClass::~ScrContinueClass() { ResetScreenWidgets(this); }

bool ScrContinueClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground = MakeBackdropCanvas(this);
    if (m_pBackground == nullptr) return false;
    m_pMessagePlate = MakePopupPicture(this, "sxx_popup2_Int.bmz", kPlateX, kPlateY);
    // Both plates lie at the same spot; ScrReset shows the leader plate for a rename and the
    // message plate for everything else.
    m_pLeaderPlate = MakePopupPicture(this, "s15_background_leader_Int.bmz", kPlateX, kPlateY);
    if (m_pMessagePlate == nullptr || m_pLeaderPlate == nullptr) return false;
    m_pTitle = static_cast<LabelClass*>(
        AddWidget(draw.MakeLabel("MessageTitleLbl", 0, kTitleY, 400, 22, 0, 0, "Times New Roman", 140,
                                 kPopupTitleColour, kPopupKey, 0, false, true, true, true, nullptr)));
    if (m_pTitle == nullptr) return false;
    m_pList = MakePopupList(this, "MessageListbox", 218, 220, 363, 90, 120, 6);
    if (m_pList == nullptr) return false;
    m_pList->m_lAlignment = LISTBOX_ALIGN_CENTRE;
    // The x of 0 is a placeholder for all three buttons; PlaceButtons sets the real one on each
    // entry.
    m_pYes = MakePopupButton(this, kYesArt, 0, kButtonsY, 28, 28, nullptr);
    m_pNo = MakePopupButton(this, kNoArt, 0, kButtonsY, 28, 28, nullptr);
    m_pContinue = MakePopupButton(this, kContinueArt, 0, kButtonsY, 28, 28, nullptr);
    if (m_pYes == nullptr || m_pNo == nullptr || m_pContinue == nullptr) return false;
    m_pName = static_cast<EditClass*>(
        AddWidget(draw.MakeEdit(this, "LeaderName", 285, 247, 225, 22, 0, 0, "Times New Roman", 120, kPopupTextColour,
                                kPopupKey, 0x202020, kPopupTextColour, 0, false, true, false, true, nullptr)));
    if (m_pName == nullptr) return false;
    m_pName->SetTextAlignment(EDIT_ALIGN_CENTRE);
    return true;
}

// Order matters here: the message is set before the leave-early line is added, the list is updated
// after both, and the leader's name comes last because it may disable YES.
bool ScrContinueClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    FreezeDisplayInto(m_pBackground, true);
    // An earlier rename may have left YES disabled by a refused name, so each entry starts with it
    // usable.
    SetYesUsable(true);
    // Shown for a code without a row: YES alone and without help, which takes the default branch
    // of ButtonPressed back to the return code.
    static const continueVariant_t kUnknown{0, 0, 0, 0, 0, true};
    const continueVariant_t* found = ContinueVariantOf(code);
    const continueVariant_t& variant = found != nullptr ? *found : kUnknown;

    m_pTitle->SetText(NameText(variant.title).c_str());
    // Measured after the new text is set, since the centring depends on it: on a screen 800 wide,
    // a title 200 wide starts at x 300.
    const LONG width = m_pTitle->m_rcCanvas.right - m_pTitle->m_rcCanvas.left;
    m_pTitle->m_lX = (kScreenWidth - width) / 2;
    m_pTitle->m_lY = kTitleY;
    // The scenario is asked only for the end-turn question, so CONTINUE cannot appear in another
    // variant.
    const bool mayLeaveEarly =
        code == kContinueEndTurn && quorGetPointer_c().ScenInfo()->CanCampaignPlayerQuitYN() != 0;
    ShowMessage(variant);
    if (mayLeaveEarly) m_pList->MultiAddWordsLast(NameText(kMayLeaveEarly).c_str());
    m_pList->Update();
    PlaceButtons(variant, mayLeaveEarly);

    const bool rename = code == kContinueRename;
    m_pMessagePlate->m_bVisible = !rename;
    m_pLeaderPlate->m_bVisible = rename;
    m_pName->m_bVisible = rename;
    m_pName->m_bFocus = rename;
    if (rename) ShowLeaderName();
    return true;
}

// Clears the list first, so anything to be added below the message has to be added after this
// call.
void ScrContinueClass::ShowMessage(const continueVariant_t& variant) {
    m_pList->Clear();
    m_pList->m_lAlignment = LISTBOX_ALIGN_CENTRE;
    std::string message = NameText(variant.message);
    if (variant.code == kContinuePlayerLeft) message = PlayerLeftMessage(gLeftPlayerID);
    if (variant.code == kContinuePlayerConceded) message = PlayerConcededMessage(gForceResultPlayerID);
    if (!message.empty()) m_pList->MultiAddWordsLast(message.c_str());
}

// All three layouts are centred on x 386: one button at 386, two at 367 and 405, three at 348, 386
// and 424. When YES stands alone, withContinue has no effect.
void ScrContinueClass::PlaceButtons(const continueVariant_t& variant, bool withContinue) {
    if (variant.yesAlone) {
        Place(m_pYes, true, 386, variant.yesHelp);
        Place(m_pNo, false, 0, 0);
        Place(m_pContinue, false, 0, 0);
    } else if (withContinue) {
        Place(m_pYes, true, 348, variant.yesHelp);
        Place(m_pNo, true, 386, variant.noHelp);
        Place(m_pContinue, true, 424, kContinueHelp);
    } else {
        Place(m_pYes, true, 367, variant.yesHelp);
        Place(m_pNo, true, 405, variant.noHelp);
        Place(m_pContinue, false, 0, 0);
    }
}

// A leader with a nonzero name id shows the text of that id; otherwise the stored name is shown.
// When gPopupSubjectID names no leader, the field is left empty.
void ScrContinueClass::ShowLeaderName() {
    std::string name;
    if (leader_c* leader = quorGetPointer_c().Leader(gPopupSubjectID)) {
        const unsigned short number = leader->GetNameID().GetID();
        if (number != 0) {
            name = TextOrBox(objectID_c(XD, Leader, 0, number, idStrName), "ScrArmyMgmtClass::DisplayLeaderOnInfobox()",
                             "Error retrieving pLeader->GetNameID().GetID(), TS_Name");
        } else {
            char stored[leader_c::kNameSize] = {};
            leader->GetName(stored);
            name.assign(stored, strnlen(stored, sizeof(stored)));
        }
    }
    m_pName->SetText(name.c_str());
    // A name that the rename would refuse cannot be confirmed as it stands.
    SetYesUsable(IsValidGeneralName(name));
    SetMousePointer(0);
}

void ScrContinueClass::SetYesUsable(bool usable) {
    m_pYes->m_bEnabled = usable;
    m_pYes->Update(false);
}

// Goes back to gRenameReturnCode whether or not the name was changed.
void ScrContinueClass::Rename() {
    const std::string name = m_pName->m_strText;
    leader_c* leader = quorGetPointer_c().Leader(gPopupSubjectID);
    // The name id is reset only after SetName has accepted the new name. ShowLeaderName prefers
    // the id's text to the stored name, so an id left in place would go on showing the old name,
    // and one reset too early would lose it.
    if (leader != nullptr && IsValidGeneralName(name) && leader->SetName(name.c_str())) leader->SetNameID(objectID_c());
    PostScreen(gRenameReturnCode);
}

void ScrContinueClass::EditKey(EditClass* entry, int key) {
    // The name field is used only by the rename variant; its keys mean nothing in the others.
    if (entry != m_pName || m_dwEntryCode != kContinueRename) return;
    // Line feed and carriage return both count as the enter key.
    if (key == 10 || key == 13) {
        // m_bEnabled holds the result of the last name check, so the enter key confirms only what
        // YES would accept.
        if (m_pYes->m_bEnabled) Rename();
        return;
    }
    std::string name = entry->m_strText;
    // Longer input is cut and written back to the field, so the check below judges the same text
    // the player sees.
    if (name.size() > kGeneralNameMax) {
        name.resize(kGeneralNameMax);
        entry->SetText(name.c_str());
    }
    SetYesUsable(IsValidGeneralName(name));
}

// Recognises a button by its art file, not by its pointer, and ignores all but YES, NO and
// CONTINUE. What a button does then depends on the entry code.
void ScrContinueClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    const std::string& art = button->m_strArtFile;
    const bool yes = art == kYesArt, no = art == kNoArt, cont = art == kContinueArt;
    if (!yes && !no && !cont) return;
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    switch (m_dwEntryCode) {
    case kContinuePlayOn:
        if (yes) {
            game->GameContinuingYN(1);
            PostScreen(SC_BattleScreen);
        } else if (no) {
            WithDicePinned([&] { game->GameContinuingYN(0); });
            Post(WM_TFX_GAME_OVER);
        }
        break;
    case kContinueEndTurn:
        if (yes) {
            EndBattleScreenTurn();
            PostScreen(SC_BattleScreen);
        } else if (no) {
            PostScreen(SC_BattleScreen);
        } else {
            // Only CONTINUE gets here, as YES and NO are handled above; it is shown only when the
            // scenario lets the campaign player leave early.
            WithDicePinned([&] { game->SetScenOverYN(1); });
            Post(WM_TFX_GAME_OVER);
        }
        break;
    case kContinueLeaveGame:
        if (yes) {
            // In a network game the concession reaches every machine, this
            // one included, and opens the concession popup there.
            if (gAfterGameScreenCode == SC_MultiplayerResults) {
                SendConcedeGame(gLocalPlayerID);
            } else {
                PostScreen(gAfterGameScreenCode);
            }
        } else if (no) {
            PostScreen(m_dwReturnCode);
        }
        break;
    case kContinueTimeUp:
        // No button is tested because YES is the only one shown: the turn ends whatever the player
        // would prefer. The switch is merely queued by this line, and the call goes on to end the
        // turn.
        PostScreen(SC_BattleScreen);
        EndBattleScreenTurn();
        break;
    case kContinueLoadGame:
        if (yes) {
            // Sent: the main menu's entry leaves any network session first.
            SendMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_MainMenu, 0);
            // SendMessageA returns only when the switch to the main menu has been handled, so the
            // load screen is always requested after it.
            PostScreen(SC_LoadGame);
        } else if (no) {
            PostScreen(m_dwReturnCode);
        }
        break;
    case kContinuePlayerLeft: {
        player_c* left = ExistingPlayer(gLeftPlayerID);
        // Turn 0 is the set-up, so a player who leaves then, or who no longer exists, brings up
        // the multiplayer battle screen instead of a defeat.
        if (left != nullptr && game->GetGameTurn() > 0) {
            ForceDefeatOf(*left);
        } else {
            PostScreen(SC_MultiplayerBattle);
        }
        break;
    }
    case kContinuePlayerConceded: {
        player_c* conceding = ExistingPlayer(gForceResultPlayerID);
        // Cleared after the player has been looked up and before the defeat is applied, so one
        // concession is used once, even when its id names nobody.
        gForceResultPlayerID = objectID_c();
        if (conceding != nullptr) {
            ForceDefeatOf(*conceding);
        } else {
            PostScreen(gHomeScreenCode);  // nobody to decide for: back to the game
        }
        break;
    }
    case kContinueLobbyFailed: Post(WM_CLOSE); break;
    case kContinueRename:
        if (yes) {
            // Rename checks the name again itself, so this path does not rely on YES having been
            // disabled.
            Rename();
        } else if (no) {
            PostScreen(gRenameReturnCode);
        }
        break;
    // YES leads to saving the campaign; NO skips the save and goes straight to the SC_CineAreaOfOp
    // screen.
    case kContinueSaveCampaign: PostScreen(yes ? SC_SaveGame : SC_CineAreaOfOp); break;
    default: PostScreen(m_dwReturnCode); break;
    }
}
