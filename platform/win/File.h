// An open host file behind a file HANDLE: a fileHandle_c, so readers and
// writers in the game can use it directly, and a kernel object, so
// CloseHandle knows it.
#pragma once

#include <cstdint>
#include <string>

#include "fileHandle.h"
#include "win/Handles.h"

namespace tfxwin {

class posixFile_c : public fileHandle_c, public kernelObject_c {
public:
    posixFile_c(int fd, std::string hostPath)
        : kernelObject_c(handleKind_e::File), fd_(fd), path_(std::move(hostPath)) {}
    ~posixFile_c() override;
    posixFile_c(const posixFile_c&) = delete;
    posixFile_c& operator=(const posixFile_c&) = delete;
    // Open files live in storage of their own, reused only for other open
    // files: a closed file's handle can then never come to name some other
    // object, so ReadFile and its kin can refuse it instead of using freed
    // memory.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    uint32_t ReadBytes(void* buffer, uint32_t count) override;
    uint32_t WriteBytes(const void* buffer, uint32_t count) override;
    // Stays inside 0..size, as every fileHandle_c does.
    int64_t SeekTo(int64_t offset, int origin) override;
    int64_t SizeInBytes() override;

    int Descriptor() const { return fd_; }
    const std::string& HostPath() const { return path_; }
    // errno of the last failed read or write (0 after a success).
    int LastErrno() const { return lastErrno_; }
    // True once any write of this file came up short.
    bool WriteFailed() const { return writeFailed_; }

private:
    int fd_;
    std::string path_;
    int lastErrno_ = 0;
    bool writeFailed_ = false;
};

// The platform file behind a HANDLE, or null when it is none.
std::shared_ptr<posixFile_c> PlatformFile(HANDLE handle);

// Wraps an open descriptor as a registered file HANDLE.
HANDLE MakeFileHandle(int fd, const std::string& hostPath);

// True when handle was ever handed out for a platform file, open or closed.
bool WasFileHandle(HANDLE handle);

}  // namespace tfxwin
