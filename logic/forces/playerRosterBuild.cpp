// A player's army between battles: the pools filled from the kits and the
// scenario's leader setting, units built from a leader and equipment of the
// pools, completed when a half is missing, disbanded back into the pools,
// and leaders promoted.
#include "campaignHistory_c.h"
#include "equipment_c.h"
#include "gameEvent.h"
#include "gameState.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "unit_c.h"

namespace {

bool HasLeader(const unit_c& unit) { return unit.ActiveLeader() != nullptr; }
bool HasEquipment(const unit_c& unit) { return unit.Equipment() != nullptr; }

// The turn as a byte for GetModifiedMaxSlots. It is clamped before the cast because a bare cast
// would wrap: turn 300 gives 255 here, not 44, and a negative turn gives 0.
unsigned char CurrentTurn() {
    const short turn = quorGetPointer_c().GameInfo()->GetGameTurn();
    return static_cast<unsigned char>(turn < 0 ? 0 : (turn > 255 ? 255 : turn));
}

// A weight per leader class (0..9) for choosing between leaders of one level
// when the roster is filled.
int ClassWeight(int equipClass) {
    // Indexed by class, so the table needs one entry for each of the kNumTableClasses classes. A
    // class out of range weighs 0, the same as classes 0 and 5, and class 8 weighs most with 6.
    // CreateMaxPlayerUnits adds the weight to a level times 100, so weights must stay below 100 or
    // they would outrank a level.
    static constexpr int kWeight[kNumTableClasses] = {0, 3, 4, 2, 1, 0, 3, 1, 6, 5};
    return IsTableClassInRange(equipClass) ? kWeight[equipClass] : 0;
}

// The first of count candidates with the greatest key; a key below 0 is no
// candidate. -1 when there is none.
template <class Key>
int FirstGreatest(int count, Key key) {
    // Starting bestKey at -1 is what shuts out negative keys while a key of 0 still counts. The
    // strict comparison keeps the earlier of two equal keys: keys -1, 7, 7, 3 give index 1.
    // Callers rely on -1 as the way to leave a candidate out.
    int best = -1, bestKey = -1;
    for (int i = 0; i < count; ++i) {
        const int k = key(i);
        if (k > bestKey) {
            best = i;
            bestKey = k;
        }
    }
    return best;
}

// Where a unit to be built takes its halves from, and the slots it gets.
struct buildPlan_t {
    // Each slot starts at its one-past-the-end value, which means "none". PlanUnit fills in only
    // what was asked for, and CreatePlayerUnit later reads a leaderSlot below kPlayerLeaderSlots
    // as "a leader was asked for and found".
    unsigned short leaderSlot = kPlayerLeaderSlots;  // pool slot
    unsigned short equipSlot = player_c::kEquipPoolSlots;
    unsigned short protoSlot = player_c::kProtoSlots;
    unsigned short rosterSlot = kPlayerUnitSlots;
    unsigned short unitSlot = kMaxUnits;
};

// The unit slot a new unit of the player takes: the first empty one, or
// during a network game's set-up the first empty one reserved for it.
unsigned short FreeUnitSlot(unsigned short player) {
    const gameState::unitSlotReservation_t& reservation = gameState::gUnitSlotReservation;
    quorGetPointer_c access;
    if (!reservation.onYN) {
        const objectID_c id = access.FindEmptyUnitSlot();
        // An id whose full value is 0 means that no slot is empty; it is turned into kMaxUnits,
        // the one failure value callers test for.
        return id.GetFullId() != 0 ? id.GetID() : kMaxUnits;
    }
    // Must come before the reservation arrays are indexed by player.
    if (player >= kMaxPlayers) return kMaxUnits;
    // The reserved count is also bounded by kPlayerUnitSlots, so the loop never passes that many
    // entries. A reserved slot counts as empty when the lookup finds no live unit in it.
    for (unsigned i = 0; i < reservation.counts[player] && i < kPlayerUnitSlots; ++i) {
        const uint16_t slot = reservation.slots[player][i];
        if (slot < kMaxUnits && !access.Unit(quorGetPointer_c::UnitId(slot), 0)) return slot;
    }
    return kMaxUnits;
}

}  // namespace

