// Helpers for the text library's tests: reading back the logger's lines, a
// scratch folder with file times that can be set, and a few ids.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Logger.h"
#include "TFXStringTableClass.h"
#include "kit/platform/TempFolder.h"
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

// A fresh folder, removed with everything in it at the end of the test, with
// file times that can be set.
class ScratchFolder : public tfxkit::tempFolder_c {
public:
    using tfxkit::tempFolder_c::Write;

    // The folder with its trailing separator, as the table's operations take it.
    std::string Dir() const { return Path() + "/"; }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        Write(name, std::string(bytes.begin(), bytes.end()));
    }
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
        for (const auto& entry : std::filesystem::directory_iterator(Path())) out.push_back(entry.path().filename());
        return out;
    }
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
