// Safe writing: the old file survives every failure; plain file names.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>

#include "kit/platform/TempFolder.h"
#include "win/fileutil.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

// Lifts the write limit whatever a test does.
struct writeLimit_t {
    // The limit is a budget in bytes: with 2 left, a write of 4 puts down 2 and then fails. A
    // negative value lifts it.
    explicit writeLimit_t(int64_t bytes) { tfxhooks::SetWriteLimit(bytes); }
    ~writeLimit_t() { tfxhooks::SetWriteLimit(-1); }
};

// Names starting with a dot are counted too, apart from the two folder entries, so a left-over
// temporary file shows up whatever it is called.
size_t EntriesIn(const std::string& folder) {
    size_t count = 0;
    DIR* dir = opendir(folder.c_str());
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        count += (name != "." && name != "..") ? 1 : 0;
    }
    closedir(dir);
    return count;
}

TEST(SafeWrite, ReplacesTheFileWhole) {
    tfxkit::tempFolder_c dir;
    dir.Write("prefs.ini", "old contents");
    std::string fresh(50000, 'n');
    // The path differs from the existing file only in case. Had it been taken as a new name, the
    // folder would hold two entries.
    ASSERT_TRUE(WriteFileSafely((dir.Path() + "/PREFS.INI").c_str(), fresh.data(), fresh.size()));
    EXPECT_EQ(dir.Read("prefs.ini"), fresh);  // the existing spelling is kept
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);     // no temporary file left
    // Writing zero bytes still has to create the file.
    ASSERT_TRUE(WriteFileSafely((dir.Path() + "/new.bin").c_str(), "", 0));
    EXPECT_TRUE(dir.Exists("new.bin"));
}

TEST(SafeWrite, DiskFullLeavesTheOldFileIntact) {
    tfxkit::tempFolder_c dir;
    dir.Write("save.sav", "the old game");
    std::string fresh(10000, 'x');
    // The budgets stop the write before the first byte, after one byte, part of the way through,
    // and one byte short of the 10000 needed.
    for (int64_t budget : {0, 1, 4096, 9999}) {
        writeLimit_t full(budget);
        EXPECT_FALSE(WriteFileSafely(dir.File("save.sav").c_str(), fresh.data(), fresh.size())) << budget;
        // The error is read right after the failed call, before the file checks can change it.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
        EXPECT_EQ(dir.Read("save.sav"), "the old game") << budget;
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << budget;
    }
}

TEST(SafeWrite, WriterThroughHandleCommitsOnlyWhenAsked) {
    tfxkit::tempFolder_c dir;
    dir.Write("game.sav", "old");
    {
        // This writer leaves its block without a commit, which must discard what was written and
        // remove its temporary file.
        safeFileWriter_c writer(dir.File("game.sav").c_str());
        ASSERT_TRUE(writer.IsOpen());
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(writer.Handle(), "abandoned", 9, &written, nullptr));
        EXPECT_EQ(dir.Read("game.sav"), "old");  // nothing visible before the commit
    }
    EXPECT_EQ(dir.Read("game.sav"), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    {
        safeFileWriter_c writer(dir.File("game.sav").c_str());
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(writer.Handle(), "new!", 4, &written, nullptr));
        {
            // The limit is lifted again before Commit is called. The refusal therefore comes from
            // the writer remembering the short write, even though that write went through the raw
            // handle and not through Write.
            writeLimit_t full(2);
            DWORD part = 0;
            EXPECT_FALSE(WriteFile(writer.Handle(), "tail", 4, &part, nullptr));
            EXPECT_EQ(part, 2u);
        }
        EXPECT_FALSE(writer.Commit());  // a short write anywhere refuses the commit
    }
    EXPECT_EQ(dir.Read("game.sav"), "old");
    {
        // A new writer on the same name must work after one abandoned and one refused attempt.
        safeFileWriter_c writer(dir.File("game.sav").c_str());
        EXPECT_TRUE(writer.Write("new", 3));
        EXPECT_TRUE(writer.Commit());
    }
    EXPECT_EQ(dir.Read("game.sav"), "new");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(SafeWrite, MissingFolderFailsWithoutCreatingAnything) {
    tfxkit::tempFolder_c dir;
    // The missing parent folders are not made on the way; the folder must still be empty
    // afterwards.
    EXPECT_FALSE(WriteFileSafely(dir.File("no/such/file").c_str(), "x", 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

TEST(SafeWrite, PlainFileNames) {
    struct nameCase_t {
        const char* name;
        bool plain;
    };
    // Separators of both kinds and a drive colon are refused, as are null and empty names. Two
    // dots in a row are refused even inside a name, as in "x..y", while a single leading dot is
    // accepted.
    const nameCase_t cases[] = {{"Game1", true}, {"my save.sav", true}, {"", false},     {nullptr, false},
                                {"..", false},   {".", false},          {"a/b", false},  {"a\\b", false},
                                {"C:x", false},  {"..\\escape", false}, {"x..y", false}, {".hidden", true}};
    for (const nameCase_t& c : cases) {
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << (c.name == nullptr ? "(null)" : c.name);
    }
}

}  // namespace