// ---- Pools.

signed char player_c::UpdateEquipAvail() {
    // Rebuilds the pool counts from the kits: what a kit offers less what units of the roster
    // already carry. With 3 offered and 1 in use, 2 go to the pool; with 4 in use none do, and the
    // result is 0 to say the kits don't cover the roster. The loop still goes on, so the other
    // equipment is counted either way.
    quorGetPointer_c access;
    // All counts must be zeroed first, since the loop below adds to the pool and old counts would
    // otherwise pile up with every call.
    for (uint8_t& count : m_equipCounts) count = 0;
    bool enough = true;
    for (int kit = 0; kit <= 4; ++kit) {
        for (int c = 0; c < kKitClasses; ++c) {
            const unsigned offered = m_kitCounts[kit][c];
            const objectID_c id = m_kitEquip[kit][c];
            if (offered == 0 || !access.Equip(id, 0)) continue;
            unsigned used = 0;
            for (const objectID_c& entry : m_roster) {
                const unit_c* unit = access.Unit(entry, 0);
                // Units built from a prototype are left out: their equipment came from m_protos,
                // not from the kit, and must not use up the kit's offer.
                if (unit && !unit->GetUnitInfo(infoFromPrototypes) && HasEquipment(*unit) &&
                    unit->GetUnitEquip().GetID() == id.GetID())
                    ++used;
            }
            if (used > offered) {
                enough = false;
                continue;
            }
            if (offered > used) AddToAvailEquip(id, static_cast<unsigned char>(offered - used));
        }
    }
    return enough ? 1 : 0;
}

// Trims or tops up the leader pool so that slots in use plus pool leaders come to the scenario's
// setting, which is capped at 45. With a setting of 20 and 12 slots in use, 8 pool leaders stay:
// further ones are dropped in pool order, and missing ones are added until AddNewLeaderToPool
// fails. Returns 0 only when the slots in use alone exceed the setting.
signed char player_c::UpdateLeadersAvail() {
    quorGetPointer_c access;
    const unsigned setting = m_scenLeaders < 45 ? m_scenLeaders : 45;
    const unsigned units = HowManySlotsInUse();
    const bool enough = units <= setting;
    // The test guards the unsigned subtraction, which would wrap to a huge allowance if more slots
    // were in use than the setting allows. In that case the allowance is 0 and the whole pool is
    // emptied.
    const unsigned allowance = enough ? setting - units : 0;
    unsigned kept = 0;
    for (objectID_c& entry : m_leaderPool) {
        leader_c* leader = access.Leader(entry, 0);
        if (!leader) continue;
        leader->SetNationality(GetNationality());
        if (kept < allowance) {
            ++kept;
            continue;
        }
        // The leader record is released as well as the pool entry; clearing the entry alone would
        // leave an active leader that this pool no longer refers to.
        leader->SetActive(0);
        entry = objectID_c();
    }
    while (kept < allowance && AddNewLeaderToPool()) ++kept;
    return enough ? 1 : 0;
}

// Both a free pool slot and a free leader record are secured before anything is written, so a
// return of 0 leaves the pool as it was.
signed char player_c::AddNewLeaderToPool() {
    quorGetPointer_c access;
    const unsigned short poolSlot = FindEmptyLeaderAvailSlot();
    if (poolSlot >= kPlayerLeaderSlots) return 0;
    const objectID_c id = access.FindEmptyLeaderSlot();
    // The flag 1 asks for the record of a slot that holds no live leader yet; the lookups of live
    // leaders in this code pass 0.
    leader_c* leader = access.Leader(id, 1);
    if (!leader) return 0;
    leader->InitLeader();
    leader->SetActive(1);
    leader->SetNationality(GetNationality());
    SetLeaderID(poolSlot, id, 0);
    leader->RollRandomLeader(this, 0, 0, 10);
    return 1;
}

