// The briefing and results screen: its widgets, entry, navigation and YES.
#include "ScrMissionResultsClass.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ButtonClass.h"
#include "DataFiles.h"
#include "DrawDllMainClass.h"
#include "EmbossLabelClass.h"
#include "FrontCommon.h"
#include "GameMessages.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "MissionResultsDetail.h"
#include "Music.h"
#include "SavedGames.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "highScore_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "refuge_c.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace missionresults;

namespace missionresults {

// Keeps the widgets and page state in one file-wide record, gState, which Load fills and the page
// code reaches through MissionResultsState. On entry ScrReset sets the title, score, picture and
// page buttons by the entry code and calls ShowResultsPage, which fills one page, then sets
// visibility, then centres the numbers. ButtonPressed changes page or steps through lists and
// cards within it, and YES goes to ContinueFromResults, which picks the next screen from the entry
// code. The text and widget helpers at the top serve Load and the pages.
objectID_c NameText(unsigned short id) { return InterfaceTextId(1, id); }
objectID_c GroupText(unsigned char group, unsigned short id) { return InterfaceTextId(group, id); }

// The box only reports the missing text: null still comes back, so callers must be ready for it.
// The operation is the box's message and the lookup its caption.
const char* TextOrBox(objectID_c id, const char* operation, const char* lookup) {
    const char* text = gpStringTable != nullptr ? gpStringTable->SoftGetText(id) : nullptr;
    if (text == nullptr) MessageBoxA(ghMainWnd, operation, lookup, MB_OK);
    return text;
}

// A std::string must not be built from a null pointer, so a missing text becomes an empty string
// here.
std::string TextOrEmpty(objectID_c id, const char* operation, const char* lookup) {
    const char* text = TextOrBox(id, operation, lookup);
    return text != nullptr ? text : "";
}

LONG LabelWidth(const LabelClass* label) { return label != nullptr ? label->m_rcDraw.right - label->m_rcDraw.left : 0; }

// The text is set before the width is read, so the new text is what gets centred. With x 49 and
// width 94, a text 60 wide starts at 66; one 100 wide starts at 46, overhanging both sides.
void CentreLabel(LabelClass* label, const char* text, LONG x, LONG width, LONG y) {
    if (label == nullptr) return;
    label->SetText(text != nullptr ? text : "");
    label->m_lX = x + (width - LabelWidth(label)) / 2;
    label->m_lY = y;
}

// ---- Widget makers: each enters the widget into the screen (grouped and
// in the child list) and gives it back, null when it could not be made.

SpriteClass* Sprite(ScreenClass& screen, const char* art, LONG x, LONG y, LONG columns, bool keyed, bool visible) {
    return static_cast<SpriteClass*>(screen.AddWidget(gpDrawDllMain->MakeSprite(
        art, art, x, y, 0, 0, columns, 1, nullptr, 0, 60000, 0, 0, 0, 0, keyed, front::kKey, visible, true, nullptr)));
}

LabelClass* Label(ScreenClass& screen, const char* name, LONG x, LONG y, LONG height, const char* face, LONG size,
                  COLORREF ink, const char* text) {
    // The label is made hidden, so those wanted from the start, such as the score, are switched on
    // in Load and the rest by the page code.
    LabelClass* label = static_cast<LabelClass*>(screen.AddWidget(gpDrawDllMain->MakeLabel(
        name, x, y, 200, height, 0, 0, face, size, ink, front::kKey, 0, false, true, true, false, nullptr)));
    if (label != nullptr && text != nullptr) label->SetText(text);
    return label;
}

ButtonClass* Button(ScreenClass& screen, const char* art, LONG x, LONG y, LONG width, LONG height, bool toggle,
                    unsigned short help) {
    // Help id 0 means a button without help text, and no lookup is made that could raise the box.
    const char* text = help != 0
                           ? TextOrBox(NameText(help), "ScrMissionResultsClass::Load()", "Error retrieving button help")
                           : nullptr;
    ButtonClass* button = static_cast<ButtonClass*>(
        screen.AddWidget(gpDrawDllMain->MakeButton(&screen, art, art, x, y, 0, 0, 0, 0, width - 1, height - 1, true,
                                                   front::kKey, false, true, toggle, false, 1, text)));
    if (button != nullptr) button->Update(false);
    return button;
}

ListboxClass* List(ScreenClass& screen, const char* name, LONG x, LONG y, LONG width, LONG height, LONG size,
                   COLORREF ink) {
    return static_cast<ListboxClass*>(
        screen.AddWidget(gpDrawDllMain->MakeListbox(&screen, name, x, y, width, height, 0, 0, front::kSerif, size, ink,
                                                    front::kKey, 0, false, true, false, true, 100, false, nullptr)));
}

// Returns true when the message is dealt with, and MsgProc then keeps it from the base class.
// Activity 0 hides the help label; an empty field, a missing text or a missing label gives false
// and leaves the label unchanged.
bool HoverCardField(WPARAM activity, objectID_c field) {
    if (activity == 0) {
        if (gpHelpLabel != nullptr) gpHelpLabel->m_bVisible = false;
        return true;
    }
    const char* text = field.GetFullId() != 0 && gpStringTable != nullptr ? gpStringTable->SoftGetText(field) : nullptr;
    if (text == nullptr || gpHelpLabel == nullptr) return false;
    gpHelpLabel->SetText(text);
    const LONG width = LabelWidth(gpHelpLabel);
    const LONG height = gpHelpLabel->m_rcDraw.bottom - gpHelpLabel->m_rcDraw.top;
    LONG x = static_cast<LONG>(gMouseX), y = static_cast<LONG>(gMouseY);
    // The label opens towards the middle of the screen so that it stays in view. In the right half
    // it moves left by its own width, so 60 pixels wide at x 700 starts at 640; in the upper half
    // it goes below the pointer, in the lower half above it.
    if (2 * x >= kScreenWidth) x -= width;
    y += 2 * y < kScreenHeight ? height : -height;
    gpHelpLabel->m_lX = x;
    gpHelpLabel->m_lY = y;
    gpHelpLabel->m_bVisible = true;
    return true;
}

// An empty id, as for a click beside the card fields, opens nothing.
void ExplainCardField(objectID_c field) {
    if (field.GetFullId() != 0) ShowUserErrorTitled(field.GetID(), field);
}

}  // namespace missionresults

