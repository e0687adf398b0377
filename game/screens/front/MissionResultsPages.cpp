// The pages of the briefing and results screen, its leader cards and the
// card-field test of its right click and hover texts.
#include <cstdio>
#include <string>

#include "ButtonClass.h"
#include "CardPainterClass.h"
#include "GameMessages.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MissionResultsDetail.h"
#include "ScenarioPreview.h"
#include "ScrMissionResultsClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "refuge_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace missionresults;

namespace {

// Fills and draws the pages of the results screen from the game's records: the briefing text, the
// campaign table, the kill columns, and the equipment and leader cards. The methods share one
// MissionResultsState record, whose page, firstCard and killsUnitIndex select what is named, drawn
// and hit-tested. The leader pages go through LeaderPageCount and LeaderPageEntry, so new and
// decorated leaders are handled alike. CollectDecoratedLeaders has to run before the decorated
// page is counted. NameShownCards has to run again after a change of page, first card or kills
// unit, because drawing reuses the label texts and places it left behind.
constexpr const char* kBriefingOperation = "ScrMissionResultsClass::DisplayScenBreifingInfo()";
constexpr const char* kRecordOperation = "ScrMissionResultsClass::DisplayCampaignInfo()";
constexpr const char* kCardOperation = "ScrMultiplayerResultsClass::Draw()";
// The briefing alternates between these two through tipToggle.
constexpr unsigned short kTipFirst = 1841, kTipSecond = 1842;
constexpr unsigned short kNoLeaders = 1834;
// The bits of a full id that tell a field found under the mouse from none.
constexpr uint32_t kTypeBits = 0x1F000000u;

// Where card s of a leader page stands: four to a row, two rows.
LONG CardX(int s) { return 35 + 180 * (s % 4); }
// Slot 5, for example, stands at x = 35 + 180 * 1 = 215 and y = 355.
LONG CardY(int s) { return s < 4 ? 210 : 355; }
// The same place as slot 0 of a leader page; the card of an empty leader page stands here too.
constexpr LONG kKillsCardX = 35, kKillsCardY = 210;

quorGetPointer_c Access() { return quorGetPointer_c(); }
player_c* LocalPlayer() { return Access().Player(gLocalPlayerID); }

// The format must take a string and then a long, in that order. A result of more than 511
// characters is cut.
std::string Format(const char* format, const std::string& text, long value) {
    char line[512];
    std::snprintf(line, sizeof(line), format, text.c_str(), value);
    return line;
}

// The nationality plus 20 is the text id, so nationality 3 reads text 23. A slot without a player
// counts as nationality 0 and reads text 20.
std::string NationalityText(int slot) {
    player_c* player = Access().PlayerInSlot(slot, 1);
    const int nation = player != nullptr ? static_cast<int>(player->GetNationality()) : 0;
    return TextOrEmpty(NameText(static_cast<unsigned short>(nation + 20)), kBriefingOperation,
                       "Error retrieving oidNationText[i]");
}

// The equipment card of an id onto the card surface, shown.
void ShowEquipmentCard(objectID_c equipment) {
    missionResultsState_t& s = MissionResultsState();
    s.cardSurface->m_bVisible = true;
    s.cardSurface->BeginPreDraw();
    s.cardSurface->EndPreDraw();
    // The surface is tested after the pre-draw pair, not before it. Without a surface or a painter
    // the widget stays visible but no card is painted on it.
    if (gpCardPainter != nullptr && s.cardSurface->m_pSurface != nullptr)
        gpCardPainter->DrawUnitStatsCard(s.cardSurface->m_pSurface, equipment, 0, 0, nullptr, 0, 0);
}

// The name label of a card, centred under the portrait.
void PlaceCardName(LabelClass* label, LONG x, LONG y) {
    // The name is centred in 145 pixels: one 45 pixels wide on a card at x 35 starts at 35 + 100 /
    // 2 = 85. The width is measured from the label, so its text must be set before this call.
    label->m_lX = x + (145 - LabelWidth(label)) / 2;
    label->m_lY = y + 85;
}

// An id without a leader, or a missing card painter, gives an empty name, so the result can go
// onto a label untested.
std::string LeaderNameOf(objectID_c id) {
    const leader_c* leader = Access().Leader(id);
    if (leader == nullptr || gpCardPainter == nullptr) return "";
    return gpCardPainter->LeaderName(*leader, kCardOperation);
}

// One nonzero power of either kind is enough. Null counts as undecorated, which lets a lookup
// result be passed straight in.
bool IsDecorated(const leader_c* leader) {
    return leader != nullptr && (leader->GetSpecialPower() != 0 || leader->GetClassPower() != 0);
}

}  // namespace