// Works only on leaders in the pool: the id of one who leads a unit isn't found there and nothing
// happens. The pool entry is cleared even if its leader is no longer live.
void player_c::DismissAvailLeader(objectID_c id) {
    const unsigned short slot = FindLeaderIDInPlayerList(id);
    if (slot >= kPlayerLeaderSlots) return;
    if (leader_c* leader = quorGetPointer_c().Leader(m_leaderPool[slot], 0)) leader->SetActive(0);
    m_leaderPool[slot] = objectID_c();
}

// ---- Building.

signed char player_c::IsThisLeaderTooMuchYN(objectID_c, signed char oneLessYN) const {
    // The leader id plays no part; the answer depends only on the slots in use and this turn's
    // limit. oneLessYN is for completing a unit that already holds a slot. With a limit of 10 and
    // 10 in use, a new unit is refused, but completing one of the ten passes because 9 is below
    // 10.
    unsigned inUse = HowManySlotsInUse();
    if (oneLessYN && inUse > 0) --inUse;
    return inUse >= GetModifiedMaxSlots(CurrentTurn()) ? 1 : 0;
}

namespace {

// The tests of building a unit; the plan when it can be built.
bool PlanUnit(const player_c& player, objectID_c leader, objectID_c equipment, buildPlan_t& plan) {
    // Only reads the player and fills the plan, so CanICreatePlayerUnit and CreatePlayerUnit share
    // the same tests and can't disagree. An id with full value 0 means that half isn't wanted, but
    // at least one half must be. The plan is meaningful only when the result is true, as a failed
    // test leaves it half filled.
    quorGetPointer_c access;
    const bool wantLeader = leader.GetFullId() != 0;
    const bool wantEquipment = equipment.GetFullId() != 0;
    if (!wantLeader && !wantEquipment) return false;
    if (wantLeader) {
        plan.leaderSlot = player.FindLeaderIDInPlayerList(leader);
        if (plan.leaderSlot >= kPlayerLeaderSlots || !access.Leader(player.GetLeaderID(plan.leaderSlot), 0))
            return false;
    }
    if (player.IsThisLeaderTooMuchYN(leader, 0)) return false;
    if (wantEquipment) {
        plan.equipSlot = player.FindEquipAvailSlot(equipment);
        // A pool entry whose equipment is no longer live is treated as not found, so the
        // prototypes get their turn.
        if (plan.equipSlot < player_c::kEquipPoolSlots && !access.Equip(player.GetEquipID(plan.equipSlot), 0))
            plan.equipSlot = player_c::kEquipPoolSlots;
        if (plan.equipSlot >= player_c::kEquipPoolSlots) plan.protoSlot = player.FindAvailProto(equipment);
        if (plan.equipSlot >= player_c::kEquipPoolSlots && plan.protoSlot >= player_c::kProtoSlots) return false;
    }
    plan.rosterSlot = player.FindEmptyUnitAvailSlot();
    if (plan.rosterSlot >= kPlayerUnitSlots) return false;
    const unsigned short me = player.WhatPlayerAmI();
    if (me >= kMaxPlayers) return false;
    plan.unitSlot = FreeUnitSlot(me);
    return plan.unitSlot < kMaxUnits;
}

// The unit takes pool equipment (a count used) or, failing that, a prototype
// (its slot cleared), and its maximum strength follows.
bool TakeEquipment(player_c& player, unit_c& unit, objectID_c equipment) {
    // Searches again in PlanUnit's order, pool before prototypes, and so arrives at the same
    // source as the plan. The infoFromPrototypes flag records that source: DisbandUnit uses it to
    // choose where the equipment goes back, and UpdateEquipAvail to decide whether it counts
    // against the kit.
    const unsigned short slot = player.FindEquipAvailSlot(equipment);
    if (slot < player_c::kEquipPoolSlots && quorGetPointer_c().Equip(player.m_equipPool[slot], 0)) {
        --player.m_equipCounts[slot];
        unit.m_equipId = player.m_equipPool[slot];
        unit.SetUnitInfo(infoFromPrototypes, 0);
    } else {
        const unsigned short proto = player.FindAvailProto(equipment);
        if (proto >= player_c::kProtoSlots) return false;
        unit.m_equipId = player.m_protos[proto];
        player.m_protos[proto] = objectID_c();
        unit.SetUnitInfo(infoFromPrototypes, 1);
    }
    unit.DetermineMaxStrength();
    return true;
}

// The unit takes a pool leader; his pool slot is cleared.
void TakeLeader(player_c& player, unit_c& unit, unsigned short poolSlot) {
    // The id moves rather than being shared. If the pool entry stayed, the leader could be given
    // to a second unit and would be counted twice.
    unit.m_leaderId = player.m_leaderPool[poolSlot];
    player.m_leaderPool[poolSlot] = objectID_c();
}

}  // namespace

