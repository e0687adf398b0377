// Where the ground forces go: a list of up to 30 foci from the player's
// stance (the enemy's value hexes and concentrations when attacking; the own
// value hexes and the own concentrations that face the enemy's when
// defending), trimmed of foci nobody would defend or that lie behind others;
// then every free ground unit is given a focus, battle-group members their
// group's, the others the nearest, spread evenly.
#include "aiCommon.h"
#include "tfai_c.h"

namespace {

// A defending concentration is a focus only when an enemy one is this near.
constexpr unsigned kFacingDistance = 5;
// A focus that this many units see behind their nearest focus is dropped.
constexpr unsigned kHiddenBehind = 4;
// Assignment passes: each gives every short focus a unit or ends.
constexpr int kMaxAssignmentPasses = 2 * kMaxUnits;

}  // namespace

// The order matters. Compiling zeroes the assigned counts, the fixed battle groups then fill them,
// and the attacking trim keeps a focus that has units assigned. Nearest-focus orders wait until
// after the trim, because a trim removes entries and so changes which focus is nearest.
void tfai_c::DoFocusStuff() {
    CompileFocusList();
    AssignBattlegroupUnitsToFixedFocus();
    const player_c* player = GetActivePlayerPointer();
    if (player && player->GetStanceAttackYN())
        TrimAttackingFocusList();
    else
        TrimDefendingFocusList();
    AssignBattlegroupUnitsToClosestFocus();
    AssignOtherGroundUnitsToFocuses();
    AssignAirUnitsToConcentrations();
}

// Rebuilds the list from nothing. An early return for a missing player or a side out of range
// leaves a count of 0, which makes the later steps do nothing with foci. Value hexes go in before
// concentrations, so a full list drops concentrations first.
void tfai_c::CompileFocusList() {
    m_focusCount = 0;
    for (aiFocus_t& focus : m_focus) focus = aiFocus_t{ai::kNoHex, 0, 0, 0, 0, kFar, ai::kNoHex};
    const player_c* player = GetActivePlayerPointer();
    if (!player || !IsSideInRange(player->GetSide())) return;
    const bool attacking = player->GetStanceAttackYN() != 0;
    const int own = player->GetSide();
    const int target = attacking ? 1 - own : own;
    // Reinforcement hexes are looked up only while units wait off the map; otherwise an entry
    // keeps kFar and kNoHex.
    const bool offMap = player->GetNumInSortedUnitList() > 0;
    auto add = [&](coord_t hex) {
        aiFocus_t& focus = m_focus[m_focusCount++];
        focus = aiFocus_t{hex, 0, 0, 0, 0, kFar, ai::kNoHex};
        if (offMap) focus.reinforceDistance = FindClosestReinforcementHex(hex, &focus.reinforceHex);
    };
    const int values = m_valueHexCount[target] < kMaxValueHexes ? m_valueHexCount[target] : kMaxValueHexes;
    for (int i = 0; i < values && m_focusCount < kMaxFoci; ++i) add(m_valueHexes[target][i].hex);
    const int enemy = 1 - own;
    for (int i = 0; i < m_concentrationCount[target] && i < kConcentrations && m_focusCount < kMaxFoci; ++i) {
        const coord_t hex = m_concentrations[target][i].hex;
        if (!attacking) {
            bool facing = false;
            // A distance of 4 to an enemy concentration counts as facing, a distance of 5 does
            // not.
            for (int j = 0; j < m_concentrationCount[enemy] && j < kConcentrations; ++j)
                facing = facing || ai::Distance(m_concentrations[enemy][j].hex, hex) < kFacingDistance;
            if (!facing) continue;
        }
        add(hex);
    }
}