// The card painter's class icon of a leader at (x, y).
void missionresults::DrawClassIcon(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y) {
    const leader_c* leader = Access().Leader(id);
    SpriteClass* icon = gpCardPainter != nullptr ? gpCardPainter->m_pClassIcon : nullptr;
    if (leader == nullptr || icon == nullptr || leader->GetEquipClassType() < 1) return;
    // Class types count from 1 and the icon's sequences from 0, so type 1 uses sequence 0. Types
    // below 1 were turned away above, as they would give a negative sequence.
    icon->SetSequence(leader->GetEquipClassType() - 1);
    // The painter's one icon sprite serves all the leaders: its sequence and position hold just
    // until the next call moves it.
    icon->m_lX = x;
    icon->m_lY = y;
    icon->draw(target);
}

// The reward id is looked up first, and an id that finds no equipment shows the "none" widget
// instead of a card. The method only switches things on; hiding what an earlier page showed is
// left to the caller.
void ScrMissionResultsClass::DisplayNewProto() {
    missionResultsState_t& s = MissionResultsState();
    const objectID_c proto = Access().Refuge()->GetProtoEquipReward();
    if (Access().Equip(proto) == nullptr) {
        s.noNewProto->m_bVisible = true;
        return;
    }
    ShowEquipmentCard(proto);
}

void ScrMissionResultsClass::DisplayNewEquip(int index) {
    missionResultsState_t& s = MissionResultsState();
    // Stored before the count is tested, so the index is remembered for an empty list too.
    s.newEquipIndex = index;
    refuge_c& refuge = *Access().Refuge();
    if (refuge.GetNumNewEquip() == 0) {
        s.noNewEquip->m_bVisible = true;
        return;
    }
    // The index has to be below the number of new equipment entries; it is narrowed to an unsigned
    // char for the lookup.
    ShowEquipmentCard(refuge.GetNewEquipEntry(static_cast<unsigned char>(index)));
}

