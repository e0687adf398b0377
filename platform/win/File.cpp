// Files: CreateFileA and the exact-count reads and writes over POSIX.
#include "win/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TFX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TFX_ASAN 1
#endif
#endif
#if defined(TFX_ASAN)
#include <sanitizer/asan_interface.h>
#define TFX_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TFX_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define TFX_POISON(address, size) ((void)(address), (void)(size))
#define TFX_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

#include "win/PathResolve.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace tfxwin {
namespace {

// Gives out POSIX files under Windows-style handles. CreateFileA maps access and disposition to
// open flags, and MakeFileHandle wraps the descriptor in a posixFile_c and registers it. The other
// calls go through AnyFile, which also admits a fileHandle_c that was never registered here, or
// through PlatformFile, which accepts registered files only. Each posixFile_c keeps the errno of
// its last transfer, from which ReadFile and WriteFile set the last error. A test's write limit is
// shared by all posixFile_c objects and makes writes fall short as if the disk were full.
std::atomic<int64_t> gWriteLimit{-1};

// The storage of open files: released blocks wait here for the next open
// file and never go back to the general heap (their number is the most files
// ever open at once). Every handle value handed out is remembered.
struct filePool_t {
    // Not recursive, and operator new and delete take it, so no posixFile_c may be made or
    // destroyed while it is held.
    std::mutex lock;
    std::vector<void*> released;
    // Never erased from: WasFileHandle uses it to tell a closed handle from a foreign one. That
    // works because released blocks stay out of the general heap, so a foreign object cannot later
    // turn up at an issued address.
    std::unordered_set<const void*> issued;
};

filePool_t& FilePool() {
    static filePool_t* pool = new filePool_t;  // outlives every static destructor
    return *pool;
}

// Takes up to count bytes from the test's write budget; all when unlimited.
uint32_t TakeWriteBudget(uint32_t count) {
    int64_t limit = gWriteLimit.load();
    // With 10 left, a write of 4 leaves 6; a write of 20 then takes 6 and leaves 0, after which
    // each write gets 0. A failed exchange reloads limit, so two threads cannot spend the same
    // bytes.
    while (limit >= 0) {
        int64_t take = limit < static_cast<int64_t>(count) ? limit : count;
        if (gWriteLimit.compare_exchange_weak(limit, limit - take)) {
            return static_cast<uint32_t>(take);
        }
    }
    return count;
}

}  // namespace

// Reuses the block released last, if there is one. Only exact-size requests use the pool, so a
// larger derived class gets ordinary memory; operator delete makes the same test to send each
// block back where it belongs.
void* posixFile_c::operator new(size_t size) {
    if (size == sizeof(posixFile_c)) {
        filePool_t& pool = FilePool();
        std::lock_guard<std::mutex> guard(pool.lock);
        if (!pool.released.empty()) {
            void* memory = pool.released.back();
            pool.released.pop_back();
            TFX_UNPOISON(memory, size);
            return memory;
        }
    }
    return ::operator new(size);
}

void posixFile_c::operator delete(void* memory, size_t size) {
    if (memory == nullptr) {
        return;
    }
    if (size != sizeof(posixFile_c)) {
        ::operator delete(memory);
        return;
    }
    filePool_t& pool = FilePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    pool.released.push_back(memory);
    TFX_POISON(memory, size);  // a use after close is still caught under the sanitizer
}

posixFile_c::~posixFile_c() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