namespace {

constexpr const char* kYesArt = "sXX_btn3_YES_Int.bmz";
constexpr const char* kScrollUpArt = "sxx_btn3_scrollU_Int.bmz";
constexpr const char* kScrollDownArt = "sxx_btn3_scrollD_Int.bmz";
constexpr const char* kSerif = "Times New Roman";
constexpr const char* kSerifBold = "Times New Roman Bold";
constexpr COLORREF kKey = 0xFF00FF;
constexpr COLORREF kTitleInk = 0xC9FAFA;
constexpr COLORREF kDataInk = 0x95CECE;
constexpr COLORREF kCardInk = 0x646974;
constexpr const char* kLoadOperation = "ScrMissionResultsClass::Load()";

struct pageButtonArt_t {
    const char* art;
    unsigned short help;
};
// Position k is also the page number that ButtonPressed hands to ShowResultsPage, so the order is
// fixed. Position 0 is no page: it opens the flyover screen.
constexpr pageButtonArt_t kPageButtons[kResultsPageButtons] = {
    {"S18_btn3_flyover_Int.bmz", 1800},       {"s18_btn4_review_protos_Int.bmz", 1801},
    {"s18_btn4_review_equip_Int.bmz", 1803},  {"s18_btn4_review_ldr_Int.bmz", 1802},
    {"s18_btn4_briefing_Int.bmz", 1804},      {"S18_btn4_decorated_ldrs_Int.bmz", 1833},
    {"S18_btn4_campaign_info_Int.bmz", 1805}, {"s18_btn4_kills_ldr_Int.bmz", 1806},
    {"S18_btn4_total_kills_Int.bmz", 1807},
};
// Campaign number n shows entry n - 1, so the order follows the campaign numbers.
constexpr const char* kPortraitArt[kResultsPortraits] = {"s18_ostravel_small_Int.bmz", "s18_telvorin_small_Int.bmz",
                                                         "s18_droham_small_Int.bmz", "s18_varsk_small_Int.bmz"};
constexpr const char* kColumnHeaderNames[kResultsColumns] = {"ScenNamesLbl", "ScenScoreLbl", "ScenVictoryLevelLbl",
                                                             "NumOfKillsLbl", "NumOfLossesLbl"};
constexpr unsigned short kColumnHeaderTexts[kResultsColumns] = {1812, 1813, 1814, 1815, 1839};
constexpr LONG kColumnX[kResultsColumns] = {206, 416, 486, 616, 696};
constexpr LONG kColumnWidth[kResultsColumns] = {200, 60, 120, 60, 60};

// One record for the whole program: the constructor clears it and the destructor clears it again,
// so only one screen object of this class can exist at a time.
missionResultsState_t gState;

quorGetPointer_c Access() { return quorGetPointer_c(); }
player_c* LocalPlayer() { return Access().Player(gLocalPlayerID); }

void PostScreen(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

void Show(GraphicClass* widget, bool visible) {
    if (widget != nullptr) widget->m_bVisible = visible;
}

// A label whose text is interface text `id` (the developer box when it is
// missing).
LabelClass* TextLabel(ScreenClass& screen, const char* name, LONG x, LONG y, LONG height, const char* face, LONG size,
                      COLORREF ink, unsigned short id, const char* lookup) {
    return Label(screen, name, x, y, height, face, size, ink, TextOrBox(NameText(id), kLoadOperation, lookup));
}

// Grouped with the screen's widgets but drawn by its Draw only.
template <typename Widget>
Widget* DrawnOnly(ScreenClass& screen, GraphicClass* widget) {
    // The widget joins the group but not the child list, so the destructor has to delete it by
    // name; a new widget made this way needs its own delete there. Null is passed on for Load to
    // test.
    if (widget != nullptr) screen.m_Widgets.Push(widget);
    return static_cast<Widget*>(widget);
}

// Centres the score in 39 pixels from x 179; a text 31 wide starts at 183. It measures the current
// text, so it is called after SetText.
void PlaceScoreLabel() {
    gState.score->m_lX = 179 + (39 - LabelWidth(gState.score)) / 2;
    gState.score->m_lY = 92;
}

bool IsCampaignGame() { return Access().GameInfo()->GetCampaignYN() != 0; }

}  // namespace

// The class numbers skip 5, so a column index cannot be turned into a class by adding one: column
// 3 is class 4, but column 4 is class 6.
const int kResultsColumnClass[kResultsClassColumns] = {1, 2, 3, 4, 6, 7, 8, 9};

missionResultsState_t& MissionResultsState() { return gState; }

pageOffer_t OfferedPageButtons(bool campaignGame, uint32_t entryCode) {
    auto bits = [](std::initializer_list<int> buttons) {
        // Bit k stands for page button k, the way ScrReset reads it back. Buttons 0 and 4 give 1 +
        // 16 = 17.
        uint32_t mask = 0;
        for (int k : buttons) mask |= 1u << k;
        return mask;
    };
    switch (entryCode) {
    case kBriefingEntry:
        return campaignGame ? pageOffer_t{bits({0, 1, 2, 3, 4, 5}), pageBriefing}
                            : pageOffer_t{bits({0, 4}), pageBriefing};
    case kResultsEntry:
        return campaignGame ? pageOffer_t{bits({5, 6, 7, 8}), pageTotalKills}
                            : pageOffer_t{bits({7, 8}), pageTotalKills};
    // The campaign record entry ends here: it offers no buttons, so its one page can only be left
    // by YES.
    default: return pageOffer_t{0, pageCampaignRecord};
    }
}

objectID_c SortedUnitLeader(int k) { return SortedUnitLeader(LocalPlayer(), k); }

// Position k leads to a slot, the slot to a unit and the unit to its leader. The empty id comes
// back when the player is missing, k is out of range, the unit is not found or its leader id leads
// to no leader. The sorted list is the one SortPlayerUnits builds in ScrReset.
objectID_c SortedUnitLeader(player_c* player, int k) {
    if (player == nullptr || k < 0 || k >= player->GetNumInSortedUnitList()) return objectID_c();
    const unsigned short slot = player->GetIdFromSortedUnitList(static_cast<unsigned char>(k));
    unit_c* unit = Access().Unit(player->GetUnitID(slot));
    if (unit == nullptr) return objectID_c();
    return Access().Leader(unit->GetUnitLeader()) != nullptr ? unit->GetUnitLeader() : objectID_c();
}

ScrMissionResultsClass::ScrMissionResultsClass() : ScreenClass(SC_MissionResults, 400) {
    // Cleared before Load, which stops at the first widget it cannot make; what it did not reach
    // must read as null for the later tests to work.
    gState = missionResultsState_t{};
    Load();
}

ScrMissionResultsClass::~ScrMissionResultsClass() {
    // The widgets drawn by Draw only are not in the child list.
    delete gState.emptyCard;
    delete gState.promoIcons;
    for (LabelClass*& label : gState.leaderNames) delete label;
    ResetScreenWidgets(this);
    // Drops the pointers along with the screen, so MissionResultsState does not hand out widgets
    // that are gone.
    gState = missionResultsState_t{};
}

bool ScrMissionResultsClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    missionResultsState_t& s = gState;
    // Here and below the assignment sits inside the test: the pointer is stored, and the first
    // null ends Load. The background comes first because the embossed titles are given its
    // surface.
    if (!(s.background = Sprite(*this, "S18_background_Int.bmz", 0, 0, 1, false, true))) return false;
    // The order is the one ScrReset relies on: 0 for a result that is no defeat, 1 for a defeat, 2
    // for the briefing.
    static const unsigned short kTitleIds[3] = {18, 19, 118};
    static const char* const kTitleNames[3] = {"EmbossLbl_0", "EmbossLbl_1", "EmbossLbl_2"};
    for (int i = 0; i < 3; ++i) {
        s.titles[i] = static_cast<EmbossLabelClass*>(
            AddWidget(draw.MakeEmbossLabel(kTitleNames[i], 30, 0, 730, 128, 0, 0, kSerifBold, 400, kTitleInk, kKey,
                                           s.background->m_pSurface, false, nullptr)));
        if (s.titles[i] == nullptr) return false;
        if (const char* t = TextOrBox(GroupText(3, kTitleIds[i]), kLoadOperation, "Error retrieving title text"))
            s.titles[i]->SetText(t);
    }
    for (int k = 0; k < kResultsPageButtons; ++k) {
        // The buttons stand 33 pixels apart, the last at 408 + 33 * 8 = 672. Button 0 is no
        // toggle, since it leaves the screen instead of marking a page.
        s.pageButtons[k] = Button(*this, kPageButtons[k].art, 408 + 33 * k, 160, 28, 28, k != 0, kPageButtons[k].help);
        if (s.pageButtons[k] == nullptr) return false;
    }
    // The portraits and the crest share one place and start hidden; ScrReset shows at most one of
    // them.
    for (int i = 0; i < kResultsPortraits; ++i)
        if (!(s.portraits[i] = Sprite(*this, kPortraitArt[i], 49, 82, 1, false, false))) return false;
    if (!(s.crest = Sprite(*this, "s18_crd_axis_allies_Int.bmz", 49, 82, 2, false, false))) return false;
    if (!(s.score = Label(*this, "ScoreData", 179, 92, 18, kSerif, 110, kDataInk, "0000"))) return false;
    s.score->m_bVisible = true;
    if (!(s.rating = TextLabel(*this, "RatingLbl", 160, 116, 20, kSerif, 100, kTitleInk, 1808,
                               "Error retrieving IHTI_S18_RATING_TEXT")))
        return false;
    s.rating->m_lX = 160 + (76 - LabelWidth(s.rating)) / 2;
    s.rating->m_bVisible = true;
    if (!(s.promotions = TextLabel(*this, "RatingLbl", 161, 183, 20, kSerif, 100, kTitleInk, 1809,
                                   "Error retrieving IHTI_S18_PROMOTIONS_TEXT")))
        return false;
    // Five frames in a row, from which ScrReset picks by the player's nation.
    if (!(s.promoIcons = DrawnOnly<SpriteClass>(
              *this, draw.MakeSprite("S18_promo_icons_Int.bmz", "S18_promo_icons_Int.bmz", 162, 166, 0, 0, 5, 1,
                                     nullptr, 0, 60000, 0, 0, 0, 0, true, kKey, true, true, nullptr))))
        return false;
    if (!(s.generalName = Label(*this, "GeneralNameLbl", 49, 183, 20, kSerifBold, 100, kTitleInk, nullptr)))
        return false;
    // Page 6: the campaign record.
    if (!(s.totalPoints = Label(*this, "TotalPointsLbl", 40, 220, 18, kSerif, 100, kDataInk, nullptr))) return false;
    if (!(s.difficulty = TextLabel(*this, "DifficultyLbl", 40, 240, 18, kSerif, 100, kDataInk, 1811,
                                   "Error retrieving IHTI_S18_DIFFICULTY_TEXT")))
        return false;
    for (int c = 0; c < kResultsColumns; ++c) {
        if (!(s.columnHeaders[c] = TextLabel(*this, kColumnHeaderNames[c], kColumnX[c], 220, 18, kSerifBold, 100,
                                             kTitleInk, kColumnHeaderTexts[c], "Error retrieving column heading")))
            return false;
        if (!(s.columns[c] = List(*this, "MYLISTBOX", kColumnX[c], 240, kColumnWidth[c], 300, 100, kDataInk)))
            return false;
    }
    if (!(s.columnUp = Button(*this, kScrollUpArt, 710, 470, 20, 16, false, 0))) return false;
    if (!(s.columnDown = Button(*this, kScrollDownArt, 710, 487, 20, 16, false, 0))) return false;
    // Pages 7 and 8: kills and losses.
    if (!(s.killsPanel = Sprite(*this, "s18_unit_types_panel_Int.bmz", 206, 220, 1, true, false))) return false;
    if (!(s.lossesPanel = Sprite(*this, "s18_unit_types_losspanel_Int.bmz", 206, 320, 1, true, false))) return false;
    if (!(s.totalKillsLabel = TextLabel(*this, "TotalKillsLabel", 40, 278, 18, kSerifBold, 100, kTitleInk, 1816,
                                        "Error retrieving IHTI_S18_TOTAL_KILLS_TEXT")))
        return false;
    if (!(s.totalLossesLabel = TextLabel(*this, "TotalLossesLabel", 40, 378, 18, kSerifBold, 100, kTitleInk, 1838,
                                         "Error retrieving IHTI_S18_TOTAL_LOSSES_TEXT")))
        return false;
    if (!(s.victory = Label(*this, "VictoryData", 35, 205, 17, kSerifBold, 110, kTitleInk, nullptr))) return false;
    if (!(s.totalKills = Label(*this, "TotalKillsData", 221, 278, 18, kSerif, 110, kCardInk, nullptr))) return false;
    if (!(s.totalLosses = Label(*this, "TotalLossesData", 221, 378, 18, kSerif, 110, kCardInk, nullptr))) return false;
    for (int i = 0; i < kResultsClassColumns; ++i) {
        if (!(s.killsByClass[i] =
                  Label(*this, "KillsByClassData", 286 + 60 * i, 278, 18, kSerif, 110, kCardInk, nullptr)))
            return false;
        if (!(s.lossesByClass[i] =
                  Label(*this, "LossesByClassData", 286 + 60 * i, 378, 18, kSerif, 110, kCardInk, nullptr)))
            return false;
    }
    if (!(s.cardBack = Sprite(*this, "S18_card_Int.bmz", 35, 210, 1, false, false))) return false;
    // Taken by reference, so each new label is stored in the shared state, where the destructor
    // finds it.
    for (LabelClass*& name : s.leaderNames) {
        if (!(name = DrawnOnly<LabelClass>(*this, draw.MakeLabel("LeaderNameData", 0, 0, 140, 18, 0, 0, kSerif, 100,
                                                                 kCardInk, kKey, 0, false, true, true, true, nullptr))))
            return false;
    }
    if (!(s.unitUp = Button(*this, kScrollUpArt, 183, 266, 20, 16, false, 1825))) return false;
    if (!(s.unitDown = Button(*this, kScrollDownArt, 183, 283, 20, 16, false, 1826))) return false;
    // Page 4: the briefing.
    if (!(s.scenName = Label(*this, "ScenDescLabel", 206, 220, 22, kSerifBold, 140, kTitleInk, nullptr))) return false;
    if (!(s.briefing = List(*this, "ScenDescListbox", 206, 244, 460, 335, 100, kDataInk))) return false;
    if (!(s.briefingUp = Button(*this, kScrollUpArt, 672, 546, 20, 16, false, 0))) return false;
    if (!(s.briefingDown = Button(*this, kScrollDownArt, 672, 563, 20, 16, false, 0))) return false;
    // Pages 1 and 2: the equipment card.
    if (!(s.infoCard = Sprite(*this, "s16_infocard_Int.bmz", 300, 250, 1, false, false))) return false;
    if (!(s.newEquipTitle = TextLabel(*this, "NewEquipLbl", 300, 230, 18, kSerifBold, 110, kTitleInk, 1817,
                                      "Error retrieving IHTI_S18_NEW_EQUIP_TEXT")))
        return false;
    if (!(s.newProtoTitle = TextLabel(*this, "NewProtoLbl", 300, 230, 18, kSerifBold, 110, kTitleInk, 1818,
                                      "Error retrieving IHTI_S18_NEW_PROTO_TEXT")))
        return false;
    if (!(s.noNewProto = TextLabel(*this, "NoNewProtoLbl", 300, 350, 18, kSerif, 100, kCardInk, 1819,
                                   "Error retrieving IHTI_S18_NO_NEW_PROTO_TEXT")))
        return false;
    if (!(s.noNewEquip = TextLabel(*this, "NoNewEquipLbl", 300, 350, 18, kSerif, 100, kCardInk, 1820,
                                   "Error retrieving IHTI_S18_NO_NEW_EQUIP_TEXT")))
        return false;
    // Centres both notices over the card, which is 211 pixels wide from x 300: a text 111 wide
    // starts at 350.
    for (LabelClass* notice : {s.noNewProto, s.noNewEquip}) notice->m_lX = 300 + (211 - LabelWidth(notice)) / 2;
    if (!(s.cardSurface = static_cast<GdiClass*>(AddWidget(draw.MakeGdi(
              "pIBox0", 300, 250, 211, 221, 0, 0, 0, 0, 0, 0, nullptr, 0, kKey, true, false, true, nullptr)))))
        return false;
    if (!(s.equipUp = Button(*this, kScrollUpArt, 526, 431, 20, 16, false, 1827))) return false;
    if (!(s.equipDown = Button(*this, kScrollDownArt, 526, 451, 20, 16, false, 1828))) return false;
    // Pages 3 and 5: the leader cards.
    if (!(s.cardUp = Button(*this, kScrollUpArt, 721, 427, 20, 16, false, 1825))) return false;
    if (!(s.cardDown = Button(*this, kScrollDownArt, 721, 447, 20, 16, false, 1826))) return false;
    if (!(s.emptyCard = DrawnOnly<SpriteClass>(
              *this, draw.MakeSprite("S18_card_Int.bmz", "S18_card_Int.bmz", 35, 210, 0, 0, 1, 1, nullptr, 0, 60000, 0,
                                     0, 0, 0, false, kKey, true, true, nullptr))))
        return false;
    // YES is made last, so a non-null s.yes means that Load got through completely. The other
    // methods test this one pointer; a widget added after it would not be covered.
    if (!(s.yes = Button(*this, kYesArt, 704, 523, 28, 28, false, 1829))) return false;
    s.yes->m_bVisible = true;
    return true;
}