// Rebuilds the whole list in reading order, from the date and sky through situation, objectives
// and tip to the unit and turn counts. It is not a pure redraw: each call also flips tipToggle, so
// the next call shows the other tip.
void ScrMissionResultsClass::DisplayScenBreifingInfo() {
    missionResultsState_t& s = MissionResultsState();
    quorGetPointer_c access;
    const scenInfo_c& scenario = *access.ScenInfo();
    const gamingInfo_c& game = *access.GameInfo();
    player_c* player = LocalPlayer();
    ListboxClass* list = s.briefing;

    s.scenName->SetText(TextOrEmpty(scenario.GetName(), kBriefingOperation, "Error retrieving oidScenName").c_str());
    s.scenName->m_lX = 206;
    s.scenName->m_lY = 220;
    list->Clear();
    AddScenarioLine(list, "");
    AddScenarioLine(list, ScenarioLongDate(scenario));
    AddScenarioLine(list, "");
    // Sky texts are consecutive from 2010, so sky value 2 reads text 2012.
    AddScenarioLine(list, TextOrEmpty(NameText(static_cast<unsigned short>(2010 + scenario.GetSky())),
                                      kBriefingOperation, "Error retrieving oidSkyText"));
    AddScenarioLine(list, "");
    AddScenarioLine(list, " ");
    AddScenarioLine(list, TextOrEmpty(NameText(1821), kBriefingOperation, "Error retrieving IHTI_S18_SITUATION_TEXT"));
    AddScenarioLine(list, "");
    // A campaign shows up to two situation texts: one chosen by the last scenario played and the
    // campaign choice, then the scenario's own brief. Outside a campaign the scenario's
    // description takes their place.
    if (game.GetCampaignYN()) {
        const campaignHistory_c& history = *access.CampaignHistory();
        const unsigned char played = history.GetNumScensPlayed();
        // The first scenario of a campaign has no predecessor. Without this test, played - 1 would
        // become 255 as an unsigned char and be used as an index.
        if (played > 0) {
            const objectID_c last = history.GetScenPlayed(static_cast<unsigned char>(played - 1));
            const objectID_c brief = access.Campaign()->GetScenBrief1(last, gCampaignChoice);
            AddScenarioLine(list, TextOrEmpty(brief, kBriefingOperation, "Error retrieving oidScenPart1Brief"));
        }
        AddScenarioLine(list, TextOrEmpty(scenario.GetBrief(), kBriefingOperation, "Error retrieving oidScenBriefing"));
    } else {
        AddScenarioLine(list,
                        TextOrEmpty(scenario.GetDesc(), kBriefingOperation, "Error retrieving oidScenDescription"));
    }
    AddScenarioLine(list, "");
    AddScenarioLine(list, TextOrEmpty(NameText(1822), kBriefingOperation, "Error retrieving IHTI_S18_OBJECTIVES_TEXT"));
    AddScenarioLine(list,
                    TextOrEmpty(scenario.GetObjectives(), kBriefingOperation, "Error retrieving oidScenObjectives"));
    AddScenarioLine(list, "");
    AddScenarioLine(list, "");
    AddScenarioLine(list, TextOrEmpty(NameText(1840), kBriefingOperation, "Error retrieving IHTI_S18_TIP_TEXT"));
    // The toggle is read before it is flipped: 1 shows text 1841 and leaves 0, and 0 shows text
    // 1842 and leaves 1.
    const unsigned short tip = s.tipToggle == 1 ? kTipFirst : kTipSecond;
    s.tipToggle = s.tipToggle == 1 ? 0 : 1;
    AddScenarioLine(list, TextOrEmpty(NameText(tip), kBriefingOperation, "Error retrieving IHTI_S18_TIP_TEXT"));
    AddScenarioLine(list, "");
    // Without a local player the three counts are 0, and the rows below are still written.
    const long inUse = player != nullptr ? player->HowManySlotsInUse() : 0;
    const long reinforcements = player != nullptr ? player->HowManyReinforcements() : 0;
    const long slots =
        player != nullptr ? player->GetModifiedMaxSlots(static_cast<unsigned char>(game.GetGameTurn())) : 0;
    const char* where = "Error retrieving IHTI_S18_UNITS_TEXT";
    // Reinforcements are taken off both the units in use and the slots allowed. With 12 in use, 20
    // allowed and 3 reinforcements, the two rows read 9 and 17.
    AddScenarioLine(list,
                    Format("%s %ld", TextOrEmpty(NameText(1836), kBriefingOperation, where), inUse - reinforcements));
    AddScenarioLine(list, "");
    AddScenarioLine(list,
                    Format("%s %ld", TextOrEmpty(NameText(1835), kBriefingOperation, where), slots - reinforcements));
    AddScenarioLine(list, Format("%s %ld", TextOrEmpty(NameText(1824), kBriefingOperation, where),
                                 static_cast<long>(scenario.GetTotalTurns())));
    // The line pairs slots 0 and 1, so it is written only for a game that is not multiplayer.
    if (!game.GetMultiPlayerYN()) {
        const std::string against =
            NationalityText(0) + " " +
            TextOrEmpty(NameText(1823), kBriefingOperation, "Error retrieving IHTI_S18_VERSUS_TEXT") + " " +
            NationalityText(1);
        AddScenarioLine(list, against);
    }
    // Set once the rows exist, so that the page opens at its top; Update then shows the finished
    // list.
    list->m_pFirstShown = list->m_pFirst;
    list->Update();
}

void ScrMissionResultsClass::CollectDecoratedLeaders() {
    missionResultsState_t& s = MissionResultsState();
    // Cleared before the player is tested, so that without a player the page counts as empty
    // instead of keeping the previous list.
    s.decoratedCount = 0;
    s.firstCard = 0;
    player_c* player = LocalPlayer();
    if (player == nullptr) return;
    auto add = [&s](objectID_c id) {
        // The capacity is tested first, so the array cannot overflow; decorated leaders found
        // after it is full are left out.
        if (s.decoratedCount < kResultsMaxDecorated && IsDecorated(Access().Leader(id)))
            s.decorated[s.decoratedCount++] = id;
    };
    // The leaders in the player's own slots come first and those attached to units follow. This is
    // also the order in which the cards are paged.
    for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i) add(player->GetLeaderID(i));
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        if (const unit_c* unit = Access().Unit(player->GetUnitID(i))) add(unit->GetUnitLeader());
    }
}

