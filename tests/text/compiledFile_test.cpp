// The compiled text file: its exact bytes, the round trip through the
// sources, malformed files, and a write that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TFXStringTableClass.h"
#include "TextTestKit.h"
#include "win/testhooks.h"

using textkit::BoxCapture;
using textkit::entry_t;
using textkit::Id;
using textkit::LogCapture;
using textkit::ScratchFolder;

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// A table of the given entries, in the order given.
void Fill(TFXStringTableClass& table, const std::vector<entry_t>& entries) {
    for (const entry_t& e : entries) {
        objectID_c id(e.id);
        table.SetText(&id, e.text.c_str());
    }
}

const std::string kSources[7] = {"[Interface:01]\r\nID1:1=other one\r\n",
                                 "[Interface:01]\r\nID5:1=Hello\r\nID6:1=\r\n[Interface:02]\r\nID1:1=box text\r\n",
                                 "[Scenario:00]\r\nID3:1=scenario three\r\nID3:2=  its description\r\n",
                                 "[Equip:00]\r\nID17:1=gun\r\n",
                                 "[Leader:00]\r\nID12:1=Smith\r\nID12:2=Town, Place\r\n",
                                 "[Map:200]\r\nID1:1=hill\r\n",
                                 "[Campaign:01]\r\nID1:1=the campaign\r\n"};

void WriteSources(const ScratchFolder& folder) {
    for (int owner = 0; owner < 7; ++owner) folder.Write(std::string(IdOwnerName(owner)) + "text.ini", kSources[owner]);
}

}  // namespace

TEST(CompiledFile, BytesAreCountThenIdAndTextWithItsNul) {
    TFXStringTableClass table;
    Fill(table, {{0x81020000u, ""}, {0x21000004u, "Hi"}});
    EXPECT_EQ(table.CompiledBytes(), Bytes({2, 0, 0, 0, 0x04, 0, 0, 0x21, 'H', 'i', 0, 0, 0, 0x02, 0x81, 0}));
    TFXStringTableClass empty;
    EXPECT_EQ(empty.CompiledBytes(), Bytes({0, 0, 0, 0}));
}

// Without a compiled file the sources are read, sorted and compiled; a fresh
// table then reads the compiled file alone and gets the same entries in the
// same order, even after a source has changed behind an older time.
TEST(CompiledFile, RoundTripThroughTheSources) {
    ScratchFolder folder;
    WriteSources(folder);
    const std::string dir = folder.Dir();
    std::vector<entry_t> first;
    {
        TFXStringTableClass table;
        BoxCapture boxes;
        table.LoadFiles(dir.c_str(), false);
        EXPECT_TRUE(boxes.boxes.empty());
        first = textkit::Walk(table);
        ASSERT_TRUE(folder.Exists("TFX.str"));
        const std::vector<uint8_t> compiled = table.CompiledBytes();
        EXPECT_EQ(folder.Read("TFX.str"), std::string(compiled.begin(), compiled.end()));
    }
    ASSERT_EQ(first.size(), 11u);
    EXPECT_TRUE(
        std::is_sorted(first.begin(), first.end(), [](const entry_t& a, const entry_t& b) { return a.id < b.id; }));
    EXPECT_EQ(first[0], (entry_t{Id(Other, Interface, 1, 1, 1), "other one"}));

    // The compiled file is now newer than every source: change a source but
    // keep it older, and the second load must not see the change.
    ASSERT_TRUE(folder.SetTime("TFX.str", 1000));
    for (int owner = 0; owner < 7; ++owner)
        ASSERT_TRUE(folder.SetTime(std::string(IdOwnerName(owner)) + "text.ini", 900));
    folder.Write("XAtext.ini", std::string("[Interface:01]\r\nID5:1=Changed\r\n"));
    ASSERT_TRUE(folder.SetTime("XAtext.ini", 999));

    TFXStringTableClass second;
    LogCapture log;
    second.LoadFiles(dir.c_str(), false);
    EXPECT_EQ(textkit::Walk(second), first);
    EXPECT_EQ(log.CountStartingWith("LoadFile()"), 0);
    EXPECT_FALSE(log.Has("...recompiling TFX strings\n"));
}

struct compiledCase_t {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<entry_t> entries;
};

