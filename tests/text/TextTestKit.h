// Helpers for the text library's tests: reading back the logger's lines, a
// scratch folder with file times that can be set, and a few ids.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Logger.h"
#include "TFXStringTableClass.h"
#include "objectID.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace textkit {

// Records every message box shown while it exists and answers OK.
class BoxCapture {
public:
    struct box_t {
        std::string text;
        std::string caption;
        UINT type;
    };
    BoxCapture() {
        tfxhooks::SetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
            boxes.push_back({text ? text : "", caption ? caption : "", type});
            return IDOK;
        });
    }
    ~BoxCapture() { tfxhooks::SetMessageBoxHook(nullptr); }
    BoxCapture(const BoxCapture&) = delete;
    BoxCapture& operator=(const BoxCapture&) = delete;

    std::vector<box_t> boxes;
};

// Collects every line written through any living logger while it exists.
class LogCapture {
public:
    LogCapture() { SetLoggerSink(&LogCapture::Sink, this); }
    ~LogCapture() { SetLoggerSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<int32_t, std::string>> lines;

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(line.second);
        return out;
    }
    bool Has(const std::string& text) const {
        for (const auto& line : lines)
            if (line.second == text) return true;
        return false;
    }
    int CountStartingWith(const std::string& head) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.second.compare(0, head.size(), head) == 0) ++n;
        return n;
    }
    void Clear() { lines.clear(); }

private:
    static void Sink(int32_t logger, const char* line, void* context) {
        static_cast<LogCapture*>(context)->lines.emplace_back(logger, line);
    }
};

// A fresh folder, removed with everything in it at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tfxtext-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        path_ = mkdtemp(name.data()) ? std::string(name.data()) : std::string();
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with its trailing separator, as the table's operations take it.
    std::string Dir() const { return path_ + "/"; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        Write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
    void Remove(const std::string& name) const { std::filesystem::remove(File(name)); }
    // Sets the last-write time to the given second (and nanosecond) of 2001.
    bool SetTime(const std::string& name, long second, long nanosecond = 0) const {
        struct timespec times[2];
        times[0].tv_sec = 978307200 + second;
        times[0].tv_nsec = nanosecond;
        times[1] = times[0];
        return utimensat(AT_FDCWD, File(name).c_str(), times, 0) == 0;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) out.push_back(entry.path().filename());
        return out;
    }

private:
    std::string path_;
};

// One entry as a walk over the table gives it.
struct entry_t {
    uint32_t id;
    std::string text;
    bool operator==(const entry_t& other) const { return id == other.id && text == other.text; }
};

inline std::ostream& operator<<(std::ostream& out, const entry_t& e) {
    return out << "{0x" << std::hex << e.id << std::dec << ", \"" << e.text << "\"}";
}

// Every entry in table order, by the table's own walk.
inline std::vector<entry_t> Walk(TFXStringTableClass& table) {
    std::vector<entry_t> out;
    objectID_c id(0u);
    for (const char* text = table.GetFirstTextAtOrAfter(&id); text; text = table.GetNextText(&id))
        out.push_back({id.GetFullId(), text});
    return out;
}

inline uint32_t Id(idOwner_e owner, idType_e type, unsigned group, unsigned id, unsigned str) {
    return objectID_c(owner, type, static_cast<unsigned char>(group), static_cast<unsigned short>(id),
                      static_cast<idString_e>(str))
        .GetFullId();
}

}  // namespace textkit