void ScrMissionResultsClass::DisplayCampaignInfo() {
    missionResultsState_t& s = MissionResultsState();
    const campaignHistory_c& history = *Access().CampaignHistory();
    for (ListboxClass* list : s.columns) list->Clear();
    const unsigned char played = history.GetNumScensPlayed();
    // The loop is bounded by the history's record capacity as well as by the played count, so a
    // larger count cannot index past the records.
    for (unsigned char i = 0; i < played && i < campaignHistory_c::kRecords; ++i) {
        // A name id of 0 leaves the cell empty without a lookup, because looking up a missing text
        // would bring up the developer box.
        const std::string name = history.GetScenNamePlayed(i) != 0
                                     ? TextOrEmpty(objectID_c(history.GetScenNamePlayed(i)), kRecordOperation,
                                                   "Error retrieving oidScenName")
                                     : "";
        const victory_e level = history.GetVictoryLevel(i);
        // The level is added to 1830, so level 2 reads text 1832. A level outside the range from
        // victoryHigh to victoryDefeat leaves the cell empty.
        const std::string result = level >= victoryHigh && level <= victoryDefeat
                                       ? TextOrEmpty(NameText(static_cast<unsigned short>(1830 + level)),
                                                     kRecordOperation, "Error retrieving IHTI_S18_VICTORY_LEVEL_TEXT")
                                       : "";
        const std::string row[kResultsColumns] = {name, std::to_string(history.GetScore(i)), result,
                                                  std::to_string(history.GetKills(i, 0)),
                                                  std::to_string(history.GetMyDead(i, 0))};
        // The table is a set of parallel list boxes. A row adds one element to each of them, even
        // for an empty text, so that the entries of one scenario stay on the same level.
        for (int c = 0; c < kResultsColumns; ++c) {
            if (ListElementClass* item = s.columns[c]->AddItemLast()) s.columns[c]->SetText(item, row[c].c_str());
        }
    }
    // The cumulative score is read at the index of the last scenario played. With none played the
    // index stays 0 and the total is shown as 0 without asking the history.
    const unsigned char last = played > 0 ? static_cast<unsigned char>(played - 1) : 0;
    const std::string points =
        Format("%s %ld", TextOrEmpty(NameText(1810), kRecordOperation, "Error retrieving IHTI_S18_TOTAL_POINTS_TEXT"),
               static_cast<long>(played > 0 ? history.GetCumulativeScore(last) : 0));
    s.totalPoints->SetText(points.c_str());
    const std::string difficulty =
        Format("%s %ld", TextOrEmpty(NameText(1811), kRecordOperation, "Error retrieving IHTI_S18_DIFFICULTY_TEXT"),
               static_cast<long>(history.GetDifficulty()));
    s.difficulty->SetText(difficulty.c_str());
    for (ListboxClass* list : s.columns) {
        list->m_pFirstShown = list->m_pFirst;
        list->Update();
    }
}

