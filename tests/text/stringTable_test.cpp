// The text table: its one search in every mode, the lookups built on it, the
// walk, editing, and the trace lines and boxes they produce.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TFXStringTableClass.h"
#include "TextTestKit.h"

using textkit::BoxCapture;
using textkit::Id;
using textkit::LogCapture;

namespace {

// Ids in ascending unsigned order; the later ones have the top bit set, so a
// signed comparison would put them first.
const std::vector<uint32_t> kIds = {
    Id(Other, Interface, 0, 1, 1), Id(XA, Interface, 1, 5, 1), Id(XA, Interface, 1, 5, 2), Id(XA, Interface, 1, 6, 1),
    Id(XA, Interface, 4, 300, 1),  Id(XA, Equip, 0, 17, 1),    Id(XK, Scenario, 2, 1, 0),  Id(XC, Unit, 9, 2000, 7),
    Id(XD, Leader, 0, 12, 1),      Id(XD, Leader, 0, 12, 2),   Id(XE, Map, 200, 1, 1),     Id(XF, Campaign, 1, 1, 1),
    Id(XG, Unused01, 255, 2047, 7)};

std::string TextOf(size_t k) { return "text " + std::to_string(k); }

// A table holding the first n of kIds, added out of order so the sort runs.
void Fill(TFXStringTableClass& table, size_t n) {
    for (size_t k = n; k-- > 0;) {
        size_t at = (k * 7) % n;  // a fixed shuffle
        objectID_c id(kIds[at]);
        std::string text = TextOf(at);
        if (!table.SoftGetText(id)) table.SetText(&id, text.c_str());
    }
    for (size_t k = 0; k < n; ++k) {
        objectID_c id(kIds[k]);
        std::string text = TextOf(k);
        if (!table.SoftGetText(id)) table.SetText(&id, text.c_str());
    }
}

// What each mode should find among sorted ids: the equal one, else for
// at-or-before the nearest below, for at-or-after the nearest above.
int32_t Expected(const std::vector<uint32_t>& ids, uint32_t v, int mode) {
    for (size_t k = 0; k < ids.size(); ++k)
        if (ids[k] == v) return static_cast<int32_t>(k);
    if (mode == ssAtOrBefore) {
        int32_t best = -1;
        for (size_t k = 0; k < ids.size(); ++k)
            if (ids[k] < v) best = static_cast<int32_t>(k);
        return best;
    }
    if (mode == ssAtOrAfter) {
        for (size_t k = 0; k < ids.size(); ++k)
            if (ids[k] > v) return static_cast<int32_t>(k);
    }
    return -1;
}

}  // namespace

// Every table size from empty to all ids; every id, its neighbours on both
// sides and the two extremes; every mode: the index found, the cursor, and
// the box only for an exact miss in mode 0.
TEST(StringTableSearch, FindsInEveryModeAtEveryPlace) {
    for (size_t n = 0; n <= kIds.size(); ++n) {
        TFXStringTableClass table;
        Fill(table, n);
        ASSERT_EQ(table.GetStringCount(), static_cast<int32_t>(n));
        const std::vector<uint32_t> ids(kIds.begin(), kIds.begin() + static_cast<long>(n));
        std::vector<uint32_t> queries = {0u, 0xFFFFFFFFu};
        for (uint32_t id : kIds) queries.insert(queries.end(), {id - 1, id, id + 1});
        for (uint32_t v : queries) {
            for (int mode = ssExactWithBox; mode <= ssAtOrAfter; ++mode) {
                SCOPED_TRACE("n=" + std::to_string(n) + " v=" + std::to_string(v) + " mode=" + std::to_string(mode));
                BoxCapture boxes;
                table.LastStringAccessedIdx = 77;
                const int32_t want = Expected(ids, v, mode);
                EXPECT_EQ(table.GetStringItemIndex(v, mode), want);
                EXPECT_EQ(table.LastStringAccessedIdx, want >= 0 ? want : 77);
                EXPECT_EQ(boxes.boxes.size(), (mode == ssExactWithBox && want < 0) ? 1u : 0u);
            }
        }
    }
}

