// A move or a retreat as the render engine shows it: one command per section
// of the move-path record, with the bend at each end, the units standing at
// both ends, the camera following a move the viewer should watch and an
// enemy seen only where the viewer's side sees it.
#include <cmath>

#include "Preferences.h"
#include "RenderBridge.h"
#include "RenderBridgeDetail.h"
#include "ShellState.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "movePathInfo_t.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "unit_c.h"

using namespace renderBridge;

namespace {

// Sections between two centrings of the camera on a followed move.
constexpr int kSectionsPerCentring = 3;

// The units spotted at a path point become visible.
void ShowSpottedUnits(const movePathInfo_t& path, const movePathSection_t& point) {
    if (point.firstRevealed < 0) return;
    int last = point.lastRevealed;
    if (last >= path.revealedCount) last = path.revealedCount - 1;
    if (last >= movePathInfo_t::kRevealed) last = movePathInfo_t::kRevealed - 1;
    for (int k = point.firstRevealed; k <= last; ++k) Raise(BuildSetVisibleState(path.revealed[k], true));
}

// Another unit the viewer sees, standing on the hex in the mover's medium.
objectID_c StandingUnit(coord_t hex, moveMedium_e medium, objectID_c mover) {
    quorGetPointer_c access;
    objectID_c other = access.Map()->m_playMap.GetUnitID(hex, medium);
    if (other.GetFullId() == 0 || other == mover) return objectID_c();
    unit_c* unit = access.Unit(other);
    return unit != nullptr && unit->DisplayUnitYN() ? other : objectID_c();
}

}  // namespace

int32_t ClassifyTurn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double ax = static_cast<double>(x1) - x0, ay = static_cast<double>(y1) - y0;
    const double bx = static_cast<double>(x2) - x0, by = static_cast<double>(y2) - y0;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    // A point on top of another makes no bend.
    if (a2 == 0 || b2 == 0) return kBendStraight;
    const double s = (ax * by - ay * bx) / (std::sqrt(a2) * std::sqrt(b2));
    if (std::fabs(s) < 0.1) return kBendStraight;
    const bool sharp = b2 >= 2 * a2;
    if (s >= 0.1) return sharp ? 2 : 1;
    return sharp ? 4 : 5;
}

bool SendMovePathSections(uint32_t code, objectID_c unitId) {
    quorGetPointer_c access;
    const movePathInfo_t& path = *access.MovePath();
    const movePathSection_t* points = code == RDR_MOVE_BACK ? path.moveBack : path.forward;
    int count = code == RDR_MOVE_BACK ? path.moveBackCount : path.forwardCount;
    if (count > movePathInfo_t::kSections) count = movePathInfo_t::kSections;
    unit_c* unit = access.Unit(unitId, 1);
    if (unit == nullptr) return false;
    const bool viewersUnit = unit->GetUnitSide() == access.GameInfo()->GetViewingSide();
    const bool localUnit = IsLocalPlayersUnit(*unit);
    const moveMedium_e medium = unit->IsAirUnitOrTransportYN() ? mediumAir : mediumGround;
    const int last = count - 2;
    int lastCentred = -99;
    int32_t endBendOfPrevious = kBendStraight;
    for (int i = 0; i <= last; ++i) {
        const movePathSection_t& start = points[i];
        const movePathSection_t& end = points[i + 1];
        bool follow = false;
        bool hidden = false;
        if (viewersUnit) {
            follow = !localUnit;
            ShowSpottedUnits(path, end);
        } else if (end.seenYN == 1) {
            Raise(BuildSetVisibleState(unitId, true));
            follow = true;
        } else {
            hidden = true;
        }
        MoveSection section;
        section.UnitID = unitId;
        section.Section = i;
        section.LastSection = last;
        if (!HexToWorld(start.hex.x, start.hex.y, section.StartX, section.StartY) ||
            !HexToWorld(end.hex.x, end.hex.y, section.EndX, section.EndY)) {
            return false;
        }
        section.StartBend = endBendOfPrevious;
        section.EndBend = kBendStraight;
        if (i < last) {
            int32_t nextX, nextY;
            const coord_t next = points[i + 2].hex;
            if (!HexToWorld(next.x, next.y, nextX, nextY)) return false;
            section.EndBend = ClassifyTurn(section.StartX, section.StartY, section.EndX, section.EndY, nextX, nextY);
        }
        endBendOfPrevious = section.EndBend;
        section.SrcObUnitID = StandingUnit(start.hex, medium, unitId);
        section.DstObUnitID = StandingUnit(end.hex, medium, unitId);
        if (follow && i - lastCentred >= kSectionsPerCentring) {
            Raise(BuildCenterCamera(end.hex.x, end.hex.y));
            lastCentred = i;
        }
        RenderRecord record = BuildMoveSection(section, hidden || !bAnimationsON ? RDR_FLAG_IMMEDIATE : 0u);
        AddRenderCommand(record.Data(), record.Length());
        if (hidden) Raise(BuildSetVisibleState(unitId, false));
    }
    WaitForRenderAnimationToFinish(true);
    gbHurryAnimation = false;
    return true;
}
