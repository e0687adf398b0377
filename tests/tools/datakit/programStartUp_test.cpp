// The program started as a player starts it, from a program folder the kit
// wrote, headless with its debug lines on: it finds every file its start-up
// asks for (no message box, no line about a missing or refused file), builds
// the demonstration game from the campaign file and its first scenario, and
// passes the loading screen on to the briefing; the same check does see a
// file taken away.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kitRun.h"

namespace {

namespace fs = std::filesystem;

// The program run from the folder with a script; its standard error lines.
std::vector<std::string> RunProgram(const tfxkit::tempFolder_c& folder, int waitMs, int* exitCode) {
    fs::copy_file(TFX_PROGRAM, folder.File("TFX"), fs::copy_options::overwrite_existing);
    folder.Write("script.txt", "wait " + std::to_string(waitMs) + "\nprobe\nclose\n");
    const std::string command = "cd '" + folder.Path() + "' && env -u TFX_SCRIPT_OUT XDG_CONFIG_HOME='" +
                                folder.File("config") +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TFX_DEBUG=1 TFX_SCRIPT='" +
                                folder.File("script.txt") + "' ./TFX > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::vector<std::string> lines;
    std::istringstream err(folder.Read("err.txt"));
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    return lines;
}

// The lines that say the data set lacks something: a message box (headless,
// "[caption] text"), a text the program could not find, a picture, sound or
// file it could not load, the render engine drawing without its art or mesh,
// or any line naming a file of the program folder.
std::vector<std::string> MissingDataLines(const std::vector<std::string>& lines, const std::string& folder) {
    static const char* const kSigns[] = {
        "Error retrieving", "DDLoadBitmap returned NULL", "cannot be opened", "refused", "no RendrArt",
        "no mesh file",     "no equipment file"};
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        bool missing = line.rfind("[", 0) == 0 || line.find(folder) != std::string::npos;
        for (const char* sign : kSigns) missing |= line.find(sign) != std::string::npos;
        if (missing) out.push_back(line);
    }
    return out;
}

// The briefing (screen 118) was asked for: it is the current screen, or,
// while it has no screen class, its request was refused with a line.
bool ReachedTheBriefing(const std::vector<std::string>& lines, const std::string& probe) {
    if (probe.find(" screen 118 ") != std::string::npos) return true;
    for (const std::string& line : lines)
        if (line.find("SwitchScreen(118)") != std::string::npos) return true;
    return false;
}

// Error lines other than the briefing's refusal: a failed game start names
// what it lacked.
std::vector<std::string> ErrorLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.find("ERROR") != std::string::npos && line.find("SwitchScreen(118)") == std::string::npos)
            out.push_back(line);
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(ProgramStartUp, FindsEveryFileItAsksForInTheKitsDataSet) {
    tfxkit::tempFolder_c folder;
    datakit::RunDataKit({kitrun::SourceData(), folder.Path()});
    int exitCode = -1;
    const std::vector<std::string> lines = RunProgram(folder, 3000, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Joined(MissingDataLines(lines, folder.Path())), "");
    const std::string probe = folder.Read("out.txt");
    EXPECT_NE(probe.find("\nend\n"), std::string::npos) << "the script did not run to its end";
    // The demonstration game is built from campaign 1 and loaded, its units
    // placed, and the briefing asked for.
    EXPECT_EQ(Joined(ErrorLines(lines)), "");
    EXPECT_TRUE(ReachedTheBriefing(lines, probe)) << Joined(lines);

    // The check sees a missing file: without the engine's ground tiles and a
    // pointer picture the start-up says so.
    fs::remove(folder.File("RendrArt/Terrain.bmp"));
    fs::remove(folder.File("2DArt/s26_Ico_cursor_select_Int_ssp.bmz"));
    const std::vector<std::string> without = MissingDataLines(RunProgram(folder, 200, &exitCode), folder.Path());
    bool sawTiles = false;
    for (const std::string& line : without) sawTiles |= line.find("no RendrArt ground tiles") != std::string::npos;
    EXPECT_TRUE(sawTiles);
    EXPECT_GE(without.size(), 2u);

    // Without the campaign file the demonstration game has no first
    // scenario: the game start says so and the briefing is never reached.
    fs::remove(folder.File("GameData/TFXCmpn1.cmp"));
    const std::vector<std::string> noCampaign = RunProgram(folder, 500, &exitCode);
    EXPECT_FALSE(ErrorLines(noCampaign).empty());
    EXPECT_FALSE(ReachedTheBriefing(noCampaign, folder.Read("out.txt")));
}

}  // namespace
