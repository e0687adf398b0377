// Ini files: profile-string semantics and safe rewriting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/platform/TempFolder.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

// Runs the profile-string calls on ini files in a temporary folder and checks both the values read
// back and the exact bytes left on disk. SetUp points XDG_CONFIG_HOME into that folder, so that a
// file name without a folder resolves there and not among the user's own settings; TearDown puts
// the variable back, because the environment is shared by the whole process. Tests mostly prepare
// a file through dir_, call the functions with path_, and compare through Get or dir_.Read.
class Ini : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        // Copied before setenv, which may invalidate the string getenv returned. hadOld_ keeps
        // "not set" apart from "set to nothing", so TearDown can restore either state.
        old_ = hadOld_ ? old : "";
        setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
        path_ = dir_.File("test.ini");
    }
    void TearDown() override {
        if (hadOld_) {
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    // The buffer is eight bytes longer than the size passed on and filled with '#', so a missing
    // terminator shows up at out[n]. With size 5 and the value "abcdefghij", n is 4 and out[4]
    // must be zero. The size must be at least 1, since a size of 0 writes no terminator.
    std::string Get(const char* section, const char* key, const char* fallback = "dflt", DWORD size = 64) {
        std::string out(size + 8, '#');
        DWORD n = GetPrivateProfileStringA(section, key, fallback, out.data(), size, path_.c_str());
        EXPECT_EQ(out[n], '\0');
        return out.substr(0, n);
    }

    tfxkit::tempFolder_c dir_;
    std::string path_;
    bool hadOld_ = false;
    std::string old_;
};

TEST_F(Ini, ReadsValuesWithoutRegardToCase) {
    // bMusicON has a different value in each section, so a lookup that ignored the section would
    // be noticed. The spaces around nMusicVol and 75 and the quotes around the name must not reach
    // the caller.
    dir_.Write("test.ini",
               "; comment\r\n[TFX]\r\nbMusicON=0\r\n  nMusicVol =  75 \r\nszPlayerName=\"Rommel\"\r\n"
               "[Other]\r\nbMusicON=1\r\n");
    EXPECT_EQ(Get("tfx", "BMUSICON"), "0");
    EXPECT_EQ(Get("TFX", "nMusicVol"), "75");
    EXPECT_EQ(Get("TFX", "szPlayerName"), "Rommel");
    EXPECT_EQ(Get("OTHER", "bmusicon"), "1");
    EXPECT_EQ(Get("TFX", "missing"), "dflt");
    EXPECT_EQ(Get("Missing", "bMusicON"), "dflt");
    // A null default counts as an empty string.
    EXPECT_EQ(Get("TFX", "missing", nullptr), "");
    EXPECT_EQ(GetPrivateProfileIntA("TFX", "nMusicVol", 90, path_.c_str()), 75u);
    EXPECT_EQ(GetPrivateProfileIntA("TFX", "nEffectsVol", 90, path_.c_str()), 90u);
    // The default stands in for a missing key only; a value that is there but has no digits gives
    // 0, not 90.
    EXPECT_EQ(GetPrivateProfileIntA("TFX", "szPlayerName", 90, path_.c_str()), 0u);  // not a number
    EXPECT_EQ(GetPrivateProfileIntA("Nope", "x", -3, (dir_.Path() + "/absent.ini").c_str()), static_cast<UINT>(-3));
}

TEST_F(Ini, StringIsCutAtBufferMinusOne) {
    dir_.Write("test.ini", "[s]\nname=abcdefghij\n");
    struct cutCase_t {
        DWORD size;
        const char* expected;
    };
    // The size includes the terminator: 5 leaves room for "abcd", and 11 is the first size that
    // holds all ten letters.
    for (cutCase_t c : {cutCase_t{1, ""}, cutCase_t{2, "a"}, cutCase_t{5, "abcd"}, cutCase_t{10, "abcdefghi"},
                        cutCase_t{11, "abcdefghij"}, cutCase_t{100, "abcdefghij"}}) {
        EXPECT_EQ(Get("s", "name", "", c.size), c.expected) << c.size;
    }
    EXPECT_EQ(Get("s", "missing", "long default", 5), "long");  // the default is cut too
    // Size 0 has no room even for the terminator, so the byte must stay as it is. Get cannot be
    // used here because it expects a terminator.
    char untouched = 'x';
    EXPECT_EQ(GetPrivateProfileStringA("s", "name", "", &untouched, 0, path_.c_str()), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(Ini, IntegersParseLikeTheOriginal) {
    // The default 5 differs from each expected result, so falling back to it would show. "12abc"
    // stops at the first non-digit, 0x1F is 16 + 15 = 31, and the empty value gives 0.
    dir_.Write("test.ini", "[n]\na=42\nb=-7\nc=12abc\nd=0x1F\ne=\nf=  +9\n");
    EXPECT_EQ(GetPrivateProfileIntA("n", "a", 5, path_.c_str()), 42u);
    // The result is unsigned, so a negative number has to be cast back before comparing.
    EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("n", "b", 5, path_.c_str())), -7);
    EXPECT_EQ(GetPrivateProfileIntA("n", "c", 5, path_.c_str()), 12u);
    EXPECT_EQ(GetPrivateProfileIntA("n", "d", 5, path_.c_str()), 31u);
    EXPECT_EQ(GetPrivateProfileIntA("n", "e", 5, path_.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("n", "f", 5, path_.c_str()), 9u);
}

TEST_F(Ini, WriteCreatesReplacesAndKeepsTheRest) {
    ASSERT_TRUE(WritePrivateProfileStringA("TFX", "bMusicON", "1", path_.c_str()));
    EXPECT_EQ(dir_.Read("test.ini"), "[TFX]\r\nbMusicON=1\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("tfx", "BMUSICON", "0", path_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("TFX", "nMusicVol", "90", path_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Zones", "Zone01", "10,20", path_.c_str()));
    // Replacing a value keeps the key's first spelling, bMusicON, although the second write said
    // BMUSICON. A new section is set off by a blank line.
    EXPECT_EQ(dir_.Read("test.ini"), "[TFX]\r\nbMusicON=0\r\nnMusicVol=90\r\n\r\n[Zones]\r\nZone01=10,20\r\n");

    // A hand-edited file keeps its comments, blank lines, odd lines and
    // line ends; only the one key changes.
    dir_.Write("test.ini", "; mine\n[A]\nx=1\n\njunk line\n[B]\ny=2\n");
    ASSERT_TRUE(WritePrivateProfileStringA("a", "X", "one", path_.c_str()));
    // The new key goes right after the last key of [A], before the blank line, and takes the
    // file's bare \n line end.
    ASSERT_TRUE(WritePrivateProfileStringA("A", "z", "3", path_.c_str()));
    EXPECT_EQ(dir_.Read("test.ini"), "; mine\n[A]\nx=one\nz=3\n\njunk line\n[B]\ny=2\n");
}

TEST_F(Ini, NullValueDeletesKeyAndNullKeyDeletesSection) {
    dir_.Write("test.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", nullptr, path_.c_str()));
    EXPECT_EQ(Get("A", "x"), "dflt");
    EXPECT_EQ(Get("A", "y"), "2");
    // With a null key the header goes too, along with the remaining y=2.
    ASSERT_TRUE(WritePrivateProfileStringA("a", nullptr, nullptr, path_.c_str()));
    EXPECT_EQ(dir_.Read("test.ini"), "[B]\nz=3\n");
    // Removing what is not there changes nothing and makes no file.
    std::string absent = dir_.File("absent.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", nullptr, absent.c_str()));
    EXPECT_FALSE(dir_.Exists("absent.ini"));
}

