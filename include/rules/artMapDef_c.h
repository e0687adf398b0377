// The art map: the fixed geography of a battlefield, one cell per hex of the
// 39 x 34 map (cell of (x, y) at 39 * y + x whatever the width), with the
// map's index, size and frozen flag. The first layer of the map object.
#pragma once

#include <cstdint>

#include "mapHexInfo_c.h"
#include "objectID.h"
#include "rulesTypes.h"

class artMapDef_c {
public:
    static constexpr uint32_t kHeaderSize = 7;
    static constexpr uint32_t kFileSize = kHeaderSize + kMapCells * mapHexInfo_c::kRecordSize;  // 17,245

    artMapDef_c() : m_mapIndex(0), m_width(kMapColumns), m_height(kMapRows), m_frozenYN(0) {}
    artMapDef_c(const artMapDef_c&) = default;
    // A whole map put in place is a change of map (NoteArtMapChanged).
    artMapDef_c& operator=(const artMapDef_c& other);

    // On the map: inside the width and height (held to 39 x 34 whatever the
    // file said), and not the missing last row of an odd column.
    signed char IsHexOnMapYN(coord_t hex) const;
    // On the map, of terrain 1, 2 or 9.
    signed char IsConquerableTerrainYN(coord_t hex) const;

    // The size the geometry works with: the stored size held to 39 x 34.
    int GetMapWidth() const { return m_width < kMapColumns ? m_width : kMapColumns; }
    int GetMapHeight() const { return m_height < kMapRows ? m_height : kMapRows; }

    signed char SetMapIndex(short index);
    signed char SetMapSize(unsigned short width, unsigned short height);
    signed char SetFrozenYN(signed char frozen);
    short GetMapIndex() const { return m_mapIndex; }
    void GetMapSize(unsigned short* width, unsigned short* height) const;
    signed char GetFrozenYN() const { return m_frozenYN; }

    // Setters fail off the map; only the name and the occupy flag are checked.
    signed char SetTerrainId(coord_t hex, terrainID_e terrain);
    signed char SetRoad(coord_t hex, unsigned char road);
    signed char SetElevation(coord_t hex, short elevation);
    signed char SetName(coord_t hex, objectID_c name);
    signed char SetOccupyYN(coord_t hex, signed char occupy);

    // Off the map: terrain -1, road 0, elevation -1, name 0, occupy 0.
    terrainID_e GetTerrainId(coord_t hex) const;
    unsigned char GetRoad(coord_t hex) const;
    short GetElevation(coord_t hex) const;
    objectID_c GetName(coord_t hex) const;
    signed char GetOccupyYN(coord_t hex) const;

    // The cell of any column 0..38 and row 0..33, on the map or not; null
    // outside that range.
    mapHexInfo_c* Cell(int x, int y);
    const mapHexInfo_c* Cell(int x, int y) const;

    // The art-map file: the header, then all 1326 cells column by column.
    // Stops with 0 at the first short transfer; what was read before stays.
    signed char LoadArtMap(void* file);
    signed char SaveArtMap(void* file) const;

    // Whether a name taken from a scenario may be used to build the art map's
    // file name: no path separator, drive colon or "..".
    static signed char IsArtNameSafeYN(const char* name);

public:
    short m_mapIndex;
    unsigned short m_width;
    unsigned short m_height;
    signed char m_frozenYN;
    mapHexInfo_c m_hexes[kMapCells];
};
