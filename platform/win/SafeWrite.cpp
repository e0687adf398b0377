// Writing a file so that the old one survives any failure.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "win/File.h"
#include "win/PathResolve.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// New contents go to a temporary file beside the target, and a rename puts them in place only
// after they have been written and synced. The constructor opens the temporary file, Write appends
// to it and Commit replaces the target; without a successful Commit, the destructor removes the
// temporary file. WriteFileSafely runs the whole sequence for one block of data. The counter here
// keeps temporary names apart within the process.
std::atomic<unsigned> gTempCounter{0};

bool SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
    close(fd);
    return ok;
}

}  // namespace

// Failure shows as a null handle_ with the last error set.
safeFileWriter_c::safeFileWriter_c(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return;
    }
    target_ = tfxwin::ResolvePath(path);
    struct stat existing = {};
    bool exists = stat(target_.c_str(), &existing) == 0;
    // The final rename would put an ordinary file in the place of a device or pipe, so only
    // regular files are accepted.
    if (exists && !S_ISREG(existing.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return;
    }
    std::string folder = tfxwin::FolderPart(target_);
    for (int attempt = 0; attempt < 100 && handle_ == nullptr; ++attempt) {
        // The target's own folder is used because rename cannot cross file systems. For
        // save/slot.dat, process 1234 and counter 0 this gives save/.slot.dat.tmp1234-0.
        temp_ = folder + "/." + tfxwin::LeafPart(target_) + ".tmp" + std::to_string(getpid()) + "-" +
                std::to_string(gTempCounter.fetch_add(1));
        // O_EXCL refuses a name already taken, perhaps by a leftover file, and the loop then tries
        // the next number.
        int fd = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            // With O_CREAT, ENOENT means that the folder is missing, not the file, hence the path
            // error.
            SetLastError(tfxwin::ErrorFromErrno(errno) == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND
                                                                               : tfxwin::ErrorFromErrno(errno));
            temp_.clear();
            return;
        }
        if (exists) {
            fchmod(fd, existing.st_mode & 07777);  // the new file keeps the old one's permissions
        }
        handle_ = tfxwin::MakeFileHandle(fd, temp_);
    }
    if (handle_ == nullptr) {
        // Cleared so that Discard does not delete a file this writer did not create.
        temp_.clear();
        SetLastError(ERROR_FILE_EXISTS);
    }
}

safeFileWriter_c::~safeFileWriter_c() { Discard(); }

void safeFileWriter_c::Discard() {
    if (handle_ != nullptr) {
        CloseHandle(handle_);
        handle_ = nullptr;
    }
    if (!temp_.empty()) {
        unlink(temp_.c_str());
        temp_.clear();
    }
}

// A failure sticks: later writes are refused and Commit will not replace the target.
bool safeFileWriter_c::Write(const void* data, size_t size) {
    if (handle_ == nullptr || failed_) {
        failed_ = true;
        return false;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        // A DWORD cannot hold every size_t, so data goes out in pieces of at most 1 GiB; 2.5 GiB
        // takes three calls.
        DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(handle_, bytes, chunk, &written, nullptr) || written != chunk) {
            failed_ = true;
            return false;
        }
        bytes += chunk;
        size -= chunk;
    }
    return true;
}

bool safeFileWriter_c::Commit() {
    if (handle_ == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // The data must reach the disk before the rename. Otherwise a crash could leave the target's
    // name on an incomplete file.
    auto file = tfxwin::PlatformFile(handle_);
    bool ok = !failed_ && file && !file->WriteFailed();
    if (!ok) {
        SetLastError(file && file->LastErrno() != 0 ? tfxwin::ErrorFromErrno(file->LastErrno()) : ERROR_WRITE_FAULT);
    } else if (fsync(file->Descriptor()) != 0) {
        SetLastError(tfxwin::ErrorFromErrno(errno));
        ok = false;
    }
    file.reset();
    CloseHandle(handle_);
    handle_ = nullptr;
    if (ok && rename(temp_.c_str(), target_.c_str()) != 0) {
        SetLastError(tfxwin::ErrorFromErrno(errno));
        ok = false;
    }
    if (!ok) {
        Discard();
        return false;
    }
    // The temporary name no longer exists, so the destructor has nothing to remove.
    temp_.clear();
    std::string folder = tfxwin::FolderPart(target_);
    tfxwin::ForgetFolder(folder);
    // Makes the rename itself durable. The new file is already in place, so the result does not
    // change the outcome.
    SyncFolder(folder);
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool WriteFileSafely(const char* path, const void* data, size_t size) {
    safeFileWriter_c writer(path);
    if (!writer.IsOpen()) {
        return false;
    }
    // With size 0 nothing is written and Commit leaves an empty file.
    if (size > 0 && !writer.Write(data, size)) {
        return false;  // the writer removes its temporary file
    }
    return writer.Commit();
}
