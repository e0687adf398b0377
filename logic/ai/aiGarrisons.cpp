// The opponent holds its value hexes: each one it owns gets an occupant, and
// the more important kind of victory hex up to three guards around it. Units
// that must refit or resupply, and units left weak next to the enemy after a
// combat, pull back to the reachable hex farthest from the enemy.
#include "aiCommon.h"
#include "tfai_c.h"

namespace {

// Garrison rating by equipment class 0..9.
constexpr unsigned char kGarrisonRating[kNumTableClasses] = {3, 8, 6, 5, 7, 3, 4, 5, 0, 0};
// A rating this good needs no unit brought in from off the map.
constexpr unsigned char kGoodOccupant = 5;
// The box searched for occupants, guards close by and guards that can come.
constexpr unsigned kOccupantReach = 8;
// Candidates in this box are taken without a reachability test; those in the wider box below must
// be able to reach the hex.
constexpr unsigned kCloseGuardReach = 3;
constexpr unsigned kGuardReach = 7;
// Off-map units come in only on a reinforcement hex this near.
constexpr unsigned kOffMapReach = 7;
// Guards of a kind-2 victory hex.
constexpr int kPrimaryGuards = 3;
// An occupation gives up after this many units failed to arrive: every unit
// of the roster, and every one brought in from off the map.
constexpr int kMaxOccupationTries = 2 * kPlayerUnitSlots;

// Guards still wanted. A primary hex with 1 garrison needs 2 more, one with 5 needs 0, and a hex
// of another status needs none.
int Need(const aiValueHex_t& entry) {
    const int need = (entry.status == vicPrimary ? kPrimaryGuards : 0) - entry.garrisons;
    return need > 0 ? need : 0;
}

// Stops at 255 instead of wrapping the 8-bit count. 250 plus 10 would otherwise become 4, and
// larger sums could make a well-held hex look short of guards.
void AddGarrisons(aiValueHex_t& entry, int n) {
    const int total = entry.garrisons + n;
    entry.garrisons = static_cast<uint8_t>(total > 255 ? 255 : total);
}

}  // namespace

// A class outside the table rates 0, the same as classes 8 and 9, and so never beats a minimum of
// 0 or more.
unsigned char tfai_c::GarrisonRating(int equipClass) {
    return IsTableClassInRange(equipClass) ? kGarrisonRating[equipClass] : 0;
}

// Hands out the stored entries themselves, so what callers write to occupied and garrisons is seen
// by the steps that follow. For a side out of range the count is 0, and loops over the null list
// do not run.
aiValueHex_t* tfai_c::OwnValueHexes(int* count) {
    const side_e own = OwnSide();
    if (!IsSideInRange(own)) {
        *count = 0;
        return nullptr;
    }
    *count = m_valueHexCount[own] < kMaxValueHexes ? m_valueHexCount[own] : kMaxValueHexes;
    return m_valueHexes[own];
}

// Each step works on what the previous one left open: existing garrisons are counted, empty hexes
// filled, then guards found nearby and farther off. Over() is checked after occupying and after
// the close guards; the first step moves nobody and needs no check.
void tfai_c::DoGarrisons() {
    SetFixedGarrisons();
    OccupyGarrisonHexes();
    if (Over()) return;
    AssignCloseGarrisons();
    if (Over()) return;
    MoveToGarrisons();
}

// Recognises garrisons by their status and by a focus equal to the value hex. Guards are added to
// the count the entry already holds, which is not reset here.
void tfai_c::SetFixedGarrisons() {
    const side_e own = OwnSide();
    int count = 0;
    aiValueHex_t* list = OwnValueHexes(&count);
    for (int i = 0; i < count; ++i) {
        aiValueHex_t& entry = list[i];
        unit_c* holder = ai::UnitAt(entry.hex);
        // A refitted holder counts as occupant too but keeps its mission; only a holder without
        // one is given the garrison mission.
        if (ai::IsOnMap(holder) && holder->GetUnitSide() == own && holder->GetAiUnitStatus() == aiStatus0Garrison &&
            (holder->GetAiMission() == mission0None || holder->GetAiMission() == mission5Refitted) &&
            holder->GetAiFocus() == entry.hex) {
            entry.occupied = 1;
            if (holder->GetAiMission() == mission0None) holder->SetAiMission(mission1Garrison);
        }
        ai::ScanSearchBox(entry.hex, kCloseGuardReach, [&](coord_t hex) {
            // The unit on the hex itself is recorded in occupied and must not be counted again as
            // a guard.
            if (hex == entry.hex) return true;
            unit_c* unit = ai::UnitAt(hex);
            if (unit && unit->IsUnitFriendlyUncommittedYN(own, 1) && unit->GetAiUnitStatus() == aiStatus0Garrison &&
                unit->GetAiFocus() == entry.hex) {
                AddGarrisons(entry, 1);
                if (unit->GetAiMission() == mission0None) unit->SetAiMission(mission1Garrison);
            }
            return true;
        });
    }
}