bool ScrMissionResultsClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // Back from a help popup: the page stays as it was.
    if (ScreenIndex(m_dwReturnCode) == SC_UserError) return true;
    missionResultsState_t& s = gState;
    if (s.yes == nullptr) return true;  // Load failed: nothing to show
    quorGetPointer_c access;
    gamingInfo_c& game = *access.GameInfo();
    player_c* player = LocalPlayer();
    const bool campaign = IsCampaignGame();

    const int nation = player != nullptr ? static_cast<int>(player->GetNationality()) : 1;
    // Nations 1 to 5 take frames 0 to 4, so nation 3 takes frame 2. A number outside that range
    // takes frame 0, and a missing player counts as nation 1.
    s.promoIcons->SetSequence(nation >= 1 && nation <= 5 ? nation - 1 : 0);
    // The kills page and SortedUnitLeader address units by their position in this list, so it is
    // sorted before any page is filled and the position goes back to 0.
    if (player != nullptr) player->SortPlayerUnits(sort4All, class1Infantry, priority0Class);
    s.killsUnitIndex = 0;
    s.firstCard = 0;
    if (gbAppActive) SetMusicHQ();

    // The campaign record entry skips this block and leaves the titles and the score as they are.
    if (code == kResultsEntry || code == kBriefingEntry) {
        const bool results = code == kResultsEntry;
        const bool lost = game.GetVictoryLevel() == victoryDefeat;
        Show(s.titles[0], results && !lost);
        Show(s.titles[1], results && lost);
        Show(s.titles[2], !results);
        char score[16] = "0000";
        // Padded to four digits, so 57 reads 0057. Larger scores are wider, which is why
        // PlaceScoreLabel follows each change of the text.
        if (results) std::snprintf(score, sizeof(score), "%04d", player != nullptr ? player->GetScenarioScore() : 0);
        s.score->SetText(score);
        PlaceScoreLabel();
    }

    // An earlier entry may have left a picture shown in the same place, so they are hidden before
    // one is chosen.
    for (SpriteClass* portrait : s.portraits) Show(portrait, false);
    Show(s.crest, false);
    if (campaign) {
        // The campaign's own picture, by the number of the campaign the
        // history records.
        const campaignHistory_c& history = *access.CampaignHistory();
        const unsigned number = history.GetCampaignID().GetID();
        // The check keeps the index inside the array; a campaign number without a portrait shows
        // none.
        if (number >= 1 && number <= kResultsPortraits) Show(s.portraits[number - 1], true);
        std::string name;
        // The general's name is either a text id or, when the id's type is Invalid, characters
        // kept in the history itself.
        if (history.GetGeneralNameID().GetType() != Invalid) {
            name = TextOrEmpty(history.GetGeneralNameID(), "ScrMultiplayerResultsClass::Draw()",
                               "Error retrieving oidCampaignName");
        } else {
            char stored[campaignHistory_c::kNameSize] = {};
            history.GetGeneralName(stored);
            // The length is bounded because a name that fills the whole buffer would have no
            // ending zero.
            name.assign(stored, strnlen(stored, sizeof(stored)));
        }
        CentreLabel(s.generalName, name.c_str(), 49, 94, 183);
        Show(s.generalName, true);
    } else {
        const int side = player != nullptr ? player->GetSide() : 0;
        // Frame 1 of the two-frame crest is for side1, frame 0 for the other side.
        s.crest->SetSequence(side == side1 ? 1 : 0);
        Show(s.crest, true);
        Show(s.generalName, false);
    }

    const pageOffer_t offer = OfferedPageButtons(campaign, code);
    for (int k = 0; k < kResultsPageButtons; ++k) Show(s.pageButtons[k], (offer.buttons >> k) & 1u);
    // Only this entry needs its way back: YES on the campaign record returns to the screen it was
    // opened from.
    if (code == kCampaignRecordEntry) s.recordReturn = m_dwReturnCode;
    ShowResultsPage(offer.firstPage);
    return true;
}

