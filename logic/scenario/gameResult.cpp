// The result of a scenario (final scores, winner, forced results and the
// continue question), the side totals the objective counts use, the players'
// display colours and the equipment-seen table.
#include <cstring>

#include "campaignHistory_c.h"
#include "equipment_c.h"
#include "gameState.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

// Display colours by player slot.
short gPlayerColors[kMaxPlayers] = {};

// A player in use of a slot, else null.
player_c* LivePlayer(int slot) { return quorGetPointer_c().PlayerInSlot(slot); }

// sideNone is not a valid index into the per-side totals, so it has to be filtered out first.
bool IsPlayingSide(side_e side) { return side == side0 || side == side1; }

// The table index of an equipment id; -1 for an id that is not one.
int EquipNumber(objectID_c equipment) {
    // The range check keeps the result usable as an index into the equipment-seen table.
    if (equipment.GetType() != Equip || equipment.GetID() >= kMaxEquipment) return -1;
    return equipment.GetID();
}

}  // namespace

// Stores each player's score, adds the scores up by side and then settles the winner. A
// multiplayer game ends there. A game with a human player is judged from that player's side, and a
// campaign also records its bonus. The two history calls come last, once winner, level and bonus
// points are final.
void gamingInfo_c::DetermineFinalScoresAndWinner() {
    quorGetPointer_c access;
    // 64 bits wide, so adding several 32-bit scores cannot overflow.
    int64_t totals[kSides] = {0, 0};
    const player_c* human = nullptr;
    for (int p = 0; p < kMaxPlayers; ++p) {
        player_c* player = LivePlayer(p);
        if (!player) continue;
        player->SetScenarioScore(player->GetScore());
        if (IsPlayingSide(player->GetSide())) totals[player->GetSide()] += player->m_scenarioScore;
        if (!human && !player->GetComputerYN()) human = player;
    }
    if (m_multiplayerYN) {
        side_e winner = side1;
        // A winner decided earlier stands, and the totals count only when there is none. A draw
        // goes to side1: 500 against 500 leaves side1 as winner.
        if (m_winningSide == side0 || (m_winningSide == sideNone && totals[0] > totals[1])) winner = side0;
        m_winningSide = winner;
        m_victoryLevel = totals[winner] >= 800 ? victoryHigh : victoryLow;
        return;
    }
    // Without a human player the result stands as it was decided.
    if (human && (m_winningSide != human->GetSide() || m_victoryLevel == victoryNone)) {
        // The human's own side is recorded even for a loss, and victoryDefeat is what marks it as
        // one. This also covers a human side named as winner without a level.
        m_winningSide = human->GetSide();
        m_victoryLevel = victoryDefeat;
    }
    if (!m_campaignYN) return;
    campaignHistory_c* history = access.CampaignHistory();
    int64_t bonus = access.ScenInfo()->GetBonusPoints();
    // With no bonus, the history keeps the bonus points it already has.
    if (bonus != 0) {
        if (m_victoryLevel == victoryHigh) bonus += bonus / 4;
        // A bonus of 200 with victoryHigh first becomes 250; at difficulty 10 the result is 250 +
        // 110 * 250 / 100 = 525. The divisions drop fractions.
        const int64_t weighted = bonus + (history->GetDifficulty() + 100) * bonus / 100;
        history->SetBonusPoints(static_cast<int32_t>(weighted));
    }
    history->DetermineProtoChances();
    history->DetermineCampaignHistory();
}

// Rates a win by the turn it came on. The winning side must be set beforehand, because
// WhoIsWinningPlayer searches by it.
void gamingInfo_c::SetVictoryBasedOnTurn() {
    if (m_multiplayerYN) return;
    quorGetPointer_c access;
    const player_c* winner = access.Player(WhoIsWinningPlayer(), 0);
    // A player who has already won and played on keeps the level earned then.
    if (winner && winner->GetAlreadyWonYN()) return;
    m_victoryLevel = m_gameTurn <= access.ScenInfo()->GetTargetTurn() ? victoryHigh : victoryLow;
}

signed char gamingInfo_c::ForceScenOver(side_e side, victory_e level) {
    if (level < victoryNone || level > victoryDefeat || side < sideNone || side > side1) return 0;
    m_victoryLevel = level;
    m_winningSide = side;
    SetScenOverYN(1);
    // Written a second time so that the forced result stands whatever SetScenOverYN does to these
    // fields.
    m_victoryLevel = level;
    m_winningSide = side;
    // With victoryDefeat the given side is the one that loses: its players drop to 0 and the
    // others are raised to at least 1, which keeps them ahead.
    if (m_multiplayerYN && level == victoryDefeat) {
        for (int p = 0; p < kMaxPlayers; ++p) {
            player_c* player = LivePlayer(p);
            if (!player) continue;
            if (player->GetSide() == side) {
                player->m_scenarioScore = 0;
            } else {
                // A score of 40 becomes 41 and one of -5 becomes 1, while INT32_MAX stays put
                // instead of overflowing.
                const int32_t raised = player->m_scenarioScore < INT32_MAX ? player->m_scenarioScore + 1 : INT32_MAX;
                player->m_scenarioScore = raised < 1 ? 1 : raised;
            }
        }
    }
    return 1;
}

// Gives the lowest-slot live player on the winning side, so allies in higher slots are not
// reported; the id is empty when nobody matches.
objectID_c gamingInfo_c::WhoIsWinningPlayer() const {
    for (int p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = LivePlayer(p);
        if (player && player->GetSide() == m_winningSide)
            return quorGetPointer_c::PlayerId(static_cast<unsigned short>(p));
    }
    return objectID_c();
}

