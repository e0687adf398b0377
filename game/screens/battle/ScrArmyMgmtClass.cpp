// The army-management screen: its widgets and season art, entering, drawing,
// buttons, chat, and the orders it sends with the exits.
#include "ScrArmyMgmtClass.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "BattleRules.h"
#include "ButtonClass.h"
#include "CardPainterClass.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "GameMessages.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Music.h"
#include "PickPeopleBoxClass.h"
#include "PopupCommon.h"
#include "ScrContinueClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "UnitBarClass.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "spriteFrame.h"
#include "unit_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

// Runs the headquarters screen, where a player builds, disbands, renames and promotes. Load makes
// the widgets, ScrReset brings art, cards and lists up to date on entry, and Draw adds the badges
// and equipment pictures, which are not widgets. ButtonPressed and SpotClicked turn clicks into
// scrolling, mode changes, orders and screen requests. Orders leave as Send calls, after which the
// local player's sorted lists and the unit bar are refreshed. The mode in gHQMode decides what
// Draw shows and outlives a trip to the rename popup.
int32_t gHQMode = hqNormal;
uint8_t gLeaderReview = 0;
// Slot i is described by entry i of both arrays. A state of -1 keeps the slot from being drawn;
// any other state is the frame of the promotion flag, and a leader id of type 0 leaves out the
// badge.
objectID_c gPromotionSlotLeader[kPromotionSlots];
int16_t gPromotionSlotState[kPromotionSlots] = {};

