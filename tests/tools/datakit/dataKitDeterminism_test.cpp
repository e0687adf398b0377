// Two runs of the kit on the same sources write the same files, byte for
// byte, and leave nothing but those files and the program's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "kitRun.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Contents(const std::string& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            out[fs::relative(entry.path(), root).string()] = kitrun::ReadFile(entry.path().string());
    return out;
}

TEST(DataKitDeterminism, TwoRunsWriteTheSameBytes) {
    tfxkit::tempFolder_c first, second;
    datakit::KitResult a = datakit::RunDataKit({kitrun::SourceData(), first.Path()});
    datakit::KitResult b = datakit::RunDataKit({kitrun::SourceData(), second.Path()});
    EXPECT_EQ(a.files, b.files);
    const std::map<std::string, std::string> one = Contents(first.Path()), two = Contents(second.Path());
    ASSERT_EQ(one.size(), two.size());
    EXPECT_EQ(one.size(), a.files.size());
    for (const auto& [path, bytes] : one) {
        auto it = two.find(path);
        ASSERT_NE(it, two.end()) << path;
        EXPECT_TRUE(bytes == it->second) << path << " differs between runs";
    }
    // Nothing of the staging is left behind.
    EXPECT_FALSE(fs::exists(first.File(".datakit-stage")));
    // The folders the program writes into are there, empty.
    for (const char* folder : {"ScrShots", "Saves/Campaign", "Saves/SingleScen", "Saves/Multiplayer", "RendrArt"})
        EXPECT_TRUE(fs::is_directory(first.File(folder))) << folder;
}

}  // namespace