// Everything that can fail is tested in PlanUnit before the first change, so a refused unit
// returns an empty id and leaves pools and roster untouched. Either half may be an empty id; the
// result is then a partial unit that the completing methods can finish later.
objectID_c player_c::CreatePlayerUnit(objectID_c leader, objectID_c equipment) {
    buildPlan_t plan;
    if (!PlanUnit(*this, leader, equipment, plan)) return objectID_c();
    const objectID_c id = quorGetPointer_c::UnitId(plan.unitSlot);
    unit_c* unit = quorGetPointer_c().Unit(id, 1);
    // A new unit: nothing of the slot's last unit stays.
    const unit_c blank;
    // The copy wipes the whole record, so status, player, halves and own id must all be set after
    // it.
    unit->CopyUnitObject(&blank);
    unit->SetUnitStatus(statusReady);
    unit->m_playerId = quorGetPointer_c::PlayerId(WhatPlayerAmI());
    if (equipment.GetFullId() != 0) TakeEquipment(*this, *unit, equipment);
    if (plan.leaderSlot < kPlayerLeaderSlots) TakeLeader(*this, *unit, plan.leaderSlot);
    unit->m_ownId = id;
    m_roster[plan.rosterSlot] = id;
    // The start flags are set only for a complete unit. For a partial one, the method that adds
    // the second half makes this call instead.
    if (HasLeader(*unit) && HasEquipment(*unit)) unit->ScenStartUnitFlags();
    unit->SetAiActivation(static_cast<activation_e>(0));
    unit->SetAiMission(mission0None);
    unit->SetAiUnitStatus(aiStatus1Free);
    return id;
}

signed char player_c::CanICreatePlayerUnit(objectID_c leader, objectID_c equipment) const {
    buildPlan_t plan;
    return PlanUnit(*this, leader, equipment, plan) ? 1 : 0;
}

