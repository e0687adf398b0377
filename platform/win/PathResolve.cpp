// Case-insensitive resolution of game paths, with a cache of folder listings.
#include "win/PathResolve.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

#include "win/wintypes.h"

namespace tfxwin {
namespace {

// Resolution first tries the normalized path as it stands, then walks it component by component,
// looking up each wrongly cased name in a listing of its parent folder. The listings sit in one
// process-wide cache behind a mutex, and each lookup checks the folder with stat before using its
// listing. Code that changes a folder drops its listing through ForgetFolder. The remaining
// helpers split host paths, compare names and translate errno values.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Works byte by byte on ASCII, so bytes above 0x7F stay as they are. Listing keys and looked-up
// names must both go through here, or they would not meet.
std::string LowerCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = Lower(c);
    }
    return out;
}

// One folder's entries by lower-case name. A listing is trusted while the
// folder's identity and modification time are unchanged; a folder changed in
// the last two seconds is read again each time, since a coarse clock can give
// two changes the same time stamp.
struct listing_t {
    // An inode number is unique only within its device, so both are compared to notice a folder
    // replaced by another of the same name.
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified = {};
    // A multimap, because "Save.dat" and "SAVE.DAT" can both be on disk and share the key
    // "save.dat".
    std::multimap<std::string, std::string> byLowerName;
};

struct cache_t {
    std::mutex lock;
    // Keyed by the folder path as spelled by the caller, so "data" and "./data" get separate
    // entries. Touch it only with lock held.
    std::map<std::string, listing_t> folders;
};

cache_t& Cache() {
    static cache_t* cache = new cache_t;  // outlives every static destructor
    return *cache;
}

constexpr size_t kMaxCachedFolders = 4096;

// The caller takes info before the folder is opened. A change made during the read then leaves the
// stored time behind the folder's own, and a later lookup reads again.
bool ReadListing(const std::string& folder, const struct stat& info, listing_t& out) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    out = listing_t{};
    out.device = info.st_dev;
    out.inode = info.st_ino;
    out.modified = info.st_mtim;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        out.byLowerName.emplace(LowerCopy(name), name);
    }
    closedir(dir);
    return true;
}

// Compares whole seconds: a folder changed at second 100 counts as recent at 101 and no longer at
// 102. A time stamp in the future gives a negative difference and counts as recent too.
bool RecentlyChanged(const struct timespec& modified) {
    struct timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - modified.tv_sec < 2;
}

// The entry of folder equal to name without case; the first in byte order
// when several are.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& actual) {
    struct stat info = {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    cache_t& cache = Cache();
    // Held while the folder is read as well, so no other thread can erase the entry that found
    // points to.
    std::lock_guard<std::mutex> guard(cache.lock);
    auto found = cache.folders.find(folder);
    bool valid = found != cache.folders.end() && found->second.device == info.st_dev &&
                 found->second.inode == info.st_ino && found->second.modified.tv_sec == info.st_mtim.tv_sec &&
                 found->second.modified.tv_nsec == info.st_mtim.tv_nsec && !RecentlyChanged(info.st_mtim);
    if (!valid) {
        if (cache.folders.size() >= kMaxCachedFolders) {
            // This invalidates found, which is set again by the insertion below before it is used.
            cache.folders.clear();
        }
        listing_t listing;
        if (!ReadListing(folder, info, listing)) {
            return false;
        }
        found = cache.folders.insert_or_assign(folder, std::move(listing)).first;
    }
    auto [first, last] = found->second.byLowerName.equal_range(LowerCopy(name));
    if (first == last) {
        return false;
    }
    // Equal keys keep the order in which readdir gave them, which is arbitrary. Taking the
    // smallest makes the choice stable: "SAVE.DAT" wins over "Save.dat", since 'A' sorts before
    // 'a'.
    std::string best = first->second;
    for (auto it = first; it != last; ++it) {
        best = std::min(best, it->second);
    }
    actual = best;
    return true;
}

// lstat does not follow a link, so a link whose target is missing still counts as an existing
// name.
bool Exists(const std::string& path) {
    struct stat info = {};
    return lstat(path.c_str(), &info) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

}  // namespace

std::string NormalizePath(std::string_view gamePath) {
    std::string out;
    out.reserve(gamePath.size());
    for (char c : gamePath) {
        char sep = (c == '\\') ? '/' : c;
        if (sep == '/' && !out.empty() && out.back() == '/') {
            continue;
        }
        out.push_back(sep);
    }
    // Stops at one character so that the root "/" survives.
    while (out.size() > 1 && out.back() == '/') {
        out.pop_back();
    }
    return out;
}

// With data/maps on disk, "DATA\Maps\new.map" gives "data/maps/new.map": two components are
// matched without case and the last, not found, keeps its spelling.
std::string ResolvePath(std::string_view gamePath) {
    std::string path = NormalizePath(gamePath);
    if (path.empty() || Exists(path)) {
        return path;
    }
    std::string resolved = path[0] == '/' ? "/" : "";
    size_t pos = resolved.size();
    while (pos < path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string part = path.substr(pos, end - pos);
        // After the last component this is one past the end of path, which ends the loop.
        pos = end + 1;
        std::string exact = Join(resolved, part);
        if (part == "." || part == ".." || Exists(exact)) {
            resolved = exact;
            continue;
        }
        std::string actual;
        // A relative path starts with resolved empty. The current folder is searched as ".", but
        // the result gets no "./" in front.
        if (FindNoCase(resolved.empty() ? "." : resolved, part, actual)) {
            resolved = Join(resolved, actual);
            continue;
        }
        // Nothing by this name: the rest cannot exist either.
        resolved = exact;
        // The check is needed because substr throws when pos lies beyond the end, as it does after
        // the last component.
        if (pos < path.size()) {
            resolved = Join(resolved, path.substr(pos));
        }
        break;
    }
    return resolved;
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".", the same key under which FindNoCase caches
// the current folder.
std::string FolderPart(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return hostPath.substr(0, slash);
}

std::string LeafPart(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// The spelling must equal the one used for the lookup; a folder that is not cached is ignored.
void ForgetFolder(const std::string& hostFolder) {
    cache_t& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.folders.erase(hostFolder);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Several errno values share one Win32 code, so the result cannot be turned back into the errno.
unsigned ErrorFromErrno(int error) {
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return ERROR_GEN_FAILURE;
    }
}

}  // namespace tfxwin
