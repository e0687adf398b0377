/*
 * Stores the drawn map as a grid of hex cells under a small header, and guards access to it by
 * coordinate. Callers' reads and writes first pass IsHexOnMapYN, which applies the current map
 * size, and then go through Cell, which finds the hex in fixed storage. Loading and saving run the
 * header first and then every storage cell in one fixed order, so both directions must stay in
 * step.
 */
#include "artMapDef_c.h"

#include <algorithm>
#include <iterator>
#include <cstring>

#include "fileField.h"

artMapDef_c& artMapDef_c::operator=(const artMapDef_c& other) {
    if (this == &other) return *this;
    m_mapIndex = other.m_mapIndex;
    m_width = other.m_width;
    m_height = other.m_height;
    m_frozenYN = other.m_frozenYN;
    std::copy(std::begin(other.m_hexes), std::end(other.m_hexes), std::begin(m_hexes));
    NoteArtMapChanged();
    return *this;
}

signed char artMapDef_c::IsHexOnMapYN(coord_t hex) const {
    const int width = GetMapWidth();
    const int height = GetMapHeight();
    if (hex.x < 0 || hex.x >= width || hex.y < 0 || hex.y >= height) return 0;
    // Odd columns have one row fewer. With a height of 10, even columns use rows 0 to 9 and odd
    // columns rows 0 to 8.
    if ((hex.x & 1) && hex.y == height - 1) return 0;
    return 1;
}

signed char artMapDef_c::IsConquerableTerrainYN(coord_t hex) const {
    if (!IsHexOnMapYN(hex)) return 0;
    const terrainID_e terrain = Cell(hex.x, hex.y)->GetTerrainId();
    return (terrain == 1 || terrain == 2 || terrain == 9) ? 1 : 0;
}

signed char artMapDef_c::SetMapIndex(short index) {
    if (index < 0 || index > 399) return 0;
    m_mapIndex = index;
    return 1;
}

// Only the limits change: the storage keeps its full kMapColumns by kMapRows extent, and cells
// outside the new size keep their contents.
signed char artMapDef_c::SetMapSize(unsigned short width, unsigned short height) {
    if (width < 1 || width > kMapColumns || height < 1 || height > kMapRows) return 0;
    m_width = width;
    m_height = height;
    NoteArtMapChanged();
    return 1;
}

signed char artMapDef_c::SetFrozenYN(signed char frozen) {
    if (frozen != 0 && frozen != 1) return 0;
    m_frozenYN = frozen;
    return 1;
}

void artMapDef_c::GetMapSize(unsigned short* width, unsigned short* height) const {
    // Either pointer may be null when the caller wants just one of the two values.
    if (width) *width = m_width;
    if (height) *height = m_height;
}

mapHexInfo_c* artMapDef_c::Cell(int x, int y) {
    // Checked against the storage, not the current map size, so that loading and saving can reach
    // cells that IsHexOnMapYN refuses.
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return nullptr;
    // Cells lie row by row in memory: the step from one row to the next is kMapColumns, whatever
    // the current width.
    return &m_hexes[kMapColumns * y + x];
}

const mapHexInfo_c* artMapDef_c::Cell(int x, int y) const {
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return nullptr;
    return &m_hexes[kMapColumns * y + x];
}

// Like the setters below, returns 0 for a hex off the map and otherwise passes on the cell's own
// verdict on the value.
signed char artMapDef_c::SetTerrainId(coord_t hex, terrainID_e terrain) {
    if (!IsHexOnMapYN(hex)) return 0;
    return Cell(hex.x, hex.y)->SetTerrainId(terrain);
}

signed char artMapDef_c::SetRoad(coord_t hex, unsigned char road) {
    if (!IsHexOnMapYN(hex)) return 0;
    return Cell(hex.x, hex.y)->SetRoad(road);
}

signed char artMapDef_c::SetElevation(coord_t hex, short elevation) {
    if (!IsHexOnMapYN(hex)) return 0;
    return Cell(hex.x, hex.y)->SetElevation(elevation);
}

signed char artMapDef_c::SetName(coord_t hex, objectID_c name) {
    if (!IsHexOnMapYN(hex)) return 0;
    return Cell(hex.x, hex.y)->SetName(name);
}

signed char artMapDef_c::SetOccupyYN(coord_t hex, signed char occupy) {
    if (!IsHexOnMapYN(hex)) return 0;
    return Cell(hex.x, hex.y)->SetOccupyYN(occupy);
}

terrainID_e artMapDef_c::GetTerrainId(coord_t hex) const {
    return IsHexOnMapYN(hex) ? Cell(hex.x, hex.y)->GetTerrainId() : terrainNone;
}

unsigned char artMapDef_c::GetRoad(coord_t hex) const { return IsHexOnMapYN(hex) ? Cell(hex.x, hex.y)->GetRoad() : 0; }

short artMapDef_c::GetElevation(coord_t hex) const {
    // Off the map the answer is -1 rather than 0, since 0 can be a real elevation.
    return IsHexOnMapYN(hex) ? Cell(hex.x, hex.y)->GetElevation() : -1;
}

objectID_c artMapDef_c::GetName(coord_t hex) const {
    return IsHexOnMapYN(hex) ? Cell(hex.x, hex.y)->GetName() : objectID_c();
}

signed char artMapDef_c::GetOccupyYN(coord_t hex) const {
    return IsHexOnMapYN(hex) ? Cell(hex.x, hex.y)->GetOccupyYN() : 0;
}

namespace {

// The header; the cells follow column by column, each with its own list.
template <class Stream, class Map>
bool ArtMapHeaderFields(Stream& s, Map& m) {
    // Reader and writer share this one field list, so changing its order or members changes the
    // file format for both.
    return s(m.m_mapIndex, m.m_width, m.m_height, m.m_frozenYN).Ok();
}

}  // namespace

signed char artMapDef_c::LoadArtMap(void* file) {
    // Noted before reading, because a load that fails partway may already have overwritten the
    // header and some cells.
    NoteArtMapChanged();
    fileField::reader_c in(AsFileHandle(file));
    if (!ArtMapHeaderFields(in, *this)) return 0;
    // The file order is column by column, unlike the row order in memory, and takes in the whole
    // storage even for a smaller map.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            if (!Cell(x, y)->LoadHexInfo(file)) return 0;
    return 1;
}

signed char artMapDef_c::SaveArtMap(void* file) const {
    fileField::writer_c out(AsFileHandle(file));
    if (!ArtMapHeaderFields(out, *this)) return 0;
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            if (!Cell(x, y)->SaveHexInfo(file)) return 0;
    return 1;
}

// Refuses path separators, colons and any two dots in a row, so "a..b" fails too. A null name is
// refused, while an empty one passes.
signed char artMapDef_c::IsArtNameSafeYN(const char* name) {
    if (!name) return 0;
    if (std::strpbrk(name, "/\\:")) return 0;
    if (std::strstr(name, "..")) return 0;
    return 1;
}
