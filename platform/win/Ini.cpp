// Ini files with profile-string semantics: sections and keys compare without
// case, a missing key answers the default, a string is cut to the buffer, and
// a write changes one key (or section) and keeps every other line as it was.
// A file named without a folder lives in the user's configuration folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "win/PathResolve.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Larger files are read only this far and never rewritten, so a stray huge
// file is neither loaded whole nor cut short by a write.
constexpr size_t kMaxIniBytes = 4u * 1024u * 1024u;

std::mutex gIniLock;

std::string Trim(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) {
        ++first;
    }
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

// A string from the file stops at a NUL byte, as a C string would.
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

struct iniLine_t {
    std::string raw;
    enum kind_e { Other, Section, Key } kind = Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed, one pair of quotes removed
};

struct iniFile_t {
    std::vector<iniLine_t> lines;
    const char* newline = "\r\n";  // the line end the file already uses
    bool exists = false;
    bool tooLarge = false;
};

iniLine_t ParseLine(const std::string& raw) {
    iniLine_t line;
    line.raw = raw;
    std::string text = Trim(UpToNul(raw));
    if (text.empty() || text[0] == ';') {
        return line;
    }
    if (text[0] == '[') {
        size_t close = text.find(']');
        line.kind = iniLine_t::Section;
        line.name = Trim(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return line;
    }
    size_t equals = text.find('=');
    if (equals == std::string::npos) {
        return line;
    }
    line.kind = iniLine_t::Key;
    line.name = Trim(text.substr(0, equals));
    line.value = Trim(text.substr(equals + 1));
    if (line.value.size() >= 2 && (line.value.front() == '"' || line.value.front() == '\'') &&
        line.value.back() == line.value.front()) {
        line.value = line.value.substr(1, line.value.size() - 2);
    }
    return line;
}

iniFile_t Load(const std::string& path) {
    iniFile_t file;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return file;
    }
    file.exists = true;
    std::string bytes;
    char buffer[8192];
    DWORD got = 0;
    while (bytes.size() < kMaxIniBytes && ReadFile(handle, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    if (bytes.size() >= kMaxIniBytes) {
        file.tooLarge = true;
        bytes.resize(kMaxIniBytes);
    }
    CloseHandle(handle);
    size_t firstBreak = bytes.find('\n');
    if (firstBreak != std::string::npos && (firstBreak == 0 || bytes[firstBreak - 1] != '\r')) {
        file.newline = "\n";
    }
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string raw = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        file.lines.push_back(ParseLine(raw));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return file;
}

bool Save(const std::string& path, const iniFile_t& file) {
    std::string bytes;
    for (const iniLine_t& line : file.lines) {
        bytes += line.raw;
        bytes += file.newline;
    }
    return WriteFileSafely(path.c_str(), bytes.data(), bytes.size());
}

std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.config";
    }
    return base + "/tfx";
}

bool HasFolder(const char* name) { return std::strpbrk(name, "/\\") != nullptr; }

std::string IniPath(const char* name) {
    if (HasFolder(name)) {
        return tfxwin::ResolvePath(name);
    }
    return tfxwin::ResolvePath(ConfigFolder() + "/" + name);
}