namespace {

constexpr COLORREF kKey = 0xFF00FF;
constexpr const char* kFace = "Times New Roman Bold";

constexpr const char* kExitArt = "s26_btn3_quit_Int_ssp.bmz";
constexpr const char* kUnitSortArt = "s26_btn3_sort_Int_ssp.bmz";
constexpr const char* kUnitLeftArt = "s26_btn3_scrollL_Int_ssp.bmz";
constexpr const char* kUnitRightArt = "s26_btn3_scrollR_Int_ssp.bmz";
constexpr const char* kLeaderLeftArt = "s03_btn3_leader_L_Int.bmz";
constexpr const char* kLeaderRightArt = "s03_btn3_leader_R_Int.bmz";
constexpr const char* kLeaderSortArt = "s03_btn3_leader_sort_Int.bmz";
constexpr const char* kLeaderReviewArt = "s03_btn3_leader_review_Int.bmz";
constexpr const char* kEquipLeftArt = "s03_btn3_equip_L_Int.bmz";
constexpr const char* kEquipRightArt = "s03_btn3_equip_R_Int.bmz";
constexpr const char* kFlagArt = "s03_promotion_flag_Int.bmz";

constexpr const char* kSeasons[2] = {"summer", "winter"};
// The tents of nationality 5 use the art of the fifth card nation.
constexpr const char* kNations[6] = {"??", "US", "UK", "RS", "GE", "IT"};

// Screens asked for.
constexpr uint32_t kDeployment = 100 + SC_BattleScreen;
// The hundreds of a screen code select a variant of the screen in the last two digits; ScrReset
// takes a code % 100 to get back to the screen.
constexpr uint32_t kBriefingReview = 200 + SC_MissionResults;
constexpr uint32_t kRenamePopup = 800 + SC_ContinueYN;
constexpr uint32_t kQuitConfirmation = 215;

// The request is only posted, so the caller runs on to its end before the message is handled.
// Globals that the next screen needs can therefore be set in the same handler.
void AskFor(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

quorGetPointer_c Access() { return quorGetPointer_c(); }
player_c* LocalPlayer() { return Access().Player(gLocalPlayerID, 0); }

// Any value but 1 counts as summer, so the index stays inside the table.
const char* SeasonWord(int32_t season) { return kSeasons[season == 1 ? 1 : 0]; }
// A nationality outside 0 to 5 reads entry 0 instead of running off the table.
const char* NationWord(int32_t nation) { return kNations[nation >= 0 && nation <= 5 ? nation : 0]; }

int32_t ScenarioSeason() {
    const scenInfo_c* info = Access().ScenInfo();
    // Only frozen ground makes season 1; other ground, or no scenario record, gives 0.
    return info != nullptr && info->GetGroundCondition() == groundFrozen ? 1 : 0;
}
int32_t ScenarioLatitude() {
    const scenInfo_c* info = Access().ScenInfo();
    return info != nullptr ? static_cast<int32_t>(info->GetLatitude()) : 0;
}
int32_t LocalNationality() {
    const player_c* local = LocalPlayer();
    return local != nullptr ? static_cast<int32_t>(local->GetNationality()) : 0;
}

std::string Formatted(const char* format, const char* a) {
    char name[96];
    // The result is cut at 95 characters if it is longer. The two-word form below works alike:
    // "s03_%s_%s_open_Int.bmz" with "winter" and "GE" gives "s03_winter_GE_open_Int.bmz".
    std::snprintf(name, sizeof(name), format, a);
    return name;
}
std::string Formatted(const char* format, const char* a, const char* b) {
    char name[96];
    std::snprintf(name, sizeof(name), format, a, b);
    return name;
}

// The help text of a group 1 id; a missing one shows the developer box
// naming it, and the widget goes without help.
std::string HelpText(unsigned short id, const char* name) {
    return TextOrBox(InterfaceTextId(1, id), "ScrArmyMgmtClass", (std::string("Error retrieving ") + name).c_str());
}

// Makes a sprite without adding it to the screen, so the caller has to settle who frees it: either
// it is pushed into m_Widgets or the destructor deletes it.
SpriteClass* MakeArt(const std::string& art, LONG x, LONG y, bool keyed, LONG columns = 1, bool visible = true) {
    if (gpDrawDllMain == nullptr) return nullptr;
    return static_cast<SpriteClass*>(gpDrawDllMain->MakeSprite(art, art.c_str(), x, y, 0, 0, columns, 1, nullptr, 0,
                                                               60000, 0, 0, 0, 0, keyed, kKey, visible, true, nullptr));
}

// A widget's entry in the screen's widget array replaced by another.
void ReplaceInWidgetArray(PointerArrayClass& widgets, GraphicClass* from, GraphicClass* to) {
    // The entry is overwritten in place, which keeps the array's order and count and leaves no
    // pointer to the widget that the caller is about to delete.
    for (int32_t i = 0; i < widgets.m_lCount; ++i) {
        if (widgets.m_ppData[i] == from) widgets.m_ppData[i] = to;
    }
}

}  // namespace

bool IsMultiplayerGame() { return Access().GameInfo()->GetMultiPlayerYN() != 0; }

// The cast gives null when the table's entry is empty or holds a screen of another class, so
// callers must test the result.
ScrArmyMgmtClass* ArmyMgmtScreen() { return dynamic_cast<ScrArmyMgmtClass*>(gScreenTable[SC_ArmyMgmt]); }

ScrArmyMgmtClass::ScrArmyMgmtClass() : ScreenClass(SC_ArmyMgmt, 400) {
    // The flag is a global that outlives the screen object, so a new screen must clear it.
    gLeaderReview = 0;
    Load();
}

ScrArmyMgmtClass::~ScrArmyMgmtClass() {
    // The equipment sprites, the promotion flag and the info boxes were never pushed into
    // m_Widgets, so they are deleted here by hand.
    for (SpriteClass*& sprite : m_pEquipSprites) {
        delete sprite;
        sprite = nullptr;
    }
    delete m_pPromotionFlag;
    delete m_pInfoBox[0];
    delete m_pInfoBox[1];
    ResetScreenWidgets(this);
}

bool ScrArmyMgmtClass::MakeSeasonArt() {
    const char* season = SeasonWord(m_lSeason);
    // The new background is made before the old one is touched, so a failure leaves the old one in
    // place.
    SpriteClass* background = MakeArt(Formatted("s03_HQ_%s_Int.bmz", season), 0, 0, true);
    if (background == nullptr) return false;
    if (m_pBackground != nullptr) {
        // The old sprite leaves both the child list and the widget array before it is deleted;
        // otherwise one of them would keep a dangling pointer.
        m_Children.Unlink(m_pBackground);
        ReplaceInWidgetArray(m_Widgets, m_pBackground, background);
        delete m_pBackground;
    } else {
        m_Widgets.Push(background);
    }
    m_pBackground = background;
    // First in the child list.
    GraphicClass* first = m_Children.m_pFirst;
    m_Children.InsertAfter(nullptr, background);
    // With an empty list the insertion above is enough. Otherwise the background is taken out
    // again and linked by hand in front of the former first child, and the count is raised by hand
    // because this link bypasses InsertAfter. Being first, it is drawn beneath the other children.
    if (first != nullptr) {
        m_Children.Unlink(background);
        background->m_pPrev = nullptr;
        background->m_pNext = first;
        first->m_pPrev = background;
        m_Children.m_pFirst = background;
        ++m_Children.m_lCount;
    }
    for (int k = 0; k < 2; ++k) {
        delete m_pInfoBox[k];
        // The field takes the result even when it is null, so it never keeps pointing at the box
        // just deleted.
        m_pInfoBox[k] =
            MakeArt(Formatted(k == 0 ? "s03_infobox_L_%s_Int.bmz" : "s03_infobox_R_%s_Int.bmz", season), 0, 0, true);
        if (m_pInfoBox[k] == nullptr) return false;
    }
    return true;
}

// Makes the four tent sprites from one table, or replaces them when they already exist.
// MakeSeasonArt must have run before, because each tent is linked in right after m_pBackground.
bool ScrArmyMgmtClass::MakeTents() {
    const char* season = SeasonWord(m_lSeason);
    const char* nation = NationWord(m_lNationality);
    struct tent_t {
        SpriteClass** field;
        std::string art;
        LONG x, y;
        RECT hot;
        bool visible;
    } tents[] = {
        {&m_pTentClosed, Formatted("s03_%s_%s_closed_Int.bmz", season, nation), 0, 93, {27, 4, 420, 175}, true},
        {&m_pTentOpen, Formatted("s03_%s_%s_open_Int.bmz", season, nation), 0, 93, {27, 4, 420, 175}, false},
        {&m_pOfficersTent, Formatted("s03_%s_officerstent_Int.bmz", season), 575, 107, {12, 8, 145, 116}, false},
        {&m_pHQTent,
         Formatted("s03_%s_HQtent_inside_Int.bmz", season),
         m_lSeason == 1 ? 1 : 0,
         m_lSeason == 1 ? 328 : 327,
         {14, 32, 250, 186},
         false},
    };
    for (tent_t& t : tents) {
        SpriteClass* sprite = MakeArt(t.art, t.x, t.y, false, 1, t.visible);
        if (sprite == nullptr) return false;
        sprite->m_rcHot = t.hot;
        if (*t.field != nullptr) {
            // A replaced tent keeps its present visibility, so an open tent stays open through a
            // change of art; the table's value counts only for the first making.
            sprite->m_bVisible = (*t.field)->m_bVisible;
            m_Children.Unlink(*t.field);
            ReplaceInWidgetArray(m_Widgets, *t.field, sprite);
            delete *t.field;
        } else {
            m_Widgets.Push(sprite);
        }
        *t.field = sprite;
        // Under the buttons: right after the background.
        m_Children.InsertAfter(m_pBackground, sprite);
    }
    return true;
}

bool ScrArmyMgmtClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    // These three values are remembered so that ScrReset can tell on a later entry whether the art
    // still fits the scenario and the player.
    m_lSeason = ScenarioSeason();
    m_lLatitude = ScenarioLatitude();
    m_lNationality = LocalNationality();
    if (!MakeSeasonArt() || !MakeTents()) return false;

