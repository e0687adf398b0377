// Running the data kit in a test: the project's own data sources, or a copy
// of them to break, written into a temporary program folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "DataKit.h"
#include "SourceText.h"
#include "kit/platform/TempFolder.h"

namespace kitrun {

inline std::string SourceData() { return TFX_SOURCE_DATA_DIR; }

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A copy of the data sources in a temporary folder, to edit.
class DataCopy {
public:
    DataCopy() { std::filesystem::copy(SourceData(), Dir(), std::filesystem::copy_options::recursive); }
    std::string Dir() const { return folder_.File("data"); }
    std::string Path(const std::string& relative) const { return Dir() + "/" + relative; }
    // Replaces the first occurrence of `from` in a source file; false when
    // the file does not hold it.
    bool Replace(const std::string& relative, const std::string& from, const std::string& to) const {
        std::string text = ReadFile(Path(relative));
        size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        WriteFile(Path(relative), text);
        return true;
    }
    void Append(const std::string& relative, const std::string& text) const {
        WriteFile(Path(relative), ReadFile(Path(relative)) + text);
    }

private:
    tfxkit::tempFolder_c folder_;
};

// Runs call and expects a SourceError whose message starts with expected.
template <class Call>
void ExpectRefusal(Call call, const std::string& expected, const std::string& what) {
    try {
        call();
        ADD_FAILURE() << what << ": taken";
    } catch (const datakit::SourceError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << what << ": " << error.what();
    }
}

}  // namespace kitrun