namespace {

// The ready unit of the player that a half completes: the first with the
// greatest key, where a key below 0 leaves a unit out.
template <class Key>
unit_c* BestPartial(const player_c& player, Key key) {
    // Runs over roster positions, so among equal keys the unit earliest in the roster wins. Units
    // that aren't ready, such as those on the map, are never completed.
    quorGetPointer_c access;
    const int best = FirstGreatest(kPlayerUnitSlots, [&](int i) {
        const unit_c* unit = access.Unit(player.GetUnitID(static_cast<unsigned short>(i)), 0);
        return (unit && unit->GetUnitStatus() == statusReady) ? key(*unit) : -1;
    });
    return best < 0 ? nullptr : access.Unit(player.GetUnitID(static_cast<unsigned short>(best)), 0);
}

// The unit with equipment but no leader that a leader completes: one of the
// leader's class first, then the rarest equipment.
unit_c* PartialForLeader(const player_c& player, const leader_c& leader) {
    return BestPartial(player, [&](const unit_c& unit) {
        if (!HasEquipment(unit) || HasLeader(unit)) return -1;
        // The 100 puts a class match ahead of rarity as long as rarities stay below 100: a
        // matching unit of rarity 2 scores 102 and beats another of rarity 9, which scores 9. A
        // unit without a match is still a candidate, so a leader may get equipment of another
        // class.
        return (unit.GetUnitEquipClass() == leader.GetEquipClassType() ? 100 : 0) + unit.GetUnitEquipRarity();
    });
}

// The unit with a leader but no equipment that an equipment completes: a
// leader of the equipment's class first, then the highest level.
unit_c* PartialForEquipment(const player_c& player, const equipment_c& equipment) {
    return BestPartial(player, [&](const unit_c& unit) {
        if (HasEquipment(unit) || !HasLeader(unit)) return -1;
        const bool matches = unit.ActiveLeader()->GetEquipClassType() == equipment.GetEquipClass();
        // The same scale with levels: a leader of the right class at level 1 scores 101 and goes
        // before one of another class at level 8.
        return (matches ? 100 : 0) + unit.WhatLevelIsUnitLeader();
    });
}

// The pool leader of a live leader id; null otherwise.
const leader_c* PoolLeader(const player_c& player, objectID_c leader, unsigned short* slot) {
    *slot = player.FindLeaderIDInPlayerList(leader);
    return *slot < kPlayerLeaderSlots ? quorGetPointer_c().Leader(player.GetLeaderID(*slot), 0) : nullptr;
}

// Live equipment the player holds in its pool or its prototypes.
const equipment_c* HeldEquipment(const player_c& player, objectID_c equipment) {
    // Both conditions matter: the equipment record must be live, and the player must hold it.
    // Equipment that exists only elsewhere in the game gives null.
    const equipment_c* e = quorGetPointer_c().Equip(equipment, 0);
    if (!e) return nullptr;
    const bool held = player.FindEquipAvailSlot(equipment) < player_c::kEquipPoolSlots ||
                      player.FindAvailProto(equipment) < player_c::kProtoSlots;
    return held ? e : nullptr;
}

}  // namespace

// Completes a waiting equipment-only unit if there is one, and builds a leader-only unit
// otherwise. Returns 0 without a change when the leader isn't in the pool or the limit stands in
// the way.
signed char player_c::MakeUnitWithThisLeader(objectID_c leader) {
    unsigned short slot;
    const leader_c* record = PoolLeader(*this, leader, &slot);
    if (!record) return 0;
    if (unit_c* unit = PartialForLeader(*this, *record)) {
        // The unit being completed already holds a slot, so it is not counted against the limit.
        // There is no point in trying a new unit after a refusal, as that test is stricter.
        if (IsThisLeaderTooMuchYN(leader, 1)) return 0;
        TakeLeader(*this, *unit, slot);
        unit->ScenStartUnitFlags();
        return 1;
    }
    return CreatePlayerUnit(leader, objectID_c()).GetFullId() != 0 ? 1 : 0;
}

// The answer to MakeUnitWithThisLeader without its changes; the two must keep the same tests. When
// the limit stops a completion, the fall through to CanICreatePlayerUnit also ends in 0, because
// it counts one slot more.
signed char player_c::CanIMakeUnitWithThisLeader(objectID_c leader) const {
    unsigned short slot;
    const leader_c* record = PoolLeader(*this, leader, &slot);
    if (!record) return 0;
    if (PartialForLeader(*this, *record) && !IsThisLeaderTooMuchYN(leader, 1)) return 1;
    return CanICreatePlayerUnit(leader, objectID_c());
}

signed char player_c::MakeUnitWithThisEquip(objectID_c equipment) {
    const equipment_c* record = HeldEquipment(*this, equipment);
    if (!record) return 0;
    // Completing a unit takes no further slot, so the limit is tested only on the other path,
    // where PlanUnit does it for a new unit.
    if (unit_c* unit = PartialForEquipment(*this, *record)) {
        TakeEquipment(*this, *unit, equipment);
        unit->ScenStartUnitFlags();
        return 1;
    }
    return CreatePlayerUnit(objectID_c(), equipment).GetFullId() != 0 ? 1 : 0;
}