    const struct button_t {
        const char* art;
        LONG x, y, w, h;
        bool keyed;
        unsigned short help;
        const char* helpName;
    } buttons[] = {
        {kExitArt, 768, 572, 25, 25, false, 356, "IHTI_S03_EXIT_HQ_BUTTON_POPUPTEXT"},
        {kUnitSortArt, 740, 576, 19, 19, false, 648, "IHTI_S26_BTN3_SORT_POPUPTEXT"},
        {kUnitLeftArt, 713, 577, 11, 19, false, 649, "IHTI_S26_BTN3_SCROLLL_POPUPTEXT"},
        {kUnitRightArt, 726, 577, 11, 19, false, 650, "IHTI_S26_BTN3_SCROLLR_POPUPTEXT"},
        {kLeaderLeftArt, 741, 253, 25, 8, true, 649, "IHTI_S26_BTN3_SCROLLL_POPUPTEXT"},
        {kLeaderRightArt, 740, 243, 25, 9, true, 650, "IHTI_S26_BTN3_SCROLLR_POPUPTEXT"},
        {kLeaderSortArt, 743, 263, 18, 16, true, 648, "IHTI_S26_BTN3_SORT_POPUPTEXT"},
        {kLeaderReviewArt, 743, 280, 18, 16, true, 369, "IHTI_S18_BTN3_REVIEW_POPUPTEXT"},
        {kEquipLeftArt, 404, 283, 25, 7, true, 649, "IHTI_S26_BTN3_SCROLLL_POPUPTEXT"},
        {kEquipRightArt, 403, 273, 25, 9, true, 650, "IHTI_S26_BTN3_SCROLLR_POPUPTEXT"},
    };
    // Each button is named after its art file, and ButtonPressed recognises it by comparing that
    // name with the same constants. Art and handler must therefore change together.
    for (const button_t& b : buttons) {
        const std::string help = HelpText(b.help, b.helpName);
        // Sizes become last-pixel coordinates, so 25 by 25 is passed as 24 and 24. An empty help
        // text is passed as null, which leaves the button without help.
        if (AddWidget(draw.MakeButton(this, b.art, b.art, b.x, b.y, 0, 0, 0, 0, b.w - 1, b.h - 1, b.keyed, kKey, true,
                                      true, false, false, 1, help.empty() ? nullptr : help.c_str())) == nullptr)
            return false;
    }