// Sends the unit, and if it does not arrive asks for another one, until a unit stands on the hex,
// no new choice is left or the game is over. Only an arrival marks the entry and returns true.
bool tfai_c::OccupyWith(aiValueHex_t& entry, unit_c* unit, unit_c* occupant, signed char allowOffMapYN) {
    // Units that were sent and did not arrive are not chosen again.
    objectID_c tried[kMaxOccupationTries];
    int triedCount = 0;
    for (int tryNo = 0; unit && tryNo < kMaxOccupationTries; ++tryNo) {
        // A unit brought in from off the map may already stand on the hex, and then needs no move.
        if (!(unit->GetUnitLocation() == entry.hex) || !ai::IsOnMap(unit)) {
            Activate(unit);
            StandardMove(unit, entry.hex);
            if (Over()) return false;
        }
        // Success is judged by where the unit stands, since a move can end short of its goal or
        // cost the unit.
        if (ai::IsOnMap(unit) && unit->GetUnitLocation() == entry.hex) {
            unit->SetAiMission(mission1Garrison);
            unit->SetAiFocus(entry.hex);
            entry.occupied = 1;
            // Adds only the battle-group members that took over the order; the occupant itself is
            // covered by occupied.
            AddGarrisons(entry, CopyBattlegroupOrder(unit));
            return true;
        }
        tried[triedCount++] = unit->GetUnitUnit();
        unit_c* next = quorGetPointer_c().Unit(SelectOccupationUnit(entry.hex, occupant, allowOffMapYN), 0);
        // The selection knows nothing of earlier failures. When it names a unit already tried, the
        // attempt ends; no second-best unit is sought.
        for (int i = 0; next && i < triedCount; ++i) {
            if (tried[i] == next->GetUnitUnit()) next = nullptr;
        }
        unit = next;
    }
    return false;
}

// Three cases: an empty hex gets the best unit found, a holder with a mission is replaced if a
// better one exists, and a holder without a mission simply stays. A hex held by the other side is
// passed over.
void tfai_c::OccupyGarrisonHexes() {
    const side_e own = OwnSide();
    int count = 0;
    aiValueHex_t* list = OwnValueHexes(&count);
    quorGetPointer_c access;
    for (int i = 0; i < count; ++i) {
        aiValueHex_t& entry = list[i];
        if (entry.occupied || entry.status == vicNone) continue;
        unit_c* holder = ai::UnitAt(entry.hex);
        if (!holder) {
            // With no occupant the rating to beat is 0, so even a unit due for refit, rated 1, can
            // be chosen.
            unit_c* unit = access.Unit(SelectOccupationUnit(entry.hex, nullptr, 1), 0);
            if (unit) OccupyWith(entry, unit, nullptr, 1);
            if (Over()) return;
            continue;
        }
        if (!ai::IsOnMap(holder) || holder->GetUnitSide() != own) continue;
        if (holder->GetAiMission() != mission0None) {
            unit_c* better = access.Unit(SelectOccupationUnit(entry.hex, holder, 1), 0);
            if (!better) {
                // It holds the hex after all, and keeps it as its goal.
                holder->SetAiMission(mission1Garrison);
                holder->SetAiFocus(entry.hex);
                entry.occupied = 1;
                AddGarrisons(entry, CopyBattlegroupOrder(holder));
                continue;
            }
            // The holder has to leave before the better unit can enter. If it cannot, the entry
            // stays unoccupied and the loop goes on to the next hex.
            if (!EvacuateUnit(holder)) continue;
            if (Over()) return;
            OccupyWith(entry, better, holder, 1);
            if (Over()) return;
            continue;
        }
        holder->SetAiMission(mission1Garrison);
        holder->SetAiFocus(entry.hex);
        entry.occupied = 1;
        AddGarrisons(entry, CopyBattlegroupOrder(holder));
    }
}