// Must follow MakeUnitWithThisEquip: a waiting leader-only unit is enough for a yes, otherwise the
// tests for a new unit decide.
signed char player_c::CanIMakeUnitWithThisEquip(objectID_c equipment) const {
    const equipment_c* record = HeldEquipment(*this, equipment);
    if (!record) return 0;
    if (PartialForEquipment(*this, *record)) return 1;
    return CanICreatePlayerUnit(objectID_c(), equipment);
}

// ---- Disbanding.

signed char player_c::DisbandUnit(objectID_c id) {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(id, 0);
    // Only a ready unit can be taken apart; one on the map is refused, and so is an empty id that
    // finds no unit.
    if (!unit || unit->GetUnitStatus() != statusReady) return 0;
    unsigned short rosterSlot = kPlayerUnitSlots;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (GetUnitID(i) == id) rosterSlot = i;
    if (rosterSlot >= kPlayerUnitSlots) return 0;
    // Where the halves go; nothing changes when one has nowhere to go.
    const objectID_c leader = unit->GetUnitLeader();
    unsigned short poolSlot = kPlayerLeaderSlots;
    // The slot for the leader is only looked up here, not written, because storing the equipment
    // below can still fail. A unit without a live leader skips this and poolSlot keeps its "none"
    // value.
    if (access.Leader(leader, 0)) {
        for (unsigned short i = 0; i < kPlayerLeaderSlots && poolSlot == kPlayerLeaderSlots; ++i)
            if (GetLeaderID(i).GetFullId() == 0) poolSlot = i;
        if (poolSlot >= kPlayerLeaderSlots) return 0;
    }
    const objectID_c equipment = unit->GetUnitEquip();
    if (access.Equip(equipment, 0)) {
        // This is the first change and the last step that can fail. Equipment goes back to where
        // it came from: a prototype to the prototypes, kit equipment to the pool as a count of
        // one.
        const signed char stored =
            unit->GetUnitInfo(infoFromPrototypes) ? AddToAvailProto(equipment) : AddToAvailEquip(equipment, 1);
        if (!stored) return 0;
    }
    // From here on nothing fails, so the leader is never in the pool and in a roster unit at once
    // after a refusal.
    if (poolSlot < kPlayerLeaderSlots) SetLeaderID(poolSlot, leader, 0);
    SetUnitID(rosterSlot, objectID_c(), 0);
    unit->SetUnitStatus(statusNone);
    return 1;
}

void player_c::DisbandAllUnits() {
    // The id is passed by value, so DisbandUnit can clear the roster entry it came from. Units it
    // refuses stay in the roster.
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) DisbandUnit(m_roster[i]);
}

// ---- Completing and filling.

signed char player_c::FillPartialPlayerUnits() {
    // Gives each ready unit with a half missing its other half, or disbands it if none can be
    // found. The result says that partial units were met, not that they were completed: it is 1
    // even if all of them were disbanded. CreateMaxPlayerUnits relies on that meaning.
    quorGetPointer_c access;
    bool found = false;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        const objectID_c id = m_roster[i];
        const unit_c* unit = access.Unit(id, 0);
        if (!unit || unit->GetUnitStatus() != statusReady || (HasLeader(*unit) && HasEquipment(*unit))) continue;
        found = true;
        const signed char done = HasLeader(*unit) ? CompletePartialLeaderUnit(id) : CompletePartialEquipUnit(id);
        if (!done) DisbandUnit(id);
    }
    return found ? 1 : 0;
}