    // The two card surfaces, the size of one frame of their art, right
    // after the background and hidden while empty.
    for (int k = 1; k >= 0; --k) {
        // The card takes its size from the info box, so the season art must exist by now. Counting
        // down from 1 leaves card 0 ahead of card 1 in the child list, since each is inserted
        // right after the background.
        const RECT frame = m_pInfoBox[k]->GetFrameRect();
        const LONG w = frame.right - frame.left, h = frame.bottom - frame.top;
        m_pCard[k] = static_cast<GdiClass*>(draw.MakeGdi(k == 0 ? "pIBox0" : "pIBox1", armyLayout::kCardX[k],
                                                         armyLayout::kCardY, w, h, 0, 0, 0, 0, w - 1, h - 1, nullptr, 0,
                                                         kKey, true, false, true, nullptr));
        if (m_pCard[k] == nullptr) return false;
        m_Widgets.Push(m_pCard[k]);
        m_Children.InsertAfter(m_pBackground, m_pCard[k]);
    }

    const std::string slotsHelp = HelpText(358, "IHTI_S03_SLOTS_AVAILABLE_POPUPTEXT");
    m_pSlotsLabel = static_cast<LabelClass*>(
        AddWidget(draw.MakeLabel("SlotsAvailLabel", 8, 577, 20, 20, 0, 0, kFace, 100, 0xFFFFFF, 0, 0, false, true,
                                 false, true, slotsHelp.empty() ? nullptr : slotsHelp.c_str())));
    if (m_pSlotsLabel == nullptr) return false;
    m_pSlotsLabel->m_rcHot = RECT{0, 0, 20, 20};

    // The art holds two frames side by side, chosen by a slot's state. One sprite serves all the
    // slots: Draw moves it and paints it once for each.
    m_pPromotionFlag = MakeArt(kFlagArt, 0, 0, true, 2);
    if (m_pPromotionFlag == nullptr) return false;

    m_pChatList = static_cast<ListboxClass*>(
        AddWidget(draw.MakeListbox(this, "ChatListBox", 0, 0, 600, 84, 0, 0, kFace, 100, 0xFFFFFF, kKey, 0, false, true,
                                   true, true, 5, true, nullptr)));
    m_pChatEntry =
        static_cast<EditClass*>(AddWidget(draw.MakeEdit(this, "ChatEntry", 0, 85, 600, 16, 0, 0, kFace, 100, 0xA0FFFF,
                                                        kKey, 12850, 0xC8C8C8, 0, false, true, true, true, nullptr)));
    return m_pChatList != nullptr && m_pChatEntry != nullptr;
}

// ---- Entering and leaving ---------------------------------------------------------------