void ScrMissionResultsClass::ShowResultsPage(int page) {
    missionResultsState_t& s = gState;
    if (s.yes == nullptr) return;
    // Stored before the visibility step, because ShowBriefingScroll reads the page from the state
    // and not from a parameter.
    s.page = page;
    for (int k = 1; k < kResultsPageButtons; ++k) {
        // Makes the toggle buttons act as one group: the button of the current page stays down and
        // the others come up. Button 0 has no page and is left out.
        s.pageButtons[k]->m_bToggledOn = k == page;
        s.pageButtons[k]->Update(false);
    }
    // SetPageVisibility does not touch these three, so they are hidden before the page is filled,
    // and whatever its display call then sets for them stands.
    Show(s.cardSurface, false);
    Show(s.noNewProto, false);
    Show(s.noNewEquip, false);
    switch (page) {
    case pageNewProto: DisplayNewProto(); break;
    case pageNewEquip: DisplayNewEquip(0); break;
    case pageNewLeaders: s.firstCard = 0; break;
    case pageBriefing: DisplayScenBreifingInfo(); break;
    case pageDecorated: CollectDecoratedLeaders(); break;
    case pageCampaignRecord: DisplayCampaignInfo(); break;
    case pageLeaderKills: DisplayKills(s.killsUnitIndex); break;
    // The index -1 asks for the totals of the whole force; 0 and up means one unit of the sorted
    // list.
    case pageTotalKills: DisplayKills(-1); break;
    default: break;
    }
    // Visibility comes after filling, because the scroll buttons depend on how many rows or
    // leaders the page has. The centring comes last, since it measures the texts just set.
    SetPageVisibility(page);
    NameShownCards();
    CentreClassValues();
}

