/*
 * Carries a player's units, leaders and equipment from one scenario to the next. EnterRefuge moves
 * them out of the game's tables into the refuge's own, and LeaveRefuge settles losses, grants and
 * new leaders and copies the result into free slots of the game. In between, m_player is the
 * roster: its unit and leader ids number slots in m_units and m_leaders, not in the game's tables.
 * Moving an object therefore means giving its id a new number and updating whatever names it. The
 * lists of new leaders and new equipment are filled on the way out.
 */
#include "refuge_c.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "selectionSort.h"

namespace {

// The slot an id of the given type and string 0 names in a table of count
// slots; -1 otherwise.
int SlotOf(objectID_c id, idType_e type, int count) {
    if (id.GetType() != type || id.GetString() != idStrObject || id.GetID() >= count) return -1;
    return id.GetID();
}

// Changes the number and keeps the rest of the id. This is how an id passes from a game table to a
// refuge table and back.
objectID_c WithNumber(objectID_c id, unsigned short number) {
    id.SetID(number);
    return id;
}

// Kit 0 or kit 1 of the equipment's class names that very equipment: it has
// become common, no prototype any more.
bool IsCommonKitEquipment(const player_c& player, objectID_c equipment) {
    quorGetPointer_c access;
    const equipment_c* e = access.Equip(equipment, 0);
    if (!e) return false;
    for (int kit = 0; kit <= 1; ++kit) {
        const objectID_c entry = player.GetKitID(static_cast<kit_e>(kit), e->GetEquipClass());
        // The lookup comes first, so that a kit entry without equipment cannot match by its number
        // alone.
        if (access.Equip(entry, 0) && entry.GetID() == equipment.GetID()) return true;
    }
    return false;
}

// Used in both directions: into the refuge when the link updates the kits, and out again in
// KitLeavesRefuge.
void CopyKits(player_c& to, const player_c& from) {
    for (int kit = 0; kit < player_c::kKits; ++kit) {
        std::copy(std::begin(from.m_kitEquip[kit]), std::end(from.m_kitEquip[kit]), std::begin(to.m_kitEquip[kit]));
        std::copy(std::begin(from.m_kitCounts[kit]), std::end(from.m_kitCounts[kit]), std::begin(to.m_kitCounts[kit]));
    }
}

}  // namespace

refuge_c::refuge_c() : m_numNewLeaders(0), m_numNewEquip(0) {}

// ---- Refuge objects.

unit_c* refuge_c::IsValidRefugeUnit(objectID_c id) const {
    const int slot = SlotOf(id, Unit, kUnits);
    // The status alone tells whether a slot is in use. Setting statusNone frees a unit without
    // clearing the rest of it.
    return (slot >= 0 && m_units[slot].GetUnitStatus() != statusNone) ? &m_units[slot] : nullptr;
}

leader_c* refuge_c::IsValidRefugeLeader(objectID_c id) const {
    const int slot = SlotOf(id, Leader, kLeaders);
    // For leaders the active flag plays the part that the status has for units.
    return (slot >= 0 && m_leaders[slot].GetActiveYN()) ? &m_leaders[slot] : nullptr;
}

// Here i is a place in the roster of m_player, not an index into m_units; the id stored at that
// place names the slot.
unit_c* refuge_c::GetRefugeUnitPtr(unsigned short i) const {
    return i < kUnits ? IsValidRefugeUnit(m_player.GetUnitID(i)) : nullptr;
}

// Unlike the unit lookup, this does not test whether the leader is active, so callers that need a
// live one must ask for themselves. FindFreeRefugePoolSlot thus treats a place that names an
// inactive leader as taken.
leader_c* refuge_c::GetRefugeLeaderPtr(unsigned short i) const {
    if (i >= kLeaders) return nullptr;
    const int slot = SlotOf(m_player.GetLeaderID(i), Leader, kLeaders);
    return slot >= 0 ? &m_leaders[slot] : nullptr;
}

// A full table gives kUnits, one past the last slot, so callers must test the result before using
// it as an index.
unsigned short refuge_c::FindFreeRefugeUnitSlot() const {
    for (unsigned short i = 0; i < kUnits; ++i)
        if (m_units[i].GetUnitStatus() == statusNone) return i;
    return kUnits;
}