bool ScrArmyMgmtClass::ScrReset(uint32_t code) {
    m_dwEntryCode = code;
    const uint32_t from = m_dwReturnCode;
    // Coming back from the error box or the quit confirmation skips the whole block, so mode,
    // cards and scroll positions survive. The confirmation is compared as a whole code, because
    // 215 % 100 = 15 would also match other codes ending in 15.
    if (from % 100 != SC_UserError && from != kQuitConfirmation) {
        SetMusicHQ();
        // Renaming mode is kept because the rename popup returns through here, and the player can
        // then go on to the next leader.
        if (gHQMode != hqRenaming) gHQMode = hqNormal;
        InitPromotionSlots();
        m_dwCardTime[0] = m_dwCardTime[1] = timeGetTime();
        // Only the plain entry code starts the leader row from the beginning; the 100 and 200
        // variants keep its position.
        if (code == SC_ArmyMgmt) m_lLeaderOffset = 0;
        const bool multiplayer = IsMultiplayerGame();
        if (m_pChatEntry != nullptr) {
            m_pChatEntry->m_bVisible = m_pChatEntry->m_bEnabled = multiplayer;
            m_pChatEntry->m_bFocus = multiplayer;
        }
        ClearCard(0);
        ClearCard(1);
        if (code == SC_ArmyMgmt) {
            const int32_t season = ScenarioSeason();
            // The comparison is stored because m_lSeason is overwritten before the tents are
            // checked.
            const bool newSeason = season != m_lSeason;
            if (newSeason) {
                m_lSeason = season;
                MakeSeasonArt();
            }
            // The tents are painted for a season too: a new season makes
            // them again as well.
            const int32_t nation = LocalNationality(), latitude = ScenarioLatitude();
            if (newSeason || nation != m_lNationality || latitude != m_lLatitude) {
                m_lNationality = nation;
                m_lLatitude = latitude;
                MakeTents();
            }
        }
        RefreshArmyLists();
        if (gpUnitBar != nullptr) gpUnitBar->SetSortKeys(2, 0, 0, 4);
        m_bLeaderSortKey = 1;
        SortLeaders();
        if (gHQMode == hqRenaming) SetMousePointer(kPointerRename);
        if (m_lCategory != 0) SortEquipment();
        if (gpPickPeopleBox != nullptr) gpPickPeopleBox->Hide();
    }
    // The base class is reset on every entry, including the returns that skip the block above.
    return ScreenClass::ScrReset(code);
}

bool ScrArmyMgmtClass::ScrLeave(uint32_t code) {
    // Restores the arrow so that a mode's pointer, such as the rename one, is not carried into the
    // next screen.
    SetMousePointer(kPointerArrow);
    return ScreenClass::ScrLeave(code);
}

void ScrArmyMgmtClass::RefreshArmyLists() {
    if (gpUnitBar != nullptr) {
        gpUnitBar->Resort();
        gpUnitBar->ScrollHome();
    }
    const player_c* local = LocalPlayer();
    if (m_pSlotsLabel == nullptr || local == nullptr) return;
    // Free slots are the maximum for the current turn less those in use, shown with at least two
    // digits: 12 less 9 appears as "03".
    const int free = local->GetModifiedMaxSlots(static_cast<unsigned char>(Access().GameInfo()->GetGameTurn())) -
                     local->HowManySlotsInUse();
    char text[16];
    std::snprintf(text, sizeof(text), "%02d", free);
    m_pSlotsLabel->SetText(text);
}

void ScrArmyMgmtClass::SortLeaders() {
    if (player_c* local = LocalPlayer()) local->SortPlayerLeaders(m_bLeaderSortKey, 0);
}

void ScrArmyMgmtClass::SortEquipment() {
    // Category 0 means that none is chosen, and then there is nothing to sort by.
    if (player_c* local = LocalPlayer(); local != nullptr && m_lCategory != 0)
        local->SortPlayerEquipment(static_cast<equipClassType_e>(m_lCategory));
}

objectID_c ScrArmyMgmtClass::LeaderAt(int position) const {
    const player_c* local = LocalPlayer();
    // A position outside the sorted list gives a default id, whose type 0 Draw takes as the end of
    // the list.
    if (local == nullptr || position < 0 || position >= local->GetNumInSortedLeaderList()) return objectID_c();
    return local->GetLeaderID(local->GetIdFromSortedLeaderList(static_cast<unsigned char>(position)));
}

objectID_c ScrArmyMgmtClass::EquipAt(int position) const {
    const player_c* local = LocalPlayer();
    // With no category chosen the shared sorted list is not this screen's.
    if (local == nullptr || m_lCategory == 0 || position < 0 || position >= local->GetNumSortedEquip())
        return objectID_c();
    return local->GetEquipFromList(static_cast<unsigned short>(position));
}