void ScrMissionResultsClass::SetPageVisibility(int page) {
    missionResultsState_t& s = gState;
    const bool record = page == pageCampaignRecord;
    // The casts give the list a single element type, without which the loop over the braces would
    // not compile.
    for (GraphicClass* w : {static_cast<GraphicClass*>(s.totalPoints), static_cast<GraphicClass*>(s.difficulty),
                            static_cast<GraphicClass*>(s.columnUp), static_cast<GraphicClass*>(s.columnDown)})
        Show(w, record);
    for (int c = 0; c < kResultsColumns; ++c) {
        Show(s.columnHeaders[c], record);
        Show(s.columns[c], record);
    }
    // The unit page and the totals page share the kills panel and its numbers; the losses belong
    // to the totals alone.
    const bool kills = page == pageLeaderKills || page == pageTotalKills;
    const bool totals = page == pageTotalKills;
    Show(s.killsPanel, kills);
    Show(s.totalKills, kills);
    Show(s.lossesPanel, totals);
    Show(s.totalLosses, totals);
    Show(s.totalKillsLabel, totals);
    Show(s.totalLossesLabel, totals);
    Show(s.victory, totals);
    for (int i = 0; i < kResultsClassColumns; ++i) {
        Show(s.killsByClass[i], kills);
        Show(s.lossesByClass[i], totals);
    }
    const bool leaderKills = page == pageLeaderKills;
    Show(s.cardBack, leaderKills);
    Show(s.unitUp, leaderKills);
    Show(s.unitDown, leaderKills);
    Show(s.scenName, page == pageBriefing);
    Show(s.briefing, page == pageBriefing);
    ShowBriefingScroll();
    Show(s.infoCard, page == pageNewProto || page == pageNewEquip);
    Show(s.newProtoTitle, page == pageNewProto);
    Show(s.newEquipTitle, page == pageNewEquip);
    Show(s.equipUp, page == pageNewEquip);
    Show(s.equipDown, page == pageNewEquip);
    // LeaderPageCount is compared with the cards on one page, so it counts leaders and not pages.
    // The arrows appear only when the leaders do not fit on one page.
    const bool paging = (page == pageDecorated || page == pageNewLeaders) && LeaderPageCount() > kResultsCardsPerPage;
    Show(s.cardUp, paging);
    Show(s.cardDown, paging);
}

