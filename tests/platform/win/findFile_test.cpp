// File search: '?' is exactly one character, '*' any run, case is ignored,
// and the order is stable whatever the file system lists first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/platform/TempFolder.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Checks wildcard search at two levels: a table of pattern and name pairs goes straight to
// MatchesFilePattern, and the other tests run real searches over files written into a temporary
// folder. Find turns a whole search into a list of names, so contents and order are compared
// together. A handle from a successful FindFirstFileA is stepped until FindNextFileA fails and is
// then closed. GetLastError is read right after the failing call, before another call can replace
// the code.
struct patternCase_t {
    const char* pattern;
    const char* name;
    bool matches;
};

class Patterns : public ::testing::TestWithParam<patternCase_t> {};

TEST_P(Patterns, Match) {
    const patternCase_t& c = GetParam();
    EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

// "a*b*c" rejects "aXXcYYb" because the final c must also end the name. "**?" takes "x" with both
// stars empty, but "" leaves nothing for the '?'.
INSTANTIATE_TEST_SUITE_P(
    FindFile, Patterns,
    ::testing::Values(patternCase_t{"*", "anything.txt", true}, patternCase_t{"*", "", true},
                      patternCase_t{"*.sav", "Game.sav", true}, patternCase_t{"*.sav", "Game.SAV", true},
                      patternCase_t{"*.sav", "Game.sav.bak", false}, patternCase_t{"*.sav", ".sav", true},
                      patternCase_t{"Map??.scn", "Map01.scn", true},
                      patternCase_t{"Map??.scn", "Map1.scn", false},  // '?' is exactly one
                      patternCase_t{"Map??.scn", "Map001.scn", false}, patternCase_t{"a?c", "abc", true},
                      patternCase_t{"a?c", "ac", false}, patternCase_t{"a*b*c", "aXXbYYc", true},
                      patternCase_t{"a*b*c", "aXXcYYb", false}, patternCase_t{"*a*a*a", "aaa", true},
                      patternCase_t{"*a*a*a", "aa", false}, patternCase_t{"exact.txt", "EXACT.TXT", true},
                      patternCase_t{"exact.txt", "exact.txt2", false}, patternCase_t{"**?", "x", true},
                      patternCase_t{"**?", "", false}));

// Names come back in search order, unsorted here, so comparing with a list also tests the order. A
// failed start gives an empty list, whatever the reason.
std::vector<std::string> Find(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    // FindFirstFileA has already filled in the first entry, so it is stored before stepping; a
    // plain while loop would lose it.
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    // FindNextFileA returns false at the end and on errors alike; only this code tells them apart.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(find));
    return names;
}

TEST(FindFile, SortedMatchesInAFolderFoundWithoutCase) {
    tfxkit::tempFolder_c dir;
    for (const char* name : {"zulu.sav", "Alpha.sav", "bravo.SAV", "charlie.sav.bak", "delta.txt", "Map12.scn",
                             "Map1.scn", "Map123.scn"}) {
        dir.Write(std::string("Saves/SingleScen/") + name, name);
    }
    // The files were written under "Saves/SingleScen", so this path needs both separator and case
    // handling.
    std::string folder = dir.Path() + "\\saves\\singlescen\\";
    EXPECT_EQ(Find(folder + "*.sav"), (std::vector<std::string>{"Alpha.sav", "bravo.SAV", "zulu.sav"}));
    EXPECT_EQ(Find(folder + "Map??.scn"), (std::vector<std::string>{"Map12.scn"}));
    // "?*" needs at least one character, so 1, 12 and 123 all fit. "Map1.scn" sorts first because
    // '.' comes before '2'.
    EXPECT_EQ(Find(folder + "map?*.SCN"), (std::vector<std::string>{"Map1.scn", "Map12.scn", "Map123.scn"}));
    EXPECT_EQ(Find(folder + "*").size(), 8u);  // never "." or ".."
}

TEST(FindFile, EntryDescribesTheFile) {
    tfxkit::tempFolder_c dir;
    dir.Write("one.dat", std::string(1234, 'x'));
    dir.Write("sub/inner.dat", "y");
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((dir.Path() + "/*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "one.dat");
    EXPECT_EQ(data.nFileSizeLow, 1234u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_NE(FileTimeValue(data.ftLastWriteTime), 0u);
    // The search does not descend: "sub" is listed, its inner.dat is not.
    ASSERT_TRUE(FindNextFileA(find, &data));
    EXPECT_STREQ(data.cFileName, "sub");
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(FindNextFileA(find, &data));
    EXPECT_TRUE(FindClose(find));
    // The first close ended the handle, so a second one must report failure.
    EXPECT_FALSE(FindClose(find));
}

TEST(FindFile, NothingFoundOrNoFolder) {
    tfxkit::tempFolder_c dir;
    dir.Write("a.txt", "");
    WIN32_FIND_DATAA data;
    // An existing folder without a match and a missing folder give different error codes.
    EXPECT_EQ(FindFirstFileA((dir.Path() + "/*.sav").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileA((dir.Path() + "/missing/*.sav").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(FindFirstFileA("", &data), INVALID_HANDLE_VALUE);
}

}  // namespace