unsigned short refuge_c::FindFreeRefugeLeaderSlot() const {
    for (unsigned short i = 0; i < kLeaders; ++i)
        if (!m_leaders[i].GetActiveYN()) return i;
    return kLeaders;
}

// Finds a free place in the leader pool of m_player, which is separate from a free slot in
// m_leaders. A new leader needs both.
unsigned short refuge_c::FindFreeRefugePoolSlot() const {
    for (unsigned short i = 0; i < kLeaders; ++i)
        if (!GetRefugeLeaderPtr(i)) return i;
    return kLeaders;
}

unsigned short refuge_c::RefugeUnitsInUse() const {
    unsigned short n = 0;
    for (unsigned short i = 0; i < kUnits; ++i)
        if (GetRefugeUnitPtr(i)) ++n;
    return n;
}

objectID_c refuge_c::GetNewLeaderEntry(unsigned char i) const {
    return i < m_numNewLeaders ? m_newLeaders[i] : objectID_c();
}

objectID_c refuge_c::GetNewEquipEntry(unsigned char i) const {
    return i < m_numNewEquip ? m_newEquip[i] : objectID_c();
}

// Only the counts are reset. The old entries stay in the arrays, but the getters give nothing at
// or past the count.
void refuge_c::InitRefugeData() {
    m_numNewLeaders = 0;
    m_numNewEquip = 0;
}

// Closes the gap and keeps the order. Removing entry 1 of 4 moves entries 2 and 3 to 1 and 2,
// clears entry 3 and leaves a count of 3.
void refuge_c::RemoveNewLeader(unsigned char i) {
    if (i >= m_numNewLeaders) return;
    for (unsigned j = i; j + 1 < m_numNewLeaders; ++j) m_newLeaders[j] = m_newLeaders[j + 1];
    m_newLeaders[--m_numNewLeaders] = objectID_c();
}

// ---- Into the refuge.

void refuge_c::EnterRefuge() {
    quorGetPointer_c access;
    player_c* campaignPlayer = access.Player(quorGetPointer_c::PlayerId(0), 1);

    // The slots must be free before anything is copied in, or the searches for a free slot would
    // find those of an earlier stay still taken.
    for (unit_c& unit : m_units) unit.SetUnitStatus(statusNone);
    for (leader_c& leader : m_leaders) leader.SetActive(0);
    InitRefugeData();
    m_protoReward = objectID_c();

    // After this copy the ids in m_player still name game slots. The two loops below replace them
    // with refuge ids as the objects move.
    m_player.CopyPlayer(campaignPlayer);
    std::memset(m_player.m_kills, 0, sizeof m_player.m_kills);
    std::memset(m_player.m_losses, 0, sizeof m_player.m_losses);
    m_player.SetTargetUnitsKilled(0);
    m_player.SetMyAuxKilled(0);
    m_player.SetUnitsExitedForPrimary(0);
    m_player.SetUnitsExitedForSecondary(0);
    m_player.SetScenarioScore(0);

    // The units that have a leader of their own, with their leaders.
    for (unsigned short i = 0; i < kUnits; ++i) {
        unit_c* unit = access.Unit(m_player.GetUnitID(i), 0);
        if (!unit) continue;
        leader_c* leader = unit->ActiveLeader();
        const unsigned short j = FindFreeRefugeUnitSlot();
        const unsigned short k = FindFreeRefugeLeaderSlot();
        // The refuge must have room for both the unit and its leader before either is copied, so
        // that no unit arrives without its leader.
        if (!leader || leader->GetAuxYN() || j >= kUnits || k >= kLeaders) {
            m_player.SetUnitID(i, objectID_c(), 0);  // auxiliary units stay behind
            continue;
        }
        unit_c& kept = m_units[j];
        kept.CopyUnitObject(unit);
        // The unit takes the number of its new slot: game unit 37 moved into slot 2 becomes unit
        // 2, both in its own id and in the roster.
        const objectID_c keptId = WithNumber(unit->GetUnitUnit(), j);
        kept.SetUnitUnit(keptId, 1);
        // Marks the slot as taken whatever status the copy brought along; otherwise the next
        // search could hand it out again.
        kept.SetUnitStatus(statusReady);
        m_player.SetUnitID(i, keptId, 1);
        unit->SetUnitStatus(statusNone);
        // Cleared before the copy, so that the leader in the refuge does not carry the mark
        // either.
        leader->SetPromotedYN(0);
        m_leaders[k].CopyLeaderObject(leader);
        kept.SetUnitLeader(WithNumber(unit->GetUnitLeader(), k), 1);
        leader->SetActive(0);
    }
    // Then the pool; a leader for whom no slot is left stays behind.
    for (unsigned short i = 0; i < kLeaders; ++i) {
        // The leaders of units have already taken their slots, so when slots run short it is the
        // pool that loses leaders.
        leader_c* leader = access.Leader(m_player.GetLeaderID(i), 0);
        if (!leader) continue;
        const unsigned short k = FindFreeRefugeLeaderSlot();
        if (k >= kLeaders) {
            m_player.SetLeaderID(i, objectID_c(), 0);
            continue;
        }
        leader->SetPromotedYN(0);
        m_leaders[k].CopyLeaderObject(leader);
        m_player.SetLeaderID(i, WithNumber(m_player.GetLeaderID(i), k), 1);
        leader->SetActive(0);
    }
    // Units were taken out of the game above, so the unit map is filled again to match.
    access.Map()->m_playMap.FillUnitMap();
}

