/*
 * Checks the art map's hex geometry, its setters and its file layout, with memoryFile_c taking the
 * place of a disk file and able to cut reads or writes short. The table of 39 by 34 cells is
 * separate from the map's size: the size decides which hexes count as on the map, while the file
 * holds the full table. For the layout, a map with position-made cells is saved, compared byte by
 * byte, loaded into a second map and saved again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "artMapDef_c.h"
#include "fileField.h"
#include "kit/rules/hex.h"
#include "kit/rules/memoryFile.h"

namespace {

// A map whose every cell holds values made from its position, so a cell
// read into the wrong place shows.
std::unique_ptr<artMapDef_c> DistinctMap() {
    auto map = std::make_unique<artMapDef_c>();
    map->SetMapIndex(123);
    map->SetFrozenYN(1);
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            mapHexInfo_c* cell = map->Cell(x, y);
            cell->m_terrain = static_cast<terrainID_e>((x * 7 + y) % 22);
            // Different for each cell, because 3 * 33 = 99 stays below the column step of 100. It
            // runs from -99 at (0, 33) to 3800 at (38, 0), so both signs pass through the file.
            cell->m_elevation = static_cast<short>(x * 100 - y * 3);
            cell->m_road = static_cast<unsigned char>(x ^ (y << 2));
            cell->m_occupyYN = static_cast<signed char>((x + y) & 1);
            cell->m_spare = static_cast<unsigned char>(x + y);
            // The number x * 34 + y is also the cell's place in the file, from 0 to 1325, so no
            // two names are alike.
            cell->m_name = objectID_c(XA, Map, 0, static_cast<unsigned short>(x * 34 + y), idStrName);
        }
    return map;
}

TEST(ArtMapTest, HexesOnTheMap) {
    artMapDef_c map;
    struct Case {
        int x, y;
        bool on;
    };
    // Odd columns are one row shorter: with 34 rows, (1, 32) is the last hex of its column and (1,
    // 33) is off the map, while (0, 33) is on it.
    const Case full[] = {{0, 0, true},   {38, 0, true}, {0, 33, true},  {2, 33, true},  {1, 33, false}, {37, 33, false},
                         {38, 33, true}, {1, 32, true}, {39, 0, false}, {0, 34, false}, {-1, 0, false}, {0, -1, false}};
    for (const Case& c : full) EXPECT_EQ(map.IsHexOnMapYN(Hex(c.x, c.y)), c.on ? 1 : 0) << c.x << "," << c.y;

    ASSERT_EQ(map.SetMapSize(20, 20), 1);
    EXPECT_EQ(map.IsHexOnMapYN(Hex(25, 5)), 0);
    EXPECT_EQ(map.IsHexOnMapYN(Hex(19, 18)), 1);
    EXPECT_EQ(map.IsHexOnMapYN(Hex(19, 19)), 0);  // odd column's last row
    EXPECT_EQ(map.IsHexOnMapYN(Hex(18, 19)), 1);
    EXPECT_NE(map.Cell(25, 5), nullptr);  // the cell still exists
    // The file still holds every cell, whatever the size.
    memoryFile_c file;
    ASSERT_EQ(map.SaveArtMap(&file), 1);
    // 7 header bytes and 39 * 34 = 1326 records of 13 bytes: 7 + 17238 = 17245.
    EXPECT_EQ(file.Bytes().size(), 17245u);
}

TEST(ArtMapTest, HeaderSettersCheckTheirRanges) {
    artMapDef_c map;
    EXPECT_EQ(map.SetMapSize(39, 34), 1);
    EXPECT_EQ(map.SetMapSize(40, 34), 0);
    EXPECT_EQ(map.SetMapSize(0, 10), 0);
    EXPECT_EQ(map.SetMapSize(10, 35), 0);
    unsigned short w, h;
    map.GetMapSize(&w, &h);
    // The three refused sizes must leave the accepted 39 by 34 untouched, even where only one of
    // the two numbers was bad.
    EXPECT_EQ(w, 39);
    EXPECT_EQ(h, 34);
    EXPECT_EQ(map.SetMapIndex(399), 1);
    EXPECT_EQ(map.SetMapIndex(400), 0);
    EXPECT_EQ(map.SetMapIndex(-1), 0);
    EXPECT_EQ(map.GetMapIndex(), 399);
    EXPECT_EQ(map.SetFrozenYN(2), 0);
    EXPECT_EQ(map.SetFrozenYN(1), 1);
}

TEST(ArtMapTest, CellSettersAndOffMapAnswers) {
    artMapDef_c map;
    // The off-map hex has a cell in the table, so a setter that tested only the table's bounds
    // would wrongly accept it.
    const coord_t on = Hex(4, 6), off = Hex(1, 33);
    EXPECT_EQ(map.SetTerrainId(on, static_cast<terrainID_e>(99)), 1);  // not checked
    EXPECT_EQ(map.GetTerrainId(on), 99);
    EXPECT_EQ(map.SetElevation(on, -300), 1);
    EXPECT_EQ(map.SetRoad(on, 0x7E), 1);
    EXPECT_EQ(map.SetName(on, objectID_c(XC, Leader, 0, 3, idStrName)), 0);
    // Differs from the accepted id below in its last field alone, so the kind of string is checked
    // as well as the object it belongs to. An empty id is accepted too.
    EXPECT_EQ(map.SetName(on, objectID_c(XA, Map, 0, 3, idStrObject)), 0);
    EXPECT_EQ(map.SetName(on, objectID_c(XA, Map, 0, 3, idStrName)), 1);
    EXPECT_EQ(map.SetName(on, objectID_c()), 1);
    EXPECT_EQ(map.SetOccupyYN(on, 2), 0);
    EXPECT_EQ(map.SetOccupyYN(on, 1), 1);
    EXPECT_EQ(map.GetOccupyYN(on), 1);

    EXPECT_EQ(map.SetTerrainId(off, static_cast<terrainID_e>(1)), 0);
    EXPECT_EQ(map.SetElevation(off, 5), 0);
    EXPECT_EQ(map.SetOccupyYN(off, 1), 0);
    // Off the map, terrain and elevation answer -1, the others 0. As elevations may be negative,
    // -1 there does not by itself prove that the hex is off the map.
    EXPECT_EQ(map.GetTerrainId(off), -1);
    EXPECT_EQ(map.GetElevation(off), -1);
    EXPECT_EQ(map.GetRoad(off), 0);
    EXPECT_EQ(map.GetName(off).GetFullId(), 0u);
    EXPECT_EQ(map.GetOccupyYN(off), 0);
}

TEST(ArtMapTest, ConquerableTerrainIsOneTwoOrNine) {
    artMapDef_c map;
    for (int t = -1; t < 25; ++t) {
        map.SetTerrainId(Hex(3, 3), static_cast<terrainID_e>(t));
        EXPECT_EQ(map.IsConquerableTerrainYN(Hex(3, 3)), (t == 1 || t == 2 || t == 9) ? 1 : 0) << t;
    }
    // Written through Cell() because SetTerrainId refuses this hex. Terrain 1 would be
    // conquerable, so the 0 comes from the position alone.
    map.Cell(1, 33)->m_terrain = static_cast<terrainID_e>(1);
    EXPECT_EQ(map.IsConquerableTerrainYN(Hex(1, 33)), 0);
}

TEST(ArtMapTest, FileIsColumnByColumnAndExactlySized) {
    auto map = DistinctMap();
    memoryFile_c file;
    ASSERT_EQ(map->SaveArtMap(&file), 1);
    const std::vector<uint8_t>& bytes = file.Bytes();
    ASSERT_EQ(bytes.size(), 17245u);
    EXPECT_EQ(artMapDef_c::kFileSize, 17245u);
    // Header: index, width, height, frozen.
    EXPECT_EQ(fileField::DecodeLE(&bytes[0], 2), 123u);
    EXPECT_EQ(fileField::DecodeLE(&bytes[2], 2), 39u);
    EXPECT_EQ(fileField::DecodeLE(&bytes[4], 2), 34u);
    EXPECT_EQ(bytes[6], 1);
    // Record k is the cell of (k / 34, k % 34): terrain, elevation, road,
    // occupy, spare, name.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            // Cell (2, 5) is record 2 * 34 + 5 = 73 and starts at byte 7 + 13 * 73 = 956.
            const uint8_t* r = &bytes[7 + 13 * (x * 34 + y)];
            const mapHexInfo_c* cell = map->Cell(x, y);
            ASSERT_EQ(fileField::DecodeLE(r, 4), static_cast<uint32_t>(cell->m_terrain));
            // The decoded value is unsigned and must be narrowed back to a signed 16-bit number,
            // or negative elevations would not compare equal.
            ASSERT_EQ(static_cast<int16_t>(fileField::DecodeLE(r + 4, 2)), cell->m_elevation);
            ASSERT_EQ(r[6], cell->m_road);
            ASSERT_EQ(static_cast<signed char>(r[7]), cell->m_occupyYN);
            ASSERT_EQ(r[8], cell->m_spare);
            ASSERT_EQ(fileField::DecodeLE(r + 9, 4), cell->m_name.GetFullId());
        }

    file.Rewind();
    auto back = std::make_unique<artMapDef_c>();
    ASSERT_EQ(back->LoadArtMap(&file), 1);
    memoryFile_c again;
    ASSERT_EQ(back->SaveArtMap(&again), 1);
    // Equal bytes after load and save show that no field was lost or moved on the way in.
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST(ArtMapTest, ShortFileFailsOnItsLastRecordAndKeepsEarlierCells) {
    auto map = DistinctMap();
    memoryFile_c file;
    ASSERT_EQ(map->SaveArtMap(&file), 1);
    file.Rewind();
    // The last name occupies bytes 17241 to 17244, so this cut leaves three of its four bytes.
    file.CutReadsAt(17244);
    auto back = std::make_unique<artMapDef_c>();
    // Planted before loading, so that an unchanged id can be told from one cleared or half filled
    // by the short read.
    back->Cell(38, 33)->m_name = objectID_c(0xABCDEF00u);
    EXPECT_EQ(back->LoadArtMap(&file), 0);
    // Every cell before the last was read; the last keeps what it had in
    // the field that did not arrive whole.
    EXPECT_EQ(back->Cell(38, 32)->m_name, map->Cell(38, 32)->m_name);
    EXPECT_EQ(back->Cell(38, 33)->m_terrain, map->Cell(38, 33)->m_terrain);
    EXPECT_EQ(back->Cell(38, 33)->m_name.GetFullId(), 0xABCDEF00u);
    // A failed load is not undone: the header and the cells read so far stay in the map, and only
    // the result tells the caller.
    EXPECT_EQ(back->GetMapIndex(), 123);
}

TEST(ArtMapTest, WriterStopsAtTheFirstShortWrite) {
    auto map = DistinctMap();
    // The cuts fall before any byte, inside the header, right after it, inside record 7 (7 + 7 *
    // 13 = 98) and one byte before the end.
    for (uint64_t cut : {0ull, 3ull, 7ull, 100ull, 17244ull}) {
        memoryFile_c file;
        file.CutWritesAt(cut);
        EXPECT_EQ(map->SaveArtMap(&file), 0) << cut;
        // Fewer bytes than the cut are allowed, so the test does not settle whether part of a
        // field is kept.
        EXPECT_LE(file.Bytes().size(), cut);
    }
}

TEST(ArtMapTest, OversizedHeaderIsKeptButGeometryStaysInsideTheTable) {
    // Width and height come from the file unchecked; the map's geometry holds
    // them to 39 x 34 so no hex outside the table counts as on the map.
    std::vector<uint8_t> bytes(17245, 0);
    bytes[0] = 5;
    bytes[2] = 0xFF;
    bytes[3] = 0xFF;  // width 65535
    bytes[4] = 200;   // height 200
    memoryFile_c file(bytes);
    auto map = std::make_unique<artMapDef_c>();
    ASSERT_EQ(map->LoadArtMap(&file), 1);
    unsigned short w, h;
    map->GetMapSize(&w, &h);
    EXPECT_EQ(w, 65535);
    EXPECT_EQ(h, 200);
    // GetMapSize returns the raw header values, while these two getters give the limited ones that
    // the hex test agrees with.
    EXPECT_EQ(map->GetMapWidth(), 39);
    EXPECT_EQ(map->GetMapHeight(), 34);
    EXPECT_EQ(map->IsHexOnMapYN(Hex(39, 0)), 0);
    EXPECT_EQ(map->IsHexOnMapYN(Hex(0, 34)), 0);
    // The shorter odd column is reckoned from the limited height of 34, not from 200, so row 33 is
    // still off the map.
    EXPECT_EQ(map->IsHexOnMapYN(Hex(1, 33)), 0);
    EXPECT_EQ(map->GetTerrainId(Hex(100, 100)), -1);
}

TEST(ArtMapTest, ArtNamesThatCouldLeaveTheDataFolderAreRefused) {
    struct Case {
        const char* name;
        bool safe;
    };
    // A slash, a backslash, a colon or two dots in a row is refused wherever it stands, even in
    // "x..y"; a single dot and the empty name pass. A null pointer is refused as well.
    const Case cases[] = {{"Ardennes", true}, {"", true},      {"map_01.x", true}, {"../secret", false},
                          {"a/b", false},     {"a\\b", false}, {"C:map", false},   {"x..y", false}};
    for (const Case& c : cases) EXPECT_EQ(artMapDef_c::IsArtNameSafeYN(c.name), c.safe ? 1 : 0) << c.name;
    EXPECT_EQ(artMapDef_c::IsArtNameSafeYN(nullptr), 0);
}

}  // namespace