// 0 means not to be used: not activated, an air unit, already on an important hex, or of another
// player. Refit and resupply missions rate 1 and 2 whatever the class, so such units are a last
// resort.
unsigned char tfai_c::RateGarrisonUnit(const unit_c* unit) const {
    if (!unit || !unit->IsUnitActivatedYN(0) || unit->IsAirUnitYN()) return 0;
    if (IsThisAnImportantHexYN(unit->GetUnitLocation())) return 0;
    if (quorGetPointer_c().Player(unit->GetUnitPlayer(), 0) != GetActivePlayerPointer()) return 0;
    if (unit->GetAiMission() == mission3Refit) return 1;
    if (unit->GetAiMission() == mission4Resupply) return 2;
    const unsigned char g = GarrisonRating(ai::ClassOf(unit));
    // Battle-group members lose 3 points, so that free units are preferred: 8 becomes 5 and 4
    // becomes 1. A rating of 3 or less is left as it is, so the deduction never turns a usable
    // unit into a 0.
    return (g > 3 && unit->GetAiUnitStatus() == aiStatus3InBattleGroup) ? static_cast<unsigned char>(g - 3) : g;
}

// Returns a unit rated strictly above the occupant, or an empty ID. On equal ratings the first one
// scanned stays chosen.
objectID_c tfai_c::SelectOccupationUnit(coord_t hex, unit_c* occupant, signed char allowOffMapYN) {
    unsigned char best = RateGarrisonUnit(occupant);
    unit_c* chosen = nullptr;
    ai::ScanSearchBox(hex, kOccupantReach, [&](coord_t h) {
        if (h == hex) return true;
        unit_c* unit = ai::UnitAt(h);
        const unsigned char r = RateGarrisonUnit(unit);
        // The rating is compared first, so the move maps are filled only for a unit that would
        // win. Reachable then has to be asked before the maps are filled for the next one.
        if (r > best) {
            FillMoveMapsFor(unit, occupant);
            if (Reachable(hex)) {
                best = r;
                chosen = unit;
            }
        }
        return true;
    });
    // Below 5 the search turns to waiting units. One that is brought in and can reach the hex
    // takes precedence over the choice from the map; one that cannot stays deployed, and the next
    // is tried.
    if (best < kGoodOccupant && allowOffMapYN) {
        // Each try brings in another unit, so the roster bounds the tries.
        for (int tryNo = 0; tryNo < kPlayerUnitSlots; ++tryNo) {
            unit_c* brought = quorGetPointer_c().Unit(SelectOffmapOccupationUnit(hex, occupant, best), 0);
            if (!brought) break;
            if (brought->GetUnitLocation() == hex) return brought->GetUnitUnit();
            FillMoveMapsFor(brought, occupant);
            if (Reachable(hex)) return brought->GetUnitUnit();
        }
    }
    return chosen ? chosen->GetUnitUnit() : objectID_c();
}

// Deploys the unit it selects, so each successful call changes the map and the waiting list. The
// unit lands on the reinforcement hex nearest to the goal, which must be at most 6 away.
objectID_c tfai_c::SelectOffmapOccupationUnit(coord_t hex, unit_c*, unsigned char minimum) {
    player_c* player = GetActivePlayerPointer();
    if (!player) return objectID_c();
    const unsigned char n = player->GetNumInSortedUnitList();
    if (n == 0) return objectID_c();
    const unit_c* first = ai::UnitInSlot(player, player->GetIdFromSortedUnitList(0));
    if (!first || first->IsAirUnitYN()) return objectID_c();
    coord_t entry = ai::kNoHex;
    const unsigned short d = FindClosestReinforcementHex(hex, &entry);
    if (d >= kOffMapReach) return objectID_c();
    int floor = minimum;
    unit_c* candidate = nullptr;
    for (unsigned char i = 0; i < n && i < kPlayerUnitSlots; ++i) {
        unit_c* unit = ai::UnitInSlot(player, player->GetIdFromSortedUnitList(i));
        if (!unit) continue;
        // Stops at the first air unit, relying on the sort order to place ground units ahead of
        // air units.
        if (unit->IsAirUnitYN()) break;
        // Off-map units are marked down by 3, and the signed type allows for results below 0. With
        // a minimum of 3 only class 1 (8 - 3 = 5) and class 4 (7 - 3 = 4) pass; class 2 ends at 3
        // and fails.
        const int rating = static_cast<int>(GarrisonRating(ai::ClassOf(unit))) - 3;
        if (rating > floor && unit->GetUnitMaxMove() >= d && unit->CanIDeployHereYN(entry, deploy2DuringPlay)) {
            candidate = unit;
            floor = rating;
        }
    }
    if (!candidate || !candidate->DoDeployHere(entry, deploy2DuringPlay)) return objectID_c();
    // Sorted again so that the next call works from a list that reflects this deployment.
    player->SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    return candidate->GetUnitUnit();
}

