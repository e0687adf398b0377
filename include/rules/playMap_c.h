// The play map: the third layer of the map object, one playHex_c per hex at
// 39 * y + x, with the airfield list and the sighting computation (which
// hexes each side sees, and from that which enemy units). Setters fail off
// the map; getters give the value noted beside them off the map.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "playHex_c.h"
#include "rulesTypes.h"

class unit_c;

// One entry of the airfield list: an owned airfield and one hex a unit can
// use it from (the airfield itself or a neighbour on the map).
struct airfieldEntry_t {
    coord_t airfield;
    coord_t entry;
    uint8_t adjacentEnemies;  // enemy ground units on and next to the airfield
    side_e side;              // the side of the airfield's owner
};

class playMap_c {
public:
    // Every owned airfield with all its neighbours fits, whatever the map.
    static constexpr int kMaxAirfieldEntries = kMapCells * 7;
    // The play-map part of scenario files and saved games.
    static constexpr uint32_t kFileSize = kMapCells * playHex_c::kRecordSize;  // 53,040

    playMap_c();

    // ---- Units: off the map fails, or gives 0.
    signed char SetUnitID(coord_t hex, moveMedium_e medium, objectID_c unit);
    objectID_c GetUnitID(coord_t hex, moveMedium_e medium) const;
    // Clears both media of every hex, then enters every unit on the map
    // (status 4) at its location: in the air medium for classes 8 and 9,
    // else on the ground. A unit whose location is off the map is left out.
    void FillUnitMap();
    // Units on the map of the other side in the medium, on the hex and its
    // neighbours; 0 off the map.
    unsigned char CountAdjacentEnemy(coord_t hex, moveMedium_e medium, side_e side) const;

    // ---- Sighting levels: 0 off the map or for a side or medium out of range.
    signed char SetSpotLevel(coord_t hex, side_e side, moveMedium_e medium, unsigned char level);
    unsigned char GetSpotLevel(coord_t hex, side_e side, moveMedium_e medium) const;
    signed char SetSpotByAir(coord_t hex, side_e side, unsigned char level);
    unsigned char GetSpotByAir(coord_t hex, side_e side) const;
    signed char SetScreenLevel(coord_t hex, side_e side, unsigned char level);
    unsigned char GetScreenLevel(coord_t hex, side_e side) const;
    // 0, or a unit in use of class 3.
    signed char SetScreeningUnit(coord_t hex, side_e side, objectID_c unit);
    objectID_c GetScreeningUnit(coord_t hex, side_e side) const;

    // ---- Flags: only 0 and 1.
    signed char SetCaptured(coord_t hex, signed char on);
    signed char SetDamaged(coord_t hex, signed char on);
    signed char CapturedYN(coord_t hex) const;
    signed char DamagedYN(coord_t hex) const;
    // Captured and damaged cleared on every hex.
    void ClearPlayMapFlags();

    // ---- The computer opponent's concentration marks and the continents.
    signed char SetConcentration(coord_t hex, unsigned char value, side_e side);
    unsigned char GetConcentration(coord_t hex, side_e side) const;
    signed char IncConcentration(coord_t hex, side_e side);
    // Both sides zeroed on every hex on the map.
    void ClearConcentrations();
    signed char SetContinent(coord_t hex, unsigned char continent);
    // 255 (-1 in a byte) off the map.
    unsigned char GetContinent(coord_t hex) const;

    // ---- Move maps.
    signed char SetMoveData(coord_t hex, moveMedium_e medium, unsigned short data);
    // 0 off the map, 65535 for a medium out of range.
    unsigned short GetMoveData(coord_t hex, moveMedium_e medium) const;
    // ORs the flags in.
    signed char AddMoveData(coord_t hex, moveMedium_e medium, unsigned short flags);
    // Replaces bits 0-6 with the points, held to 126; points of 256 or more fail.
    signed char ChangeMoveDataMove(coord_t hex, moveMedium_e medium, unsigned short points);
    signed char ClearMoveFlag(coord_t hex, moveMedium_e medium, unsigned short flags);
    // 0..6 (6: the origin of the move).
    signed char SetMoveDir(coord_t hex, moveMedium_e medium, unsigned char dir);
    // 6 off the map or for a medium out of range.
    unsigned char GetMoveDir(coord_t hex, moveMedium_e medium) const;
    // The points left on arrival by the better medium, written to *medium;
    // 127 when neither qualifies or the hex is off the map.
    unsigned char ReturnBestMove(coord_t hex, moveMedium_e* medium) const;
    // There is an active unit and ReturnBestMove is not 127.
    signed char IsHighlightMoveYN(coord_t hex) const;

