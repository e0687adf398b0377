// The play map: the third layer of the map object, one playHex_c per hex at
// 39 * y + x, with the airfield list and the sighting computation (which
// hexes each side sees, and from that which enemy units). Setters fail off
// the map; getters give the value noted beside them off the map.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "playHex_c.h"
#include "rulesTypes.h"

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
    // Carries out a move of the unit to the hex (a retreat with retreatYN),
    // reporting it through the move-path record. Not built yet (gives a
    // debug line): the move is not possible, 0.
    signed char MoveUnit(objectID_c unit, coord_t hex, signed char retreatYN);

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

    airfieldEntry_t m_airfields[kMaxAirfieldEntries];
    uint16_t m_airfieldCount;
};