TEST(StringTableSearch, MissInModeZeroLogsPassesAndShowsTheBox) {
    TFXStringTableClass table;
    Fill(table, 1);
    LogCapture log;
    BoxCapture boxes;
    EXPECT_EQ(table.GetText(objectID_c(kIds[1])), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Error: trying to find a string in the string table");
    EXPECT_EQ(boxes.boxes[0].caption, "");
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"GetText(), o=1, t=1, g=1, i=5, s=1\n",
                                                     "GetStringItemIndex(), o=1, t=1, g=1, i=5, s=1\n", "count=0\n"}));
}

// Thirteen entries, an id between entries 5 and 6: the bisection narrows
// 0..12 to 0..6, 3..6, 4..6 and then 5..6, where it ends; the three passes
// that did not end the search are the count.
TEST(StringTableSearch, MissCountsThePassesThatDidNotEndTheSearch) {
    TFXStringTableClass table;
    Fill(table, kIds.size());
    ASSERT_LT(kIds[5] + 1, kIds[6]);
    LogCapture log;
    BoxCapture boxes;
    EXPECT_EQ(table.GetStringItemIndex(kIds[5] + 1, ssExactWithBox), -1);
    EXPECT_TRUE(log.Has("count=3\n"));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    log.Clear();
    EXPECT_EQ(table.GetStringItemIndex(kIds[5] + 1, ssExact), -1);
    EXPECT_EQ(log.CountStartingWith("count="), 0);
}

TEST(StringTableLookup, GetTextSoftGetTextAndTheFivePartsForm) {
    TFXStringTableClass table;
    Fill(table, kIds.size());
    BoxCapture boxes;
    for (size_t k = 0; k < kIds.size(); ++k) {
        ASSERT_NE(table.GetText(objectID_c(kIds[k])), nullptr);
        EXPECT_EQ(std::string(table.GetText(objectID_c(kIds[k]))), TextOf(k));
        EXPECT_EQ(std::string(table.SoftGetText(objectID_c(kIds[k]))), TextOf(k));
    }
    const char* byParts = table.GetText(XD, Leader, 0, 12, idStrSecond);
    ASSERT_NE(byParts, nullptr);
    EXPECT_EQ(std::string(byParts), TextOf(9));
    EXPECT_EQ(boxes.boxes.size(), 0u);

    EXPECT_EQ(table.SoftGetText(objectID_c(kIds[3] + 4)), nullptr);
    EXPECT_EQ(boxes.boxes.size(), 0u);
    EXPECT_EQ(table.GetText(XD, Leader, 0, 13, idStrName), nullptr);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST(StringTableLookup, TraceLinesNameTheFiveParts) {
    TFXStringTableClass table;
    Fill(table, kIds.size());
    LogCapture log;
    table.SoftGetText(objectID_c(kIds[12]));
    objectID_c id(kIds[8]);
    table.GetFirstTextAtOrAfter(&id);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"SoftGetText(), o=7, t=31, g=255, i=2047, s=7\n",
                                                     "GetStringItemIndex(), o=7, t=31, g=255, i=2047, s=7\n",
                                                     "GetFirstTextAtOrAfter(), o=4, t=2, g=0, i=12, s=1\n",
                                                     "GetStringItemIndex(), o=4, t=2, g=0, i=12, s=1\n"}));
}

TEST(StringTableLookup, EmptyTextIsAnEmptyStringNotNull) {
    TFXStringTableClass table;
    objectID_c id(kIds[2]);
    table.SetText(&id, "");
    const char* text = table.SoftGetText(id);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
}

