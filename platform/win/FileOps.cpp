// Whole-file operations: delete, copy, make a folder, attributes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "win/File.h"
#include "win/PathResolve.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Carries out Win32-style file calls with POSIX ones. Each call refuses null or empty names,
// resolves the rest to host paths, and reports failure through its return value, with the reason
// left in SetLastError. Where a path is missing, a second look at its parent folder decides which
// error the caller sees. Deleting a file or making a folder also passes the parent to
// ForgetFolder, but only once the host call has succeeded.
bool FolderOfExists(const std::string& hostPath) {
    struct stat info = {};
    return stat(tfxwin::FolderPart(hostPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// For a missing "a/b.txt" this answers ERROR_FILE_NOT_FOUND when folder "a" exists, and
// ERROR_PATH_NOT_FOUND when "a" is missing or is no folder.
DWORD MissingError(const std::string& hostPath) {
    return FolderOfExists(hostPath) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace

heldFile_c::~heldFile_c() {
    if (IsOpen()) CloseHandle(file_);
}

// Both values mean "no file": null, and INVALID_HANDLE_VALUE, which CreateFileA returns on
// failure. The destructor relies on this to close only real handles.
bool heldFile_c::IsOpen() const { return file_ != nullptr && file_ != INVALID_HANDLE_VALUE; }

BOOL DeleteFileA(LPCSTR name) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string path = tfxwin::ResolvePath(name);
    struct stat info = {};
    // lstat looks at a link itself, as unlink does, so a dangling link can be deleted and a link
    // to a folder is removed as a link instead of being refused as a folder.
    if (lstat(path.c_str(), &info) != 0) {
        SetLastError(MissingError(path));
        return FALSE;
    }
    if (S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(path.c_str()) != 0) {
        SetLastError(tfxwin::ErrorFromErrno(errno));
        return FALSE;
    }
    tfxwin::ForgetFolder(tfxwin::FolderPart(path));
    return TRUE;
}

// The copy is written beside the target and renamed into place, so a failed
// copy never leaves a half-written target; the copy keeps the source's
// last-write time.
BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL failIfExists) {
    if (existing == nullptr || target == nullptr || existing[0] == '\0' || target[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string from = tfxwin::ResolvePath(existing);
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        SetLastError(errno == ENOENT ? MissingError(from) : tfxwin::ErrorFromErrno(errno));
        return FALSE;
    }
    struct stat info = {};
    // Opening a folder read-only succeeds on the host, so the type is checked here. The same stat
    // result later supplies the identity and last-write time of the source.
    if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    std::string to = tfxwin::ResolvePath(target);
    struct stat targetInfo = {};
    if (stat(to.c_str(), &targetInfo) == 0) {
        if (failIfExists) {
            close(in);
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        // Device and inode together identify a file, so this also catches two spellings of one
        // path, or a link to the source. It is reached only when overwriting is allowed.
        if (targetInfo.st_dev == info.st_dev && targetInfo.st_ino == info.st_ino) {
            close(in);
            return TRUE;  // a file copied onto itself is already its own copy
        }
    }
    safeFileWriter_c writer(to.c_str());
    if (!writer.IsOpen()) {
        close(in);
        return FALSE;
    }
    std::vector<uint8_t> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        ssize_t got = read(in, buffer.data(), buffer.size());
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            SetLastError(tfxwin::ErrorFromErrno(errno));
            ok = false;
            break;
        }
        if (got == 0) {
            break;
        }
        // Only the bytes actually read are written, since a read may fill just part of the buffer.
        if (!writer.Write(buffer.data(), static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    close(in);
    if (!ok) {
        return FALSE;
    }
    // The time is set after the last write, because writing moves the modification time.
    // UTIME_OMIT leaves the access time alone.
    if (auto copy = tfxwin::PlatformFile(writer.Handle())) {
        struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
        futimens(copy->Descriptor(), times);
    }
    return writer.Commit() ? TRUE : FALSE;
}

BOOL CreateDirectoryA(LPCSTR name, void* /*security*/) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string path = tfxwin::ResolvePath(name);
    if (mkdir(path.c_str(), 0777) != 0) {
        int error = errno;
        // mkdir reports ENOENT when a parent is missing, since the new folder itself is not
        // expected to exist; hence the path error, not the file error.
        SetLastError(error == EEXIST ? ERROR_ALREADY_EXISTS
                                     : (error == ENOENT ? ERROR_PATH_NOT_FOUND : tfxwin::ErrorFromErrno(error)));
        return FALSE;
    }
    tfxwin::ForgetFolder(tfxwin::FolderPart(path));
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR name) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string path = tfxwin::ResolvePath(name);
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0) {
        SetLastError(errno == ENOENT ? MissingError(path) : tfxwin::ErrorFromErrno(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // FILE_ATTRIBUTE_NORMAL is valid only by itself, so it is dropped when read-only is added: a
    // read-only file gives READONLY alone, a read-only folder DIRECTORY and READONLY. Only the
    // owner's write bit counts.
    if ((info.st_mode & S_IWUSR) == 0) {
        attributes = (attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes) | FILE_ATTRIBUTE_READONLY;
    }
    return attributes;
}