// Centres each number in a box 31 pixels wide. For class column 2 the box starts at 286 + 120 =
// 406, and a text 15 wide starts at 414. The widths change with the texts, so this has to follow
// every DisplayKills.
void ScrMissionResultsClass::CentreClassValues() {
    missionResultsState_t& s = gState;
    s.totalKills->m_lX = 221 + (31 - LabelWidth(s.totalKills)) / 2;
    s.totalKills->m_lY = 278;
    s.totalLosses->m_lX = 221 + (31 - LabelWidth(s.totalLosses)) / 2;
    s.totalLosses->m_lY = 378;
    for (int i = 0; i < kResultsClassColumns; ++i) {
        s.killsByClass[i]->m_lX = 286 + 60 * i + (31 - LabelWidth(s.killsByClass[i])) / 2;
        s.killsByClass[i]->m_lY = 278;
        s.lossesByClass[i]->m_lX = 286 + 60 * i + (31 - LabelWidth(s.lossesByClass[i])) / 2;
        s.lossesByClass[i]->m_lY = 378;
    }
}

namespace {

// The list's first shown row one row up (unless it is the first) or down
// (unless it is the last), repainted.
void ScrollList(ListboxClass* list, bool up) {
    // Null for an empty list, which is then only repainted.
    ListElementClass* shown = list->m_pFirstShown;
    if (shown != nullptr) {
        ListElementClass* next = up ? shown->m_pPrev : shown->m_pNext;
        if (next != nullptr) list->m_pFirstShown = next;
    }
    list->Update();
}

}  // namespace