// A negative k shows the local player's own figures: kills, losses, the total of the losses and
// the victory level. Any other k is a place in the sorted unit list and sets just the kill columns
// and their total, leaving the texts of the loss and victory labels as they were.
void ScrMissionResultsClass::DisplayKills(int k) {
    missionResultsState_t& s = MissionResultsState();
    quorGetPointer_c access;
    long totalKills = 0, totalLosses = 0;
    auto number = [](LabelClass* label, long value) { label->SetText(std::to_string(value).c_str()); };
    if (k < 0) {
        player_c* player = LocalPlayer();
        for (int i = 0; i < kResultsClassColumns; ++i) {
            const long kills = player != nullptr ? player->GetKills(kResultsColumnClass[i]) : 0;
            const long losses = player != nullptr ? player->GetMyDead(kResultsColumnClass[i]) : 0;
            number(s.killsByClass[i], kills);
            number(s.lossesByClass[i], losses);
            totalKills += kills;
            totalLosses += losses;
        }
        number(s.totalLosses, totalLosses);
        const victory_e level = access.GameInfo()->GetVictoryLevel();
        // A level outside the range keeps the label's previous text.
        if (level >= victoryHigh && level <= victoryDefeat) {
            s.victory->SetText(TextOrEmpty(NameText(static_cast<unsigned short>(702 + level)), "ScrMissionResultsClass",
                                           "Error retrieving IHTI_S29_VICTORY_TEXT")
                                   .c_str());
        }
    } else {
        // The leader of the unit at that place of the sorted list; without
        // one, every column is 0.
        const leader_c* leader = access.Leader(SortedUnitLeader(k));
        for (int i = 0; i < kResultsClassColumns; ++i) {
            const long kills = leader != nullptr ? leader->GetKills(kResultsColumnClass[i]) : 0;
            number(s.killsByClass[i], kills);
            totalKills += kills;
        }
    }
    number(s.totalKills, totalKills);
}

// Pages other than the two leader lists count as 0, which also makes LeaderPageEntry give back an
// empty id there.
int ScrMissionResultsClass::LeaderPageCount() const {
    const missionResultsState_t& s = MissionResultsState();
    if (s.page == pageNewLeaders) return Access().Refuge()->GetNumNewLeaders();
    if (s.page == pageDecorated) return s.decoratedCount;
    return 0;
}

objectID_c ScrMissionResultsClass::LeaderPageEntry(int i) const {
    const missionResultsState_t& s = MissionResultsState();
    if (i < 0 || i >= LeaderPageCount()) return objectID_c();
    if (s.page == pageNewLeaders) return Access().Refuge()->GetNewLeaderEntry(static_cast<unsigned char>(i));
    // Reached only on the decorated page: on pages without a leader list the count is 0, so the
    // range test above has already returned.
    return s.decorated[i];
}

void ScrMissionResultsClass::NameShownCards() {
    missionResultsState_t& s = MissionResultsState();
    // Blanked first, so that on a page that is not full the unused slots do not keep the names of
    // the page before.
    for (LabelClass* label : s.leaderNames) label->SetText("");
    if (s.page == pageNewLeaders || s.page == pageDecorated) {
        const int count = LeaderPageCount();
        // An empty list borrows the first name label for its message, at the place where
        // DrawLeaderCards puts the empty card.
        if (count == 0) {
            const std::string none =
                TextOrEmpty(NameText(kNoLeaders), kCardOperation, "Error retrieving IHTI_S18_NO_LEADERS_TEXT");
            s.leaderNames[0]->SetText(none.c_str());
            PlaceCardName(s.leaderNames[0], kKillsCardX, kKillsCardY);
            return;
        }
        // Slots count from the first card shown: with firstCard 8 and 10 leaders, slots 0 and 1
        // take entries 8 and 9 and the loop ends.
        for (int slot = 0; slot < kResultsCardsPerPage && s.firstCard + slot < count; ++slot) {
            s.leaderNames[slot]->SetText(LeaderNameOf(LeaderPageEntry(s.firstCard + slot)).c_str());
            PlaceCardName(s.leaderNames[slot], CardX(slot), CardY(slot));
        }
    } else if (s.page == pageLeaderKills) {
        // A full id of 0 means that the unit has no leader, and the label then holds the
        // no-leaders text instead of a name.
        const objectID_c leader = SortedUnitLeader(s.killsUnitIndex);
        const std::string name = leader.GetFullId() != 0 ? LeaderNameOf(leader)
                                                         : TextOrEmpty(NameText(kNoLeaders), kCardOperation,
                                                                       "Error retrieving IHTI_S18_NO_LEADERS_TEXT");
        s.leaderNames[0]->SetText(name.c_str());
        PlaceCardName(s.leaderNames[0], kKillsCardX, kKillsCardY);
    }
}