// Files that are short, cut off or nonsense: the reader keeps what lies
// wholly inside the bytes and nothing else.
TEST(CompiledFile, TruncatedAndGarbageFiles) {
    const std::vector<compiledCase_t> cases = {
        {"no bytes", {}, {}},
        {"count cut short", Bytes({1, 0, 0}), {}},
        {"count 0", Bytes({0, 0, 0, 0, 4, 0, 0, 0x21, 'x', 0}), {}},
        {"count negative", Bytes({0, 0, 0, 0x80, 4, 0, 0, 0x21, 'x', 0}), {}},
        {"count -1", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0x21, 'x', 0}), {}},
        {"one record", Bytes({1, 0, 0, 0, 4, 0, 0, 0x21, 'x', 0}), {{0x21000004u, "x"}}},
        {"bytes after the last counted record are not read",
         Bytes({1, 0, 0, 0, 4, 0, 0, 0x21, 'x', 0, 8, 0, 0, 0x21, 0}),
         {{0x21000004u, "x"}}},
        {"count larger than the records",
         Bytes({9, 0, 0, 0, 4, 0, 0, 0x21, 'x', 0, 8, 0, 0, 0x21, 0}),
         {{0x21000004u, "x"}, {0x21000008u, ""}}},
        {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 4, 0, 0, 0x21, 0}), {{0x21000004u, ""}}},
        {"last text without its NUL",
         Bytes({2, 0, 0, 0, 4, 0, 0, 0x21, 'x', 0, 8, 0, 0, 0x21, 'y', 'z'}),
         {{0x21000004u, "x"}}},
        {"last id cut short", Bytes({2, 0, 0, 0, 4, 0, 0, 0x21, 'x', 0, 8, 0, 0}), {{0x21000004u, "x"}}},
        {"id without any text", Bytes({1, 0, 0, 0, 4, 0, 0, 0x21}), {}},
        {"8-bit text", Bytes({1, 0, 0, 0, 4, 0, 0, 0x21, 0xE9, 0xFF, 0}), {{0x21000004u, "\xe9\xff"}}},
    };
    for (const compiledCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        TFXStringTableClass table;
        table.AppendCompiledBytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(textkit::Walk(table), c.entries);
    }
}

// The same through the file: a cut-off file on disk loads what it holds
// whole, and a missing file loads nothing without a message.
TEST(CompiledFile, LoadCompiledFileFromDisk) {
    ScratchFolder folder;
    BoxCapture boxes;
    TFXStringTableClass missing;
    missing.LoadCompiledFile(folder.Dir().c_str());
    EXPECT_EQ(missing.GetStringCount(), 0);

    TFXStringTableClass source;
    Fill(source, {{0x21000004u, "first"}, {0x21000008u, "second"}, {0x2100000Cu, "third"}});
    std::vector<uint8_t> bytes = source.CompiledBytes();
    bytes.resize(bytes.size() - 3);  // "third" loses its end
    folder.Write("TFX.str", bytes);
    TFXStringTableClass table;
    table.LoadCompiledFile(folder.Dir().c_str());
    EXPECT_EQ(textkit::Walk(table), (std::vector<entry_t>{{0x21000004u, "first"}, {0x21000008u, "second"}}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Loading appends: a second load into a filled table keeps what was there.
TEST(CompiledFile, LoadingAppends) {
    TFXStringTableClass table;
    Fill(table, {{0x21000010u, "kept"}});
    const std::vector<uint8_t> bytes = Bytes({1, 0, 0, 0, 4, 0, 0, 0x21, 'x', 0});
    table.AppendCompiledBytes(bytes.data(), bytes.size());
    EXPECT_EQ(table.GetStringCount(), 2);
    EXPECT_STREQ(table.SoftGetText(objectID_c(0x21000010u)), "kept");
}

// A write that fails part way leaves the old compiled file exactly as it was
// and no stray file beside it.
TEST(CompiledFile, FailedWriteKeepsTheOldFile) {
    ScratchFolder folder;
    const std::string old = "old compiled bytes";
    folder.Write("TFX.str", old);
    TFXStringTableClass table;
    for (uint32_t k = 0; k < 500; ++k) {
        objectID_c id(0x21000000u + 4 * k);
        table.SetText(&id, "a text long enough to need several writes");
    }
    tfxhooks::SetWriteLimit(100);
    table.SaveCompiledFile(folder.Dir().c_str());
    tfxhooks::SetWriteLimit(-1);
    EXPECT_EQ(folder.Read("TFX.str"), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"TFX.str"});

    table.SaveCompiledFile(folder.Dir().c_str());
    const std::vector<uint8_t> want = table.CompiledBytes();
    EXPECT_EQ(folder.Read("TFX.str"), std::string(want.begin(), want.end()));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"TFX.str"});
}

TEST(CompiledFile, SaveIntoAMissingFolderCreatesNothing) {
    ScratchFolder folder;
    TFXStringTableClass table;
    Fill(table, {{0x21000004u, "x"}});
    table.SaveCompiledFile((folder.Dir() + "absent/").c_str());
    EXPECT_TRUE(folder.Names().empty());
}
