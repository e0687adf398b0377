// Which files LoadFiles reads, decided on the files' write times, and the
// writer that puts a table back into its sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TFXStringTableClass.h"
#include "TextTestKit.h"

using textkit::BoxCapture;
using textkit::entry_t;
using textkit::Id;
using textkit::LogCapture;
using textkit::ScratchFolder;

namespace {

std::string SourceName(int owner) { return std::string(IdOwnerName(owner)) + "text.ini"; }

uint32_t EntryId(int owner) { return Id(static_cast<idOwner_e>(owner), Interface, 1, 1, 1); }

// Sources say "source N", the compiled file says "compiled N", for owners 0..6.
void WriteBoth(const ScratchFolder& folder) {
    TFXStringTableClass compiled;
    for (int owner = 0; owner < 7; ++owner) {
        folder.Write(SourceName(owner), "[Interface:01]\r\nID1:1=source " + std::to_string(owner) + "\r\n");
        objectID_c id(EntryId(owner));
        compiled.SetText(&id, ("compiled " + std::to_string(owner)).c_str());
    }
    folder.Write("TFX.str", compiled.CompiledBytes());
}

struct decisionCase_t {
    const char* name;
    long sourceTimes[8];  // seconds; -1: the file is missing
    long compiledTime;    // -1: missing
    bool rebuild;
};

}  // namespace

// A source at least as new as the compiled file rebuilds; older, missing or
// owner 7's sources never do; without a compiled file the sources are read.
TEST(LoadDecision, WriteTimesChooseTheFiles) {
    const long T = 1000;
    const std::vector<decisionCase_t> cases = {
        {"all sources older", {900, 900, 900, 900, 900, 900, 900, 900}, T, false},
        {"one source as new", {900, 900, 900, T, 900, 900, 900, 900}, T, true},
        {"one source newer", {900, 900, 900, 900, 900, 900, T + 1, 900}, T, true},
        {"first source newer", {T + 5, 900, 900, 900, 900, 900, 900, 900}, T, true},
        {"a missing source", {-1, 900, 900, 900, 900, 900, 900, 900}, T, false},
        {"all sources missing", {-1, -1, -1, -1, -1, -1, -1, -1}, T, false},
        {"owner 7's source is never looked at", {900, 900, 900, 900, 900, 900, 900, T + 50}, T, false},
        {"no compiled file", {900, 900, 900, 900, 900, 900, 900, 900}, -1, true},
    };
    for (const decisionCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        WriteBoth(folder);
        folder.Write(SourceName(7), std::string("[Interface:01]\r\nID1:1=source 7\r\n"));
        for (int owner = 0; owner < 8; ++owner) {
            if (c.sourceTimes[owner] < 0)
                folder.Remove(SourceName(owner));
            else
                ASSERT_TRUE(folder.SetTime(SourceName(owner), c.sourceTimes[owner]));
        }
        if (c.compiledTime < 0)
            folder.Remove("TFX.str");
        else
            ASSERT_TRUE(folder.SetTime("TFX.str", c.compiledTime));
        const std::string before = folder.Read("TFX.str");

        BoxCapture boxes;
        LogCapture log;
        TFXStringTableClass table;
        table.LoadFiles(folder.Dir().c_str(), false);
        EXPECT_EQ(log.Has("...recompiling TFX strings\n"), c.rebuild);
        EXPECT_TRUE(log.Has("######## String Table : Load Files ########\n"));
        const char* want = c.rebuild ? "source " : "compiled ";
        for (int owner = 0; owner < 7; ++owner) {
            if (c.rebuild && c.sourceTimes[owner] < 0) continue;
            const char* text = table.SoftGetText(objectID_c(EntryId(owner)));
            ASSERT_NE(text, nullptr) << owner;
            EXPECT_EQ(std::string(text), want + std::to_string(owner));
        }
        EXPECT_EQ(table.SoftGetText(objectID_c(EntryId(7))), nullptr);
        if (c.rebuild) {
            EXPECT_TRUE(log.Has("@@@@@@@@@ String Table : Sort Strings @@@@@@@@@\n"));
            const std::vector<uint8_t> compiled = table.CompiledBytes();
            EXPECT_EQ(folder.Read("TFX.str"), std::string(compiled.begin(), compiled.end()));
        } else {
            EXPECT_EQ(log.CountStartingWith("LoadFile()"), 0);
            EXPECT_EQ(folder.Read("TFX.str"), before);
            EXPECT_TRUE(boxes.boxes.empty());
        }
    }
}