// The order is what layers the picture. The visibility of the promotions widget is settled before
// the base class draws the widgets, and the icons, cards and names are drawn afterwards so that
// they lie on top. If the base class reports failure, nothing more is drawn.
bool ScrMissionResultsClass::Draw(IDirectDrawSurface4* target) {
    missionResultsState_t& s = MissionResultsState();
    if (s.yes == nullptr) return ScreenClass::Draw(target);
    quorGetPointer_c access;
    // A briefing shows the promotions the general has left to give.
    const bool promotions = m_dwEntryCode == kBriefingEntry && access.GameInfo()->GetVictoryLevel() != victoryDefeat;
    s.promotions->m_bVisible = promotions;
    if (!ScreenClass::Draw(target)) return false;
    if (promotions) {
        const unsigned left = access.CampaignHistory()->HowManyPromotions();
        // One sprite is stamped once for each promotion left, 16 pixels apart: three of them stand
        // at x 162, 178 and 194.
        for (unsigned i = 0; i < left; ++i) {
            s.promoIcons->m_lX = 162 + 16 * static_cast<LONG>(i);
            s.promoIcons->m_lY = 166;
            s.promoIcons->draw(target);
        }
    }
    if (s.page == pageNewLeaders || s.page == pageDecorated) {
        DrawLeaderCards(target);
    } else if (s.page == pageLeaderKills) {
        const objectID_c leader = SortedUnitLeader(s.killsUnitIndex);
        if (leader.GetFullId() != 0 && gpCardPainter != nullptr) {
            gpCardPainter->DrawLeaderCard(target, leader, kKillsCardX, kKillsCardY, false, nullptr, 0, 0);
            // The same offset from the card as on the leader pages: 35 + 115 = 150 and 210 + 3 =
            // 213.
            DrawClassIcon(target, leader, 150, 213);
        }
        // Drawn outside the leader test, because without a leader this label holds the no-leaders
        // text.
        s.leaderNames[0]->draw(target);
    }
    return true;
}

// Each slot is built from the bottom up: card back, leader card, class icon, name. The single
// emptyCard sprite is moved from slot to slot, while the name labels already stand where
// NameShownCards put them.
void ScrMissionResultsClass::DrawLeaderCards(IDirectDrawSurface4* target) {
    missionResultsState_t& s = MissionResultsState();
    const int count = LeaderPageCount();
    if (count == 0) {
        s.emptyCard->m_lX = kKillsCardX;
        s.emptyCard->m_lY = kKillsCardY;
        s.emptyCard->draw(target);
        s.leaderNames[0]->draw(target);
        return;
    }
    for (int slot = 0; slot < kResultsCardsPerPage && s.firstCard + slot < count; ++slot) {
        const LONG x = CardX(slot), y = CardY(slot);
        const objectID_c leader = LeaderPageEntry(s.firstCard + slot);
        // Each card on its card back.
        s.emptyCard->m_lX = x;
        s.emptyCard->m_lY = y;
        s.emptyCard->draw(target);
        if (gpCardPainter != nullptr) gpCardPainter->DrawLeaderCard(target, leader, x, y, false, nullptr, 0, 0);
        DrawClassIcon(target, leader, x + 115, y + 3);
        s.leaderNames[slot]->draw(target);
    }
}

// Uses the card painter as a hit test: it gets no target surface but the mouse position and a
// place for the field's id. The page tests, slots and card positions must match those used for
// drawing, or the mouse would find a field other than the one seen there.
objectID_c ScrMissionResultsClass::CardFieldUnderMouse(LONG mx, LONG my) const {
    const missionResultsState_t& s = MissionResultsState();
    if (gpCardPainter == nullptr) return objectID_c();
    objectID_c field;
    if (s.page == pageNewLeaders || s.page == pageDecorated) {
        const int count = LeaderPageCount();
        for (int slot = 0; slot < kResultsCardsPerPage && s.firstCard + slot < count; ++slot)
            gpCardPainter->DrawLeaderCard(nullptr, LeaderPageEntry(s.firstCard + slot), CardX(slot), CardY(slot), false,
                                          &field, mx, my);
    } else if (s.page == pageLeaderKills) {
        const objectID_c leader = SortedUnitLeader(s.killsUnitIndex);
        if (leader.GetFullId() != 0)
            gpCardPainter->DrawLeaderCard(nullptr, leader, kKillsCardX, kKillsCardY, false, &field, mx, my);
    }
    // An id without type bits is replaced by the plain empty id, so that callers see a single form
    // of "nothing here".
    return (field.GetFullId() & kTypeBits) != 0 ? field : objectID_c();
}
