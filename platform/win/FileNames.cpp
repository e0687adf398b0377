// Plain file names and host paths.
#include <cstring>

#include "win/PathResolve.h"
#include "win/fileutil.h"

// Refuses null, empty and "." names and those with a separator, colon or ".." anywhere ("a..b"
// too); a null game path gives an empty string.
bool IsPlainFileName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return false;
    }
    if (std::strpbrk(name, "/\\:") != nullptr) {
        return false;
    }
    return std::strstr(name, "..") == nullptr && std::strcmp(name, ".") != 0;
}

std::string HostPathOf(const char* gamePath) {
    return gamePath == nullptr ? std::string() : tfxwin::ResolvePath(gamePath);
}
