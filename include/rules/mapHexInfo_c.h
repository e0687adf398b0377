// One hex of the art map: terrain, roads, elevation, place name and whether
// it is a place worth occupying.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

// Every change of terrain or elevation is noted for the line-of-sight cache
// (lineOfSightCache_c.h).
void NoteArtMapChanged();

class mapHexInfo_c {
public:
    static constexpr uint32_t kRecordSize = 13;

    mapHexInfo_c() : m_terrain(static_cast<terrainID_e>(0)), m_road(0), m_elevation(0), m_occupyYN(0), m_spare(0) {}

    // Terrain, road and elevation are stored unchecked.
    signed char SetTerrainId(terrainID_e terrain) {
        m_terrain = terrain;
        NoteArtMapChanged();
        return 1;
    }
    signed char SetRoad(unsigned char road) {
        m_road = road;
        return 1;
    }
    signed char SetElevation(short elevation) {
        m_elevation = elevation;
        NoteArtMapChanged();
        return 1;
    }
    // 0, or an id of type Map with string 1.
    signed char SetName(objectID_c name);
    // 0 or 1.
    signed char SetOccupyYN(signed char occupy);

    terrainID_e GetTerrainId() const { return m_terrain; }
    unsigned char GetRoad() const { return m_road; }
    short GetElevation() const { return m_elevation; }
    objectID_c GetName() const { return m_name; }
    signed char GetOccupyYN() const { return m_occupyYN; }

    // The 13-byte record: terrain, elevation, road, occupyYN, spare, name.
    signed char LoadHexInfo(void* file);
    signed char SaveHexInfo(void* file) const;

public:
    terrainID_e m_terrain;
    unsigned char m_road;  // bit d + 1: a road leaves toward direction d
    short m_elevation;
    objectID_c m_name;
    signed char m_occupyYN;
    unsigned char m_spare;
};