    // ---- Airfields.
    // Rebuilt at the start of every player turn and after every capture of
    // an airfield.
    void FillAirfieldList();
    signed char IsThereAFriendlyAirfieldYN(side_e side) const;
    signed char IsLegalAirUnitDeployHexYN(coord_t hex, side_e side) const;
    // The nearest usable entry hex in up to three passes; x = 39 when none.
    coord_t FindClosestUseableAirfield(coord_t from, side_e side, unsigned char passes) const;
    coord_t FindClosestAirDeployableHex(coord_t from, side_e side) const;
    unsigned short GetAirfieldCount() const { return m_airfieldCount; }
    const airfieldEntry_t* GetAirfieldEntry(unsigned short i) const {
        return i < m_airfieldCount ? &m_airfields[i] : nullptr;
    }

    // ---- Sighting.
    // The full sighting of both sides, at the start of each player turn and
    // after loading.
    void InitSighting();
    void SetReconScreens(side_e side);
    void AlterSightingFromHex(coord_t hex, unsigned short groundRange, unsigned short airRange, side_e side,
                              objectID_c unit, signed char checkLOSYN, signed char fullYN, signed char byAirYN);
    // True when a unit was revealed.
    signed char AlterSightingDuringMove(coord_t hex, unsigned short groundRange, unsigned short airRange, side_e side,
                                        signed char checkLOSYN, signed char byAirYN, signed char movingYN);
    signed char CheckForSightedUnitInHex(coord_t hex, side_e side, moveMedium_e medium, signed char movingYN);
    signed char UpdateUnitSighting(side_e side, signed char movingYN);
    // The hex's box of range + 1 around it, clipped to the map's columns and
    // rows.
    void GetSearchBox(coord_t hex, unsigned short range, coord_t* low, coord_t* high) const;
    unsigned char GetWorstSurroundingSpotLevel(side_e side, coord_t hex, unsigned char range) const;
    // Records a unit revealed during a move in the move-path record.
    void AddUnitToMovePath(objectID_c unit);

    // ---- Movement. The move maps are the move-data and move-direction
    // cells of both media, computed for one unit at a time. Move data:
    static constexpr unsigned short kMovePoints = 0x007F;       // points left on arrival
    static constexpr unsigned short kMoveExitHex = 0x0080;      // may end here, no move continues
    static constexpr unsigned short kMoveNotReached = 0x0100;   // passable, not reached yet
    static constexpr unsigned short kMoveHiddenBelow = 0x0200;  // paratroop: hidden enemy below
    static constexpr unsigned short kMoveSeenBelow = 0x0400;    // paratroop: seen enemy below
    static constexpr unsigned short kMoveUnseenUnit = 0x0800;   // an unseen enemy that does not block
    static constexpr unsigned short kMoveHiddenZoc = 0x1000;    // a hidden enemy's zone of control
    static constexpr unsigned short kMoveHiddenEnemy = 0x2000;  // a hidden enemy stands here
    static constexpr unsigned short kMoveSeenZoc = 0x4000;      // a seen enemy's zone of control
    static constexpr unsigned short kMovePassOnly = 0x8000;     // may pass, not stop
    // Points held to 126; a fill starts with at most 59, so that every path
    // fits the 60 sections of the move-path record. An air-transport fill
    // has 40; a paratroop unit may drop up to 18 hexes away.
    static constexpr unsigned short kMaxMovePoints = 126;
    static constexpr unsigned short kMaxStartPoints = 59;
    static constexpr unsigned short kAirTransportPoints = 40;
    static constexpr unsigned short kParadropReach = 18;
    // Move-path results.
    enum : int32_t { pathAsPlanned = 0, pathHiddenZoc = 1, pathAmbushed = 2, pathNone = 3 };