// Without a compiled file and without any source, every source is tried (one
// box each) and an empty compiled file is written.
TEST(LoadDecision, NothingAtAllStillRebuilds) {
    ScratchFolder folder;
    BoxCapture boxes;
    TFXStringTableClass table;
    table.LoadFiles(folder.Dir().c_str(), false);
    EXPECT_EQ(boxes.boxes.size(), 7u);
    EXPECT_EQ(table.GetStringCount(), 0);
    EXPECT_EQ(folder.Read("TFX.str"), std::string(4, '\0'));
}

// noCompile: the sources are read even when the compiled file is newer, and
// the compiled file is left untouched, time included.
TEST(LoadDecision, NoCompileReadsTheSourcesAndWritesNothing) {
    ScratchFolder folder;
    WriteBoth(folder);
    for (int owner = 0; owner < 7; ++owner) ASSERT_TRUE(folder.SetTime(SourceName(owner), 900));
    ASSERT_TRUE(folder.SetTime("TFX.str", 1000));
    const std::string before = folder.Read("TFX.str");
    const uint64_t beforeTime = TFXStringTableClass::GetFileWriteTime(folder.File("TFX.str").c_str());

    TFXStringTableClass table;
    table.LoadFiles(folder.Dir().c_str(), true);
    EXPECT_STREQ(table.SoftGetText(objectID_c(EntryId(3))), "source 3");
    EXPECT_EQ(table.GetStringCount(), 7);
    EXPECT_EQ(folder.Read("TFX.str"), before);
    EXPECT_EQ(TFXStringTableClass::GetFileWriteTime(folder.File("TFX.str").c_str()), beforeTime);
}

TEST(LoadDecision, FileTimesCompareHighHalvesFirst) {
    EXPECT_TRUE(TFXStringTableClass::IsFileTimeNewerOrEqual(0x100000000ull, 0xFFFFFFFFull));
    EXPECT_FALSE(TFXStringTableClass::IsFileTimeNewerOrEqual(0xFFFFFFFFull, 0x100000000ull));
    EXPECT_TRUE(TFXStringTableClass::IsFileTimeNewerOrEqual(0x1000000005ull, 0x1000000005ull));
    EXPECT_FALSE(TFXStringTableClass::IsFileTimeNewerOrEqual(0x1000000004ull, 0x1000000005ull));
    EXPECT_TRUE(TFXStringTableClass::IsFileTimeNewerOrEqual(0x80000000ull, 0x7FFFFFFFull));
    EXPECT_TRUE(TFXStringTableClass::IsFileTimeNewerOrEqual(0, 0));

    ScratchFolder folder;
    EXPECT_EQ(TFXStringTableClass::GetFileWriteTime(folder.File("missing").c_str()), 0u);
    folder.Write("a", std::string("x"));
    folder.Write("b", std::string("x"));
    ASSERT_TRUE(folder.SetTime("a", 100));
    ASSERT_TRUE(folder.SetTime("b", 100, 500));
    const uint64_t a = TFXStringTableClass::GetFileWriteTime(folder.File("a").c_str());
    const uint64_t b = TFXStringTableClass::GetFileWriteTime(folder.File("b").c_str());
    EXPECT_NE(a, 0u);
    EXPECT_EQ(b - a, 5u);  // 500 ns in 100 ns units
}

