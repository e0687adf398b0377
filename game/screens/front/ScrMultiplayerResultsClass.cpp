// The multiplayer results screen: its widgets, the panels' set-up from the
// finished game, the player buttons, the leader cards and YES.
#include "ScrMultiplayerResultsClass.h"

#include <cstdio>
#include <string>

#include "ButtonClass.h"
#include "CardPainterClass.h"
#include "DrawDllMainClass.h"
#include "EmbossLabelClass.h"
#include "FrontCommon.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "MissionResultsDetail.h"
#include "Music.h"
#include "ScrMissionResultsClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "win/winapi.h"

using namespace missionresults;

namespace {

constexpr const char* kYesArt = "sXX_btn3_YES_Int.bmz";
// ButtonPressed passes the index of a button as the kind for PressPlayerButton, so the order of
// this array and of the help numbers has to match the values of mpKillsByLeader and mpTotalKills.
constexpr const char* kPlayerButtonArt[2] = {"s18_btn4_kills_ldr_Int.bmz", "S18_btn4_total_kills_Int.bmz"};
constexpr unsigned short kPlayerButtonHelp[2] = {1806, 1807};
constexpr const char* kWindowArt[kMpPanels] = {"S18_player3_window_Int.bmz", "S18_player4_window_Int.bmz"};
constexpr COLORREF kTitleInk = 0xC9FAFA;
constexpr COLORREF kDataInk = 0x95CECE;
constexpr COLORREF kCardInk = 0x646974;
constexpr const char* kOperation = "ScrMultiplayerResultsClass";
constexpr unsigned short kNoLeaders = 1834;
constexpr unsigned short kClassIconField = 377;
// A field id with none of these bits set counts as no field found under the mouse.
constexpr uint32_t kTypeBits = 0x1F000000u;
constexpr LONG kCardX = 35, kCardY = 210;
constexpr LONG kKillsY = 278;
// The class number behind each kills column: columns 0 to 3 read classes 1 to 4, columns 4 to 7
// read classes 6 to 9. Class 5 has no column, so its kills are not in the total that FillKills
// adds up.
constexpr int kColumnClass[kMpClassColumns] = {1, 2, 3, 4, 6, 7, 8, 9};

// The screen keeps its state in this one object rather than in members, so two screens of this
// kind cannot exist side by side. The constructor and the destructor both reset it.
multiplayerResultsState_t gState;

quorGetPointer_c Access() { return quorGetPointer_c(); }
// An index out of range gives null, so the -1 of an empty slot can be passed straight in.
player_c* GamePlayer(int index) {
    return index >= 0 && index < kMpGamePlayers ? Access().PlayerInSlot(index) : nullptr;
}

// Both panels share one layout, with the second moved down by kMpPanelOffset.
LONG PanelY(int panel) { return panel == 0 ? 0 : kMpPanelOffset; }
LONG CardY(int panel) { return kCardY + PanelY(panel); }

void Show(GraphicClass* widget, bool visible) {
    if (widget != nullptr) widget->m_bVisible = visible;
}

void SetNumber(LabelClass* label, long value) { label->SetText(std::to_string(value).c_str()); }

std::string Text(unsigned short id, const char* lookup) { return TextOrEmpty(NameText(id), kOperation, lookup); }

// With the texts A and B and the numbers 2 and -1 this gives "A (2), B (-1)". A result longer than
// 255 characters is cut.
std::string Format2(const std::string& a, long x, const std::string& b, long y) {
    char line[256];
    std::snprintf(line, sizeof(line), "%s (%ld), %s (%ld)", a.c_str(), x, b.c_str(), y);
    return line;
}

void PostScreen(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

}  // namespace

multiplayerResultsState_t& MultiplayerResultsState() { return gState; }

// A slot number is panel + 2 * place: 0 and 2 are the upper panel's players, 1 and 3 the lower
// one's. Sides 0, 1, 1, 0 with scores 10, 20, 5, 7 give totals of 17 and 25, so side 1 goes on top
// and slots 0 to 3 hold players 1, 0, 2, 3. A player with any other side value is left out.
mpSlotsPlan_t PlanResultSlots(const int sides[kMpGamePlayers], const long scores[kMpGamePlayers]) {
    mpSlotsPlan_t plan;
    for (int i = 0; i < kMpGamePlayers; ++i)
        if (sides[i] == 0 || sides[i] == 1) plan.totals[sides[i]] += scores[i];
    // On equal totals side 1 gets the upper panel.
    plan.upperSide = plan.totals[1] >= plan.totals[0] ? 1 : 0;
    int filled[kMpPanels] = {};
    for (int i = 0; i < kMpGamePlayers; ++i) {
        if (sides[i] != 0 && sides[i] != 1) continue;
        const int panel = sides[i] == plan.upperSide ? 0 : 1;
        // A side holds at most two players; a third would have no slot.
        if (filled[panel] < 2) plan.slots[panel + 2 * filled[panel]++] = i;
    }
    return plan;
}

ScrMultiplayerResultsClass::ScrMultiplayerResultsClass() : ScreenClass(SC_MultiplayerResults, 400) {
    // The state is cleared before Load, so that a Load that stops early leaves null pointers for
    // what it did not reach, YES among them.
    gState = multiplayerResultsState_t{};
    Load();
}

ScrMultiplayerResultsClass::~ScrMultiplayerResultsClass() {
    // The leader-name label is drawn by Draw only, not in the child list.
    delete gState.leaderName;
    gState.leaderName = nullptr;
    ResetScreenWidgets(this);
    gState = multiplayerResultsState_t{};
}

bool ScrMultiplayerResultsClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    multiplayerResultsState_t& s = gState;
    using front::kSerif;
    using front::kSerifBold;
    if (!(s.background = Sprite(*this, "S18_background__multiplay_Int.bmz", 0, 0, 1, false, true))) return false;
    s.title = static_cast<EmbossLabelClass*>(
        AddWidget(draw.MakeEmbossLabel("EmbossLbl", 30, 0, 730, 128, 0, 0, kSerifBold, 400, kTitleInk, front::kKey,
                                       s.background->m_pSurface, true, nullptr)));
    if (s.title == nullptr) return false;
    if (const char* t = TextOrBox(InterfaceTextId(3, 20), kOperation, "Error retrieving title text"))
        s.title->SetText(t);
    s.title->m_bVisible = true;
    for (int panel = 0; panel < kMpPanels; ++panel) {
        mpResultsPanel_t& p = s.panels[panel];
        const LONG dy = PanelY(panel);
        if (!(p.secondWindow = Sprite(*this, kWindowArt[panel], 409, 77 + dy, 1, false, false))) return false;
        if (!(p.victory = Label(*this, "VictoryData", 35, 207 + dy, 17, kSerifBold, 110, kTitleInk, nullptr)))
            return false;
        if (!(p.points = Label(*this, "TotalPointsData", 35, 224 + dy, 17, kSerif, 100, kDataInk, nullptr)))
            return false;
        if (!(p.objectives = Label(*this, "ObjectivesData", 35, 241 + dy, 17, kSerif, 100, kDataInk, nullptr)))
            return false;
        if (!(p.killsCaption = Label(*this, "TotalKillsLabel", 35, kKillsY + dy, 18, kSerifBold, 100, kTitleInk,
                                     Text(700, "Error retrieving IHTI_S29_KILLS_TEXT").c_str())))
            return false;
        if (!(p.totalKills = Label(*this, "TotalKillsData", 221, kKillsY + dy, 18, kSerif, 110, kDataInk, nullptr)))
            return false;
        for (int j = 0; j < kMpClassColumns; ++j)
            if (!(p.killsByClass[j] =
                      Label(*this, "KillsByClassData", 286 + 60 * j, kKillsY + dy, 18, kSerif, 110, kDataInk, nullptr)))
                return false;
        if (!(p.cardBack = Sprite(*this, "S18_card_Int.bmz", kCardX, CardY(panel), 1, false, false))) return false;
        if (!(p.unitUp = Button(*this, "sxx_btn3_scrollU_Int.bmz", 183, 266 + dy, 20, 16, false, 709))) return false;
        if (!(p.unitDown = Button(*this, "sxx_btn3_scrollD_Int.bmz", 183, 283 + dy, 20, 16, false, 710))) return false;
    }
    for (int slot = 0; slot < kMpSlots; ++slot) {
        mpResultsSlot_t& t = s.slots[slot];
        // Slots 0 and 1 form the left column, 2 and 3 the right one, and slot % 2 picks the panel.
        // SetUpFromGame repeats these formulas to place the score and the name, so both places
        // have to change together.
        const LONG x0 = slot < 2 ? 34 : 409, y0 = 77 + PanelY(slot % 2);
        for (int k = 0; k < 2; ++k)
            if (!(t.buttons[k] = Button(*this, kPlayerButtonArt[k], x0 + 234 + 33 * k, y0 + 74, 28, 28, true,
                                        kPlayerButtonHelp[k])))
                return false;
        if (!(t.score = Label(*this, "ScoreData", x0 + 86, y0 + 77, 18, kSerif, 110, kDataInk, "0000"))) return false;
        if (!(t.rating = Label(*this, "RatingLbl", x0 + 86, y0 + 99, 20, kSerif, 100, kTitleInk,
                               Text(701, "Error retrieving IHTI_S29_RATING_TEXT").c_str())))
            return false;
        // Centres the caption in a space 38 wide: text 30 wide moves 4 to the right. The text has
        // to be set already, since its width is measured from the label.
        t.rating->m_lX = x0 + 86 + (38 - LabelWidth(t.rating)) / 2;
        if (!(t.crest = Sprite(*this, "s18_small_axis_allies_Int.bmz", x0 + 20, y0 + 22, 2, true, false))) return false;
        if (!(t.name = Label(*this, "PlayerName", x0 + 90, y0 + 32, 20, kSerifBold, 120, kTitleInk, nullptr)))
            return false;
    }
    s.leaderName = static_cast<LabelClass*>(draw.MakeLabel("LeaderNameData", 0, 0, 140, 18, 0, 0, kSerif, 100, kCardInk,
                                                           front::kKey, 0, false, true, true, true, nullptr));
    if (s.leaderName == nullptr) return false;
    m_Widgets.Push(s.leaderName);
    // YES is the last widget made, so a non-null s.yes tells the other methods that the ones
    // before it exist. They test this single pointer; a widget made after it would not be covered.
    if (!(s.yes = Button(*this, kYesArt, 714, 558, 28, 28, false, 1829))) return false;
    s.yes->m_bVisible = true;
    return true;
}

bool ScrMultiplayerResultsClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // Back from a help popup: the panels stay as they were.
    if (ScreenIndex(m_dwReturnCode) == SC_UserError) return true;
    if (gState.yes == nullptr) return true;  // Load failed: nothing to show
    // This puts the leader positions back to the start and both panels back to their totals, which
    // is why a return from the help popup has to leave before it.
    SetUpFromGame();
    return true;
}

void ScrMultiplayerResultsClass::SetUpFromGame() {
    multiplayerResultsState_t& s = gState;
    quorGetPointer_c access;
    if (gbAppActive) SetMusicHQ();
    gAfterGameScreenCode = 0;
    int sides[kMpGamePlayers];
    long scores[kMpGamePlayers];
    for (int i = 0; i < kMpGamePlayers; ++i) {
        s.unitIndex[i] = 0;
        // -1 marks a seat without a player, which PlanResultSlots then skips.
        sides[i] = -1;
        scores[i] = 0;
        player_c* player = GamePlayer(i);
        if (player == nullptr) continue;
        // The leader views read this sorted list by position: unitIndex counts within it and
        // GetNumInSortedUnitList bounds it. It has to be sorted before a panel can show a leader.
        player->SortPlayerUnits(sort2Present, class1Infantry, priority0Class);
        sides[i] = static_cast<int>(player->GetSide());
        scores[i] = player->GetScenarioScore();
    }
    const mpSlotsPlan_t plan = PlanResultSlots(sides, scores);

    vicHexCount_t hexes{};
    access.ScenInfo()->GetVicHexCount(&hexes);
    const victory_e level = access.GameInfo()->GetVictoryLevel();
    // The victory level chooses the wording for the upper panel, with 712 for a level that is
    // neither high nor low. The lower panel gets 704 whatever the level.
    const unsigned short upperResult = level == victoryHigh ? 702 : level == victoryLow ? 703 : 712;
    for (int panel = 0; panel < kMpPanels; ++panel) {
        mpResultsPanel_t& p = s.panels[panel];
        p.shownPlayer = 0;
        p.side = panel == 0 ? plan.upperSide : 1 - plan.upperSide;
        p.total = 0;
        // The panel's two slots are its own number and that number plus 2. An empty one holds -1
        // and must not be used as an index into scores.
        for (int slot : {panel, panel + 2})
            if (plan.slots[slot] >= 0) p.total += scores[plan.slots[slot]];
        p.victory->SetText(Text(panel == 0 ? upperResult : 704, "Error retrieving IHTI_S29_VICTORY_TEXT").c_str());
        char points[128];
        std::snprintf(points, sizeof(points), "%s %ld", Text(705, "Error retrieving IHTI_S29_POINTS_TEXT").c_str(),
                      p.total);
        p.points->SetText(points);
        // The figure is the change since the start: a side that began with 3 primary hexes and now
        // has 5 shows 2, and one that lost hexes shows a negative number.
        const long primary = hexes.CurrentSide(p.side, vicHexCount_t::colPrimary) -
                             hexes.OriginalSide(p.side, vicHexCount_t::colPrimary);
        const long secondary = hexes.CurrentSide(p.side, vicHexCount_t::colSecondary) -
                               hexes.OriginalSide(p.side, vicHexCount_t::colSecondary);
        p.objectives->SetText(Format2(Text(707, "Error retrieving IHTI_S29_OBJECTIVES_TEXT"), primary,
                                      Text(708, "Error retrieving IHTI_S29_OBJECTIVES_TEXT"), secondary)
                                  .c_str());
    }

    for (int slot = 0; slot < kMpSlots; ++slot) {
        mpResultsSlot_t& t = s.slots[slot];
        t.gamePlayer = plan.slots[slot];
        player_c* player = GamePlayer(t.gamePlayer);
        const bool filled = player != nullptr;
        for (GraphicClass* w : {static_cast<GraphicClass*>(t.buttons[0]), static_cast<GraphicClass*>(t.buttons[1]),
                                static_cast<GraphicClass*>(t.score), static_cast<GraphicClass*>(t.rating),
                                static_cast<GraphicClass*>(t.crest), static_cast<GraphicClass*>(t.name)})
            Show(w, filled);
        // The right-hand window belongs to a panel's second player, so slot 2 decides it for the
        // upper panel and slot 3 for the lower.
        if (slot >= 2) Show(s.panels[slot - 2].secondWindow, filled);
        if (!filled) continue;
        const LONG x0 = slot < 2 ? 34 : 409, y0 = 77 + PanelY(slot % 2);
        char score[16];
        // Short scores are padded with zeros, 75 becoming 0075, and centred in the same 38 as the
        // rating caption below.
        std::snprintf(score, sizeof(score), "%04d", static_cast<int>(player->GetScenarioScore()));
        CentreLabel(t.score, score, x0 + 86, 38, y0 + 77);
        char name[player_c::kPasswordSize] = {};
        player->GetPassword(name);
        CentreLabel(t.name, name, x0 + 90, 208, y0 + 32);
        t.crest->SetSequence(player->GetSide() == side1 ? 1 : 0);
    }
    // Both panels open on the totals of their first player. This runs last because
    // PressPlayerButton reads the gamePlayer values filled in above. A panel without a player
    // shows zeros.
    PressPlayerButton(0, mpTotalKills);
    PressPlayerButton(1, mpTotalKills);
}