// ---- Drawing -----------------------------------------------------------------------

SpriteClass* ScrArmyMgmtClass::EquipSprite(objectID_c equipment) {
    const unsigned short n = equipment.GetID();
    if (n >= kArmyEquipSprites || gpDrawDllMain == nullptr) return nullptr;
    // Sprites are made on first use and kept by equipment number until the destructor. A failure
    // is not remembered, so the next draw tries again.
    if (m_pEquipSprites[n] == nullptr) {
        const char* art = gEquipPictureTable.Name(n, EquipPictureTableClass::kArmyPicture);
        // The name comes from a table, so it must be a plain file name before it is used to load
        // art.
        if (!IsPlainFileName(art)) return nullptr;
        SpriteClass* sprite = MakeArt(art, 0, 0, true);
        if (sprite == nullptr) return nullptr;
        // With the origin centred, the position that Draw sets is the middle of the picture, so
        // pictures of different sizes line up.
        sprite->CenterOrigin();
        sprite->PutInVideoMemory();
        m_pEquipSprites[n] = sprite;
    }
    return m_pEquipSprites[n];
}

bool ScrArmyMgmtClass::Draw(IDirectDrawSurface4* target) {
    using namespace armyLayout;
    // The unit bar is painted before the child widgets, and the sort icon, badges and equipment
    // pictures after them. A bar that cannot be drawn ends the whole draw with false.
    if (gpUnitBar != nullptr && !gpUnitBar->Draw(kBarX, kBarY, target, 0, kArmyPlates, 0)) return false;
    ScreenClass::Draw(target);
    if (gpUnitBar != nullptr && gpUnitBar->m_pSortIcon != nullptr) {
        gpUnitBar->m_pSortIcon->m_lX = 744;
        gpUnitBar->m_pSortIcon->m_lY = 572;
        gpUnitBar->m_pSortIcon->draw(target);
    }
    SpriteClass* badges = gpCardPainter != nullptr ? gpCardPainter->m_pLeaderBadge : nullptr;
    auto drawBadge = [&](objectID_c id, LONG x, LONG y) {
        const leader_c* leader = Access().Leader(id, 0);
        if (leader == nullptr) return;
        // The badge art holds nine classes for each nation, both counted from 1, hence the 10
        // taken off: nation 1 class 1 is frame 0, and nation 2 class 3 is 18 + 3 - 10 = 11.
        if (PlaceFrame(badges, leader->GetNationatility() * 9 + leader->GetEquipClassType() - 10, x, y))
            badges->draw(target);
    };
    const int shown = gLeaderReview ? kLeaderGrid : kLeaderRow;
    for (int k = 0; k < shown; ++k) {
        const objectID_c leader = LeaderAt(m_lLeaderOffset + k);
        if (leader.GetType() == 0) break;
        // The review grid is five badges wide: k = 7 falls in column 2 of row 1, both counted from
        // 0.
        if (gLeaderReview)
            drawBadge(leader, kGridX + kBadgePitch * (k % 5), kGridY + kGridPitch * (k / 5));
        else
            drawBadge(leader, kRowX + kBadgePitch * k, kRowY);
    }
    // The category indexes the layout tables, so a value outside 0 to 9 is read as 0.
    const int category = m_lCategory >= 0 && m_lCategory <= 9 ? m_lCategory : 0;
    for (int k = 0; k < kPictures[category]; ++k) {
        const objectID_c equipment = EquipAt(m_wEquipOffset + k);
        if (equipment.GetType() == 0) break;
        if (SpriteClass* picture = EquipSprite(equipment)) {
            picture->m_lX = kFirstX + kPitch[category] * k;
            picture->m_lY = kEquipY;
            picture->draw(target);
        }
    }
    if (gHQMode == hqPromotion) {
        for (int i = 0; i < kPromotionSlots; ++i) {
            if (gPromotionSlotState[i] == -1) continue;
            // The ten slots form two rows of five, the first five in the lower one. Slot 7 has
            // column offset 70, so its flag goes to (438, 421) and its badge to (425, 359).
            const LONG column = 35 * (i % 5);
            if (PlaceFrame(m_pPromotionFlag, gPromotionSlotState[i], 368 + column, i < 5 ? 517 : 421))
                m_pPromotionFlag->draw(target);
            if (gPromotionSlotLeader[i].GetType() != 0)
                drawBadge(gPromotionSlotLeader[i], 355 + column, i < 5 ? 455 : 359);
        }
    }
    if (gHQMode == hqRenaming) SetMousePointer(kPointerRename);
    // Drawn last, so that the box lies over everything else on the screen.
    if (gpPickPeopleBox != nullptr) gpPickPeopleBox->Show(600, 10, target);
    return true;
}

