// Named mutexes as the single-instance lock: an exclusive flock on a lock
// file named after the mutex, in the program's folder (so two installs run
// side by side); when that folder cannot hold it, in the user's runtime
// folder under a name that also carries the program folder.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "win/Handles.h"
#include "win/Program.h"
#include "win/winapi.h"

namespace {

class mutex_c : public tfxwin::kernelObject_c {
public:
    explicit mutex_c(int fd) : kernelObject_c(tfxwin::handleKind_e::Mutex), fd_(fd) {}
    ~mutex_c() override {
        if (fd_ >= 0) {
            close(fd_);  // releases the lock
        }
    }

private:
    int fd_;
};

std::string SafeName(const char* name) {
    std::string out = name;
    for (char& c : out) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            c = '_';
        }
    }
    return out == "." || out == ".." ? "_" : out;
}

std::string FallbackFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return runtime;
    }
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

int OpenLockFile(const std::string& name) {
    std::string folder = tfxwin::ProgramFolder();
    int fd = open((folder + "/" + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        return fd;
    }
    size_t hash = std::hash<std::string>{}(folder);
    return open((FallbackFolder() + "/" + name + "-" + std::to_string(hash) + ".lock").c_str(),
                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

}  // namespace

HANDLE CreateMutexA(void* /*security*/, BOOL /*initialOwner*/, LPCSTR name) {
    int fd = -1;
    bool taken = false;
    if (name != nullptr && name[0] != '\0') {
        fd = OpenLockFile(SafeName(name));
        if (fd < 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        int result = 0;
        do {
            result = flock(fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        taken = result != 0 && errno == EWOULDBLOCK;
        if (result != 0 && !taken) {
            close(fd);
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        if (taken) {
            close(fd);  // the other holder keeps the lock; this handle holds nothing
            fd = -1;
        }
    }
    auto mutex = std::make_shared<mutex_c>(fd);
    HANDLE handle = mutex.get();
    tfxwin::RegisterHandle(handle, mutex);
    SetLastError(taken ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReleaseMutex(HANDLE mutex) {
    if (!tfxwin::LookupAs<mutex_c>(mutex, tfxwin::handleKind_e::Mutex)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