// Passes on the unit's current focus and mission, so callers set both beforehand. The result
// counts the other members changed, without the unit itself, and is 0 for a unit outside a battle
// group.
unsigned char tfai_c::CopyBattlegroupOrder(unit_c* unit) {
    if (!unit || unit->GetAiUnitStatus() != aiStatus3InBattleGroup) return 0;
    const player_c* player = GetActivePlayerPointer();
    if (!player) return 0;
    const side_e own = player->GetSide();
    unsigned n = 0;
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* other = ai::UnitInSlot(player, slot);
        if (!other || other == unit || !other->IsUnitFriendlyUncommittedYN(own, 1)) continue;
        if (other->GetAiUnitStatus() != aiStatus3InBattleGroup) continue;
        if (other->GetAiBattleGroup() != unit->GetAiBattleGroup()) continue;
        other->SetAiFocus(unit->GetAiFocus());
        other->SetAiMission(unit->GetAiMission());
        ++n;
    }
    return static_cast<unsigned char>(n);
}

// Counts the unit and its followers into the entry but returns only the followers, so callers
// subtract 1 more. With two followers garrisons rises by 3 and a need of 3 drops to 0.
unsigned char tfai_c::MakeGuard(aiValueHex_t& entry, unit_c* unit) {
    AddGarrisons(entry, 1);
    unit->SetAiMission(mission1Garrison);
    unit->SetAiFocus(entry.hex);
    const unsigned char copied = CopyBattlegroupOrder(unit);
    AddGarrisons(entry, copied);
    return copied;
}

void tfai_c::AssignCloseGarrisons() {
    const side_e own = OwnSide();
    int count = 0;
    aiValueHex_t* list = OwnValueHexes(&count);
    for (int i = 0; i < count; ++i) {
        aiValueHex_t& entry = list[i];
        int n = Need(entry);
        ai::ScanSearchBox(entry.hex, kCloseGuardReach, [&](coord_t hex) {
            if (n <= 0) return false;
            if (hex == entry.hex) return true;
            unit_c* unit = ai::UnitAt(hex);
            if (unit && unit->IsUnitFriendlyUncommittedYN(own, 1) && unit->IsUnitCommittableYN()) {
                // A large group can push n below 0: a need of 1 met by a unit with three followers
                // gives -3. The stop test is therefore for 0 or less.
                n -= 1 + MakeGuard(entry, unit);
            }
            return true;
        });
    }
}