TEST_F(Ini, ListsSectionsAndKeys) {
    dir_.Write("test.ini", "[A]\nx=1\ny=2\n[B]\n");
    char out[32];
    DWORD n = GetPrivateProfileStringA("A", nullptr, "", out, sizeof(out), path_.c_str());
    // Each name ends in a NUL and one more closes the list. The count leaves out that last one:
    // "x", NUL, "y", NUL makes 4, hence n + 1 bytes in the comparison.
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(out, n + 1), std::string("x\0y\0\0", 5));
    n = GetPrivateProfileStringA(nullptr, nullptr, "", out, sizeof(out), path_.c_str());
    EXPECT_EQ(std::string(out, n + 1), std::string("A\0B\0\0", 5));
    n = GetPrivateProfileStringA(nullptr, nullptr, "", out, 3, path_.c_str());
    EXPECT_EQ(n, 1u);  // cut short: size - 2, ending in two NULs
    EXPECT_EQ(std::string(out, 3), std::string("A\0\0", 3));
}

TEST_F(Ini, FileWithoutFolderLivesInTheConfigFolder) {
    ASSERT_TRUE(WritePrivateProfileStringA("TFX", "szPlayerName", "Guderian", "TFXprefs.ini"));
    EXPECT_EQ(dir_.Read("config/tfx/TFXprefs.ini"), "[TFX]\r\nszPlayerName=Guderian\r\n");
    char out[21];
    GetPrivateProfileStringA("TFX", "szPlayerName", "", out, sizeof(out), "TFXPrefs.ini");  // other spelling
    EXPECT_STREQ(out, "Guderian");
    // A third spelling must reach the file that is already there; otherwise settings would be
    // split over two files.
    ASSERT_TRUE(WritePrivateProfileStringA("TFX", "nMusicVol", "10", "TFXPREFS.INI"));
    EXPECT_FALSE(dir_.Exists("config/tfx/TFXPREFS.INI"));  // one file, whatever the spelling
    EXPECT_EQ(GetPrivateProfileIntA("TFX", "nMusicVol", 90, "tfxprefs.ini"), 10u);
}

