// Reconnaissance and air: patrols by units that see far where the area around
// them is poorly seen; air units given stand-off hexes near the enemy's
// concentrations, out of reach of its air defence and unseen, or sent to an
// airfield or a safe default hex; spare air units brought in at airfields
// near those concentrations; and the flights to the foci.
#include "aiCommon.h"
#include "tfai_c.h"

namespace {

// Tried in this order, and the first hex that is safe for air units is taken. kLastResortAirHex
// serves when none of them is, and is not tested itself.
constexpr coord_t kAirHexes[tfai_c::kDefaultAirHexes] = {{20, 17}, {25, 22}, {15, 12}, {25, 12}, {15, 22}};
constexpr coord_t kLastResortAirHex{10, 10};
// A stand-off hex is given up after this many failed shifts.
constexpr int kMaxShifts = 5;
// Limits the search for a safe hex to 8 columns and rows on either side of its centre.
constexpr int kSafeRings = 8;

// The stand-off shift of a concentration's column or row.
int16_t ShiftColumn(int x) { return static_cast<int16_t>((x < 10 || (x >= 19 && x < 29)) ? x + 8 : x - 5); }
// Steps of 8 up and 5 down make repeated shifts visit new rows instead of running off in one
// direction: from row 5 they lead to 13, 8, 16 and 11. The result can lie off the map, so the
// caller has to test it.
int16_t ShiftRow(int y) { return static_cast<int16_t>((y < 10 || (y >= 17 && y < 24)) ? y + 8 : y - 5); }

// Caps a range before it is narrowed; a plain cast would turn 260 into 4.
unsigned char Clamp(unsigned v) { return static_cast<unsigned char>(v > 255 ? 255 : v); }

}  // namespace

// Gives what SetAirReliefHexes last stored for this concentration; an index out of range gives
// kNoHex.
coord_t tfai_c::GetAirReliefHex(int i) { return (i >= 0 && i < kConcentrations) ? s_reliefHex[i] : ai::kNoHex; }

unsigned short tfai_c::GetAirReliefDistance(int i) {
    return (i >= 0 && i < kConcentrations) ? s_reliefDistance[i] : kFar;
}

// The commands given in one step can end the game, so Over() is asked before the next step starts.
void tfai_c::DoReconStuff() {
    DoReconWithRecon();
    if (Over()) return;
    DoReconWithPlanes();
    if (Over()) return;
    DoReconWithInfantry();
    if (Over()) return;
    DoReconWithTanks();
}

void tfai_c::DoReconWithInfantry() { DoPatrolRecon(class1Infantry); }
void tfai_c::DoReconWithTanks() { DoPatrolRecon(class2Armour); }

// Says whether the unit should patrol: it must have the action for its class, and the worst
// spotted hex around it must be below a threshold. For most classes that is a spot level of 0;
// recon units already go when the level is below their own spot range. Units on refit or resupply
// missions are left alone.
signed char tfai_c::ShouldIPatrol(unit_c* unit) const {
    if (!ai::IsOnMap(unit)) return 0;
    const int mission = unit->GetAiMission();
    if (mission == mission3Refit || mission == mission4Resupply || mission == mission5Refitted) return 0;
    const unsigned spot = unit->GetUnitSpotRange();
    unsigned threshold = 1;
    unsigned range = 0;
    commandActionList_e command = cmd47None;
    switch (ai::ClassOf(unit)) {
    case class1Infantry:
    case class2Armour:
        range = spot + 2;
        command = cmd12Patrol;
        break;
    case class3Recon:
        if (spot == 0) return 0;
        threshold = range = spot;
        command = cmd25ReconPatrol;
        break;
    case class8Fighter:
        range = spot + 4;
        command = cmd37EagleEye;
        break;
    default: return 0;
    }
    if (unit->HowManyActions(command) == 0) return 0;
    const unsigned worst =
        ai::PlayMap().GetWorstSurroundingSpotLevel(unit->GetUnitSide(), unit->GetUnitLocation(), Clamp(range));
    return worst < threshold ? 1 : 0;
}

void tfai_c::DoReconWithRecon() {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (ai::ClassOf(unit) != class3Recon || !ShouldIPatrol(unit)) continue;
        // A unit without a mission may spend its last actions on a patrol; one with a mission
        // needs at least 3 left, so that some remain for it.
        if (unit->GetAiMission() != mission0None && unit->HowManyCommandActions() < 3) continue;
        Command(unit, cmd25ReconPatrol);
    }
}

void tfai_c::DoReconWithPlanes() {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (ai::ClassOf(unit) != class8Fighter || !ShouldIPatrol(unit)) continue;
        // The same rule as for recon units, but fighters on a mission need at least 4 actions.
        if (unit->GetAiMission() != mission0None && unit->HowManyCommandActions() < 4) continue;
        Command(unit, cmd37EagleEye);
    }
}