TEST(StringTableLookup, AtOrAfterWritesTheFoundIdOrLeavesItAlone) {
    TFXStringTableClass table;
    Fill(table, 5);
    objectID_c id(kIds[1] + 1);  // between entries 1 and 2
    const char* text = table.GetFirstTextAtOrAfter(&id);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), TextOf(2));
    EXPECT_EQ(id.GetFullId(), kIds[2]);
    EXPECT_EQ(table.LastStringAccessedIdx, 2);

    objectID_c past(kIds[4] + 1);
    EXPECT_EQ(table.GetFirstTextAtOrAfter(&past), nullptr);
    EXPECT_EQ(past.GetFullId(), kIds[4] + 1);
    EXPECT_EQ(table.LastStringAccessedIdx, 2);
}

// A walk from the first entry yields every entry in order, then null with
// id 0 and the cursor at -1, and stays there.
TEST(StringTableWalk, WalksToTheEndAndStaysThere) {
    TFXStringTableClass table;
    Fill(table, kIds.size());
    std::vector<uint32_t> seen;
    objectID_c id(0u);
    for (const char* text = table.GetFirstTextAtOrAfter(&id); text; text = table.GetNextText(&id)) {
        EXPECT_EQ(std::string(text), TextOf(seen.size()));
        seen.push_back(id.GetFullId());
    }
    EXPECT_EQ(seen, kIds);
    EXPECT_EQ(id.GetFullId(), 0u);
    EXPECT_EQ(table.LastStringAccessedIdx, -1);
    objectID_c again(kIds[0]);
    EXPECT_EQ(table.GetNextText(&again), nullptr);
    EXPECT_EQ(again.GetFullId(), 0u);
    EXPECT_EQ(table.LastStringAccessedIdx, -1);
}

TEST(StringTableWalk, NextAfterTheLastEntryAndInAnEmptyTable) {
    TFXStringTableClass table;
    objectID_c id(kIds[0]);
    EXPECT_EQ(table.GetNextText(&id), nullptr);
    EXPECT_EQ(id.GetFullId(), 0u);

    Fill(table, 4);
    ASSERT_NE(table.SoftGetText(objectID_c(kIds[3])), nullptr);
    LogCapture log;
    objectID_c next(kIds[3]);
    EXPECT_EQ(table.GetNextText(&next), nullptr);
    EXPECT_EQ(next.GetFullId(), 0u);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"GetNextText(), Size=4, LastStringAccessedIdx = 3 --> ",
                                                     " LastStringAccessedIdx = -1, NULL\n"}));
    log.Clear();
    ASSERT_NE(table.SoftGetText(objectID_c(kIds[1])), nullptr);
    log.Clear();
    ASSERT_NE(table.GetNextText(&next), nullptr);
    EXPECT_EQ(next.GetFullId(), kIds[2]);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"GetNextText(), Size=4, LastStringAccessedIdx = 1 --> ",
                                                     " LastStringAccessedIdx = 2, <text 2>\n"}));
}

TEST(StringTableEdit, AddChangeDeleteAndNothing) {
    TFXStringTableClass table;
    Fill(table, 4);
    LogCapture log;

    objectID_c added(kIds[2] + 4);  // string 3, between entries 2 and 3
    table.SetText(&added, "new");
    EXPECT_TRUE(log.Has("SetText(), o=1, t=1, g=1, i=5, s=3, NewString=new\n"));
    EXPECT_TRUE(log.Has("Added: <new>\n"));
    ASSERT_NE(table.GetText(added), nullptr);
    EXPECT_STREQ(table.GetText(added), "new");
    EXPECT_EQ(table.GetStringItemIndex(added.GetFullId(), ssExact), 3);  // sorted into place

    objectID_c changed(kIds[0]);
    table.SetText(&changed, "other");
    EXPECT_TRUE(log.Has("Changed: <text 0> to <other>\n"));
    EXPECT_STREQ(table.SoftGetText(changed), "other");
    table.SetText(&changed, "");
    EXPECT_STREQ(table.SoftGetText(changed), "");

    log.Clear();
    objectID_c deleted(kIds[1]);
    table.SetText(&deleted, nullptr);
    EXPECT_TRUE(log.Has("Deleted: <text 1>\n"));
    EXPECT_EQ(table.SoftGetText(deleted), nullptr);
    std::vector<uint32_t> order;
    for (const auto& e : textkit::Walk(table)) order.push_back(e.id);
    EXPECT_EQ(order, (std::vector<uint32_t>{kIds[0], kIds[2], added.GetFullId(), kIds[3]}));

    log.Clear();
    objectID_c absent(kIds[9]);
    table.SetText(&absent, nullptr);
    EXPECT_EQ(table.GetStringCount(), 4);
    EXPECT_EQ(log.CountStartingWith("Added"), 0);
    EXPECT_EQ(log.CountStartingWith("Deleted"), 0);
}