// ---- Out of the refuge.

void refuge_c::LeaveRefuge() {
    quorGetPointer_c access;
    player_c* p = access.Player(quorGetPointer_c::PlayerId(0), 0);
    if (!p) return;
    // The order of these steps matters. The player's own units, leaders and equipment go first,
    // which frees slots in the game's tables and places in the roster for what comes out of the
    // refuge.
    PoofScenUnits(p);
    PoofScenLeaders(p);
    PoofScenEquip(p);
    // Comes before the equipment and leader updates, because a unit that is broken up here returns
    // its equipment and leader to the pools, and both updates count what is in them.
    LimitRefugeUnits(p);
    UpdateRefugeEquip(p);
    UpdateRefugeLeaders(p);
    KitLeavesRefuge(p);
    // Units go before leaders and equipment: a unit that finds no room is broken up, and its parts
    // can still leave with the pools.
    UnitsLeaveRefuge(p);
    LeadersLeaveRefuge(p);
    EquipmentLeaveRefuge(p);
    // Takes over the tallies that EnterRefuge reset, as they now stand in m_player.
    std::copy(std::begin(m_player.m_kills), std::end(m_player.m_kills), std::begin(p->m_kills));
    std::copy(std::begin(m_player.m_losses), std::end(m_player.m_losses), std::begin(p->m_losses));
    p->SetUnitsExitedForPrimary(m_player.GetUnitsExitedForPrimary());
    p->SetUnitsExitedForSecondary(m_player.GetUnitsExitedForSecondary());
    p->SetTargetUnitsKilled(m_player.GetTargetUnitsKilled());
    std::memcpy(p->m_password, m_player.m_password, sizeof p->m_password);
    p->UpdateLeaderStats(0, 1);
}

void refuge_c::PoofScenUnits(player_c* p) {
    quorGetPointer_c access;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        unit_c* unit = access.Unit(p->GetUnitID(i), 0);
        leader_c* leader = unit ? unit->ActiveLeader() : nullptr;
        // Units without an active leader and units with an auxiliary one keep their places in the
        // roster. LimitRefugeUnits and UnitsLeaveRefuge have to fit the refuge's units in around
        // them.
        if (!leader || leader->GetAuxYN()) continue;
        leader->SetActive(0);
        p->SetUnitID(i, objectID_c(), 0);
        unit->SetUnitStatus(statusNone);
    }
    access.Map()->m_playMap.FillUnitMap();
}

// Empties the leader pool and frees the leaders it names. Leaders of units have been dealt with in
// PoofScenUnits.
void refuge_c::PoofScenLeaders(player_c* p) {
    quorGetPointer_c access;
    for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i) {
        leader_c* leader = access.Leader(p->GetLeaderID(i), 0);
        if (!leader) continue;
        p->SetLeaderID(i, objectID_c(), 0);
        leader->SetActive(0);
    }
}

void refuge_c::PoofScenEquip(player_c* p) {
    for (unsigned short i = 0; i < player_c::kEquipPoolSlots; ++i) {
        p->SetEquipID(i, objectID_c());
        p->SetNumEquip(i, 0);
    }
    for (unsigned short i = 0; i < player_c::kProtoSlots; ++i) p->SetProtoEquipID(i, objectID_c());
}