// For the lower panel with its second player shown this reads slot 1 + 2 * 1 = 3. The result is -1
// when that slot is empty.
int ScrMultiplayerResultsClass::ShownGamePlayer(int panel) const {
    const mpResultsPanel_t& p = gState.panels[panel];
    return gState.slots[panel + 2 * p.shownPlayer].gamePlayer;
}

// The visibility of the card back is the record of which view a panel is in. PressPlayerButton
// sets it, and Draw and CardFieldUnderMouse read it here, so hiding the card back for another
// reason would also switch off the leader view.
bool ScrMultiplayerResultsClass::ShowsLeader(int panel) const {
    const mpResultsPanel_t& p = gState.panels[panel];
    return p.cardBack != nullptr && p.cardBack->m_bVisible;
}

void ScrMultiplayerResultsClass::PressPlayerButton(int slot, int kind) {
    multiplayerResultsState_t& s = gState;
    if (s.yes == nullptr || slot < 0 || slot >= kMpSlots || (kind != mpKillsByLeader && kind != mpTotalKills)) return;
    const int panel = slot % 2;
    mpResultsPanel_t& p = s.panels[panel];
    // The four buttons of a panel act as one radio group across its two players, so both slots are
    // walked and whatever was not pressed is released.
    for (int other : {panel, panel + 2}) {
        for (int k = 0; k < 2; ++k) {
            ButtonClass* button = s.slots[other].buttons[k];
            button->m_bToggledOn = other == slot && k == kind;
            button->Update(false);
        }
    }
    p.shownPlayer = slot >= 2 ? 1 : 0;
    const bool totals = kind == mpTotalKills;
    for (GraphicClass* w : {static_cast<GraphicClass*>(p.victory), static_cast<GraphicClass*>(p.points),
                            static_cast<GraphicClass*>(p.objectives), static_cast<GraphicClass*>(p.killsCaption)})
        Show(w, totals);
    for (GraphicClass* w : {static_cast<GraphicClass*>(p.cardBack), static_cast<GraphicClass*>(p.unitUp),
                            static_cast<GraphicClass*>(p.unitDown)})
        Show(w, !totals);
    // The row of kill numbers stays visible in both views; FillKills changes what it counts.
    Show(p.totalKills, true);
    for (LabelClass* label : p.killsByClass) Show(label, true);
    const int gamePlayer = s.slots[slot].gamePlayer;
    // -1 asks for the player's totals. In the leader view the position is kept per game player, so
    // switching between the two players of a panel returns to the leader last shown for each.
    FillKills(panel, gamePlayer, totals ? -1 : (gamePlayer >= 0 ? s.unitIndex[gamePlayer] : 0));
}

