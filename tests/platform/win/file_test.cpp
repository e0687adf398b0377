// Files: dispositions, exact counts, positions, times, case-insensitive
// opening of nested paths, copy, delete and folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <thread>

#include "fileHandle.h"
#include "kit/platform/TempFolder.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

using tfxkit::tempFolder_c;

// Drives the file functions against real files in temporary folders and checks the return value,
// the last error and what is on disk afterwards. A typical test prepares a file through
// tempFolder_c, opens it with CreateFileA, reads it with ReadAll and closes the handle. Many paths
// are deliberately given with backslashes or in another letter case, while the folder object is
// asked for the real spelling. ReadAll starts at the current file position, so a test that has
// already read must seek back first. It stops at a zero count and also at a failed read, so a
// failure looks like the end of the file.
std::string ReadAll(HANDLE file) {
    std::string out;
    char buffer[7];  // odd size: reads cross every boundary
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        out.append(buffer, got);
    }
    return out;
}

TEST(Files, WriteThenReadBackExactCounts) {
    tempFolder_c dir;
    std::string path = dir.File("out.bin");
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The zero byte and the 0xFF would be cut short or mistaken for an end mark by code that
    // treats the data as text.
    const char bytes[] = {'a', '\0', 'b', '\xff', 'c'};
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, bytes, sizeof(bytes), &written, nullptr));
    EXPECT_EQ(written, sizeof(bytes));
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));

    file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Starts at 99 so that the check below proves the call really wrote the high half.
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(file, &high), 5u);
    EXPECT_EQ(high, 0u);
    char back[16] = {};
    DWORD got = 0;
    ASSERT_TRUE(ReadFile(file, back, sizeof(back), &got, nullptr));
    EXPECT_EQ(got, 5u);  // short count at the end, still success
    EXPECT_EQ(std::memcmp(back, bytes, 5), 0);
    // At the end of the file a read succeeds with a count of zero, which is the condition that
    // ends the loop in ReadAll.
    ASSERT_TRUE(ReadFile(file, back, sizeof(back), &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_EQ(ReadAll(file), std::string(bytes, 5));
    // Two bytes back from the end of five is position 3, which leaves the last two bytes to read.
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 3u);
    EXPECT_EQ(ReadAll(file),
              "\xff"
              "c");
    // This would land before the start of the file. The failure is told by the special return
    // value, and the reason by the last error.
    EXPECT_EQ(SetFilePointer(file, -10, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));  // a closed handle is refused, not reused
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Files, AHeldFileIsClosedWhenItsHolderGoes) {
    tempFolder_c dir;
    dir.Write("held.bin", "abc");
    // Kept outside the inner scope so that the handle value can still be tried once its holder is
    // gone.
    HANDLE raw = nullptr;
    {
        const heldFile_c held(
            CreateFileA(dir.File("held.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held.IsOpen());
        raw = held.Get();
        EXPECT_EQ(GetFileSize(raw, nullptr), 3u);
    }
    EXPECT_FALSE(CloseHandle(raw));  // the holder closed it
    // A failed open may be handed straight to the holder, which then reports that it is not open.
    const heldFile_c missing(
        CreateFileA(dir.File("missing.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing.IsOpen());
}

TEST(Files, ClosedHandleIsRefusedByEveryFileCall) {
    tempFolder_c dir;
    dir.Write("closed.bin", "0123456789");
    // Opened for both reading and writing, so the refusals below come from the handle being closed
    // and not from missing access rights.
    HANDLE file = CreateFileA(dir.File("closed.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(file));
    char buffer[4] = {};
    DWORD count = 99;
    EXPECT_FALSE(ReadFile(file, buffer, sizeof(buffer), &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // The count was 99 before the call, so a failed read sets it to zero and does not leave the
    // old value.
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(WriteFile(file, "x", 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // These two calls have no TRUE or FALSE to return and report failure through their own special
    // values.
    EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    FILETIME time = {};
    EXPECT_FALSE(GetFileTime(file, nullptr, nullptr, &time));
    EXPECT_FALSE(CloseHandle(file));

    // The next file opened may take the closed one's place and works as usual.
    HANDLE again = CreateFileA(dir.File("closed.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(again, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(again), "0123456789");
    EXPECT_TRUE(CloseHandle(again));
    EXPECT_EQ(dir.Read("closed.bin"), "0123456789");  // nothing was written through the closed handle
}

TEST(Files, HandleIsAFileHandleSeam) {
    tempFolder_c dir;
    dir.Write("seam.bin", "0123456789");
    HANDLE file = CreateFileA(dir.File("seam.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The seam is another view of the same open file, which is still closed through CloseHandle.
    fileHandle_c* seam = AsFileHandle(file);
    EXPECT_EQ(seam->SizeInBytes(), 10);
    // A second argument of 0 counts from the start of the file, and 1 counts from the current
    // position.
    EXPECT_EQ(seam->SeekTo(4, 0), 4);
    char buffer[3];
    EXPECT_EQ(seam->ReadBytes(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "456");
    EXPECT_EQ(seam->SeekTo(11, 0), -1);  // outside the file's range
    // The read from 4 ended at 7 and the refused seek did not move it, so one step back gives 6.
    EXPECT_EQ(seam->SeekTo(-1, 1), 6);
    EXPECT_TRUE(CloseHandle(file));
}

// One row of the table: the starting state, the call, and what must hold afterwards.
struct dispositionCase_t {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    bool exists;
    DWORD disposition;
    bool opens;
    DWORD error;           // GetLastError after the call
    const char* contents;  // the file afterwards (null: no file)
};

// Adds nothing of its own and only ties the row type to the parameterised test.
class Dispositions : public ::testing::TestWithParam<dispositionCase_t> {};

TEST_P(Dispositions, OpenOrCreateAsAsked) {
    const dispositionCase_t& c = GetParam();
    tempFolder_c dir;
    if (c.exists) {
        // The text "old" is what later tells a kept file from an emptied one.
        dir.Write("f.dat", "old");
    }
    HANDLE file =
        CreateFileA(dir.File("f.dat").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
    // Read straight after the call, because closing the handle or looking into the folder could
    // change it. The rows with ERROR_SUCCESS check that no earlier error shows through.
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    if (c.contents == nullptr) {
        EXPECT_FALSE(dir.Exists("f.dat"));
    } else {
        EXPECT_EQ(dir.Read("f.dat"), c.contents);
    }
}

// An open can succeed and still leave an error code: CREATE_ALWAYS and OPEN_ALWAYS report
// ERROR_ALREADY_EXISTS when the file was there. CREATE_NEW fails in that case, with the different
// code ERROR_FILE_EXISTS. The function at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Files, Dispositions,
    ::testing::Values(dispositionCase_t{"OpenExistingMissing", false, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND,
                                        nullptr},
                      dispositionCase_t{"OpenExisting", true, OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
                      dispositionCase_t{"CreateAlwaysNew", false, CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
                      dispositionCase_t{"CreateAlwaysTruncates", true, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
                      dispositionCase_t{"OpenAlwaysNew", false, OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
                      dispositionCase_t{"OpenAlwaysKeeps", true, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
                      dispositionCase_t{"CreateNewRefusesExisting", true, CREATE_NEW, false, ERROR_FILE_EXISTS, "old"},
                      dispositionCase_t{"TruncateExisting", true, TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""}),
    [](const ::testing::TestParamInfo<dispositionCase_t>& info) { return std::string(info.param.name); });

TEST(Files, MissingFolderIsPathNotFoundAndFolderIsNotAFile) {
    tempFolder_c dir;
    // CREATE_ALWAYS makes the file but not the folders leading to it. A missing folder gives
    // ERROR_PATH_NOT_FOUND, whereas a missing last name gives ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(CreateFileA(dir.File("nowhere/x.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // The folder exists, but opening it as a file is refused.
    EXPECT_EQ(CreateFileA(dir.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // An empty name and a null one both fail in the ordinary way.
    EXPECT_EQ(CreateFileA("", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST(Files, NestedPathsOpenWhateverTheCase) {
    tempFolder_c dir;
    dir.Write("Language/Current/Strings.TXT", "text");
    dir.Write("2DArt/s01_Back.bmz", "art");
    const char* asked[] = {"language\\current\\strings.txt", "LANGUAGE/CURRENT/STRINGS.txt",
                           "Language\\Current\\Strings.TXT", "2dart//S01_BACK.BMZ"};
    // Runs parallel to the list above: entry i is what the file asked for by entry i must contain.
    // The last path also has a doubled slash, which counts as one.
    const char* expect[] = {"text", "text", "text", "art"};
    for (size_t i = 0; i < 4; ++i) {
        std::string path = dir.Path() + "/" + asked[i];
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << asked[i];
        EXPECT_EQ(ReadAll(file), expect[i]) << asked[i];
        CloseHandle(file);
    }
    // The attributes must equal the folder flag exactly, with no other bit set.
    EXPECT_EQ(GetFileAttributesA((dir.Path() + "\\LANGUAGE").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesA((dir.Path() + "/language/current/missing.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA((dir.Path() + "/nofolder/missing.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Files, CreatingInAFolderOfOtherCaseLandsInTheExistingFolder) {
    tempFolder_c dir;
    ASSERT_TRUE(CreateDirectoryA((dir.Path() + "/Saves").c_str(), nullptr));
    // The parent is found as "Saves" although asked for as "saves", and the trailing backslash
    // adds no further name.
    ASSERT_TRUE(CreateDirectoryA((dir.Path() + "\\saves\\Multiplayer\\").c_str(), nullptr));
    // The same folder in another case counts as already there; otherwise a host that tells cases
    // apart would end up with two.
    EXPECT_FALSE(CreateDirectoryA((dir.Path() + "/SAVES/multiplayer").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last folder of a path is made, so the missing parent "a" is an error.
    EXPECT_FALSE(CreateDirectoryA((dir.Path() + "/a/b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    // A missing name is looked up, then the file is made: the cached listing
    // must not hide the new file afterwards.
    std::string asked = dir.Path() + "/SAVES/MULTIPLAYER/Game1.sav";
    EXPECT_EQ(GetFileAttributesA(asked.c_str()), INVALID_FILE_ATTRIBUTES);
    HANDLE file = CreateFileA(asked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // The folders keep the spelling they have on disk, and the new file takes the one it was asked
    // for with.
    EXPECT_TRUE(dir.Exists("Saves/Multiplayer/Game1.sav"));
    EXPECT_NE(GetFileAttributesA((dir.Path() + "/saves/multiplayer/GAME1.SAV").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFileA((dir.Path() + "/saves/multiplayer/game1.SAV").c_str()));
    EXPECT_FALSE(dir.Exists("Saves/Multiplayer/Game1.sav"));
    // Deleting again must fail, which shows that the name is not still answered from the cached
    // listing.
    EXPECT_FALSE(DeleteFileA((dir.Path() + "/saves/multiplayer/game1.SAV").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, FileMadeByAnotherProgramAfterAMissIsFound) {
    tempFolder_c dir;
    dir.Write("GameData/old.txt", "");
    std::string asked = dir.Path() + "/gamedata/NEW.TXT";
    EXPECT_EQ(GetFileAttributesA(asked.c_str()), INVALID_FILE_ATTRIBUTES);  // the listing is now known
    dir.Write("GameData/New.txt", "made elsewhere");                        // not through this layer
    // A name missing from the known listing has to be looked up on disk again. Trusting the
    // listing alone would hide files that did not come through these functions.
    HANDLE file = CreateFileA(asked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(file), "made elsewhere");
    CloseHandle(file);
}

TEST(Files, ExactSpellingWinsOverOtherCase) {
    tempFolder_c dir;
    dir.Write("data.txt", "lower");
    // The two names can only be separate files on a host file system that tells cases apart.
    dir.Write("DATA.TXT", "upper");
    EXPECT_EQ(HostPathOf((dir.Path() + "/DATA.TXT").c_str()), dir.File("DATA.TXT"));
    EXPECT_EQ(HostPathOf((dir.Path() + "/data.txt").c_str()), dir.File("data.txt"));
    // Neither spelling: the first in byte order, every time.
    EXPECT_EQ(HostPathOf((dir.Path() + "/Data.txt").c_str()), dir.File("DATA.TXT"));
}

TEST(Files, FileTimesAre64BitFromModificationTime) {
    tempFolder_c dir;
    dir.Write("t.bin", "x");
    struct timespec times[2];
    // Leaves the access time as it is; only the modification time in the second entry is set.
    times[0] = {0, UTIME_OMIT};
    times[1] = {1000000000, 123456789};  // 2001-09-09 01:46:40.123456789 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, dir.File("t.bin").c_str(), times, 0), 0);
    HANDLE file =
        CreateFileA(dir.File("t.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME written = {};
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    // A FILETIME counts steps of 100 nanoseconds from 1601, and 11644473600 is the number of
    // seconds from there to 1970. The 123456789 nanoseconds become 1234567 steps with the last two
    // digits dropped, giving 126444736001234567 in all.
    uint64_t expected = (1000000000ULL + 11644473600ULL) * 10000000ULL + 1234567ULL;
    EXPECT_EQ(FileTimeValue(written), expected);

    FILETIME later = written;
    // One more in the high word adds 2^32 steps, a little over seven minutes.
    later.dwHighDateTime += 1;
    // The largest low word under a smaller high word is still the earlier time, which a comparison
    // starting with the low word would get wrong.
    FILETIME lowBigger = {0xFFFFFFFFu, written.dwHighDateTime - 1};
    EXPECT_EQ(CompareFileTime(&written, &later), -1);
    EXPECT_EQ(CompareFileTime(&later, &written), 1);
    EXPECT_EQ(CompareFileTime(&written, &written), 0);
    EXPECT_EQ(CompareFileTime(&lowBigger, &written), -1);  // the high word decides first

    // Setting the time is why the file was opened with GENERIC_WRITE as well. The null pointers
    // leave out the creation and access times.
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &later));
    FILETIME back = {};
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &back));
    EXPECT_EQ(FileTimeValue(back), FileTimeValue(later));
    CloseHandle(file);
}

TEST(Files, CopyKeepsContentsAndTimeAndHonoursFailIfExists) {
    tempFolder_c dir;
    // 100000 letters and "end" make 100003 bytes, and the different tail shows whether the copy
    // reached the last of them.
    dir.Write("Saves/Campaign/a.sav", std::string(100000, 'q') + "end");
    dir.Write("Saves/Campaign/b.sav", "other");
    std::string from = dir.Path() + "\\saves\\campaign\\A.SAV";
    // Names the existing b.sav in another case, so the copy must replace that file and not put a
    // second one beside it.
    std::string to = dir.Path() + "\\saves\\campaign\\B.SAV";
    // TRUE asks to fail if the target exists, and the target must then still hold its old
    // contents.
    EXPECT_FALSE(CopyFileA(from.c_str(), to.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(dir.Read("Saves/Campaign/b.sav"), "other");
    ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE));
    EXPECT_EQ(dir.Read("Saves/Campaign/b.sav"), dir.Read("Saves/Campaign/a.sav"));
    struct stat a = {}, b = {};
    stat(dir.File("Saves/Campaign/a.sav").c_str(), &a);
    stat(dir.File("Saves/Campaign/b.sav").c_str(), &b);
    EXPECT_EQ(a.st_mtim.tv_sec, b.st_mtim.tv_sec);
    // The nanoseconds are compared too, so a time rounded to whole seconds would not pass.
    EXPECT_EQ(a.st_mtim.tv_nsec, b.st_mtim.tv_nsec);
    // Emptying the target before reading would destroy the source here, as both are one file. The
    // size check below would then find less than 100003 bytes.
    EXPECT_TRUE(CopyFileA(from.c_str(), from.c_str(), FALSE));  // onto itself: unchanged
    EXPECT_EQ(dir.Read("Saves/Campaign/a.sav").size(), 100003u);
    EXPECT_FALSE(CopyFileA((dir.Path() + "/missing").c_str(), to.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, LastErrorIsKeptPerThread) {
    SetLastError(1234);
    DWORD seenByOther = 0;
    // The thread writes to seenByOther by reference, so the value may only be read after the join.
    std::thread other([&] {
        seenByOther = GetLastError();
        SetLastError(77);
    });
    other.join();
    // The new thread starts with no error instead of inheriting 1234, and the 77 it sets does not
    // reach this thread.
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(GetLastError(), 1234u);
}

}  // namespace