// ---- Buttons ------------------------------------------------------------------------

void ScrArmyMgmtClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    const std::string& art = button->m_strArtFile;
    const player_c* local = LocalPlayer();
    if (art == kExitArt) {
        Exit();
    } else if (art == kUnitLeftArt) {
        if (gpUnitBar != nullptr) gpUnitBar->ScrollLeft();
    } else if (art == kUnitRightArt) {
        if (gpUnitBar != nullptr) gpUnitBar->ScrollRight(kArmyPlates);
    } else if (art == kUnitSortArt) {
        if (gpUnitBar != nullptr) {
            const LONG frame = gpUnitBar->m_pSortIcon != nullptr ? gpUnitBar->m_pSortIcon->m_lCurrentFrame : 0;
            // The icon's frame doubles as the current sort choice, so each click moves one further
            // and wraps: 0, 1, 2, 3 and back to 0.
            gpUnitBar->SetSortKeys(0, 0, (frame + 1) % 4, 1);
        }
    } else if (art == kLeaderLeftArt) {
        if (m_lLeaderOffset > 0) --m_lLeaderOffset;
    } else if (art == kLeaderRightArt) {
        // Stops once the last leader stands in the last place of the row, so the row never scrolls
        // past the end.
        if (local != nullptr && m_lLeaderOffset + kLeaderRow < local->GetNumInSortedLeaderList()) ++m_lLeaderOffset;
    } else if (art == kLeaderSortArt) {
        m_bLeaderSortKey = m_bLeaderSortKey == 1 ? 0 : 1;
        SortLeaders();
    } else if (art == kLeaderReviewArt) {
        gLeaderReview = gLeaderReview ? 0 : 1;
        if (gLeaderReview) ClearCard(1);
    } else if (art == kEquipLeftArt) {
        if (m_wEquipOffset > 0) --m_wEquipOffset;
    } else if (art == kEquipRightArt) {
        const int category = m_lCategory >= 0 && m_lCategory <= 9 ? m_lCategory : 0;
        // With 6 items and 4 pictures shown the offset stops at 2, because 2 + 4 < 6 fails.
        if (local != nullptr && m_lCategory != 0 &&
            m_wEquipOffset + armyLayout::kPictures[category] < local->GetNumSortedEquip())
            ++m_wEquipOffset;
    }
}

// ---- Chat ---------------------------------------------------------------------------

void ScrArmyMgmtClass::EditKey(EditClass* field, int key) {
    // Only Enter counts, as line feed (10) or carriage return (13), and only in the chat field. An
    // empty line is not sent, but the field is cleared and repainted all the same. The list is not
    // touched here; lines enter it through OnChatLine.
    if (field == nullptr || field != m_pChatEntry || (key != 10 && key != 13)) return;
    if (!field->m_strText.empty()) SendChatText(field->m_strText.c_str());
    field->SetText("");
    field->Predraw();
}

void ScrArmyMgmtClass::OnChatLine(WPARAM sender, const char* text) { AddChatLine(m_pChatList, sender, text); }

// ---- Orders -------------------------------------------------------------------------

void ScrArmyMgmtClass::BuildFrom(objectID_c subject) {
    player_c* local = LocalPlayer();
    if (local == nullptr) return;
    // A subject of any type but Equip is treated as a leader. Both branches ask the player record
    // first, so an order it refuses is never sent, and then sort only the list the subject came
    // from.
    if (subject.GetType() == Equip) {
        if (!local->CanIMakeUnitWithThisEquip(subject)) return;
        SendBuildUnit(gLocalPlayerID, subject);
        SortEquipment();
    } else {
        if (!local->CanIMakeUnitWithThisLeader(subject)) return;
        SendBuildUnit(gLocalPlayerID, subject);
        SortLeaders();
    }
    RefreshArmyLists();
}