// A negative index counts the whole player, any other the leader at that position of the sorted
// list. A missing player in the first case, or a missing leader in the second, gives a row of
// zeros rather than leaving the old numbers.
void ScrMultiplayerResultsClass::FillKills(int panel, int gamePlayer, int index) {
    mpResultsPanel_t& p = gState.panels[panel];
    player_c* player = GamePlayer(gamePlayer);
    long total = 0;
    const leader_c* leader = nullptr;
    if (index >= 0) leader = Access().Leader(SortedUnitLeader(player, index));
    for (int j = 0; j < kMpClassColumns; ++j) {
        long kills = 0;
        if (index < 0) {
            kills = player != nullptr ? player->GetKills(kColumnClass[j]) : 0;
        } else if (leader != nullptr) {
            kills = leader->GetKills(kColumnClass[j]);
        }
        SetNumber(p.killsByClass[j], kills);
        total += kills;
    }
    SetNumber(p.totalKills, total);
    const LONG y = kKillsY + PanelY(panel);
    // The numbers are centred again after each change because their width varies. The columns are
    // 60 apart with 31 for the text: a number 11 wide in column 2 lands at 286 + 120 + 10 = 416.
    p.totalKills->m_lX = 221 + (31 - LabelWidth(p.totalKills)) / 2;
    p.totalKills->m_lY = y;
    for (int j = 0; j < kMpClassColumns; ++j) {
        p.killsByClass[j]->m_lX = 286 + 60 * j + (31 - LabelWidth(p.killsByClass[j])) / 2;
        p.killsByClass[j]->m_lY = y;
    }
}