// Breaks up refuge units until they fit in beside the slots the player already uses. With a limit
// of 20, 15 units in the refuge and 8 slots in use, 23 - 20 = 3 units go.
void refuge_c::LimitRefugeUnits(player_c* p) {
    const unsigned limit = p->GetModifiedMaxSlots(0);
    unsigned inUse = RefugeUnitsInUse() + p->HowManySlotsInUse();
    while (inUse > limit) {
        // The most common equipment goes first; equipment outside the kits
        // is never broken up this way.
        unsigned short chosen = kUnits;
        // Starting at kNumKits with a strict comparison passes over rarities at or above it, and
        // on a tie the unit that comes first in the roster is chosen.
        unsigned char lowest = kNumKits;
        for (unsigned short i = 0; i < kUnits; ++i) {
            const unit_c* unit = GetRefugeUnitPtr(i);
            if (!unit) continue;
            const unsigned char rarity = unit->GetUnitEquipRarity();
            if (rarity < lowest) {
                lowest = rarity;
                chosen = i;
            }
        }
        // Without a unit that qualifies, the loop would not end, so it stops here even though the
        // limit is still exceeded.
        if (chosen >= kUnits) return;
        DismemberUnit(GetRefugeUnitPtr(chosen), chosen);
        --inUse;
    }
}

// Returns the leader and the equipment to the pools of m_player, then frees the unit and its
// place. The index must be the unit's place in the roster, not its slot in m_units.
void refuge_c::DismemberUnit(unit_c* unit, unsigned short i) {
    if (!unit) return;
    quorGetPointer_c access;
    if (leader_c* leader = IsValidRefugeLeader(unit->GetUnitLeader())) {
        // The leader stays in its slot of m_leaders; only an entry in the pool is added that names
        // it.
        const unsigned short q = FindFreeRefugePoolSlot();
        if (q < kLeaders)
            m_player.SetLeaderID(q, unit->GetUnitLeader(), 1);
        else
            leader->SetActive(0);  // no pool slot: the leader is lost
    }
    const objectID_c equipment = unit->GetUnitEquip();
    if (access.Equip(equipment, 0)) {
        // A prototype goes back to the list of prototypes, so that it does not mix with the
        // counted common equipment.
        if (unit->GetUnitInfo(infoFromPrototypes))
            m_player.AddToAvailProto(equipment);
        else
            m_player.AddToAvailEquip(equipment, 1);
    }
    unit->SetUnitStatus(statusNone);
    m_player.SetUnitID(i, objectID_c(), 0);
}

// Counts what refuge units carry plus what lies in the pool. Equipment in the prototype list is
// not counted.
unsigned char refuge_c::HowManyDoWeHave(objectID_c equipment) const {
    quorGetPointer_c access;
    if (!access.Equip(equipment, 0)) return 0;
    unsigned n = 0;
    for (const unit_c& unit : m_units)
        if (unit.GetUnitStatus() != statusNone && unit.GetUnitEquip().GetFullId() != 0 &&
            unit.GetUnitEquip().GetID() == equipment.GetID())
            ++n;
    for (unsigned short i = 0; i < player_c::kEquipPoolSlots; ++i) {
        const objectID_c entry = m_player.GetEquipID(i);
        if (m_player.GetNumEquip(i) > 0 && access.Equip(entry, 0) && entry.GetID() == equipment.GetID()) {
            n += m_player.GetNumEquip(i);
            break;
        }
    }
    // Capped so that the narrow result cannot wrap: 260 gives 255 and not 4, which would make
    // UpdateRefugeEquip add far too much.
    return static_cast<unsigned char>(n > 255 ? 255 : n);
}