void ScrMissionResultsClass::ScrollColumns(bool up) {
    // The lists hold the columns of one table, so they move together to keep each row in line.
    // They stay in step only while they have the same number of rows.
    for (ListboxClass* list : gState.columns) ScrollList(list, up);
}

void ScrMissionResultsClass::ShowBriefingScroll() {
    missionResultsState_t& s = gState;
    // Both conditions count: the briefing must be the current page and must have more rows than
    // fit. This needs the list already filled.
    const bool scrolls = s.page == pageBriefing && s.briefing->m_lCount > s.briefing->m_lVisibleRows;
    Show(s.briefingUp, scrolls);
    Show(s.briefingDown, scrolls);
}

void ScrMissionResultsClass::ButtonPressed(ButtonClass* button) {
    missionResultsState_t& s = gState;
    if (button == nullptr || s.yes == nullptr) return;
    if (button == s.pageButtons[0]) {
        PostScreen(SC_TerrainFlyover);
        return;
    }
    for (int k = 1; k < kResultsPageButtons; ++k) {
        if (button == s.pageButtons[k]) {
            ShowResultsPage(k);
            return;
        }
    }
    if (button == s.columnUp || button == s.columnDown) {
        ScrollColumns(button == s.columnUp);
    } else if (button == s.briefingUp || button == s.briefingDown) {
        ScrollList(s.briefing, button == s.briefingUp);
    } else if (button == s.unitUp || button == s.unitDown) {
        player_c* player = LocalPlayer();
        // Without a player or units the last index is -1. The upper limit is therefore applied
        // before the lower one: the index is first pulled down to -1, then raised to 0, and never
        // ends up negative.
        const int last = player != nullptr ? player->GetNumInSortedUnitList() - 1 : -1;
        int index = s.killsUnitIndex + (button == s.unitUp ? -1 : 1);
        if (index > last) index = last;
        if (index < 0) index = 0;
        s.killsUnitIndex = index;
        // The page is already showing, so only its contents are renewed, followed by the names and
        // the centring that depend on them.
        DisplayKills(index);
        NameShownCards();
        CentreClassValues();
    } else if (button == s.equipUp || button == s.equipDown) {
        // The limits work as for the units above: with nothing new the last index is -1 and the
        // result is 0.
        const int last = Access().Refuge()->GetNumNewEquip() - 1;
        int index = s.newEquipIndex + (button == s.equipUp ? -1 : 1);
        if (index > last) index = last;
        if (index < 0) index = 0;
        // Hidden first, as in ShowResultsPage, so the previous item's card or notice does not stay
        // when the next one sets something else.
        Show(s.cardSurface, false);
        Show(s.noNewEquip, false);
        DisplayNewEquip(index);
    } else if (button == s.cardUp) {
        // Goes back one full page, or to the first card when less than a page lies before it.
        s.firstCard = s.firstCard >= kResultsCardsPerPage ? s.firstCard - kResultsCardsPerPage : 0;
        NameShownCards();
    } else if (button == s.cardDown) {
        // Goes on only if at least one leader is on the next page. If a page held 6 cards, 12
        // leaders would allow a step from 0 to 6 and no further.
        if (s.firstCard + kResultsCardsPerPage < LeaderPageCount()) s.firstCard += kResultsCardsPerPage;
        NameShownCards();
    } else if (button->m_strArtFile == kYesArt) {
        // YES is recognised by its art file and not by its pointer, so another button with the
        // same art on this screen would also continue.
        ContinueFromResults();
    }
}