bool MakeFolders(const std::string& folder) {
    std::string path;
    size_t pos = 0;
    while (pos != std::string::npos) {
        size_t next = folder.find('/', pos + 1);
        path = folder.substr(0, next);
        if (!path.empty() && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        pos = next;
    }
    return true;
}

// Index of the first section called name, or -1.
int FindSection(const iniFile_t& file, const char* name) {
    for (size_t i = 0; i < file.lines.size(); ++i) {
        if (file.lines[i].kind == iniLine_t::Section && tfxwin::EqualsNoCase(file.lines[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// One past the last line of the section that starts at index header.
size_t SectionEnd(const iniFile_t& file, int header) {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < file.lines.size() && file.lines[i].kind != iniLine_t::Section) {
        ++i;
    }
    return i;
}

const iniLine_t* FindKey(const iniFile_t& file, const char* section, const char* key) {
    int header = FindSection(file, section);
    if (header < 0) {
        return nullptr;
    }
    for (size_t i = static_cast<size_t>(header) + 1; i < SectionEnd(file, header); ++i) {
        if (file.lines[i].kind == iniLine_t::Key && tfxwin::EqualsNoCase(file.lines[i].name, key)) {
            return &file.lines[i];
        }
    }
    return nullptr;
}

// Copies a list of names, each ending in a NUL, the list in a second NUL;
// cut short, it ends in two NULs and answers size - 2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR out, DWORD size) {
    if (size < 2) {
        out[0] = '\0';
        return 0;
    }
    DWORD used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 1 > size - 1) {
            size_t room = used < size - 2 ? size - 2 - used : 0;
            std::memcpy(out + used, name.data(), room);
            out[size - 2] = '\0';
            out[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(out + used, name.c_str(), name.size() + 1);
        used += static_cast<DWORD>(name.size() + 1);
    }
    out[used] = '\0';
    return used;
}

DWORD CopyString(const std::string& text, LPSTR out, DWORD size) {
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<DWORD>(n);
}

// A value is one line: anything after a line break would become lines of
// its own (a new key or section) when the file is read again.
std::string OneLine(const char* value) {
    std::string text = value;
    size_t cut = text.find_first_of("\r\n");
    return cut == std::string::npos ? text : text.substr(0, cut);
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, DWORD size, LPCSTR file) {
    if (out == nullptr || size == 0) {
        return 0;
    }
    std::string fallbackText = Trim(fallback == nullptr ? "" : fallback);
    if (file == nullptr || file[0] == '\0') {
        return CopyString(fallbackText, out, size);
    }
    std::lock_guard<std::mutex> guard(gIniLock);
    iniFile_t ini = Load(IniPath(file));
    if (section == nullptr) {
        std::vector<std::string> names;
        for (const iniLine_t& line : ini.lines) {
            if (line.kind == iniLine_t::Section) {
                names.push_back(line.name);
            }
        }
        return CopyList(names, out, size);
    }
    if (key == nullptr) {
        std::vector<std::string> names;
        int header = FindSection(ini, section);
        if (header >= 0) {
            for (size_t i = static_cast<size_t>(header) + 1; i < SectionEnd(ini, header); ++i) {
                if (ini.lines[i].kind == iniLine_t::Key) {
                    names.push_back(ini.lines[i].name);
                }
            }
        }
        return CopyList(names, out, size);
    }
    const iniLine_t* found = FindKey(ini, section, key);
    return CopyString(found == nullptr ? fallbackText : found->value, out, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file) {
    if (section == nullptr || key == nullptr || file == nullptr) {
        return static_cast<UINT>(fallback);
    }
    std::string value;
    {
        std::lock_guard<std::mutex> guard(gIniLock);
        iniFile_t ini = Load(IniPath(file));
        const iniLine_t* found = FindKey(ini, section, key);
        if (found == nullptr) {
            return static_cast<UINT>(fallback);
        }
        value = found->value;
    }
    // Leading digits in decimal (or hexadecimal after "0x"), optional sign;
    // a value that is no number reads as 0.
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        negative = value[i] == '-';
        ++i;
    }
    uint32_t result = 0;
    if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
        for (i += 2; i < value.size(); ++i) {
            char c = value[i];
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) {
                break;
            }
            result = result * 16u + static_cast<uint32_t>(digit);
        }
    } else {
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
            result = result * 10u + static_cast<uint32_t>(value[i] - '0');
        }
    }
    return negative ? 0u - result : result;
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (section == nullptr || file == nullptr || file[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(gIniLock);
    std::string path = IniPath(file);
    iniFile_t ini = Load(path);
    if (ini.tooLarge) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    // The section, like the key and the value, is one line: a line break in
    // it would start lines of its own in the file.
    std::string sectionName = OneLine(section);
    int header = FindSection(ini, sectionName.c_str());
    bool changed = false;
    if (key == nullptr) {
        if (header >= 0) {  // a NULL key removes the whole section
            ini.lines.erase(ini.lines.begin() + header, ini.lines.begin() + static_cast<long>(SectionEnd(ini, header)));
            changed = true;
        }
    } else if (value == nullptr) {
        if (header >= 0) {  // a NULL value removes the key
            for (size_t i = SectionEnd(ini, header); i-- > static_cast<size_t>(header) + 1;) {
                if (ini.lines[i].kind == iniLine_t::Key && tfxwin::EqualsNoCase(ini.lines[i].name, key)) {
                    ini.lines.erase(ini.lines.begin() + static_cast<long>(i));
                    changed = true;
                }
            }
        }
    } else {
        std::string keyText = Trim(OneLine(key));
        iniLine_t line = ParseLine(keyText + "=" + OneLine(value));
        if (header < 0) {
            if (!ini.lines.empty() && !Trim(ini.lines.back().raw).empty()) {
                ini.lines.push_back(ParseLine(""));
            }
            std::string headerText(1, '[');
            headerText.append(sectionName).push_back(']');
            ini.lines.push_back(ParseLine(headerText));
            ini.lines.push_back(line);
        } else {
            size_t end = SectionEnd(ini, header);
            size_t insertAt = static_cast<size_t>(header) + 1;
            bool replaced = false;
            for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
                if (ini.lines[i].kind == iniLine_t::Key) {
                    if (tfxwin::EqualsNoCase(ini.lines[i].name, keyText)) {
                        // The key keeps the spelling it has in the file.
                        ini.lines[i] = ParseLine(ini.lines[i].name + "=" + OneLine(value));
                        replaced = true;
                        break;
                    }
                    insertAt = i + 1;  // a new key goes after the section's last key
                }
            }
            if (!replaced) {
                ini.lines.insert(ini.lines.begin() + static_cast<long>(insertAt), line);
            }
        }
        changed = true;
    }
    if (!changed) {
        return TRUE;
    }
    if (!HasFolder(file) && !MakeFolders(ConfigFolder())) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return Save(path, ini) ? TRUE : FALSE;
}