signed char player_c::CompletePartialEquipUnit(objectID_c id) {
    unit_c* unit = quorGetPointer_c().Unit(id, 0);
    if (!unit || FindUnitIDInPlayerList(id) >= kPlayerUnitSlots || unit->GetUnitStatus() != statusReady ||
        !HasEquipment(*unit) || HasLeader(*unit))
        return 0;
    // An empty id will do, since the test looks at the slot count only; the 1 leaves out the slot
    // this unit already holds.
    if (IsThisLeaderTooMuchYN(objectID_c(), 1)) return 0;
    quorGetPointer_c access;
    const int best = FirstGreatest(kPlayerLeaderSlots, [&](int i) {
        const leader_c* leader = access.Leader(m_leaderPool[i], 0);
        if (!leader || leader->GetWoundedYN()) return -1;
        // Class match first, then level: a matching leader of level 3 scores 103 and beats another
        // of level 8, who scores 8. Wounded leaders got -1 above and stay in the pool.
        return (leader->GetEquipClassType() == unit->GetUnitEquipClass() ? 100 : 0) + leader->GetActionMax();
    });
    if (best < 0) return 0;
    TakeLeader(*this, *unit, static_cast<unsigned short>(best));
    unit->ScenStartUnitFlags();
    return 1;
}

signed char player_c::CompletePartialLeaderUnit(objectID_c id) {
    unit_c* unit = quorGetPointer_c().Unit(id, 0);
    if (!unit || FindUnitIDInPlayerList(id) >= kPlayerUnitSlots || unit->GetUnitStatus() != statusReady ||
        HasEquipment(*unit) || !HasLeader(*unit))
        return 0;
    quorGetPointer_c access;
    // The choice runs through four steps: a prototype of the leader's class, pool equipment of
    // that class, any prototype, any pool equipment. Class thus matters more than source, and
    // within a class prototypes go first. With no equipment at all the unit is left unchanged and
    // the result is 0.
    const int leaderClass = unit->ActiveLeader()->GetEquipClassType();
    auto firstProto = [&](bool anyClass) {
        for (const objectID_c& proto : m_protos)
            if (const equipment_c* e = access.Equip(proto, 0); e && (anyClass || e->GetEquipClass() == leaderClass))
                return proto;
        return objectID_c();
    };
    auto rarestInPool = [&](bool anyClass) {
        const int best = FirstGreatest(kEquipPoolSlots, [&](int i) {
            const equipment_c* e = access.Equip(m_equipPool[i], 0);
            // An entry can keep its equipment id with a count of 0, so the count has to be tested
            // as well as the record.
            if (m_equipCounts[i] == 0 || !e || (!anyClass && e->GetEquipClass() != leaderClass)) return -1;
            return static_cast<int>(GetEquipRarity(m_equipPool[i]));
        });
        return best < 0 ? objectID_c() : m_equipPool[best];
    };
    objectID_c chosen = firstProto(false);
    bool fromProto = chosen.GetFullId() != 0;
    if (!fromProto) chosen = rarestInPool(false);
    if (chosen.GetFullId() == 0) {
        chosen = firstProto(true);
        fromProto = chosen.GetFullId() != 0;
    }
    if (chosen.GetFullId() == 0) chosen = rarestInPool(true);
    if (chosen.GetFullId() == 0) return 0;
    // A chosen prototype is taken directly, not through TakeEquipment, which looks in the pool
    // first and would use up a pool count if the same equipment were there too.
    if (fromProto) {
        const unsigned short slot = FindAvailProto(chosen);
        unit->m_equipId = m_protos[slot];
        m_protos[slot] = objectID_c();
        unit->SetUnitInfo(infoFromPrototypes, 1);
        unit->DetermineMaxStrength();
    } else {
        TakeEquipment(*this, *unit, chosen);
    }
    unit->ScenStartUnitFlags();
    return 1;
}