// Gives orders in three stages until the need is met: units in the wide box that can reach the
// hex, units from off the map, then the nearest ground units at whatever distance. Apart from
// deployments, nobody changes place here.
void tfai_c::MoveToGarrisons() {
    const player_c* player = GetActivePlayerPointer();
    const side_e own = OwnSide();
    int count = 0;
    aiValueHex_t* list = OwnValueHexes(&count);
    for (int i = 0; player && i < count; ++i) {
        aiValueHex_t& entry = list[i];
        unit_c* holder = ai::UnitAt(entry.hex);
        int n = Need(entry);
        ai::ScanSearchBox(entry.hex, kGuardReach, [&](coord_t hex) {
            if (n <= 0) return false;
            if (hex == entry.hex) return true;
            unit_c* unit = ai::UnitAt(hex);
            if (!unit || !unit->IsUnitFriendlyUncommittedYN(own, 0) || !unit->IsUnitCommittableYN()) return true;
            FillMoveMapsFor(unit, holder);
            if (Reachable(entry.hex)) n -= 1 + MakeGuard(entry, unit);
            return true;
        });
        // Each call deploys one more unit, and an empty result ends this stage. The minimum of 3
        // admits only the two best-rated classes.
        for (int tryNo = 0; n > 0 && tryNo < kPlayerUnitSlots; ++tryNo) {
            unit_c* brought = quorGetPointer_c().Unit(SelectOffmapOccupationUnit(entry.hex, holder, 3), 0);
            if (!brought) break;
            AddGarrisons(entry, 1);
            brought->SetAiMission(mission1Garrison);
            brought->SetAiFocus(entry.hex);
            --n;
        }
        // This last stage asks for no reachability, so the guard may need several turns to arrive.
        for (int tryNo = 0; n > 0 && tryNo < kPlayerUnitSlots; ++tryNo) {
            unit_c* nearest = nullptr;
            unsigned best = kFar;
            for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
                unit_c* unit = ai::UnitInSlot(player, slot);
                if (!unit || !unit->IsUnitFriendlyUncommittedYN(own, 1) || !unit->IsUnitCommittableYN() ||
                    unit->IsAirUnitYN())
                    continue;
                const unsigned d = ai::Distance(unit->GetUnitLocation(), entry.hex);
                if (d < best) {
                    best = d;
                    nearest = unit;
                }
            }
            if (!nearest) break;
            n -= 1 + MakeGuard(entry, nearest);
        }
    }
}

void tfai_c::DoRefitEvac() {
    const player_c* player = GetActivePlayerPointer();
    if (!player) return;
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!ai::IsOnMap(unit) || unit->IsAirUnitYN()) continue;
        if (unit->GetAiMission() != mission3Refit && unit->GetAiMission() != mission4Resupply) continue;
        EvacuateUnit(unit);
        if (Over()) return;
    }
}

// Moves the unit to the reachable hex with the greatest enemy distance and makes that its focus.
// Returns 0 when it is off the map, has no move action, finds no hex or does not move.
signed char tfai_c::EvacuateUnit(unit_c* unit) {
    if (!ai::IsOnMap(unit)) return 0;
    Activate(unit);
    if (unit->HowManyActions(cmd1Move) == 0) return 0;
    const coord_t from = unit->GetUnitLocation();
    coord_t target = ai::kNoHex;
    unsigned best = 0;
    ai::ScanSearchBox(from, unit->GetCurMove(), [&](coord_t hex) {
        if (hex == from || !Reachable(hex)) return true;
        const unsigned ground = GetGroundDistance(hex);
        const unsigned air = GetAirDistance(hex);
        // The larger of the two distances counts: ground 2 and air 6 score 6 and beat a hex with 5
        // and 5. As best starts at 0, a hex scoring 0 is never a target.
        const unsigned f = ground > air ? ground : air;
        if (f > best) {
            best = f;
            target = hex;
        }
        return true;
    });
    if (!ai::HasValue(target)) return 0;
    const signed char moved = StandardMove(unit, target);
    // The move can cost the unit, so its place on the map is tested again before the focus is
    // written.
    if (ai::IsOnMap(unit)) unit->SetAiFocus(target);
    if (moved) AiFinishUnit(unit);
    return moved ? 1 : 0;
}

// Leaves the unit in place on an important hex or with no enemy adjacent on the ground or in the
// air.
signed char tfai_c::PostCombatEvacuateUnit(unit_c* unit) {
    if (!ai::IsOnMap(unit)) return 0;
    const coord_t at = unit->GetUnitLocation();
    if (IsThisAnImportantHexYN(at)) return 0;
    const side_e side = unit->GetUnitSide();
    const playMap_c& play = ai::PlayMap();
    if (play.CountAdjacentEnemy(at, mediumGround, side) + play.CountAdjacentEnemy(at, mediumAir, side) == 0) return 0;
    const int cls = ai::ClassOf(unit);
    // Infantry and armour hold their ground from a condition of 151 upwards; at 150 they pull
    // back. Other classes next to an enemy pull back whatever their condition.
    if ((cls == class1Infantry || cls == class2Armour) && unit->GetUnitConditionPercentage() >= 151) return 0;
    return EvacuateUnit(unit);
}
