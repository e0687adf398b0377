// Kernel services: the long-date formatter, the single-instance lock across
// two processes, threads, events, and the program's own path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "kit/platform/FakeClock.h"
#include "kit/platform/TempFolder.h"
#include "win/testhooks.h"
#include "win/winapi.h"

// Exercises the kernel-style calls on Linux: the named mutex that allows one instance per program
// folder, date formatting, threads, events and path helpers. For the lock, the test program starts
// itself again: StartProbe passes a folder through the environment, the global gLockProbe acts on
// it before main and exits with a code, and WaitExit hands that code to the test. Threads and
// events are driven through handles, with events and atomics fixing the order of steps.
// GetLastError carries part of several results, so it is read right after the call it belongs to.
extern char** environ;

namespace {

// ---- The lock probe: this test program started again as the second
// instance. With TFX_LOCK_PROBE set to a program folder it takes the lock
// there and exits with 0 (taken), 1 (another instance holds it) or 2.
// With TFX_LOCK_PROBE_HOLD it keeps the lock until the file named there
// disappears.
struct lockProbe_t {
    // Runs while globals are being constructed, so a probe never gets as far as running tests. In
    // an ordinary run the variable is not set and the constructor returns at once.
    lockProbe_t() {
        const char* folder = std::getenv("TFX_LOCK_PROBE");
        if (folder == nullptr) {
            return;
        }
        // Must come before CreateMutexA, because the lock file is placed in the program's folder.
        tfxhooks::SetProgramPath(std::string(folder) + "/TFX");
        HANDLE lock = CreateMutexA(nullptr, TRUE, "TFXD_APP_MUTEX");
        // A second instance also gets a valid handle, so only the error code tells "taken" from
        // "already held". Null is tested first, as the error then means something else.
        int code = lock == nullptr ? 2 : (GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0);
        if (const char* hold = std::getenv("TFX_LOCK_PROBE_HOLD"); hold != nullptr && code == 0) {
            // The ".ready" file tells the parent that the lock is really held. It is made only
            // after the lock was taken, and only its existence counts.
            std::string ready = std::string(hold) + ".ready";
            close(open(ready.c_str(), O_CREAT | O_WRONLY, 0644));
            // The parent ends the hold by deleting the file, which is looked for about once a
            // millisecond. The lock is not closed here; it goes when the process ends.
            while (access(hold, F_OK) == 0) {
                usleep(1000);
            }
        }
        // Leaves without running destructors or exit handlers, and without returning to start the
        // tests.
        _exit(code);
    }
} gLockProbe;

// Returns the child's process id, which the caller hands to WaitExit. The list holds bare pointers
// into environ and the two local strings, so those strings must stay alive and unchanged until
// posix_spawn has returned.
pid_t StartProbe(const std::string& folder, const std::string& holdFile) {
    std::string probe = "TFX_LOCK_PROBE=" + folder;
    std::string hold = "TFX_LOCK_PROBE_HOLD=" + holdFile;
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.push_back(*e);
    }
    env.push_back(probe.data());
    // The probe checks whether the variable exists, not whether it is empty; an empty one would
    // make it leave a file named ".ready" in its working folder.
    if (!holdFile.empty()) {
        env.push_back(hold.data());
    }
    env.push_back(nullptr);
    // argv needs writable char pointers, so this is an array and not a literal.
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()), 0);
    return pid;
}

// A child ended by a signal gives -1, which cannot be mistaken for one of the probe's codes 0, 1
// and 2.
int WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Instance, SecondProcessSeesTheFirstAndTakesTheLockAfterIt) {
    tfxkit::tempProgramFolder_c program;
    HANDLE lock = CreateMutexA(nullptr, TRUE, "TFXD_APP_MUTEX");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(program.Exists("TFXD_APP_MUTEX.lock"));  // in the program folder
    // This process still holds the lock, so the probe must exit with 1.
    EXPECT_EQ(WaitExit(StartProbe(program.Path(), "")), 1);

    // Another install, in another folder, runs side by side.
    tfxkit::tempFolder_c otherInstall;
    // The mutex name is the same as before; only the folder differs, and that alone makes it
    // another lock.
    EXPECT_EQ(WaitExit(StartProbe(otherInstall.Path(), "")), 0);

    EXPECT_TRUE(CloseHandle(lock));
    EXPECT_EQ(WaitExit(StartProbe(program.Path(), "")), 0);
}