// Returns m_focusCount when no focus qualifies, so callers must test the result against the count
// before using it as an index. The strict comparison leaves a tie with the lower index. Passing an
// index as excluded yields the second nearest.
unsigned char tfai_c::FindClosestFocus(coord_t hex, unsigned char excluded) const {
    unsigned char found = m_focusCount;
    unsigned best = kFar;
    for (unsigned char i = 0; i < m_focusCount && i < kMaxFoci; ++i) {
        if (i == excluded) continue;
        const unsigned d = ai::Distance(hex, m_focus[i].hex);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

// Compares only the hex direction from a towards b and towards c; how far away the two lie plays
// no part.
signed char tfai_c::AreFocusesInLineYN(coord_t a, coord_t b, coord_t c) const {
    const entireMap_c* map = ai::Map();
    return map->GetHexDir(a, b) == map->GetHexDir(a, c) ? 1 : 0;
}

// Closes the gap by shifting the later entries down, which keeps their order. Afterwards the same
// index names the next entry, so a loop that removes must not advance, and indexes held from
// before are stale. The count check keeps the read of i + 1 inside the array.
void tfai_c::ReduceFocusList(unsigned char index) {
    if (index >= m_focusCount || m_focusCount > kMaxFoci) return;
    for (int i = index; i + 1 < m_focusCount; ++i) m_focus[i] = m_focus[i + 1];
    --m_focusCount;
}

// Serves only groups whose scenario focus holds a value; groups without one are left to the
// nearest-focus step.
void tfai_c::AssignBattlegroupUnitsToFixedFocus() {
    const player_c* player = GetActivePlayerPointer();
    if (!player) return;
    const side_e own = player->GetSide();
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit || !unit->IsConcentrationUnitYN() || !unit->IsUnitActivatedYN(0)) continue;
        if (unit->GetAiUnitStatus() != aiStatus3InBattleGroup || !unit->IsUnitFriendlyUncommittedYN(own, 0)) continue;
        const coord_t focus = ai::Scenario()->GetBattlegroupCurFocus(unit->GetAiBattleGroup());
        if (!ai::HasValue(focus)) continue;
        unit->SetAiFocus(focus);
        unit->SetAiMission(mission2GoToFocus);
        // The copy takes focus and mission from this unit, so both must be set first. It returns
        // the number of other members changed, and the 1 is for the unit itself: with two others
        // changed, n is 3.
        const unsigned n = CopyBattlegroupOrder(unit) + 1u;
        // A fixed focus that is not in the list is still the unit's goal; there is just no entry
        // to count it in.
        for (int i = 0; i < m_focusCount && i < kMaxFoci; ++i) {
            if (!(m_focus[i].hex == focus)) continue;
            m_focus[i].assigned = static_cast<uint16_t>(m_focus[i].assigned + n);
            break;
        }
    }
}

// Walks the whole game's units rather than one roster, so units of other players on the own side
// also vouch for a focus. Each unit vouches for its nearest focus and perhaps for a second one.
void tfai_c::TrimDefendingFocusList() {
    const side_e own = OwnSide();
    for (int i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = ai::UnitOfGame(i);
        if (!ai::IsOnMap(unit) || !unit->IsConcentrationUnitYN() || unit->GetUnitSide() != own) continue;
        const coord_t at = unit->GetUnitLocation();
        const unsigned char c1 = FindClosestFocus(at, kNoFocus);
        if (c1 >= m_focusCount) continue;
        ++m_focus[c1].defendCount;
        const unsigned char c2 = FindClosestFocus(at, c1);
        // The second nearest counts only when it lies in another direction. With a single focus c2
        // equals the count, and the test fails before the entry is read.
        if (c2 < m_focusCount && !AreFocusesInLineYN(at, m_focus[c1].hex, m_focus[c2].hex)) ++m_focus[c2].defendCount;
    }
    for (unsigned char i = 0; i < m_focusCount && m_focusCount <= kMaxFoci;) {
        if (m_focus[i].defendCount == 0)
            ReduceFocusList(i);
        else
            ++i;
    }
}

// A focus survives if some unit has it as nearest, if units are already assigned to it, or if
// fewer than kHiddenBehind units see it behind their nearest. With neither of the first two, an
// inLineCount of 3 keeps it and 4 drops it.
void tfai_c::TrimAttackingFocusList() {
    if (m_focusCount == 0) return;
    const player_c* player = GetActivePlayerPointer();
    if (!player) return;
    const side_e own = player->GetSide();
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        const unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit || !unit->IsConcentrationUnitYN() || !unit->IsUnitFriendlyUncommittedYN(own, 0) ||
            !unit->IsUnitCommittableYN())
            continue;
        const coord_t at = unit->GetUnitLocation();
        const unsigned char c = FindClosestFocus(at, kNoFocus);
        if (c >= m_focusCount) continue;
        ++m_focus[c].closestCount;
        // Since c is the nearest, another focus in the same direction is at least as far away,
        // which is what makes it count as hidden.
        for (unsigned char j = 0; j < m_focusCount && j < kMaxFoci; ++j) {
            if (j != c && AreFocusesInLineYN(at, m_focus[c].hex, m_focus[j].hex)) ++m_focus[j].inLineCount;
        }
    }
    for (unsigned char i = 0; i < m_focusCount && m_focusCount <= kMaxFoci;) {
        const aiFocus_t& focus = m_focus[i];
        if (focus.closestCount != 0 || focus.assigned != 0 || focus.inLineCount < kHiddenBehind)
            ++i;
        else
            ReduceFocusList(i);
    }
}