// Deleting the entry under the cursor leaves the cursor as it was; the walk
// goes on from the entry that moved into its place, and never past the end.
TEST(StringTableEdit, DeletingUnderTheCursorKeepsTheWalkInBounds) {
    TFXStringTableClass table;
    Fill(table, 3);
    ASSERT_NE(table.SoftGetText(objectID_c(kIds[2])), nullptr);
    objectID_c last(kIds[2]);
    table.SetText(&last, nullptr);
    EXPECT_EQ(table.LastStringAccessedIdx, 2);
    objectID_c id(0u);
    EXPECT_EQ(table.GetNextText(&id), nullptr);
    EXPECT_EQ(table.LastStringAccessedIdx, -1);
}

// The text pointer stays valid while its entry lives, also when other entries
// are added and the array grows.
TEST(StringTableEdit, TextPointersSurviveGrowth) {
    TFXStringTableClass table;
    objectID_c first(kIds[0]);
    table.SetText(&first, "kept");
    const char* text = table.SoftGetText(first);
    for (uint32_t k = 1; k < 200; ++k) {
        objectID_c id(kIds[0] + 4 * k);
        table.SetText(&id, "more");
    }
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(table.SoftGetText(first), text);
}

// The tables share one logger handle: the newest table's. Destroying the
// first table unmakes it; the second then finds it gone and unmakes nothing.
TEST(StringTableLogger, TablesShareOneHandleAndUnmakeItOnce) {
    LogCapture log;
    auto* first = new TFXStringTableClass;
    auto* second = new TFXStringTableClass;
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].second, "TFXStringTableClass constructed\n");
    EXPECT_EQ(log.lines[1].second, "TFXStringTableClass constructed\n");
    const int32_t firstHandle = log.lines[0].first, shared = log.lines[1].first;
    EXPECT_NE(firstHandle, shared);
    EXPECT_NE(WhichLogger(shared), 0);

    delete first;
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[2], std::make_pair(shared, std::string("TFXStringTableClass destructed\n")));
    EXPECT_EQ(WhichLogger(shared), 0);

    second->SoftGetText(objectID_c(kIds[0]));  // logs nothing once the logger is gone
    delete second;
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(StringRecords, HandlesCountReferencesAndTheLastDeletes) {
    static int destroyed;
    destroyed = 0;
    struct countedRecord_c : StringRecordClass {
        countedRecord_c() : StringRecordClass(objectID_c(1u), "x") {}
        ~countedRecord_c() override { ++destroyed; }
    };
    auto* record = new countedRecord_c;
    EXPECT_EQ(record->GetReferenceCount(), 0);
    {
        StringHandleClass a(record);
        EXPECT_EQ(record->GetReferenceCount(), 1);
        {
            StringHandleClass b(a);
            EXPECT_EQ(record->GetReferenceCount(), 2);
            StringHandleClass c(nullptr);
            c = b;
            EXPECT_EQ(record->GetReferenceCount(), 3);
        }
        EXPECT_EQ(record->GetReferenceCount(), 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}