// Applies the answer to the first human player who is not defeated, then stops. The pending
// question is cleared even when there is no such player and 0 is returned.
signed char gamingInfo_c::GameContinuingYN(signed char yes) {
    m_enquireContinueYN = 0;
    for (int p = 0; p < kMaxPlayers; ++p) {
        player_c* player = LivePlayer(p);
        if (!player || player->GetComputerYN() || player->GetDefeatedYN()) continue;
        // Has to come before SetVictoryBasedOnTurn, which finds the winner through this side.
        SetWinningSide(player->GetSide());
        SetVictoryBasedOnTurn();
        // The mark is set only after the rating, because SetVictoryBasedOnTurn returns early for a
        // player who already carries it.
        if (yes)
            player->SetAlreadyWonYN(1);
        else
            SetScenOverYN(1);
        return 1;
    }
    return 0;
}

short gamingInfo_c::GetNumLivePlayers() const {
    short n = 0;
    for (int p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = LivePlayer(p);
        if (player && !player->GetDefeatedYN()) ++n;
    }
    return n;
}

int32_t gamingInfo_c::GetNumPrimaryExited(side_e side) const {
    int32_t n = 0;
    for (int p = 0; p < kMaxPlayers; ++p)
        if (const player_c* player = LivePlayer(p); player && player->GetSide() == side) n += player->m_exitedPrimary;
    return n;
}

int32_t gamingInfo_c::GetNumSecondaryExited(side_e side) const {
    int32_t n = 0;
    for (int p = 0; p < kMaxPlayers; ++p)
        if (const player_c* player = LivePlayer(p); player && player->GetSide() == side) n += player->m_exitedSecondary;
    return n;
}

int32_t gamingInfo_c::GetNumTargetUnitsKilled(side_e side) const {
    int32_t n = 0;
    for (int p = 0; p < kMaxPlayers; ++p)
        if (const player_c* player = LivePlayer(p); player && player->GetSide() == side)
            n += player->m_targetUnitsKilled;
    return n;
}

// Counts from the unit table, not from player counters, and only units on the map; a unit whose
// player or equipment does not resolve is passed over.
int32_t gamingInfo_c::GetNumTargetUnitsAlive(side_e side) const {
    quorGetPointer_c access;
    int32_t n = 0;
    for (unsigned short i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(i), 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap) continue;
        const player_c* player = access.Player(unit->GetUnitPlayer(), 0);
        const equipment_c* equipment = access.Equip(unit->GetUnitEquip(), 0);
        if (player && player->GetSide() == side && equipment && equipment->IsTargetUnitYN()) ++n;
    }
    return n;
}

void gamingInfo_c::InitPlayerColors() {
    bool used[kSides] = {false, false};
    for (int p = 0; p < kMaxPlayers; ++p) {
        gPlayerColors[p] = 0;
        const player_c* player = LivePlayer(p);
        if (!player) continue;
        // Any side other than side0 is treated as side 1 here.
        const int side = player->GetSide() == side0 ? 0 : 1;
        // Side0 starts at 1 and the other side at 0, and later players of the same side get 2
        // more. Slots with side0, side0, side1 receive 1, 3 and 0; a third player of one side
        // shares the second's colour.
        gPlayerColors[p] = static_cast<short>((side == 0 ? 1 : 0) + (used[side] ? 2 : 0));
        used[side] = true;
    }
}

// The range check also covers kMaxPlayers, which WhatPlayerAmI returns for a record outside the
// table.
short gamingInfo_c::GetTheColor(unsigned short slot) const { return slot < kMaxPlayers ? gPlayerColors[slot] : 0; }

short gamingInfo_c::GetPlayerColor(objectID_c id) const {
    const player_c* player = quorGetPointer_c().Player(id, 0);
    return player ? GetTheColor(player->WhatPlayerAmI()) : 0;
}

short gamingInfo_c::GetUnitColor(objectID_c id) const {
    const unit_c* unit = quorGetPointer_c().Unit(id, 0);
    return unit ? GetPlayerColor(unit->GetUnitPlayer()) : 0;
}

// Starts the table afresh from what the player owns, in units and in the equipment pool. The
// refuge data is reset as well, and with a null player the table simply stays empty.
void gamingInfo_c::InitEquipSeen(player_c* player) {
    std::memset(gameState::gEquipSeen, 0, sizeof gameState::gEquipSeen);
    quorGetPointer_c access;
    access.Refuge()->InitRefugeData();
    if (!player) return;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        const unit_c* unit = access.Unit(player->GetUnitID(i), 0);
        if (!unit) continue;
        const leader_c* leader = access.Leader(unit->GetUnitLeader(), 0);
        // Equipment of units whose leader has the aux mark does not count as seen through them.
        if (leader && leader->GetAuxYN()) continue;
        const int number = EquipNumber(unit->GetUnitEquip());
        if (number >= 0) gameState::gEquipSeen[number] = 1;
    }
    for (int i = 0; i < player_c::kEquipPoolSlots; ++i) {
        // A pool slot with count 0 holds nothing, even if an id is still in it.
        if (player->m_equipCounts[i] == 0) continue;
        const int number = EquipNumber(player->m_equipPool[i]);
        if (number >= 0) gameState::gEquipSeen[number] = 1;
    }
}

// Returns 1 only when the equipment was not yet marked, so a caller can react to the first
// sighting alone; an index out of range gives 0.
signed char gamingInfo_c::UpdateEquipSeenYN(unsigned short equipment) {
    if (equipment >= kMaxEquipment || gameState::gEquipSeen[equipment]) return 0;
    gameState::gEquipSeen[equipment] = 1;
    return 1;
}

signed char gamingInfo_c::GetEquipSeenYN(unsigned short equipment) const {
    return (equipment < kMaxEquipment && gameState::gEquipSeen[equipment]) ? 1 : 0;
}