void ScrMissionResultsClass::ContinueFromResults() {
    quorGetPointer_c access;
    const bool campaign = IsCampaignGame();
    switch (m_dwEntryCode) {
    case kBriefingEntry:
        // The save is made before deployment ends or another screen is asked for, so it holds the
        // game as it stood at the briefing.
        SaveAutoSave();
        if (!campaign) {
            // A single battle has no army management: the end of deployment is sent at once and
            // the battle screen follows. The home screen code is set before the change is posted.
            SendEndInitDeploy(gLocalPlayerID);
            gHomeScreenCode = kBriefingEntry;
            PostScreen(SC_BattleScreen);
        } else {
            PostScreen(SC_ArmyMgmt);
        }
        break;
    case kCampaignRecordEntry: PostScreen(gState.recordReturn); break;
    case kResultsEntry:
        // A single battle ends here, without an entry in the high scores.
        if (!campaign) {
            PostScreen(SC_MainMenu);
            break;
        }
        // Entered after every campaign scenario, not just the last, and written to disk before the
        // next screen is asked for.
        access.HighScore()->AddHighScore();
        WriteHighScoreFile();
        // Either a defeat or a finished campaign ends the run; otherwise the campaign goes on.
        if (access.GameInfo()->GetVictoryLevel() == victoryDefeat || access.CampaignHistory()->IsCampaignOverYN()) {
            PostScreen(SC_DemoEnd);
        } else {
            PostScreen(915);
        }
        break;
    default: break;
    }
}

LRESULT ScrMissionResultsClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    missionResultsState_t& s = gState;
    if (s.yes == nullptr) return ScreenClass::MsgProc(window, message, wParam, lParam);
    // A right click is used up here whether or not it hits something. Shown page buttons are tried
    // first, then the card fields.
    if (message == WM_RBUTTONDOWN) {
        const LONG mx = static_cast<LONG>(gMouseX), my = static_cast<LONG>(gMouseY);
        for (int k = 0; k < kResultsPageButtons; ++k) {
            ButtonClass* button = s.pageButtons[k];
            if (button->m_bVisible && button->InHotRect(mx, my)) {
                // The help id serves twice, as the number passed to the popup and as the id of its
                // text.
                ShowUserErrorTitled(kPageButtons[k].help, NameText(kPageButtons[k].help));
                return 1;
            }
        }
        ExplainCardField(CardFieldUnderMouse(mx, my));
        return 1;
    }
    // The field is looked up only when wParam is not 0, since 0 just hides the label. When
    // HoverCardField has nothing to show, the message goes on to the base class, which can then
    // show its own help.
    if (message == WM_TFX_ACTIVITY &&
        HoverCardField(wParam, wParam != 0 ? CardFieldUnderMouse(static_cast<LONG>(gMouseX), static_cast<LONG>(gMouseY))
                                           : objectID_c()))
        return 0;
    return ScreenClass::MsgProc(window, message, wParam, lParam);
}