TEST_F(Ini, JunkAndLongLinesDoNotOverrun) {
    std::string junk;
    // 37 is odd, so each run of 256 steps yields every byte value once, NULs, line ends and
    // brackets included; 4096 steps make 16 such runs.
    for (int i = 0; i < 4096; ++i) {
        junk.push_back(static_cast<char>((i * 37) & 0xFF));
    }
    std::string longValue(100000, 'v');
    // The leading line end closes the last junk line, so that [S] starts a line of its own. The
    // NUL is added as a separate string because a literal would end at it.
    dir_.Write("test.ini", junk + "\n[S]\nk=" + longValue + "\nnul=ab" + std::string(1, '\0') + "cd\n[unclosed\nq=1\n");
    EXPECT_EQ(Get("S", "k", "", 10), "vvvvvvvvv");
    EXPECT_EQ(Get("S", "k", "", 200000).size(), 100000u);
    // The value read back stops at the embedded NUL.
    EXPECT_EQ(Get("S", "nul"), "ab");
    // A header without its closing bracket still opens a section.
    EXPECT_EQ(Get("unclosed", "q"), "1");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "short", path_.c_str()));
    EXPECT_EQ(Get("S", "k"), "short");
    EXPECT_EQ(dir_.Read("test.ini").substr(0, junk.size()), junk);  // the junk is kept as it was
}

TEST_F(Ini, ValueWithLineBreakCannotAddKeys) {
    ASSERT_TRUE(WritePrivateProfileStringA("S", "name", "Bob\r\n[Evil]\r\nx=1", path_.c_str()));
    // Only the text before the first line break is kept, so the rest never becomes a header or a
    // key.
    EXPECT_EQ(Get("S", "name"), "Bob");
    EXPECT_EQ(Get("Evil", "x"), "dflt");
}

TEST_F(Ini, RepeatedSectionsAndLinesWithoutEquals) {
    // Only the first section of a name is read and written; a line without
    // '=' is no key, and survives a rewrite as it was.
    dir_.Write("test.ini", "[A]\nx=1\nno equals here\n[a]\nx=2\ny=3\n");
    EXPECT_EQ(Get("A", "x"), "1");
    EXPECT_EQ(Get("A", "y"), "dflt");
    EXPECT_EQ(Get("A", "no equals here"), "dflt");
    // The key y=3 in the second section is not touched; a new y goes into the first one, after x=1
    // and ahead of the line without '='.
    ASSERT_TRUE(WritePrivateProfileStringA("a", "y", "4", path_.c_str()));
    EXPECT_EQ(Get("A", "y"), "4");
    EXPECT_EQ(dir_.Read("test.ini"), "[A]\nx=1\ny=4\nno equals here\n[a]\nx=2\ny=3\n");
}

TEST_F(Ini, SectionWithLineBreakCannotAddLines) {
    ASSERT_TRUE(WritePrivateProfileStringA("S\r\n[Evil]\r\nx=1", "k", "v", path_.c_str()));
    // The name must be cut in the lookup as well as in the header written; otherwise this call
    // would not find [S] and would add a second one.
    ASSERT_TRUE(WritePrivateProfileStringA("S\r\n[Evil]\r\nx=1", "k", "w", path_.c_str()));
    EXPECT_EQ(dir_.Read("test.ini"), "[S]\r\nk=w\r\n");  // one section, written once
    EXPECT_EQ(Get("Evil", "x"), "dflt");
}

TEST_F(Ini, FailedWriteLeavesTheOldFile) {
    dir_.Write("test.ini", "[TFX]\nnMusicVol=50\n");
    tfxhooks::SetWriteLimit(3);
    // An expectation and not an assertion, so that the limit is lifted below even when this check
    // fails; TearDown does not reset it.
    EXPECT_FALSE(WritePrivateProfileStringA("TFX", "nMusicVol", "60", path_.c_str()));
    tfxhooks::SetWriteLimit(-1);
    EXPECT_EQ(dir_.Read("test.ini"), "[TFX]\nnMusicVol=50\n");
}

}  // namespace