void ScrMultiplayerResultsClass::ButtonPressed(ButtonClass* button) {
    multiplayerResultsState_t& s = gState;
    if (button == nullptr || s.yes == nullptr) return;
    for (int slot = 0; slot < kMpSlots; ++slot) {
        for (int k = 0; k < 2; ++k) {
            // Buttons are compared by pointer, since the slots share the same two pictures and a
            // name would not tell which slot was pressed.
            if (button == s.slots[slot].buttons[k]) {
                PressPlayerButton(slot, k);
                return;
            }
        }
    }
    for (int panel = 0; panel < kMpPanels; ++panel) {
        mpResultsPanel_t& p = s.panels[panel];
        if (button != p.unitUp && button != p.unitDown) continue;
        const int gamePlayer = ShownGamePlayer(panel);
        player_c* player = GamePlayer(gamePlayer);
        if (player == nullptr) return;
        const int last = player->GetNumInSortedUnitList() - 1;
        int index = s.unitIndex[gamePlayer] + (button == p.unitUp ? -1 : 1);
        // The order of the two limits matters. An empty list has last = -1, which the first test
        // stores and the second raises to 0. With five units, pressing down at 4 stays at 4; the
        // list does not wrap round.
        if (index > last) index = last;
        if (index < 0) index = 0;
        s.unitIndex[gamePlayer] = index;
        FillKills(panel, gamePlayer, index);
        return;
    }
    if (button == s.yes) PostScreen(SC_MultiplayerBattle);
}