void ScrArmyMgmtClass::DisbandFromPlate(objectID_c unit) {
    for (int k = 0; k < 2; ++k) {
        // The type is tested first, since an empty card's id could share its number with a real
        // unit. Cards are cleared before the order goes out, so none still shows the unit when it
        // is disbanded.
        if (m_CardUnit[k].GetType() != 0 && m_CardUnit[k].GetID() == unit.GetID()) ClearCard(k);
    }
    SendDisbandUnit(gLocalPlayerID, unit);
    SortLeaders();
    SortEquipment();
    RefreshArmyLists();
}

void ScrArmyMgmtClass::Rename(objectID_c leader) {
    if (leader.GetType() == 0) return;
    // The subject and the return code are stored before the popup is asked for. Keeping the entry
    // code brings the player back to the same variant of this screen, on which the choice in Exit
    // depends.
    gPopupSubjectID = leader;
    gRenameReturnCode = m_dwEntryCode;
    AskFor(kRenamePopup);
}

void ScrArmyMgmtClass::SpotClicked(int spot) {
    // The arrow is only a starting point; the call after the switch sets the pointer again for
    // whatever mode the click has left.
    SetMousePointer(kPointerArrow);
    switch (spot) {
    case 0: AskFor(SC_OptionPopup); break;
    case 1:
        SendBuildAllUnits(gLocalPlayerID);
        SortLeaders();
        SortEquipment();
        RefreshArmyLists();
        break;
    case 2:
        for (int k = 0; k < 2; ++k) {
            if (m_CardUnit[k].GetType() != 0) ClearCard(k);
        }
        SendDisbandAllUnits(gLocalPlayerID);
        SortLeaders();
        SortEquipment();
        RefreshArmyLists();
        break;
    case 3: AskFor(kBriefingReview); break;
    case 4: AskFor(SC_TerrainFlyover); break;
    case 5:
        // A dismissal reaches no other machine, so in a network game it
        // would leave the players' leader pools different.
        if (!IsMultiplayerGame()) gHQMode = gHQMode == hqDismissal ? hqNormal : hqDismissal;
        break;
    case 7: gHQMode = gHQMode == hqRenaming ? hqNormal : hqRenaming; break;
    case 6:
        // The first click enters promotion mode and the second carries the promotions out. Without
        // a campaign history or any promotions to give, the error box is shown and the mode falls
        // back to normal.
        if (gHQMode != hqPromotion) {
            const campaignHistory_c* history = Access().CampaignHistory();
            if (history == nullptr || history->HowManyPromotions() == 0) {
                gHQMode = hqNormal;
                ShowUserErrorBack(4);
            } else {
                ClearCard(0);
                gHQMode = hqPromotion;
                InitPromotionSlots();
            }
        } else {
            // Runs while the mode is still hqPromotion; the mode is ended only afterwards.
            PromoteAll();
            gHQMode = hqNormal;
        }
        break;
    default: break;
    }
    SetPointerByMode(false);
}

void ScrArmyMgmtClass::Exit() {
    SetMousePointer(kPointerArrow);
    gHQMode = hqNormal;
    // Partial units are filled before the lists are sorted and before the unit tests below, so
    // those tests come after the order.
    SendFillPartialUnits(gLocalPlayerID);
    SortLeaders();
    SortEquipment();
    RefreshArmyLists();
    // How the screen was entered decides where it leads: the plain code goes through the checks
    // below, the 100 variant returns to the battle and the 200 variant to deployment.
    switch (m_dwEntryCode) {
    case SC_ArmyMgmt: {
        const player_c* local = LocalPlayer();
        // A player without units is held here by the error box; the player cannot go on until at
        // least one unit is in the sorted list.
        if (local == nullptr || local->GetNumInSortedUnitList() == 0) {
            ShowUserErrorBack(1);
        } else if (HasUndeployedUnit()) {
            AskFor(kDeployment);
        } else if (!HasReadyDeployedUnit()) {
            // Reached when no unit waits to be placed and none that is deployed is ready, so there
            // is nothing to do in deployment. Its end is announced first, and then the battle
            // screen is asked for directly.
            SendEndInitDeploy(gLocalPlayerID);
            AskFor(SC_BattleScreen);
        } else {
            AskFor(kDeployment);
        }
        break;
    }
    case 100 + SC_ArmyMgmt: AskFor(SC_BattleScreen); break;
    case 200 + SC_ArmyMgmt: AskFor(kDeployment); break;
    default: break;
    }
}
