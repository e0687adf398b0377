// File search: FindFirstFileA/FindNextFileA over a folder listing taken once,
// filtered by a '*'/'?' pattern and sorted, so the order never depends on the
// file system.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "win/Handles.h"
#include "win/PathResolve.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Answers wildcard searches from a snapshot. The first call splits the pattern into folder and
// leaf, collects the matching names, sorts them, reads each one's details and registers the result
// as a handle. Later calls only step through that stored list, so files created or deleted
// meanwhile do not change it. Closing the handle takes the search out of the table. Case folding
// covers ASCII letters only, for both matching and sorting.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

class search_c : public tfxwin::kernelObject_c {
public:
    search_c() : kernelObject_c(tfxwin::handleKind_e::Find) {}
    std::vector<WIN32_FIND_DATAA> found;
    // Index of the entry the next FindNextFileA call returns; equal to found.size() once the list
    // is used up.
    size_t next = 0;
};

bool MakeEntry(const std::string& folder, const std::string& name, WIN32_FIND_DATAA& out) {
    // The name and its final NUL must fit in cFileName, so the longest name accepted has MAX_PATH
    // - 1 bytes. Longer ones are left out of the results, not cut.
    if (name.size() >= MAX_PATH) {
        return false;
    }
    struct stat info = {};
    // stat follows links, so a link is listed with the type, size and times of its target.
    if (stat((folder + "/" + name).c_str(), &info) != 0) {
        return false;  // a dangling link or a file gone since the listing
    }
    std::memset(&out, 0, sizeof(out));
    out.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    out.ftCreationTime = FileTimeFromTimespec(info.st_ctim);
    out.ftLastAccessTime = FileTimeFromTimespec(info.st_atim);
    out.ftLastWriteTime = FileTimeFromTimespec(info.st_mtim);
    uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
    // A 5 GiB file, 0x140000000 bytes, is stored as high 1 and low 0x40000000.
    out.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    out.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    std::memcpy(out.cFileName, name.c_str(), name.size() + 1);
    return true;
}

// Without case first, so "a2" and "A1" sort as a person expects; then by
// bytes, so the order is total.
bool NameBefore(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]);
        char y = Lower(b[i]);
        if (x != y) {
            // Compared as unsigned, since plain char may be signed and would then put bytes above
            // 127 before the ASCII ones.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Reached only when the names differ in case at most: "A" comes before "a".
    return a < b;
}

}  // namespace

bool MatchesFilePattern(const char* pattern, const char* name) {
    // Iterative wildcard match with one back-tracking point for the last '*'.
    const char* p = pattern;
    // With "*.a" and "x.b.a", the first '.' matches but 'a' then fails against 'b'. The match goes
    // back to the '*', lets it take one more character, and succeeds at the second '.'.
    const char* n = name;
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n != '\0') {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p == '?' || (*p != '\0' && Lower(*p) == Lower(*n))) {
            ++p;
            ++n;
        } else if (star != nullptr) {
            // Going back to the last '*' is enough: earlier ones took as little as possible, which
            // leaves the most text for what follows.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "ab*" accepts "ab"; a left-over '?' still needs a
    // character and fails.
    while (*p == '*') {
        ++p;
    }
    return *p == '\0';
}

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
    if (pattern == nullptr || data == nullptr || pattern[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string normal = tfxwin::NormalizePath(pattern);
    size_t slash = normal.rfind('/');
    std::string folderPart = slash == std::string::npos ? "." : (slash == 0 ? "/" : normal.substr(0, slash));
    std::string leaf = slash == std::string::npos ? normal : normal.substr(slash + 1);
    if (leaf.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string folder = tfxwin::ResolvePath(folderPart);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names;
    while (struct dirent* entry = readdir(dir)) {
        // "." and ".." are never reported: no caller wants them, and a
        // pattern of "*" would otherwise lead a careless caller upwards.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        if (MatchesFilePattern(leaf.c_str(), entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), NameBefore);
    auto search = std::make_shared<search_c>();
    for (const std::string& name : names) {
        WIN32_FIND_DATAA entry;
        if (MakeEntry(folder, name, entry)) {
            search->found.push_back(entry);
        }
    }
    // Tested on the entries, not the names, because MakeEntry may have dropped every name that
    // matched.
    if (search->found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *data = search->found[0];
    // Entry 0 has just been handed out, so FindNextFileA goes on from 1.
    search->next = 1;
    // The handle is the object's own address. The table's shared reference keeps the object alive
    // after this function returns.
    HANDLE handle = search.get();
    tfxwin::RegisterHandle(handle, search);
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
    // The local reference keeps the search alive during this call, even if its handle is closed
    // meanwhile.
    auto search = tfxwin::LookupAs<search_c>(find, tfxwin::handleKind_e::Find);
    if (!search || data == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (search->next >= search->found.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = search->found[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE find) {
    // The lookup checks the kind first, so a file or other handle passed here is refused and stays
    // registered.
    auto search = tfxwin::LookupAs<search_c>(find, tfxwin::handleKind_e::Find);
    if (!search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    tfxwin::UnregisterHandle(find);
    return TRUE;
}