bool ScrMultiplayerResultsClass::Draw(IDirectDrawSurface4* target) {
    multiplayerResultsState_t& s = gState;
    // The base class draws first, so that the leader card comes out on top of the card back.
    if (!ScreenClass::Draw(target)) return false;
    if (s.yes == nullptr) return true;
    for (int panel = 0; panel < kMpPanels; ++panel) {
        if (!ShowsLeader(panel)) continue;
        const int gamePlayer = ShownGamePlayer(panel);
        player_c* player = GamePlayer(gamePlayer);
        const LONG cardY = CardY(panel);
        // A player with an empty list is not asked for a leader; the default id stands for none
        // and leads to the no-leaders text.
        const objectID_c leader = player != nullptr && player->GetNumInSortedUnitList() > 0
                                      ? SortedUnitLeader(player, s.unitIndex[gamePlayer])
                                      : objectID_c();
        if (leader.GetFullId() != 0 && gpCardPainter != nullptr) {
            gpCardPainter->DrawLeaderCard(target, leader, kCardX, cardY, false, nullptr, 0, 0);
            // CardFieldUnderMouse tests the icon at the same offsets, 150 and 3. Moving it in one
            // place alone would part the picture from its clickable area.
            DrawClassIcon(target, leader, 150, cardY + 3);
            const leader_c* l = Access().Leader(leader);
            // One label serves both panels: it is filled, placed and drawn within a single pass,
            // before the next panel can replace its text.
            CentreLabel(s.leaderName,
                        l != nullptr ? gpCardPainter->LeaderName(*l, "ScrMultiplayerResultsClass::Draw()").c_str() : "",
                        kCardX, 145, cardY + 83);
        } else {
            // 293 is kCardY + 83, the line on which a leader's name would stand.
            CentreLabel(s.leaderName, Text(kNoLeaders, "Error retrieving IHTI_S18_NO_LEADERS_TEXT").c_str(), kCardX,
                        145, 293 + PanelY(panel));
        }
        s.leaderName->m_bVisible = true;
        s.leaderName->draw(target);
    }
    return true;
}

