// A move carried out hex by hex: the unit's sighting and the enemy's sight
// of it at every step, the ambush by a hidden enemy, the move back from a
// hex it may not stay on, the combat at the end of a move, then the drop of
// an air-carried unit, capture and exit. The display follows the move
// through the move-path record and the move events.
#include "combat_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "movePathInfo_t.h"
#include "moveRules.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "unit_c.h"

namespace {

struct sighting_t {
    unsigned short groundRange, airRange;
    side_e side;
    signed char checkLOSYN, byAirYN;
};

// The unit leaves its hex for the next one: its location, and its place in
// the map's unit index (a hex it only passes keeps the unit standing there).
void PlaceUnit(playMap_c& play, unit_c& unit, coord_t hex) {
    const moveMedium_e medium = moveRules::IndexMedium(unit);
    const objectID_c id = unit.GetUnitUnit();
    if (play.GetUnitID(unit.GetUnitLocation(), medium) == id)
        play.SetUnitID(unit.GetUnitLocation(), medium, objectID_c());
    unit.SetUnitLocation(hex);
    if (play.GetUnitID(hex, medium).GetFullId() == 0) play.SetUnitID(hex, medium, id);
}

// The carried or mounted look of the unit for the move.
void Embark(unit_c& unit, bool airTransport) {
    const equipment_c* equipment = unit.Equipment();
    if (airTransport)
        unit.SetUnitInfo(infoAirTransported, 1);
    else if (equipment && equipment->IsTowedYN())
        unit.SetUnitInfo(infoMounted, 1);
}

// A mounted unit on the ground gets down when it is infantry or set up
// quickly.
void Disembark(unit_c& unit) {
    if (unit.GetUnitInfo(infoMounted) && !unit.GetUnitInfo(infoAirTransported) &&
        (unit.GetUnitEquipClass() == class1Infantry || unit.CommandEffectOnYN(cmd20QuickSetup)))
        unit.SetUnitInfo(infoMounted, 0);
}

}  // namespace

signed char playMap_c::MoveUnit(objectID_c unitId, coord_t hex, signed char retreatYN) {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    unit_c* unit = access.Unit(unitId, 0);
    // Only a unit on the map, with equipment, of a player in the game moves.
    if (!unit || unit->GetUnitStatus() != statusOnMap || !unit->Equipment() || !OnMapCell(hex)) return 0;
    const side_e side = unit->GetUnitSide();
    if (!IsSideInRange(side) || !access.Player(unit->GetUnitPlayer(), 0)) return 0;
    moveMedium_e medium = unit->IsAirUnitYN() ? mediumAir : mediumGround;
    if (!retreatYN) {
        // A move goes by the unit's own move maps.
        if (!(GetMoveMapsUnit() == unitId) || ReturnBestMove(hex, &medium) == kNoMovePoints) return 0;
    }

    // A move refused for want of a path leaves the record as it was.
    movePathInfo_t& path = *access.MovePath();
    const movePathInfo_t before = path;
    path.retreatYN = retreatYN ? 1 : 0;
    path.movingUnit = unitId;
    path.start = unit->GetUnitLocation();
    path.destination = hex;
    path.medium = medium;
    path.airTransportYN = (!unit->IsAirUnitYN() && medium == mediumAir) ? 1 : 0;
    path.paradropYN = (path.airTransportYN && unit->IsParatroopYN()) ? 1 : 0;
    path.revealedCount = 0;
    path.forwardYN = 1;
    path.currentSection = 0;
    if (!GetMovePath() || path.forwardCount < 2 || path.result == pathNone) {
        path = before;
        return 0;
    }

    // What the unit sees as it goes.
    const bool airTransport = path.airTransportYN != 0;
    sighting_t sight;
    sight.groundRange = airTransport ? 1 : unit->GetUnitSpotRange();
    sight.airRange = airTransport                                 ? 1
                     : unit->GetUnitEquipClass() == class7AntiAir ? unit->GetEquipFireRange(mediumAir)
                                                                  : unit->GetUnitSpotRange();
    sight.side = side;
    sight.checkLOSYN = unit->MustICheckLOSYN();
    sight.byAirYN = unit->IgnoreScreeningYN();
    const bool airMove = medium == mediumAir;

    if (!retreatYN) {
        // Only the active unit's move can be taken back.
        if (game->GetActiveUnit() == unitId)
            game->FillAbortRecord();
        else
            game->SetUndoYN(0);
    }
    Embark(*unit, airTransport);

    // Every step of a list of sections after the first.
    auto walk = [&](movePathSection_t* sections, int count) {
        for (int i = 1; i < count; ++i) {
            path.currentSection = static_cast<uint16_t>(i);
            PlaceUnit(*this, *unit, sections[i].hex);
            sections[i].firstRevealed = -1;
            if (!airMove || i == count - 1) {
                // Whatever the unit reveals cannot be taken back.
                if (AlterSightingDuringMove(sections[i].hex, sight.groundRange, sight.airRange, sight.side,
                                            sight.checkLOSYN, sight.byAirYN, 1))
                    game->SetUndoYN(0);
            }
            unit->SetUnitInfo(infoSightedThisTurn, 0);
            unit->SetSightStatus(1, 1);
            sections[i].seenYN = unit->GetUnitInfo(infoSeen);
        }
    };
    walk(path.forward, path.forwardCount);

    unit->SetEntrenchLevel(0);
    RaiseGameEvent(BuildMoveRequest(unitId));
    unit->SetUnitInfo(infoSeen, unit->GetUnitInfo(infoSeen));
    Disembark(*unit);
    unit->DidAction(cmd1Move);

    if (retreatYN) {
        FillUnitMap();
        return 1;
    }

    combat_c* combat = access.Combat();
    if (path.result == pathAmbushed) {
        combat->DoCombat(unitId, path.blockingUnit, 1, 0);
        game->SetUndoYN(0);
        if (unit->GetUnitStatus() == statusNone) return 1;
    }

    if (path.moveBackCount > 0 && unit->GetUnitStatus() == statusOnMap) {
        path.revealedCount = 0;
        path.forwardYN = 0;
        Embark(*unit, airTransport);
        walk(path.moveBack, path.moveBackCount);
        RaiseGameEvent(BuildMoveBackRequest(unitId));
        unit->SetUnitInfo(infoSeen, unit->GetUnitInfo(infoSeen));
    }

    combat->DoCombat(unitId, objectID_c(), 0, 0);

    if (unit->GetUnitStatus() != statusOnMap) {
        game->SetUndoYN(0);
        return 1;
    }
    if (unit->GetUnitInfo(infoAirTransported)) {
        unit->DoParadrop();
        game->SetUndoYN(0);
    } else {
        Disembark(*unit);
    }
    CaptureHex(unitId);
    FillMoveMaps(unitId, objectID_c());
    ExitUnit(unitId);
    return 1;
}

signed char playMap_c::ExitUnit(objectID_c unitId) {
    unit_c* unit = quorGetPointer_c().Unit(unitId, 0);
    if (!unit || unit->GetUnitStatus() != statusOnMap || unit->IsAirUnitOrTransportYN()) return 0;
    if (!moveRules::IsOwnExitHex(*unit, unit->GetUnitLocation())) return 0;
    const equipment_c* equipment = unit->Equipment();
    if (equipment && equipment->IsTowedYN()) unit->SetUnitInfo(infoMounted, 1);
    return unit->ExitUnit();
}
