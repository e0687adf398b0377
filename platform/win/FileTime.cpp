// File times: host modification times as 64-bit FILETIME values.
#include <sys/stat.h>

#include <cerrno>

#include "win/File.h"
#include "win/PathResolve.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Converts between host times, counted in seconds and nanoseconds from 1970, and FILETIME values,
// counted in 100-nanosecond ticks from 1601. A FILETIME is handled as one 64-bit number and split
// into two 32-bit halves only for storage. The calls that read and set the times of an open file
// go through these conversions, after looking up the descriptor behind the handle.
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

FILETIME FromValue(uint64_t value) {
    FILETIME out;
    out.dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFFu);
    out.dwHighDateTime = static_cast<DWORD>(value >> 32);
    return out;
}

}  // namespace

uint64_t FileTimeValue(const FILETIME& time) {
    // The high half is widened before the shift; shifting a 32-bit value by 32 would be undefined.
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeFromTimespec(const struct timespec& time) {
    int64_t seconds = static_cast<int64_t>(time.tv_sec) + kSecondsFrom1601To1970;
    // Times before 1601 cannot be expressed in the unsigned value and become 0.
    if (seconds < 0) {
        return FromValue(0);
    }
    // One second and 500 ns after the 1970 epoch gives 11644473601 * 10000000 + 5 =
    // 116444736010000005. Anything finer than 100 ns is cut off.
    return FromValue(static_cast<uint64_t>(seconds) * kTicksPerSecond + static_cast<uint64_t>(time.tv_nsec) / 100);
}

struct timespec TimespecFromFileTime(const FILETIME& time) {
    uint64_t value = FileTimeValue(time);
    struct timespec out = {};
    // The quotient is made signed before the subtraction, so times before 1970 come out as
    // negative seconds. 116444736010000005 gives second 1, and its remainder 5 gives 500 ns.
    out.tv_sec = static_cast<time_t>(static_cast<int64_t>(value / kTicksPerSecond) - kSecondsFrom1601To1970);
    out.tv_nsec = static_cast<long>((value % kTicksPerSecond) * 100);
    return out;
}

BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
    auto platform = tfxwin::PlatformFile(file);
    struct stat info = {};
    if (!platform || fstat(platform->Descriptor(), &info) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The host keeps no creation time in stat; the last change of the
    // file's status is the nearest stand-in.
    if (creation != nullptr) {
        *creation = FileTimeFromTimespec(info.st_ctim);
    }
    if (lastAccess != nullptr) {
        *lastAccess = FileTimeFromTimespec(info.st_atim);
    }
    if (lastWrite != nullptr) {
        *lastWrite = FileTimeFromTimespec(info.st_mtim);
    }
    return TRUE;
}

BOOL SetFileTime(HANDLE file, const FILETIME* /*creation*/, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    auto platform = tfxwin::PlatformFile(file);
    if (!platform) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Slot 0 is the access time and slot 1 the modification time. Both start as UTIME_OMIT, so a
    // time the caller passes as null stays unchanged on the file.
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = times[0];
    if (lastAccess != nullptr) {
        times[0] = TimespecFromFileTime(*lastAccess);
    }
    if (lastWrite != nullptr) {
        times[1] = TimespecFromFileTime(*lastWrite);
    }
    if (futimens(platform->Descriptor(), times) != 0) {
        SetLastError(tfxwin::ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
    uint64_t left = FileTimeValue(*a);
    uint64_t right = FileTimeValue(*b);
    // Compared rather than subtracted, as a 64-bit difference would not fit in the LONG result.
    // Neither pointer may be null.
    return left < right ? -1 : (left > right ? 1 : 0);
}