    // The cost of entering a terrain in a move mode on that ground: 255 is
    // impassable (also for a terrain or mode out of range), 254 larger than
    // any allowance. Along a road the road cost replaces it.
    static unsigned short GetTerrainMoveCost(int32_t terrain, int32_t moveMode, groundCondition_e ground);
    static unsigned char GetRoadMoveCost(int32_t moveMode, groundCondition_e ground);
    // Every cell of both media := 65535.
    void ClearMoveMap();
    // Computes the unit's move maps (excluded: a unit left out of the
    // blocking pass, 0 for none); false when the unit cannot move. A unit not
    // run by the computer has its reach highlighted (RDR_HIGHLIGHT_TERRAIN).
    signed char FillMoveMaps(objectID_c unit, objectID_c excluded);
    // The unit the move maps were last filled for; 0 when none.
    objectID_c GetMoveMapsUnit() const;
    // Builds the path of the move described in the move-path record (unit,
    // start, destination, medium, retreatYN); false when there is none.
    signed char GetMovePath();
    // Carries out a move to the hex, or with retreatYN a retreat to a
    // neighbouring hex, with sighting, ambush and end-of-move combats,
    // capture and exit; false and nothing changed when the move is not
    // possible (a move needs the unit's own move maps).
    signed char MoveUnit(objectID_c unit, coord_t hex, signed char retreatYN);
    // A hex the unit may stand on.
    signed char IsLegalHexYN(objectID_c unit, coord_t hex) const;
    // A hex a retreating unit may enter in direction dir.
    signed char IsLegalRetreatHex(coord_t hex, signed char dir, moveMode_e mode, groundCondition_e ground,
                                  signed char power9YN) const;
    // A ground unit standing on an exit hex of its own player leaves the map.
    signed char ExitUnit(objectID_c unit);

    // ---- Capture and triggers.
    // A ground unit on the map (not carried by air) takes its hex when its
    // side can conquer it: the owner changes, the display is told, the undo
    // ends, an airfield list is rebuilt; the first capture of a hex ever
    // fires its triggers and the conqueror's bonus; then the end-of-scenario
    // test runs. True when the hex changed hands.
    signed char CaptureHex(objectID_c unit);
    // Every player in use not of the side is marked as hit by a bad trigger.
    void SetBadTriggerHappened(side_e side);
    // A good trigger rolls for its reward at most this often.
    static constexpr int kMaxRewardTries = 100;
    // A random reward for the unit's player, re-rolled until one is given;
    // the player is shown a message when on the viewing side. No reward and
    // no dice without a player. True when a reward was given.
    signed char ExecuteGoodTrigger(objectID_c unit);
    // The rewards; each is true when given. A new leader in the player's
    // pool (its raw id written to *leader), a free refit of the unit, 10
    // points of score, a promotion of the unit's leader, a power for it.
    signed char EventProtoLeader(objectID_c player, uint32_t* leader);
    signed char EventSupplyDump(objectID_c unit);
    signed char EventScoreBonus(objectID_c player);
    signed char EventPromotion(objectID_c unit);
    signed char EventLeaderSpecial(objectID_c unit);

    // ---- Connected regions, for the scenario editor's checks.
    // Numbers the regions of hexes passable on foot (continent 1, 2, ...;
    // 255 impassable). True for at most one region; otherwise false with
    // *other the first hex of the last region found. More than 254 regions
    // cannot be numbered: the fill stops there and gives false.
    signed char FillContinent(coord_t* other);
    // The hex's terrain is passable on foot on that ground.
    signed char IsOkayHexYN(coord_t hex, groundCondition_e ground) const;

    // The play-map part of scenario files and saved games: the 1326 cells
    // of 40 bytes column by column (x outer, off-map cells included), 53,040
    // bytes. 0 at the first short transfer; the cells before it stay.
    signed char LoadPlayMap(void* file);
    signed char SavePlayMap(void* file) const;

    // The cell of any column 0..38 and row 0..33; null outside that range.
    playHex_c* Cell(int x, int y);
    const playHex_c* Cell(int x, int y) const;
    // The cell of a hex on the map; null otherwise.
    playHex_c* OnMapCell(coord_t hex);
    const playHex_c* OnMapCell(coord_t hex) const;

public:
    playHex_c m_hexes[kMapCells];

private:
    // Raises a level of a hex when the new one is greater; true when raised.
    static bool Raise(uint8_t& level, unsigned value);
    // Movement: passability and blocking for the unit, the flood fill of one
    // medium from the unit's hex, and the ordered move stack.
    signed char InitMoveMaps(objectID_c unit, objectID_c excluded);
    void FillMoveMap(const unit_c& unit, moveMedium_e medium, unsigned short points, int32_t moveMode);
    void PushMoveStack(coord_t hex, unsigned short points);
    signed char PopMoveStack(coord_t* hex, unsigned short* points);

    airfieldEntry_t m_airfields[kMaxAirfieldEntries];
    uint16_t m_airfieldCount;
};
