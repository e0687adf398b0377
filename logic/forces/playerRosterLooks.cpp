// New leaders' looks: a portrait from the pool of those no leader of the
// player wears yet, a name, a background and a birth year, rolled on the
// game's dice in a fixed order so every machine gives a leader the same
// looks.
#include "equipment_c.h"
#include "gameState.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "unit_c.h"

namespace {

// PortraitId stamps this type on each portrait id and FindPortraitID rejects ids of another type,
// so both must use this constant.
constexpr idType_e kPortraitType = Unused21;

objectID_c PortraitId(unsigned number) {
    return objectID_c(XC, kPortraitType, 0, static_cast<unsigned short>(number), idStrObject);
}

bool HasPortrait(const leader_c& leader) { return leader.GetPortraitID().GetFullId() != 0; }

// Takes pool position i out: the last entry moves into its place.
unsigned char TakePortrait(gameState::portraitPool_t& pool, unsigned i) {
    // Needs i below count, and so a pool that isn't empty. From 5, 6, 7, 8, taking position 1
    // returns 6 and leaves 5, 8, 7. The order changes, so what a later roll picks depends on the
    // order of earlier removals.
    const unsigned char portrait = pool.portraits[i];
    pool.portraits[i] = pool.portraits[pool.count - 1];
    --pool.count;
    return portrait;
}

}  // namespace

// Refills the shared pool with every portrait, then takes out those worn by the kinds of leader
// whose flag is set. A flag of 0 leaves that kind's portraits free to be dealt again.
void player_c::SortLeaderPortraits(signed char nonAuxYN, signed char auxYN) {
    gameState::portraitPool_t& pool = gameState::gPortraits;
    pool.count = gameState::portraitPool_t::kPortraits;
    for (unsigned i = 0; i < gameState::portraitPool_t::kPortraits; ++i)
        pool.portraits[i] = static_cast<unsigned char>(i);
    auto remove = [&](const leader_c* leader) {
        if (!leader || !(leader->GetAuxYN() ? auxYN : nonAuxYN)) return;
        const unsigned short at = FindPortraitID(leader->GetPortraitID());
        // "Not found" is kPortraits, which is never below count, so a leader without a portrait,
        // or a second one wearing the same, removes nothing.
        if (at < pool.count) TakePortrait(pool, at);
    };
    quorGetPointer_c access;
    for (const objectID_c& entry : m_roster)
        if (const unit_c* unit = access.Unit(entry, 0)) remove(unit->ActiveLeader());
    for (const objectID_c& entry : m_leaderPool) remove(access.Leader(entry, 0));
}

// Returns a position in the pool, not a portrait number; the two part ways after the first
// removal.
unsigned short player_c::FindPortraitID(objectID_c portrait) const {
    const gameState::portraitPool_t& pool = gameState::gPortraits;
    if (portrait.GetType() != kPortraitType || portrait.GetID() >= gameState::portraitPool_t::kPortraits)
        return gameState::portraitPool_t::kPortraits;
    for (unsigned short i = 0; i < pool.count; ++i)
        if (pool.portraits[i] == portrait.GetID()) return i;
    return gameState::portraitPool_t::kPortraits;
}

void player_c::AssignLeaderStats(objectID_c id) {
    quorGetPointer_c access;
    leader_c* leader = access.Leader(id, 0);
    if (!leader) return;
    random_c* dice = access.Random();
    const int nation = leader->GetNationatility();
    // Each nation has its own block of 100 numbers: nation 3 has base 200, so its names run from
    // 200 to 299. A nation out of range uses the first block.
    const int base = (nation >= 1 && nation <= kMaxNation) ? 100 * (nation - 1) : 0;
    gameState::portraitPool_t& pool = gameState::gPortraits;
    unsigned portrait;
    // An empty pool deals any portrait, even one already worn. A single remaining portrait is
    // taken without a roll, so the pool's size affects how many dice are used and must agree on
    // all machines.
    if (pool.count == 0)
        portrait = static_cast<unsigned>(dice->RollDice(1, gameState::portraitPool_t::kPortraits) - 1);
    else if (pool.count == 1)
        portrait = TakePortrait(pool, 0);
    else
        portrait = TakePortrait(pool, static_cast<unsigned>(dice->RollDice(1, pool.count) - 1));
    leader->SetPortraitID(PortraitId(portrait));
    leader->SetName("");
    const int name = dice->RollDice(1, 100) + base - 1;
    leader->SetNameID(objectID_c(XC, Leader, 0, static_cast<unsigned short>(name), idStrName));
    const int background = dice->RollDice(1, 100) + base - 1;
    leader->SetBackground(objectID_c(XC, Leader, 0, static_cast<unsigned short>(background), idStrSecond));
    // Higher levels mean earlier years: a roll of 5 gives 105 at level 3 and 101 at level 5. A
    // result that doesn't fit a byte leaves the old year.
    const int born = dice->RollDice(1, 10) + 106 - 2 * leader->GetActionMax();
    if (born >= 0 && born <= 255) leader->SetBirthYear(static_cast<unsigned char>(born));
}

void player_c::UpdateLeaderStats(signed char auxOnlyYN, signed char keepPortraitYN) {
    if (!GetActive()) return;
    // When portraits are kept, all worn ones leave the pool first, so that leaders still without
    // one can't be dealt a duplicate.
    if (keepPortraitYN)
        SortLeaderPortraits(1, 1);
    else
        SortLeaderPortraits(auxOnlyYN ? 1 : 0, 0);
    quorGetPointer_c access;
    for (const objectID_c& entry : m_roster) {
        const unit_c* unit = access.Unit(entry, 0);
        leader_c* leader = unit ? unit->ActiveLeader() : nullptr;
        if (!leader || (auxOnlyYN && !leader->GetAuxYN()) || (keepPortraitYN && HasPortrait(*leader))) continue;
        // Auxiliary leaders, and all of a computer player, are of the nation
        // of their equipment.
        if (leader->GetAuxYN() || GetComputerYN())
            if (const equipment_c* equipment = unit->Equipment()) leader->SetNationality(equipment->GetNation());
        // Comes after the nationality is set, because the nation selects the block of names.
        AssignLeaderStats(unit->GetUnitLeader());
    }
    for (const objectID_c& entry : m_leaderPool) {
        const leader_c* leader = access.Leader(entry, 0);
        if (!leader || (auxOnlyYN && leader->GetAuxYN()) || (keepPortraitYN && HasPortrait(*leader))) continue;
        AssignLeaderStats(entry);
    }
}