// SaveFiles writes each entry under its owner's file, the section of its
// type name and group and the key of its id and string; the compiled file
// then follows and is newer than every source. Reading the sources back
// gives the table again, but for what the reader cannot take back: types
// beyond 12 come back as type 0, and owner 7's file is never read.
TEST(SaveFiles, WritesEverySourceAndThenTheCompiledFile) {
    const std::vector<entry_t> entries = {
        {Id(Other, Interface, 1, 1, 1), "other"},
        {Id(XA, Interface, 1, 5, 1), "Hello"},
        {Id(XA, Interface, 1, 5, 2), ""},
        {Id(XA, Interface, 1, 6, 1), "  two leading blanks"},
        {Id(XA, Interface, 12, 300, 1), "back\\nslash"},
        {Id(XA, Unused05, 3, 2, 1), "unused five"},
        {Id(XD, Leader, 0, 12, 2), "Town, Place"},
        {Id(XG, Scenario, 0, 1, 1), "never read"},
    };
    ScratchFolder folder;
    TFXStringTableClass table;
    for (const entry_t& e : entries) {
        objectID_c id(e.id);
        table.SetText(&id, e.text.c_str());
    }
    LogCapture log;
    table.SaveFiles(folder.Dir().c_str());
    EXPECT_TRUE(log.Has("SetTextToFile(), o=1, t=27, g=3, i=2, s=1, NewString=unused five\n"));

    const std::string xa = folder.Read("XAtext.ini");
    EXPECT_NE(xa.find("[Unused05:03]"), std::string::npos);
    EXPECT_NE(xa.find("[Interface:12]"), std::string::npos);
    EXPECT_NE(xa.find("ID300:1=back\\nslash"), std::string::npos);
    EXPECT_NE(xa.find("ID05:1=Hello"), std::string::npos);
    EXPECT_NE(folder.Read("XGtext.ini").find("[Scenario:00]"), std::string::npos);
    EXPECT_NE(folder.Read("XDtext.ini").find("ID12:2=Town, Place"), std::string::npos);

    const uint64_t compiled = TFXStringTableClass::GetFileWriteTime(folder.File("TFX.str").c_str());
    ASSERT_NE(compiled, 0u);
    for (const char* name : {"Othertext.ini", "XAtext.ini", "XDtext.ini", "XGtext.ini"})
        EXPECT_TRUE(TFXStringTableClass::IsFileTimeNewerOrEqual(
            compiled, TFXStringTableClass::GetFileWriteTime(folder.File(name).c_str())))
            << name;

    TFXStringTableClass fromSources;
    BoxCapture boxes;
    fromSources.LoadFiles(folder.Dir().c_str(), true);
    std::vector<entry_t> want;
    for (entry_t e : entries) {
        if (objectID_c(e.id).GetOwner() == XG) continue;
        if (objectID_c(e.id).GetType() > Unused20) e.id &= ~(0x1Fu << 24);
        want.push_back(e);
    }
    std::sort(want.begin(), want.end(), [](const entry_t& a, const entry_t& b) { return a.id < b.id; });
    EXPECT_EQ(textkit::Walk(fromSources), want);

    TFXStringTableClass fromCompiled;
    fromCompiled.LoadFiles(folder.Dir().c_str(), false);
    EXPECT_EQ(textkit::Walk(fromCompiled), textkit::Walk(table));
}

// The program names its text folder with backslashes; every file operation
// of the table takes such a folder as well.
TEST(SaveFiles, FolderNamedWithBackslashes) {
    ScratchFolder folder;
    std::string dir = folder.Dir();
    dir.back() = '\\';
    TFXStringTableClass table;
    objectID_c id(Id(XA, Interface, 1, 5, 1));
    table.SetText(&id, "Hello");
    table.SaveFiles(dir.c_str());
    EXPECT_NE(folder.Read("XAtext.ini").find("ID05:1=Hello"), std::string::npos);
    EXPECT_TRUE(folder.Exists("TFX.str"));

    BoxCapture boxes;
    TFXStringTableClass fromSources;
    fromSources.LoadFiles(dir.c_str(), true);
    EXPECT_STREQ(fromSources.SoftGetText(id), "Hello");
    TFXStringTableClass fromCompiled;
    fromCompiled.LoadFiles(dir.c_str(), false);
    EXPECT_STREQ(fromCompiled.SoftGetText(id), "Hello");
}
