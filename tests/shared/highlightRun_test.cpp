// The HighlightRun form of RDR_HIGHLIGHT_TERRAIN: golden bytes, the order
// and marker rules, the whole map, and a reader bounded by the record.
#include <gtest/gtest.h>

#include <vector>

#include "renderRecords.h"

namespace {

std::vector<uint32_t> Words(const HighlightRunRecord& r) {
    std::vector<uint32_t> words;
    for (uint32_t at = 0; at < r.Length(); at += 4) words.push_back(renderBytes::GetU32(r.Data() + at));
    return words;
}

TEST(HighlightRun, NothingMarkedIsTwelveBytesWithNoRuns) {
    HighlightRunRecord r;
    EXPECT_EQ(r.Length(), 12u);
    EXPECT_EQ(Words(r), (std::vector<uint32_t>{15, 0, 0}));
    std::vector<HighlightHex> hexes{{1, 2, 3}};
    ASSERT_TRUE(ReadHighlightRuns(r.Data(), r.Length(), hexes));
    EXPECT_TRUE(hexes.empty());
}

// Columns ascending, each opening a run with its world x; rows ascending;
// marker bits OR-ed onto the world y.
TEST(HighlightRun, GoldenRunsWithMarkerBits) {
    HighlightRunRecord r;
    ASSERT_TRUE(r.AddHex(0, 0, HEX_MARK_MOVE));
    ASSERT_TRUE(r.AddHex(0, 2, HEX_MARK_OWN | HEX_MARK_MOVE));
    ASSERT_TRUE(r.AddHex(3, 1, HEX_MARK_ATTACK));
    const std::vector<uint32_t> golden = {
        15,
        0,
        2,  // code, flags, two runs
        3809,
        2,
        0x80000000u | 76291,
        0xA0000000u | 71892,  // column 0: rows 0 and 2
        9523,
        1,
        0x40000000u | 72992,  // column 3: row 1
    };
    EXPECT_EQ(Words(r), golden);
    EXPECT_EQ(r.Length(), 4u * golden.size());
    EXPECT_EQ(r.RunCount(), 2u);
    EXPECT_EQ(r.HexCount(), 3u);

    std::vector<HighlightHex> hexes;
    ASSERT_TRUE(ReadHighlightRuns(r.Data(), r.Length(), hexes));
    ASSERT_EQ(hexes.size(), 3u);
    EXPECT_EQ(hexes[1].WorldX, 3809);
    EXPECT_EQ(hexes[1].WorldY, 71892);
    EXPECT_EQ(hexes[1].Marks, HEX_MARK_OWN | HEX_MARK_MOVE);
    EXPECT_EQ(hexes[2].WorldX, 9523);
    EXPECT_EQ(hexes[2].Marks, HEX_MARK_ATTACK);
}

TEST(HighlightRun, RefusesHexesOutOfOrderOffTheMapOrWithForeignBits) {
    HighlightRunRecord r;
    ASSERT_TRUE(r.AddHex(2, 5, HEX_MARK_DEPLOY));
    const std::vector<uint32_t> before = Words(r);
    struct Refusal {
        int32_t column, row;
        uint32_t marks;
    };
    const Refusal refusals[] = {
        {2, 5, HEX_MARK_DEPLOY},  // the same hex again
        {2, 4, HEX_MARK_DEPLOY},  // a lower row in the same column
        {1, 9, HEX_MARK_DEPLOY},  // an earlier column
        {3, 33, 0},               // row 33 of an odd column
        {39, 0, 0},               // past the last column
        {-1, 0, 0},               // no hex
        {4, -1, 0},
        {4, 0, 0x00000001u},  // a bit that would change the world y
        {4, 0, 0x04000000u},
    };
    for (const Refusal& c : refusals) {
        EXPECT_FALSE(r.AddHex(c.column, c.row, c.marks)) << c.column << "," << c.row;
        EXPECT_EQ(Words(r), before);
    }
    EXPECT_TRUE(r.AddHex(2, 6, 0));
    EXPECT_TRUE(r.AddHex(4, 0, HEX_MARK_GRID));
}

// The hex-grid overlay writes every hex: 39 runs, 34 words in even columns and
// 33 in odd ones, and it fits the buffer.
TEST(HighlightRun, TheWholeMapFitsTheBuffer) {
    HighlightRunRecord r;
    for (int32_t c = 0; c < hexWorld::kColumns; ++c)
        for (int32_t row = 0; row < hexWorld::RowsInColumn(c); ++row) ASSERT_TRUE(r.AddHex(c, row, HEX_MARK_GRID));
    EXPECT_EQ(r.HexCount(), 1307u);
    EXPECT_EQ(r.RunCount(), 39u);
    EXPECT_EQ(r.Length(), 12u + 39u * 8u + 1307u * 4u);
    EXPECT_LE(r.Length(), HighlightRunRecord::BufferSize());

    // Read back from the whole buffer, as a sender that hands on all of it.
    std::vector<HighlightHex> hexes;
    ASSERT_TRUE(ReadHighlightRuns(r.Data(), HighlightRunRecord::BufferSize(), hexes));
    ASSERT_EQ(hexes.size(), 1307u);
    std::vector<int> perColumn(hexWorld::kColumns, 0);
    for (const HighlightHex& h : hexes) {
        int32_t col = -1, row = -1;
        ASSERT_TRUE(WorldToHex(h.WorldX, h.WorldY, col, row));
        EXPECT_EQ(h.Marks, HEX_MARK_GRID);
        ++perColumn[col];
    }
    for (int32_t c = 0; c < hexWorld::kColumns; ++c) EXPECT_EQ(perColumn[c], c % 2 ? 33 : 34) << c;
}

TEST(HighlightRun, ReaderRefusesCountsThatRunPastTheRecord) {
    HighlightRunRecord r;
    ASSERT_TRUE(r.AddHex(0, 0, HEX_MARK_MOVE));
    ASSERT_TRUE(r.AddHex(1, 0, HEX_MARK_MOVE));
    std::vector<uint8_t> bytes(r.Data(), r.Data() + r.Length());
    const uint32_t length = r.Length();  // 12 + 2 runs of 12 bytes
    const std::vector<HighlightHex> marker{{9, 9, 9}};

    auto read = [&](const std::vector<uint8_t>& b, uint32_t n) {
        std::vector<HighlightHex> hexes = marker;
        bool ok = ReadHighlightRuns(b.data(), n, hexes);
        if (!ok) {
            EXPECT_EQ(hexes.size(), 1u);  // untouched on refusal
        }
        return ok;
    };
    EXPECT_TRUE(read(bytes, length));
    EXPECT_FALSE(read(bytes, length - 1));  // the last hex word cut
    EXPECT_FALSE(read(bytes, length - 8));  // the second run's count cut
    EXPECT_FALSE(read(bytes, 11));          // no run count

    std::vector<uint8_t> tooManyRuns = bytes;
    renderBytes::PutU32(tooManyRuns.data() + rdrHighlight::RunCount, 3);
    EXPECT_FALSE(read(tooManyRuns, length));
    std::vector<uint8_t> hugeRuns = bytes;
    renderBytes::PutU32(hugeRuns.data() + rdrHighlight::RunCount, 0xFFFFFFFFu);
    EXPECT_FALSE(read(hugeRuns, length));
    std::vector<uint8_t> hugeCount = bytes;
    renderBytes::PutU32(hugeCount.data() + 16, 0x40000001u);  // 4 x count wraps to 4
    EXPECT_FALSE(read(hugeCount, length));

    std::vector<uint8_t> otherCode = bytes;
    renderBytes::PutU32(otherCode.data(), RDR_UNHIGHLIGHT_TERRAIN);
    EXPECT_FALSE(read(otherCode, length));
}

}  // namespace