// Works on the equipment in m_player; p only supplies the kits. The grants depend on the link
// chosen after the last scenario played, so the history must hold at least one scenario.
void refuge_c::UpdateRefugeEquip(player_c* p) {
    quorGetPointer_c access;
    const campaignHistory_c* history = access.CampaignHistory();
    const campaign_c* campaign = access.Campaign();
    const unsigned char last = static_cast<unsigned char>(history->GetNumScensPlayed() - 1);
    const objectID_c scenario = history->GetScenPlayed(last);
    const unsigned char link = history->GetLinkChosen(last);

    // Comes first, because the prototype checks and the grants below all look at the kits in
    // m_player.
    if (campaign->GetUpdateKitYN(scenario, link)) CopyKits(m_player, *p);
    // Prototypes that the kits now offer as common equipment join the pool.
    for (unsigned short i = 0; i < player_c::kProtoSlots; ++i) {
        const objectID_c proto = m_player.GetProtoEquipID(i);
        if (!IsCommonKitEquipment(m_player, proto)) continue;
        m_player.SetProtoEquipID(i, objectID_c());
        m_player.AddToAvailEquip(proto, 1);
    }
    // The same change for equipment in use: without the prototype mark, DismemberUnit will return
    // it to the common pool.
    for (unit_c& unit : m_units)
        if (unit.GetUnitStatus() != statusNone && unit.GetUnitInfo(infoFromPrototypes) &&
            IsCommonKitEquipment(m_player, unit.GetUnitEquip()))
            unit.SetUnitInfo(infoFromPrototypes, 0);

    // What the link grants: nothing, bonus entries, or the kits refilled.
    auto topUp = [&](kit_e kit, int equipClass, unsigned most) {
        const objectID_c id = m_player.GetKitID(kit, equipClass);
        const unsigned n = m_player.GetKitNum(kit, equipClass);
        // A kit entry with number 0 or without valid equipment grants nothing.
        if (n == 0 || !access.Equip(id, 0)) return;
        const unsigned have = HowManyDoWeHave(id);
        if (n <= have) return;
        // Adds what is missing up to the kit's number, but no more than the given limit. With a
        // kit number of 10, 7 on hand and a limit of 2, 3 are missing and 2 are added.
        const unsigned add = n - have < most ? n - have : most;
        m_player.AddToAvailEquip(id, static_cast<unsigned char>(add));
    };
    // The empty branch matters: it keeps the bonus and the refill from being tried. Of those two,
    // the bonus goes first, so at most one kind of grant is made.
    if (campaign->GetAddNoEquipYN(scenario, link)) {
    } else if (campaign->GetBonusEquipYN(scenario, link)) {
        for (unsigned char b = 0; b < choiceInfo_t::kBonusEntries; ++b) {
            const unsigned number = campaign->GetBonusEquipNum(scenario, link, b);
            if (number > 0)
                topUp(campaign->GetBonusEquipRarity(scenario, link, b), campaign->GetBonusEquipType(scenario, link, b),
                      number);
        }
    } else if (campaign->GetRefillEquipYN(scenario, link)) {
        // With the pool emptied, only equipment in units counts as on hand. For a kit number of 10
        // with 4 in units, 6 are added. The limit of 255 is the most that fits the unsigned char
        // passed on by topUp.
        for (unsigned short i = 0; i < player_c::kEquipPoolSlots; ++i) m_player.SetNumEquip(i, 0);
        for (int kit = 0; kit <= 4; ++kit)
            for (int c = 0; c < player_c::kKitClasses; ++c) topUp(static_cast<kit_e>(kit), c, 255);
    }

    if (history->GetProtoEquipYN(last)) m_player.EventProtoEquipment(&m_protoReward);

    // Equipment never seen before, by class, the rarest first within a class.
    gamingInfo_c* game = access.GameInfo();
    for (unsigned short i = 0; i < player_c::kEquipPoolSlots; ++i) {
        const objectID_c id = m_player.GetEquipID(i);
        if (m_player.GetNumEquip(i) == 0 || id.GetType() != Equip) continue;
        // The call stands before the test for room, so it is made even when the list of new
        // equipment is already full.
        if (game->UpdateEquipSeenYN(id.GetID()) && m_numNewEquip < kNewEquipSlots) m_newEquip[m_numNewEquip++] = id;
    }
    auto classOf = [&](objectID_c id) {
        const equipment_c* e = access.Equip(id, 0);
        return e ? static_cast<int>(e->GetEquipClass()) : 0;
    };
    auto rarityOf = [&](objectID_c id) {
        // Rarities above 4 count as 4, so they tie in the order below and keep their sequence from
        // the pool.
        const int rarity = m_player.GetEquipRarity(id);
        return rarity > 4 ? 4 : rarity;
    };
    StableSelectionSort(m_newEquip, m_numNewEquip, [&](objectID_c a, objectID_c b) {
        if (classOf(a) != classOf(b)) return classOf(a) < classOf(b);
        return rarityOf(a) > rarityOf(b);
    });
}