void tfai_c::AssignBattlegroupUnitsToClosestFocus() {
    const player_c* player = GetActivePlayerPointer();
    if (!player || m_focusCount == 0) return;
    const side_e own = player->GetSide();
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit || !unit->IsConcentrationUnitYN() || !unit->IsUnitActivatedYN(0)) continue;
        if (unit->GetAiUnitStatus() != aiStatus3InBattleGroup || !unit->IsUnitFriendlyUncommittedYN(own, 0) ||
            !unit->IsUnitCommittableYN())
            continue;
        // Uses the trimmed list, which no longer changes in this loop, so the index stays valid
        // for the count below.
        const unsigned char f = FindClosestFocus(unit->GetUnitLocation(), kNoFocus);
        if (f >= m_focusCount) continue;
        unit->SetAiFocus(m_focus[f].hex);
        unit->SetAiMission(mission2GoToFocus);
        m_focus[f].assigned = static_cast<uint16_t>(m_focus[f].assigned + CopyBattlegroupOrder(unit) + 1u);
    }
}

// Levels the foci: pass p serves only those with at most p units. With counts 0 and 2, passes 0
// and 1 each give the first focus a unit, and pass 2 then gives one to both.
void tfai_c::AssignOtherGroundUnitsToFocuses() {
    const player_c* player = GetActivePlayerPointer();
    if (!player || m_focusCount == 0) return;
    for (int pass = 0; pass < kMaxAssignmentPasses; ++pass) {
        for (unsigned char i = 0; i < m_focusCount && i < kMaxFoci; ++i) {
            if (m_focus[i].assigned > pass) continue;
            const unsigned short slot = FindClosestUnitToFocus(i);
            unit_c* unit = slot < kPlayerUnitSlots ? ai::UnitInSlot(player, slot) : nullptr;
            // The first focus that gets no unit ends the whole assignment, not just this pass.
            if (!unit) return;
            unit->SetAiFocus(m_focus[i].hex);
            unit->SetAiMission(mission2GoToFocus);
            ++m_focus[i].assigned;
        }
    }
}

// Does more than search: when the best choice waits off the map, it is deployed here before its
// slot is returned. kNoUnitSlot means no unit was found or the deployment failed.
unsigned short tfai_c::FindClosestUnitToFocus(unsigned char index) {
    player_c* player = GetActivePlayerPointer();
    if (!player || index >= m_focusCount || index >= kMaxFoci) return kNoUnitSlot;
    aiFocus_t& focus = m_focus[index];
    const side_e own = player->GetSide();
    unsigned best = kFar;
    unsigned short chosen = kNoUnitSlot;
    bool offMap = false;
    // Only the first unit of the sorted list competes. Its distance is that from the reinforcement
    // hex to the focus, and it becomes the mark that units on the map have to match.
    if (player->GetNumInSortedUnitList() > 0) {
        const unsigned short slot = player->GetIdFromSortedUnitList(0);
        const unit_c* waiting = slot < kPlayerUnitSlots ? ai::UnitInSlot(player, slot) : nullptr;
        if (waiting && waiting->IsConcentrationUnitYN() &&
            waiting->CanIDeployHereYN(focus.reinforceHex, deploy2DuringPlay)) {
            best = focus.reinforceDistance;
            chosen = slot;
            offMap = true;
        }
    }
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        const unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit || !unit->IsConcentrationUnitYN() || !unit->IsUnitCommittableYN() ||
            !unit->IsUnitFriendlyUncommittedYN(own, 0))
            continue;
        const unsigned d = ai::Distance(unit->GetUnitLocation(), focus.hex);
        // Equality is enough, so a unit on the map beats a waiting one at the same distance: 6
        // against 6 chooses the one on the map. Among units on the map, a tie goes to the higher
        // slot.
        if (d <= best) {
            best = d;
            chosen = static_cast<unsigned short>(slot);
            offMap = false;
        }
    }
    if (!offMap) return chosen;
    unit_c* waiting = ai::UnitInSlot(player, chosen);
    // A deployment that fails brings nobody: the focus gets no unit.
    if (!waiting->DoDeployHere(focus.reinforceHex, deploy2DuringPlay)) return kNoUnitSlot;
    // The deployment has used up a waiting unit and a hex, so the list is sorted again and this
    // focus gets a new entry hex. Other foci keep theirs, which is why CanIDeployHereYN is asked
    // each time.
    player->SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    focus.reinforceDistance = FindClosestReinforcementHex(focus.hex, &focus.reinforceHex);
    return chosen;
}