// Loops because read may return fewer bytes than asked; it stops at count, at the end of the file
// or at an error. Bytes read before an error still count in the result, and lastErrno_ tells an
// error (non-zero) from the end of the file (0).
uint32_t posixFile_c::ReadBytes(void* buffer, uint32_t count) {
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    lastErrno_ = 0;
    while (done < count) {
        ssize_t got = read(fd_, out + done, count - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            lastErrno_ = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    return done;
}

uint32_t posixFile_c::WriteBytes(const void* buffer, uint32_t count) {
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    // The budget is charged for the whole request before writing and is not given back if write
    // fails.
    uint32_t allowed = TakeWriteBudget(count);
    uint32_t done = 0;
    lastErrno_ = 0;
    while (done < allowed) {
        ssize_t put = write(fd_, in + done, allowed - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            lastErrno_ = errno;
            break;
        }
        done += static_cast<uint32_t>(put);
    }
    if (done < count) {
        // Without an errno the loop wrote all it was allowed, so the shortfall comes from the
        // budget.
        if (lastErrno_ == 0) {
            lastErrno_ = ENOSPC;
        }
        writeFailed_ = true;
    }
    return done;
}

int64_t posixFile_c::SeekTo(int64_t offset, int origin) {
    int64_t base = 0;
    if (origin == 1) {
        base = lseek(fd_, 0, SEEK_CUR);
    } else if (origin == 2) {
        base = SizeInBytes();
    } else if (origin != 0) {
        return -1;
    }
    if (base < 0) {
        return -1;
    }
    int64_t target = base + offset;
    // Positions run from 0 to the size inclusive: in a file of 100 bytes, origin 2 with -10 gives
    // 90 and with 1 is refused. A failed SizeInBytes gives -1, which refuses any target too.
    if (target < 0 || target > SizeInBytes()) {
        return -1;
    }
    return lseek(fd_, target, SEEK_SET);
}

int64_t posixFile_c::SizeInBytes() {
    struct stat info = {};
    if (fstat(fd_, &info) != 0) {
        return -1;
    }
    return info.st_size;
}

// Gives null for a handle that is not registered or is of another kind; the kind test is what
// makes the cast valid. The shared pointer keeps the file open while the caller uses it.
std::shared_ptr<posixFile_c> PlatformFile(HANDLE handle) {
    std::shared_ptr<kernelObject_c> object = LookupHandle(handle);
    if (!object || object->Kind() != handleKind_e::File) {
        return nullptr;
    }
    return std::static_pointer_cast<posixFile_c>(object);
}

HANDLE MakeFileHandle(int fd, const std::string& hostPath) {
    // Not make_shared, which would bypass the class's operator new and so the pool.
    std::shared_ptr<posixFile_c> file(new posixFile_c(fd, hostPath));
    // Handles are turned back into fileHandle_c pointers, so the address of that base is what must
    // be given out.
    HANDLE value = static_cast<fileHandle_c*>(file.get());
    {
        filePool_t& pool = FilePool();
        std::lock_guard<std::mutex> guard(pool.lock);
        pool.issued.insert(value);
    }
    RegisterHandle(value, file);
    return value;
}

bool WasFileHandle(HANDLE handle) {
    filePool_t& pool = FilePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.issued.count(handle) != 0;
}

}  // namespace tfxwin

void tfxhooks::SetWriteLimit(int64_t limit) { tfxwin::gWriteLimit.store(limit < 0 ? -1 : limit); }

using tfxwin::ErrorFromErrno;

namespace {

bool IsUsableHandle(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// A file handle that is not one of ours (a test's memory file) is still a
// fileHandle_c; one of ours that is not a file, or a file already closed, is
// refused.
fileHandle_c* AnyFile(HANDLE handle, std::shared_ptr<tfxwin::kernelObject_c>& keepAlive) {
    if (!IsUsableHandle(handle)) {
        return nullptr;
    }
    // keepAlive holds a registered object while the caller uses the raw pointer, even if the
    // handle is closed meanwhile. For an unregistered fileHandle_c it stays empty, and the owner
    // must keep the object alive.
    keepAlive = tfxwin::LookupHandle(handle);
    if (keepAlive) {
        return keepAlive->Kind() == tfxwin::handleKind_e::File ? AsFileHandle(handle) : nullptr;
    }
    // Issued once but no longer registered means closed.
    if (tfxwin::WasFileHandle(handle)) {
        return nullptr;
    }
    return AsFileHandle(handle);
}

// Tells a missing folder from a missing file, which open reports alike as ENOENT.
bool FolderExists(const std::string& hostPath) {
    struct stat info = {};
    return stat(tfxwin::FolderPart(hostPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD /*share*/, void* /*security*/, DWORD disposition, DWORD /*flags*/,
                   HANDLE /*templateFile*/) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    int mode = O_RDONLY;
    if ((access & GENERIC_READ) && (access & GENERIC_WRITE)) {
        mode = O_RDWR;
    } else if (access & GENERIC_WRITE) {
        mode = O_WRONLY;
    }
    int create = 0;
    switch (disposition) {
    case CREATE_NEW: create = O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: create = O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: create = O_CREAT; break;
    case TRUNCATE_EXISTING: create = O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    if ((create & O_TRUNC) && mode == O_RDONLY) {
        SetLastError(ERROR_ACCESS_DENIED);  // truncation needs write access
        return INVALID_HANDLE_VALUE;
    }
    std::string path = tfxwin::ResolvePath(name);
    struct stat before = {};
    bool existed = stat(path.c_str(), &before) == 0;
    // open would accept a folder for reading, so it is refused here.
    if (existed && S_ISDIR(before.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    int fd = open(path.c_str(), mode | create | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Saved first, since FolderExists calls stat, which may change errno.
        int error = errno;
        DWORD code = ErrorFromErrno(error);
        if (error == ENOENT && !FolderExists(path)) {
            code = ERROR_PATH_NOT_FOUND;
        }
        SetLastError(code);
        return INVALID_HANDLE_VALUE;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!existed) {
        tfxwin::ForgetFolder(tfxwin::FolderPart(path));
    }
    HANDLE handle = tfxwin::MakeFileHandle(fd, path);
    // As on the original system, opening with CREATE_ALWAYS or OPEN_ALWAYS
    // says whether the file was already there.
    bool reportExisting = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void* /*overlapped*/) {
    if (read != nullptr) {
        *read = 0;
    }
    std::shared_ptr<tfxwin::kernelObject_c> keep;
    fileHandle_c* handle = AnyFile(file, keep);
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (buffer == nullptr && toRead > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD got = toRead == 0 ? 0 : handle->ReadBytes(buffer, toRead);
    if (read != nullptr) {
        *read = got;
    }
    auto platform = tfxwin::PlatformFile(file);
    // Only a posixFile_c carries an errno; for any other fileHandle_c a short count passes as
    // success. The count already stored includes bytes that arrived before an error.
    if (platform && platform->LastErrno() != 0) {
        SetLastError(ErrorFromErrno(platform->LastErrno()));
        return FALSE;
    }
    return TRUE;  // a short count at the end of the file is success
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* /*overlapped*/) {
    if (written != nullptr) {
        *written = 0;
    }
    std::shared_ptr<tfxwin::kernelObject_c> keep;
    fileHandle_c* handle = AnyFile(file, keep);
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (buffer == nullptr && toWrite > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD put = toWrite == 0 ? 0 : handle->WriteBytes(buffer, toWrite);
    if (written != nullptr) {
        *written = put;
    }
    // Unlike a read, a short write is a failure, though the stored count still tells how much got
    // through. A foreign file has no errno, so it gets ERROR_WRITE_FAULT.
    if (put < toWrite) {
        auto platform = tfxwin::PlatformFile(file);
        SetLastError(platform ? ErrorFromErrno(platform->LastErrno()) : ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    // fsync needs a descriptor, so a fileHandle_c that is not a posixFile_c is refused as invalid.
    auto platform = tfxwin::PlatformFile(file);
    if (!platform) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (fsync(platform->Descriptor()) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD high) {
    std::shared_ptr<tfxwin::kernelObject_c> keep;
    fileHandle_c* handle = AnyFile(file, keep);
    int64_t size = handle == nullptr ? -1 : handle->SizeInBytes();
    if (size < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    if (high != nullptr) {
        *high = static_cast<DWORD>(static_cast<uint64_t>(size) >> 32);
    }
    // A size whose low word is 0xFFFFFFFF looks like INVALID_FILE_SIZE; the cleared error tells
    // them apart. 5 GiB comes back as high 1 and low 1073741824.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
    std::shared_ptr<tfxwin::kernelObject_c> keep;
    fileHandle_c* handle = AnyFile(file, keep);
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    if (method > FILE_END) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    int64_t offset = distance;
    // With a high word the two halves form one signed 64-bit offset: high -1 and distance -10 join
    // to -10. Without it distance is sign-extended.
    if (distanceHigh != nullptr) {
        offset = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                      static_cast<uint32_t>(distance));
    }
    int64_t result = -1;
    auto platform = tfxwin::PlatformFile(file);
    if (platform) {
        // A host file may be positioned past its end, as on the original
        // system; the next write fills the gap.
        int64_t base = 0;
        if (method == FILE_CURRENT) {
            base = lseek(platform->Descriptor(), 0, SEEK_CUR);
        } else if (method == FILE_END) {
            base = platform->SizeInBytes();
        }
        if (base >= 0 && base + offset >= 0) {
            result = lseek(platform->Descriptor(), base + offset, SEEK_SET);
        }
    } else {
        result = handle->SeekTo(offset, static_cast<int>(method));
    }
    if (result < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr) {
        *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(result) >> 32);
    }
    // Cleared because the low word of a valid position may equal INVALID_SET_FILE_POINTER.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(result & 0xFFFFFFFFu);
}