// Counts the leaders the player will have, then makes new ones in the refuge until the target is
// met. Each refuge unit counts as one leader, as does each auxiliary unit in the player's roster
// and each active leader in the pool.
void refuge_c::UpdateRefugeLeaders(player_c* p) {
    quorGetPointer_c access;
    unsigned counted = RefugeUnitsInUse();
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (const unit_c* unit = access.Unit(p->GetUnitID(i), 0); unit && unit->IsAuxUnitYN()) ++counted;
    for (unsigned short i = 0; i < kLeaders; ++i) {
        leader_c* leader = GetRefugeLeaderPtr(i);
        if (!leader || !leader->GetActiveYN()) continue;
        ++counted;
        // Only leaders in the pool lose the wounded mark here; those with a unit keep theirs.
        leader->SetWounded(0);
    }

    int most = p->GetMaxLeaders(), least = p->GetMinLeaders(), bonus = p->GetBonusLeaders();
    const difficultyAdjustment_e level = access.GameInfo()->GetDifficultyModifier(modifier2LeaderPool, 0);
    for (int* setting : {&most, &least, &bonus}) {
        // The three settings shift together by 2 and do not fall below 0: 5 becomes 3, while 2 and
        // 1 both become 0.
        if (level == adjustEasier) *setting = *setting <= 2 ? 0 : *setting - 2;
        if (level == adjustHarder) *setting += 2;
    }
    if (most > 45) most = 45;
    const int n = static_cast<int>(counted);
    int fresh = 0;
    if (n < most) {
        int target = n + bonus;
        if (target < least) target = least;
        // The upper limit is applied last, so it wins over the minimum. With 10 leaders, a bonus
        // of 3, a minimum of 15 and a maximum of 14, the target goes from 13 to 15 to 14, and 4
        // leaders are made.
        if (target > most) target = most;
        fresh = target - n;
    }
    const campaignHistory_c* history = access.CampaignHistory();
    // This leader comes on top of the target, even when the maximum has been reached.
    if (history->GetProtoLeaderYN(static_cast<unsigned char>(history->GetNumScensPlayed() - 1))) ++fresh;

    for (int made = 0; made < fresh; ++made) {
        const unsigned short k = FindFreeRefugeLeaderSlot();
        const unsigned short q = FindFreeRefugePoolSlot();
        // A leader with nowhere to go is not made.
        if (k >= kLeaders || q >= kLeaders || m_numNewLeaders >= kLeaders) continue;
        leader_c& leader = m_leaders[k];
        leader.InitLeader();
        // Takes the slot; without it, the next round would find the same one free and overwrite
        // this leader.
        leader.SetActive(1);
        leader.SetNationality(p->GetNationality());
        leader.RollRandomLeader(p, 0, 0, 10);
        // The id names the refuge slot for now. LeadersLeaveRefuge replaces it with the game's id,
        // in the pool and in the list of new leaders.
        const objectID_c id(XC, Leader, 0, k, idStrObject);
        m_newLeaders[m_numNewLeaders++] = id;
        m_player.SetLeaderID(q, id, 1);
    }
}

void refuge_c::KitLeavesRefuge(player_c* p) { CopyKits(*p, m_player); }