TEST(Instance, FirstProcessHoldingMakesThisOneSecond) {
    tfxkit::tempProgramFolder_c program;
    std::string hold = program.File("hold");
    // The file must exist before the probe starts, or its waiting loop would end at once and let
    // the lock go.
    program.Write("hold", "");
    pid_t pid = StartProbe(program.Path(), hold);
    // Without this wait, this process could take the lock before the probe does.
    while (!program.Exists("hold.ready")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    HANDLE second = CreateMutexA(nullptr, TRUE, "TFXD_APP_MUTEX");
    ASSERT_NE(second, nullptr);  // a handle, as on the original system, but:
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(second);
    unlink(hold.c_str());
    // Waiting for the exit ensures that the probe's lock is gone before the next attempt.
    EXPECT_EQ(WaitExit(pid), 0);
    HANDLE now = CreateMutexA(nullptr, TRUE, "TFXD_APP_MUTEX");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(now);
}

// A null picture leaves the layout to the flags; the rows with a picture pass 0 as flags.
struct dateCase_t {
    WORD year, month, day;
    DWORD flags;
    const char* picture;
    const char* expected;
};

TEST(DateFormat, KnownDates) {
    // 1900 is no leap year and 2000 is one, which the weekdays around the end of February depend
    // on. In pictures, a single d or M has no leading zero, dd has one, quoted text is copied, and
    // a bare '' gives one quote mark: 5 July 1943 becomes "Day 5 of 7, 1943 '".
    const dateCase_t cases[] = {
        {1939, 9, 1, DATE_LONGDATE, nullptr, "Friday, September 01, 1939"},
        {1941, 12, 7, DATE_LONGDATE, nullptr, "Sunday, December 07, 1941"},
        {1944, 6, 6, DATE_LONGDATE, nullptr, "Tuesday, June 06, 1944"},
        {1945, 5, 8, DATE_LONGDATE, nullptr, "Tuesday, May 08, 1945"},
        {1944, 2, 29, DATE_LONGDATE | LOCALE_NOUSEROVERRIDE, nullptr, "Tuesday, February 29, 1944"},
        {1900, 3, 1, DATE_LONGDATE, nullptr, "Thursday, March 01, 1900"},
        {2000, 2, 29, DATE_LONGDATE, nullptr, "Tuesday, February 29, 2000"},
        {1601, 1, 1, DATE_LONGDATE, nullptr, "Monday, January 01, 1601"},
        {1939, 9, 1, DATE_SHORTDATE, nullptr, "9/1/1939"},
        {1942, 11, 19, 0, "ddd dd MMM yy", "Thu 19 Nov 42"},
        {1943, 7, 5, 0, "'Day' d 'of' M, yyyy ''", "Day 5 of 7, 1943 '"},
    };
    for (const dateCase_t& c : cases) {
        SYSTEMTIME date = {};
        date.wYear = c.year;
        date.wMonth = c.month;
        date.wDay = c.day;
        // 3 stands for Wednesday, which no row expects, so using this field would fail each row
        // that prints a weekday.
        date.wDayOfWeek = 3;  // ignored: the weekday is computed
        char out[MAX_PATH];
        int n = GetDateFormatA(LOCALE_SYSTEM_DEFAULT, c.flags, &date, c.picture, out, MAX_PATH);
        EXPECT_STREQ(out, c.expected);
        // The returned length includes the terminating zero.
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)) + 1);
    }
}

TEST(DateFormat, WeekdayOfEveryDayFrom1939To1946MatchesTheCalendar) {
    for (int year = 1939; year <= 1946; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                struct tm when = {};
                // struct tm counts years from 1900 and months from 0, unlike SYSTEMTIME.
                when.tm_year = year - 1900;
                when.tm_mon = month - 1;
                when.tm_mday = day;
                when.tm_hour = 12;
                time_t seconds = timegm(&when);
                struct tm back = {};
                gmtime_r(&seconds, &back);
                // timegm carries surplus days over: 31 April comes back as 1 May, and 1 differs
                // from 31.
                if (back.tm_mday != day) {
                    continue;  // no such day
                }
                static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
                SYSTEMTIME date = {};
                date.wYear = static_cast<WORD>(year);
                date.wMonth = static_cast<WORD>(month);
                date.wDay = static_cast<WORD>(day);
                char out[64];
                ASSERT_GT(GetDateFormatA(LOCALE_SYSTEM_DEFAULT, DATE_LONGDATE, &date, "dddd", out, 64), 0);
                // Asserting stops at the first wrong day; the loops cover 2922 real days, and a
                // systematic error would otherwise flood the output.
                ASSERT_STREQ(out, names[back.tm_wday]) << year << "-" << month << "-" << day;
            }
        }
    }
}

