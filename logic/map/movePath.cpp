// The path of a move, traced back through the move maps from the chosen
// destination to the unit's hex, cut short where a hidden enemy stops the
// unit, with the move back when the unit may not stay where it arrived.
#include <cstdlib>

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "movePathInfo_t.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

namespace {

constexpr unsigned short kMayNotStop =
    playMap_c::kMoveHiddenBelow | playMap_c::kMoveSeenBelow | playMap_c::kMoveUnseenUnit | playMap_c::kMovePassOnly;

movePathSection_t Section(coord_t hex) { return movePathSection_t{hex, -1, -1, 0, 0}; }

// A destination the medium's map lets the unit end on (as ReturnBestMove
// judges each medium).
bool Reachable(unsigned short data, moveMedium_e medium) {
    if (data == kNoMoveData) return false;
    const unsigned short barred =
        medium == mediumGround ? (playMap_c::kMoveNotReached | playMap_c::kMovePassOnly)
                               : (playMap_c::kMoveNotReached | playMap_c::kMoveSeenBelow | playMap_c::kMovePassOnly);
    return (data & barred) == 0;
}

}  // namespace

signed char playMap_c::GetMovePath() {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    movePathInfo_t& path = *access.MovePath();
    path.blockingUnit = objectID_c();
    path.secondUnit = objectID_c();
    path.result = pathNone;
    path.forwardCount = 0;
    path.moveBackCount = 0;

    const unit_c* unit = access.Unit(path.movingUnit, 0);
    const coord_t start = path.start, destination = path.destination;
    if (!unit || unit->GetUnitStatus() != statusOnMap || destination == unit->GetUnitLocation()) return 0;
    if (!OnMapCell(destination) || !OnMapCell(start)) return 0;
    if (path.medium != mediumGround && path.medium != mediumAir) return 0;
    const moveMedium_e medium = static_cast<moveMedium_e>(path.medium);

    if (path.retreatYN) {
        // One step on the ground to a hex no ground unit holds.
        if (medium != mediumGround || GetHexDistance(start, destination) != 1 ||
            GetUnitID(destination, mediumGround).GetFullId() != 0)
            return 0;
        path.forward[0] = Section(start);
        path.forward[1] = Section(destination);
        path.forwardCount = 2;
        path.result = pathAsPlanned;
        return 1;
    }

    auto data = [&](coord_t hex) { return OnMapCell(hex)->m_moveData[medium]; };
    if (!Reachable(data(destination), medium)) return 0;

    // Trace back from the destination. Each step back reaches a hex with
    // more points, so the trace ends at the origin of the fill; one that does
    // not (maps of another unit, or damaged cells) finds no path.
    coord_t traced[movePathInfo_t::kSections];
    int count = 0;
    coord_t current = destination;
    traced[count++] = current;
    while (!(current == start)) {
        if (count >= movePathInfo_t::kSections) return 0;
        const unsigned char dir = OnMapCell(current)->m_moveDir[medium];
        coord_t previous = current;
        if (dir >= kNumDirections || !map->GetNewHex(static_cast<signed char>(dir), &previous)) return 0;
        const unsigned points = data(previous) & kMovePoints;
        if (points <= (data(current) & kMovePoints)) return 0;
        // Among the neighbours reached with the same points, the one nearest
        // the start by columns and rows on the ground, the farthest in the
        // air; the stored way wins ties.
        coord_t best = previous;
        int bestDistance = std::abs(previous.x - start.x) + std::abs(previous.y - start.y);
        for (signed char k = 0; k < kNumDirections; ++k) {
            coord_t other = current;
            if (k == dir || !map->GetNewHex(k, &other)) continue;
            const unsigned short d = data(other);
            if ((d & kMovePoints) != points || (d & (kMoveNotReached | kMoveSeenZoc))) continue;
            const int distance = std::abs(other.x - start.x) + std::abs(other.y - start.y);
            if (medium == mediumGround ? distance < bestDistance : distance > bestDistance) {
                best = other;
                bestDistance = distance;
            }
        }
        current = best;
        traced[count++] = current;
    }
    // The path from the start.
    coord_t route[movePathInfo_t::kSections];
    for (int i = 0; i < count; ++i) route[i] = traced[count - 1 - i];

    // Walk it: a hidden enemy's zone of control stops the unit where it
    // meets it; a hidden enemy stops it on the hex before, for an ambush.
    int last = count - 1;
    path.result = pathAsPlanned;
    for (int i = 1; i < count; ++i) {
        const unsigned short d = data(route[i]);
        if (d & kMoveHiddenEnemy) {
            const objectID_c blocker = GetUnitID(route[i], medium);
            if (blocker.GetFullId() == 0) {
                path.result = pathNone;
                return 0;
            }
            path.blockingUnit = blocker;
            path.result = pathAmbushed;
            last = i - 1;
            if (last > 0) path.secondUnit = GetUnitID(route[last], medium);
            break;
        }
        if ((d & kMoveHiddenZoc) && path.result != pathHiddenZoc) {
            path.result = pathHiddenZoc;
            last = i;
            if (i + 1 < count && (data(route[i + 1]) & kMoveHiddenEnemy)) continue;
            break;
        }
    }
    if (last == 0) {
        path.result = pathNone;
        path.blockingUnit = objectID_c();
        return 0;
    }

    // Back off hexes the unit may not stay on; after three of them it goes
    // all the way back to the start.
    int back = last, stepped = 0;
    while (back > 0 && (data(route[back]) & kMayNotStop)) {
        --back;
        if (++stepped == 3) {
            back = 0;
            break;
        }
    }
    for (int i = 0; i <= last; ++i) path.forward[i] = Section(route[i]);
    path.forwardCount = static_cast<int16_t>(last + 1);
    if (stepped > 0) {
        int n = 0;
        for (int i = last; i >= back; --i) path.moveBack[n++] = Section(route[i]);
        path.moveBackCount = static_cast<int16_t>(n);
    }
    return 1;
}