void player_c::CreateMaxPlayerUnits() {
    // A call that finds partial units only deals with those; new units are built by a call that
    // finds none.
    if (FillPartialPlayerUnits()) return;
    quorGetPointer_c access;
    const unsigned limit = GetModifiedMaxSlots(CurrentTurn());
    for (unsigned inUse = HowManySlotsInUse(); inUse < limit; ++inUse) {
        // The highest level, then the class weight.
        const int best = FirstGreatest(kPlayerLeaderSlots, [&](int i) {
            const leader_c* leader = access.Leader(m_leaderPool[i], 0);
            if (!leader || leader->GetWoundedYN()) return -1;
            // Level times 100 keeps the class weight a tie-breaker: level 5 with weight 0 gives
            // 500 and beats level 4 with weight 6, which gives 406.
            return leader->GetActionMax() * 100 + ClassWeight(leader->GetEquipClassType());
        });
        if (best < 0) return;
        const objectID_c unit = CreatePlayerUnit(m_leaderPool[best], objectID_c());
        // Stops at the first unit that gets no equipment, since the next leader would search the
        // same emptied pools. That unit stays in the roster with its leader alone, and a later
        // FillPartialPlayerUnits picks it up.
        if (unit.GetFullId() == 0 || !CompletePartialLeaderUnit(unit)) return;
    }
}

// ---- Promotion.

signed char player_c::CanIPromoteThisLeaderYN(objectID_c id) const {
    // One promotion per leader while his promoted flag is set, and none once he is at level
    // kLevels.
    const leader_c* leader = quorGetPointer_c().Leader(id, 0);
    return (leader && !leader->GetPromotedYN() && leader->GetActionMax() < leader_c::kLevels) ? 1 : 0;
}

// Raises a leader by one level. The flag chooses between a promotion paid from the campaign's
// store, with the tests of CanIPromoteThisLeaderYN, and a free one that skips them, so a leader
// already promoted can rise again. Either way SetActionMax can still refuse the new level, and
// then nothing else changes.
signed char player_c::DoPromotion(objectID_c id, signed char useCampaignPromotionYN) {
    quorGetPointer_c access;
    leader_c* leader = access.Leader(id, 0);
    if (!leader) return 0;
    // Only a leader of this player's: in its pool or leading one of its units.
    unit_c* led = nullptr;
    for (const objectID_c& entry : m_roster)
        if (unit_c* unit = access.Unit(entry, 0); unit && unit->ActiveLeader() == leader) led = unit;
    if (!led && FindLeaderIDInPlayerList(id) >= kPlayerLeaderSlots) return 0;
    if (useCampaignPromotionYN && !CanIPromoteThisLeaderYN(id)) return 0;
    if (!leader->SetActionMax(static_cast<unsigned char>(leader->GetActionMax() + 1))) return 0;
    leader->SetPromotedYN(1);
    if (led) {
        // The unit's remaining actions depend on the leader's new level, so they are brought up to
        // date before the event for a unit on the map is raised.
        led->UpdateActionsLeft();
        if (led->GetUnitStatus() == statusOnMap) RaiseGameEvent(BuildResetUnitActions(led->GetUnitUnit()));
    }
    // Paid last, so that a refused promotion costs nothing.
    if (useCampaignPromotionYN) access.CampaignHistory()->DecPromotions();
    return 1;
}

// ---- Counts.

unsigned char player_c::GetSumOfVisibleLeaderLevels() const {
    quorGetPointer_c access;
    // Summed in a wider type and capped at 255, because a byte would wrap: a sum of 260 would come
    // out as 4. Wounded leaders in the pool add nothing.
    unsigned sum = 0;
    for (const objectID_c& entry : m_roster) {
        const unit_c* unit = access.Unit(entry, 0);
        if (!unit || (unit->GetUnitStatus() != statusReady && unit->GetUnitStatus() != statusOnMap)) continue;
        sum += unit->WhatLevelIsUnitLeader();
    }
    for (const objectID_c& entry : m_leaderPool)
        if (const leader_c* leader = access.Leader(entry, 0); leader && !leader->GetWoundedYN())
            sum += leader->GetActionMax();
    return static_cast<unsigned char>(sum > 255 ? 255 : sum);
}

unsigned char player_c::HowManyLeadersInUse() const {
    quorGetPointer_c access;
    // Slots in use stand for the leaders with units; live pool leaders are added to them, wounded
    // ones included.
    unsigned n = HowManySlotsInUse();
    for (const objectID_c& entry : m_leaderPool)
        if (access.Leader(entry, 0)) ++n;
    return static_cast<unsigned char>(n);
}