// Infantry and armour share this loop. Unlike recon units, they may patrol with few actions left
// when their focus is less than 4 hexes away.
void tfai_c::DoPatrolRecon(equipClassType_e equipClass) {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (ai::ClassOf(unit) != equipClass || !ShouldIPatrol(unit)) continue;
        // A unit on its way with few actions left saves them for the road.
        if (unit->GetAiMission() != mission0None && unit->HowManyCommandActions() < 3 &&
            ai::Distance(unit->GetUnitLocation(), unit->GetAiFocus()) >= 4)
            continue;
        Command(unit, cmd12Patrol);
    }
}

// Sorts the ready air units and finds, for each enemy concentration, the closest hex where one
// could be deployed. Returns the number of ready units, or 0 if there is none to use. The sorted
// list it leaves behind is read afterwards: its entry 0 is the unit to deploy.
unsigned char tfai_c::SetAirReliefHexes() {
    player_c* player = GetActivePlayerPointer();
    if (!player) return 0;
    const unsigned char n = player->SortPlayerUnits(sort3ReadyAir, class1Infantry, priority0Class);
    if (n == 0) return 0;
    const unit_c* first = ai::UnitInSlot(player, player->GetIdFromSortedUnitList(0));
    if (!first || !first->IsAirUnitYN()) return 0;
    const side_e own = player->GetSide();
    if (!IsSideInRange(own)) return 0;
    const int enemy = 1 - own;
    for (int i = 0; i < m_concentrationCount[enemy] && i < kConcentrations; ++i) {
        const coord_t at = m_concentrations[enemy][i].hex;
        const coord_t relief = ai::PlayMap().FindClosestAirDeployableHex(at, own);
        s_reliefHex[i] = relief;
        // kFar marks a concentration without a deployable hex, and the assignment then does not
        // offer relief for it.
        s_reliefDistance[i] = relief.x == kMapColumns ? kFar : static_cast<uint16_t>(ai::Distance(relief, at));
    }
    return n;
}

// Moves the enemy concentrations to stand-off hexes and shares out air units among them. The
// shifted hexes overwrite m_concentrations, so later readers see them in place of the real
// positions, and a second call on the same list would shift them again.
void tfai_c::AssignAirUnitsToConcentrations() {
    player_c* player = GetActivePlayerPointer();
    if (!player) return;
    const side_e own = player->GetSide();
    if (!IsSideInRange(own)) return;
    const int enemy = 1 - own;
    aiConcentration_t* list = m_concentrations[enemy];
    // A reference, so capping the count or dropping an entry changes the member itself.
    uint8_t& count = m_concentrationCount[enemy];
    if (count > kConcentrations) count = kConcentrations;

    // Stand-off hexes: each concentration's hex shifted until it is safe
    // from air defence and unseen by the enemy; an entry that cannot be
    // placed gives way to the list's last one.
    int failures = 0;
    // The index moves on just when an entry is placed. An entry that is dropped is replaced by the
    // last one, which is then tried at the same index.
    for (int i = 0; i < count;) {
        const coord_t shifted{ShiftColumn(list[i].hex.x), ShiftRow(list[i].hex.y)};
        // Stored before it is tested, so that the next try shifts on from here instead of
        // repeating the same hex.
        list[i].hex = shifted;
        if (ai::OnMap(shifted) && IsHexSafeForMyAirUnitsYN(shifted) && !IsHexVisibleToEnemyYN(shifted)) {
            ++i;
            failures = 0;
            continue;
        }
        // The sixth failure in a row drops the entry, which also makes sure the loop ends.
        if (++failures > kMaxShifts) {
            list[i] = list[count - 1];
            --count;
            failures = 0;
        }
    }

    // With no stand-off hex left, uncommitted air units go to an airfield, and failing that to a
    // default hex.
    if (count == 0) {
        for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
            unit_c* unit = ai::UnitInSlot(player, slot);
            if (!unit || !unit->IsAirUnitYN() || !unit->IsUnitFriendlyUncommittedYN(own, 0)) continue;
            if (SetAirfieldFocus(unit)) {
                unit->SetAiMission(mission2GoToFocus);
                if (unit->HowManyActions(cmd7Resupply) > 0) Command(unit, cmd7Resupply);
                continue;
            }
            coord_t focus = kLastResortAirHex;
            for (const coord_t hex : kAirHexes) {
                if (IsHexSafeForMyAirUnitsYN(hex)) {
                    focus = hex;
                    break;
                }
            }
            unit->SetAiMission(mission2GoToFocus);
            unit->SetAiFocus(focus);
        }
        return;
    }

    // Has to follow the shifting, because the relief distances are measured to the stand-off
    // hexes.
    unsigned char relief = SetAirReliefHexes();
    // Cannot overflow, as each roster slot adds at most one unit.
    unit_c* collected[kPlayerUnitSlots];
    int collectedCount = 0;
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (ai::IsOnMap(unit) && unit->IsAirUnitYN() && unit->IsUnitFriendlyUncommittedYN(own, 0))
            collected[collectedCount++] = unit;
    }
    // Each pass gives every concentration at most one unit; a pass gives out
    // a unit or ends the assignment, so the units bound the passes.
    for (int pass = 0; pass < 2 * kPlayerUnitSlots; ++pass) {
        for (int i = 0; i < count; ++i) {
            if (collectedCount == 0 && relief == 0) return;
            const coord_t at = list[i].hex;
            const bool reliefOpen = relief > 0 && s_reliefDistance[i] != kFar;
            // A unit on the map must be strictly closer than the relief to be chosen: with relief
            // at distance 4, a unit at 3 is sent, while one at 4 leaves the place to the relief.
            // Without relief the limit is kFar + 1, so even a unit at distance kFar qualifies.
            unsigned best = reliefOpen ? s_reliefDistance[i] : kFar + 1;
            int nearest = -1;
            for (int k = 0; k < collectedCount; ++k) {
                const unsigned d = ai::Distance(collected[k]->GetUnitLocation(), at);
                if (d < best) {
                    best = d;
                    nearest = k;
                }
            }
            if (nearest >= 0) {
                unit_c* unit = collected[nearest];
                unit->SetAiMission(mission2GoToFocus);
                unit->SetAiFocus(at);
                // The last unit fills the gap, so nobody is assigned twice; the order of the array
                // carries no meaning.
                collected[nearest] = collected[--collectedCount];
                continue;
            }
            if (!reliefOpen) return;
            // Entry 0 of the list sorted by the latest SetAirReliefHexes call; another sort in
            // between would put a different unit here.
            unit_c* spare = ai::UnitInSlot(player, player->GetIdFromSortedUnitList(0));
            // A deployment that fails gives this concentration nothing.
            if (!spare || !spare->DoDeployHere(s_reliefHex[i], deploy2DuringPlay)) return;
            spare->SetAiMission(mission2GoToFocus);
            spare->SetAiFocus(at);
            // The deployment has used up a ready unit and a hex, so the sorted list, the relief
            // hexes and the distances must be worked out again before the next choice.
            relief = SetAirReliefHexes();
        }
    }
}