objectID_c ScrMultiplayerResultsClass::CardFieldUnderMouse(LONG mx, LONG my) const {
    const multiplayerResultsState_t& s = gState;
    if (gpCardPainter == nullptr || s.yes == nullptr) return objectID_c();
    for (int panel = 0; panel < kMpPanels; ++panel) {
        if (!ShowsLeader(panel)) continue;
        const int gamePlayer = ShownGamePlayer(panel);
        player_c* player = GamePlayer(gamePlayer);
        // The index is at least 0 even for an empty list, so the list's size has to be checked
        // before a leader is looked up.
        if (player == nullptr || player->GetNumInSortedUnitList() == 0) continue;
        const objectID_c leader = SortedUnitLeader(player, s.unitIndex[gamePlayer]);
        if (leader.GetFullId() == 0) continue;
        const LONG cardY = CardY(panel);
        // The class icon drawn over the card.
        const SpriteClass* icon = gpCardPainter->m_pClassIcon;
        // The icon is tested before the card because it lies over the card's own fields. Its right
        // and bottom edges are excluded: an icon 20 wide answers for mx 150 to 169.
        if (icon != nullptr && mx >= 150 && my >= cardY + 3 &&
            mx < 150 + (icon->m_rcDraw.right - icon->m_rcDraw.left) &&
            my < cardY + 3 + (icon->m_rcDraw.bottom - icon->m_rcDraw.top))
            return NameText(kClassIconField);
        objectID_c field;
        // With no surface to draw on, the call serves to find the field under the mouse, which
        // comes back through the field argument. The leader and position have to match the call in
        // Draw, or the answer would not fit the picture.
        gpCardPainter->DrawLeaderCard(nullptr, leader, kCardX, cardY, false, &field, mx, my);
        if ((field.GetFullId() & kTypeBits) != 0) return field;
    }
    return objectID_c();
}

LRESULT ScrMultiplayerResultsClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    multiplayerResultsState_t& s = gState;
    if (s.yes == nullptr) return ScreenClass::MsgProc(window, message, wParam, lParam);
    if (message == WM_RBUTTONDOWN) {
        // The position comes from the shared mouse variables, not from lParam.
        const LONG mx = static_cast<LONG>(gMouseX), my = static_cast<LONG>(gMouseY);
        for (const mpResultsSlot_t& t : s.slots) {
            for (int k = 0; k < 2; ++k) {
                ButtonClass* button = t.buttons[k];
                // The buttons of an empty slot are hidden but still exist, so visibility is tested
                // before the position.
                if (button->m_bVisible && button->InHotRect(mx, my)) {
                    ShowUserErrorTitled(kPlayerButtonHelp[k], NameText(kPlayerButtonHelp[k]));
                    return 1;
                }
            }
        }
        ExplainCardField(CardFieldUnderMouse(mx, my));
        // A right click ends here whether or not it hit something, and the base class does not see
        // it.
        return 1;
    }
    // With wParam 0 no field is looked up and an empty id is passed on. When HoverCardField
    // returns false, the message goes on to the base class.
    if (message == WM_TFX_ACTIVITY &&
        HoverCardField(wParam, wParam != 0 ? CardFieldUnderMouse(static_cast<LONG>(gMouseX), static_cast<LONG>(gMouseY))
                                           : objectID_c()))
        return 0;
    return ScreenClass::MsgProc(window, message, wParam, lParam);
}