TEST(DateFormat, BadDatesAndSmallBuffers) {
    SYSTEMTIME date = {};
    date.wYear = 1941;
    // The same date is changed step by step: 29 February 1941 and month 13 are refused, then 1
    // September 1941 is used for the size checks.
    date.wMonth = 2;
    date.wDay = 29;  // not a leap year
    char out[64] = "untouched";
    EXPECT_EQ(GetDateFormatA(0, DATE_LONGDATE, &date, nullptr, out, 64), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    date.wMonth = 13;
    date.wDay = 1;
    EXPECT_EQ(GetDateFormatA(0, DATE_LONGDATE, &date, nullptr, out, 64), 0);
    date.wMonth = 9;
    // "Monday, September 01, 1941": 26 characters and the zero.
    EXPECT_EQ(GetDateFormatA(0, DATE_LONGDATE, &date, nullptr, nullptr, 0), 27);  // size asked
    // One byte less than the 27 needed: the call must fail and leave the buffer alone, not cut the
    // text.
    EXPECT_EQ(GetDateFormatA(0, DATE_LONGDATE, &date, nullptr, out, 26), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_STREQ(out, "untouched");
    // A null date means today, so only success can be checked, not the text.
    EXPECT_GT(GetDateFormatA(0, DATE_SHORTDATE, nullptr, nullptr, out, 64), 0);  // today
}

// Keeps the thread alive until the test sets the event; the 42 should then come back as the exit
// code.
DWORD WaitForEventThenReturn(LPVOID parameter) {
    WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
    return 42;
}

TEST(Threads, ExitCodeIsStillActiveUntilTheThreadEnds) {
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, WaitForEventThenReturn, go, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_ABOVE_NORMAL);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    // The thread cannot have ended yet, since the event is set only further down; this makes the
    // check free of timing.
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(go);
    // The exit code is read only after this wait, because the thread may still be running just
    // after SetEvent.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_FALSE(GetExitCodeThread(thread, &code));  // a closed handle: the query fails
    EXPECT_TRUE(CloseHandle(go));
}

// The counter belongs to the caller and must outlive the thread's use of it.
DWORD Count(LPVOID parameter) {
    ++*static_cast<std::atomic<int>*>(parameter);
    return 0;
}

TEST(Threads, SuspendedThreadWaitsForResumeAndClosingEarlyIsSafe) {
    std::atomic<int> runs{0};
    HANDLE thread = CreateThread(nullptr, 0, Count, &runs, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    // The 20 milliseconds give a thread that was started by mistake time to show itself in the
    // counter.
    EXPECT_EQ(WaitForSingleObject(thread, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(runs.load(), 0);
    // ResumeThread returns the suspend count from before the call, 1 for a thread made suspended.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(runs.load(), 1);
    CloseHandle(thread);

    // Static because no handle is left to wait on, so the counter stays valid however long the
    // thread takes.
    static std::atomic<int> later{0};
    HANDLE running = CreateThread(nullptr, 0, Count, &later, 0, nullptr);
    EXPECT_TRUE(CloseHandle(running));  // the thread goes on without its handle
    while (later.load() == 0) {
        std::this_thread::yield();
    }
}

// Shared between a test and its worker. done is atomic because one thread sets it and another
// reads it.
struct slowWorker_t {
    HANDLE go = nullptr;
    std::atomic<bool> done{false};
};

DWORD WaitForGoThenFinish(LPVOID parameter) {
    auto* worker = static_cast<slowWorker_t*>(parameter);
    WaitForSingleObject(worker->go, INFINITE);
    // Set after the wait and just before returning, so a true value shows that the worker ran
    // through.
    worker->done = true;
    return 0;
}

TEST(Threads, ShutDownJoinWaitsForRunningWorkersOnly) {
    // Made suspended and never resumed: it has run nothing and must not hold
    // the shut-down up.
    std::atomic<int> never{0};
    HANDLE parked = CreateThread(nullptr, 0, Count, &never, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(parked, nullptr);
    EXPECT_TRUE(CloseHandle(parked));

    slowWorker_t worker;
    worker.go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, WaitForGoThenFinish, &worker, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));  // the join does not need the handle
    // The event has to be set from another thread, as this one blocks in the join. The delay makes
    // it likely that the join is already waiting by then.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SetEvent(worker.go);
    });
    JoinWorkerThreads();
    EXPECT_TRUE(worker.done.load());  // the worker had finished before the join returned
    // The releaser uses worker by reference, and destroying a std::thread that was not joined ends
    // the program.
    releaser.join();
    EXPECT_EQ(never.load(), 0);
    JoinWorkerThreads();  // nothing left: returns at once
    CloseHandle(worker.go);
}

TEST(Events, AutoAndManualResetAndTimedWaits) {
    // The second argument chooses manual reset and the third the starting state: this event resets
    // itself and starts out set, so exactly one wait gets through.
    HANDLE automatic = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // reset by the wait
    HANDLE manual = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // A manual event stays set through any number of waits until ResetEvent.
    EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    ResetEvent(manual);
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(manual, 30), static_cast<DWORD>(WAIT_TIMEOUT));
    // Only the lower bound is checked, since a busy machine may wake the thread late. A steady
    // clock cannot jump in between.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(30));
    {
        // The clock starts at 100 and the wait of 500 moves it to 600. The block ends the fake
        // clock's life before the remaining checks.
        tfxkit::fakeClock_c clock(100);
        EXPECT_EQ(WaitForSingleObject(manual, 500), static_cast<DWORD>(WAIT_TIMEOUT));
        EXPECT_EQ(timeGetTime(), 600u);  // the delay passed on the fake clock
    }
    CloseHandle(automatic);
    CloseHandle(manual);
    // Closed and null handles report failure, which differs from a timeout.
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST(Program, ModuleFileNameIsTheProgramsPath) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    ASSERT_GT(n, 0u);
    // readlink adds no terminator; the zeroed array and the byte held back provide it.
    char expected[MAX_PATH] = {};
    ASSERT_GT(readlink("/proc/self/exe", expected, sizeof(expected) - 1), 0);
    EXPECT_STREQ(path, expected);
    char small[5];
    // Five bytes hold four characters and the zero. Returning the full buffer size, with the error
    // below, marks the path as cut.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof(small)), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small), std::string(expected).substr(0, 4));
    {
        // While this object lives, the program path is the one it provides, not that of the test
        // binary.
        tfxkit::tempProgramFolder_c program;
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        EXPECT_EQ(std::string(path), program.ProgramPath());
    }
    EXPECT_NE(GetModuleHandleA("TFXRendr.dll"), nullptr);
    EXPECT_TRUE(FreeLibrary(GetModuleHandleA("TFXRendr.dll")));
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

TEST(Program, SplitPath) {
    struct splitCase_t {
        const char* path;
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
    };
    // Both kinds of slash end the folder part, which keeps its last slash. Only the last dot after
    // it starts the extension: "file.tar.gz" gives "file.tar" and ".gz", while the dot in
    // "/dir.d/noext" does not count.
    const splitCase_t cases[] = {{"/opt/tfx/TFX", "", "/opt/tfx/", "TFX", ""},
                                 {"/opt/tfx/TFX.exe", "", "/opt/tfx/", "TFX", ".exe"},
                                 {"C:\\Games\\TFX\\TFX.exe", "C:", "\\Games\\TFX\\", "TFX", ".exe"},
                                 {"file.tar.gz", "", "", "file.tar", ".gz"},
                                 {"/dir.d/noext", "", "/dir.d/", "noext", ""},
                                 {"", "", "", "", ""}};
    for (const splitCase_t& c : cases) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, name, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
    char dir[_MAX_DIR];
    _splitpath("/a/b", nullptr, dir, nullptr, nullptr);  // any part may be left out
    EXPECT_STREQ(dir, "/a/");
}

}  // namespace