// A unit needs three things to leave whole: a free place in the roster of p, a free unit slot and
// a free leader slot in the game. It is broken up if one of them is lacking.
void refuge_c::UnitsLeaveRefuge(player_c* p) {
    quorGetPointer_c access;
    bool noRoom = false;
    for (unsigned short i = 0; i < kUnits; ++i) {
        unit_c* kept = GetRefugeUnitPtr(i);
        if (!kept) continue;
        const leader_c* keptLeader = IsValidRefugeLeader(kept->GetUnitLeader());
        const objectID_c slotJ = access.FindEmptyLeaderSlot();
        unsigned short r = kPlayerUnitSlots;
        // A place is free when its id leads to no unit, so units that PoofScenUnits left alone are
        // not displaced.
        for (unsigned short s = 0; s < kPlayerUnitSlots && r == kPlayerUnitSlots; ++s)
            if (!access.Unit(p->GetUnitID(s), 0)) r = s;
        const objectID_c slotM = access.FindEmptyUnitSlot();
        if (r == kPlayerUnitSlots || slotM.GetFullId() == 0) noRoom = true;
        // Once the roster or the unit table is full, every unit left breaks
        // up; so does one for whom no game leader slot is left.
        if (noRoom || slotJ.GetFullId() == 0 || !keptLeader) {
            DismemberUnit(kept, i);
            continue;
        }
        const objectID_c leaderId = WithNumber(kept->GetUnitLeader(), slotJ.GetID());
        const objectID_c unitId = WithNumber(m_player.GetUnitID(i), slotM.GetID());
        leader_c* leader = access.Leader(slotJ, 1);
        unit_c* unit = access.Unit(slotM, 1);
        leader->CopyLeaderObject(keptLeader);
        unit->CopyUnitObject(kept);
        // The copies still carry refuge numbers, so the unit's own id and the id of its leader are
        // rewritten to name game slots.
        unit->SetUnitUnit(unitId, 0);
        p->SetUnitID(r, unitId, 0);
        unit->SetUnitLeader(leaderId, 0);
        // These act on the unit as copied, so they have to come after the copy.
        unit->DetermineMaxStrength();
        unit->ScenStartUnitFlags();
    }
}

void refuge_c::LeadersLeaveRefuge(player_c* p) {
    quorGetPointer_c access;
    // The list still names refuge leaders; each entry is matched once.
    objectID_c named[kLeaders];
    // Matching uses this copy, because m_newLeaders receives game ids during the loop, and a game
    // number could equal the refuge number of a leader still to come.
    for (unsigned i = 0; i < m_numNewLeaders; ++i) named[i] = m_newLeaders[i];
    bool dropped[kLeaders] = {};
    auto entryOf = [&](objectID_c poolId) -> int {
        for (unsigned e = 0; e < m_numNewLeaders; ++e)
            if (named[e].GetFullId() != 0 && named[e].GetID() == poolId.GetID()) {
                named[e] = objectID_c();
                return static_cast<int>(e);
            }
        return -1;
    };
    for (unsigned short i = 0; i < kLeaders; ++i) {
        const leader_c* kept = GetRefugeLeaderPtr(i);
        if (!kept || !kept->GetActiveYN()) continue;
        const objectID_c poolId = m_player.GetLeaderID(i);
        const unsigned short q = p->FindEmptyLeaderAvailSlot();
        // A leader needs a place in the pool of p as well as a slot in the game; without the
        // first, the second is not looked for.
        const objectID_c slotJ = q < kPlayerLeaderSlots ? access.FindEmptyLeaderSlot() : objectID_c();
        const int entry = entryOf(poolId);
        if (slotJ.GetFullId() == 0) {
            // Only marked here, since removing the entry now would shift the positions that
            // entryOf still returns.
            if (entry >= 0) dropped[entry] = true;
            continue;
        }
        const objectID_c gameId = WithNumber(poolId, slotJ.GetID());
        access.Leader(slotJ, 1)->CopyLeaderObject(kept);
        p->SetLeaderID(q, gameId, 0);
        // The list must follow the leader into the game's table, where its refuge number would
        // name someone else.
        if (entry >= 0) m_newLeaders[entry] = gameId;
    }
    // Goes from back to front, because RemoveNewLeader moves the later entries down and would
    // otherwise spoil the positions still to be removed.
    for (int e = static_cast<int>(m_numNewLeaders) - 1; e >= 0; --e)
        if (dropped[e]) RemoveNewLeader(static_cast<unsigned char>(e));
}

// The ids go over unchanged, since the refuge has no equipment table of its own and they name the
// game's equipment throughout. Whole arrays are copied, so whatever p held is replaced.
void refuge_c::EquipmentLeaveRefuge(player_c* p) {
    std::copy(std::begin(m_player.m_equipPool), std::end(m_player.m_equipPool), std::begin(p->m_equipPool));
    std::copy(std::begin(m_player.m_equipCounts), std::end(m_player.m_equipCounts), std::begin(p->m_equipCounts));
    std::copy(std::begin(m_player.m_protos), std::end(m_player.m_protos), std::begin(p->m_protos));
}