// Searches growing square rings around the hex passed in and replaces it with the first safe one.
// The centre itself is not tested, so callers check it beforehand. On failure the hex is left
// unchanged and 0 is returned.
signed char tfai_c::FindClosestSafeHexForMyAirUnits(coord_t* hex) const {
    const artMapDef_c& art = ai::Map()->m_artMap;
    const int width = art.GetMapWidth();
    const int height = art.GetMapHeight();
    const int x = hex->x;
    const int y = hex->y;
    int left = x, right = x, top = y, bottom = y;
    for (int r = 1; r <= kSafeRings; ++r) {
        // A side of the ring that falls off the map stays where it was.
        if (x - r >= 0) left = x - r;
        if (x + r < width) right = x + r;
        if (y - r >= 0) top = y - r;
        if (y + r < height) bottom = y + r;
        auto safe = [&](int cx, int cy) {
            const coord_t h = HexAt(cx, cy);
            if (!ai::OnMap(h) || !IsHexSafeForMyAirUnitsYN(h)) return false;
            *hex = h;
            return true;
        };
        // Within a ring the order is top, bottom, left, right, so among safe hexes of the same
        // ring the first in this order wins.
        for (int cx = left; cx <= right; ++cx)
            if (safe(cx, top)) return 1;
        for (int cx = left; cx <= right; ++cx)
            if (safe(cx, bottom)) return 1;
        for (int cy = top; cy <= bottom; ++cy)
            if (safe(left, cy)) return 1;
        for (int cy = top; cy <= bottom; ++cy)
            if (safe(right, cy)) return 1;
    }
    return 0;
}

// Flies activated air units towards their focus. An unsafe focus is first replaced by a safe hex
// nearby, and a unit for which none is found does not move this time.
void tfai_c::FlyToFocus() {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!ai::IsOnMap(unit) || !unit->IsAirUnitYN() || !unit->IsUnitActivatedYN(1)) continue;
        coord_t focus = unit->GetAiFocus();
        if (!ai::OnMap(focus)) continue;
        Activate(unit);
        const int mission = unit->GetAiMission();
        // Units going to refit or resupply keep their airfield as the goal even when it is not
        // safe, and fly leg after leg. The others stop after one leg.
        const bool homeward = mission == mission3Refit || mission == mission4Resupply;
        if (!homeward && !IsHexSafeForMyAirUnitsYN(focus)) {
            if (!FindClosestSafeHexForMyAirUnits(&focus)) continue;
            // Stored back on the unit, so that the replacement also holds for later moves.
            unit->SetAiFocus(focus);
        }
        // A flight ends when a leg leaves the unit where it stood; the legs
        // are bounded by its movement.
        const unsigned legs = unit->GetUnitMaxMove() + 1u;
        for (unsigned leg = 0; leg < legs && unit->HowManyActions(cmd1Move) > 0; ++leg) {
            const coord_t before = unit->GetUnitLocation();
            MoveToClosestBestHex(unit, focus, 0);
            // Checked before the unit is looked at again, since a move can end the game.
            if (Over()) return;
            if (!ai::IsOnMap(unit) || unit->GetUnitLocation() == before || !homeward) break;
        }
    }
}
