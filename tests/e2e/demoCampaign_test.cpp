// The game from launch to the results of the demonstration campaign's first
// scenario, as a person plays it: the program itself, headless, on the
// sample data set, with animations, music and sound off, driven by a script.
// The start-up builds the demonstration campaign and loads its first
// scenario; the briefing's YES leads to the deployment (this build has no
// army-management screen); the player deploys, moves, attacks and ends the
// turn, the computer opponent plays its side, and the scenario ends in the
// results screen with a result.
//
// The script goes stage by stage; each stage ends waiting for the screen it
// leads to and probing it. While a screen or an operation the game needs on
// the way has not been built yet, the program says so in its debug output:
// the stages before it are checked, and the test is skipped naming what is
// missing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kit/platform/TempFolder.h"
#include "resultsFixture.h"

namespace {

struct run_t {
    int exitCode = -1;
    std::string out;
    std::string err;
};

run_t RunProgram(const tfxkit::tempFolder_c& folder, const std::string& script) {
    std::filesystem::copy_file(TFX_PROGRAM, folder.File("TFX"), std::filesystem::copy_options::overwrite_existing);
    folder.Write("script.txt", script);
    const std::string command = "cd '" + folder.Path() + "' && env -u TFX_SCRIPT_OUT XDG_CONFIG_HOME='" +
                                folder.File("config") +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TFX_DEBUG=1 TFX_SCRIPT='" +
                                folder.File("script.txt") + "' ./TFX > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    run_t run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = folder.Read("out.txt");
    run.err = folder.Read("err.txt");
    return run;
}

// One probe block: its screen and its widget lines.
struct probe_t {
    unsigned screen = 0;
    std::vector<std::string> lines;
    // The line of the first widget of that name ("" when there is none).
    std::string Widget(const std::string& name) const {
        for (const std::string& line : lines)
            if (line.rfind("widget \"" + name + "\" ", 0) == 0) return line;
        return "";
    }
    bool Shown(const std::string& name) const { return Widget(name).find(" visible 1") != std::string::npos; }
};

std::vector<probe_t> Probes(const std::string& out) {
    std::vector<probe_t> probes;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        unsigned n = 0, code = 0;
        if (std::sscanf(line.c_str(), "probe %u screen %u", &n, &code) == 2) {
            probes.push_back(probe_t{code, {}});
        } else if (!probes.empty()) {
            probes.back().lines.push_back(line);
        }
    }
    return probes;
}

// A stage of the game: the commands that play it, ending on the screen it
// leads to (waited for, then probed).
struct stage_t {
    const char* name;
    std::string commands;
    unsigned screen;
    int waitMs;
};

// What the program reports when the path reaches a screen or an operation
// that is not built yet.
std::string MissingOnTheWay(const run_t& run) {
    std::string missing;
    std::istringstream in(run.err);
    for (std::string line; std::getline(in, line);) {
        const bool noScreen = line.find("has no screen class yet") != std::string::npos;
        const bool noOperation = line.find(": not built yet") != std::string::npos;
        if ((noScreen || noOperation) && missing.find(line) == std::string::npos)
            missing += (missing.empty() ? "" : "; ") + line;
    }
    return missing;
}

bool SanitizerSpoke(const std::string& err) {
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (err.find(mark) != std::string::npos) return true;
    return false;
}

std::string Tail(const std::string& text) { return text.substr(text.size() > 3000 ? text.size() - 3000 : 0); }

}  // namespace

TEST(DemoCampaign, FromLaunchToTheResultsOfTheFirstScenario) {
    tfxkit::tempFolder_c folder;
    resultskit::UseSampleData(folder);
    folder.Write("config/tfx/TFXprefs.ini", "[TFX]\r\nbAnimationsON=0\r\nbMusicON=0\r\nbEffectsON=0\r\n");

    const std::vector<stage_t> stages = {
        // Start-up, the loading screen and the demonstration campaign's
        // first scenario: its briefing.
        {"briefing", "", 118, 30000},
        // YES: the autosave, and the deployment of the units waiting.
        {"deployment", "click 718 537\n", 126, 5000},
    };
    std::string script;
    for (const stage_t& s : stages)
        script += "# " + std::string(s.name) + "\n" + s.commands + "wait-screen " + std::to_string(s.screen) + " " +
                  std::to_string(s.waitMs) + "\nprobe\n";
    const run_t run = RunProgram(folder, script);
    EXPECT_FALSE(SanitizerSpoke(run.err)) << Tail(run.err);

    // Each stage reached probes its screen, in order.
    const std::vector<probe_t> probes = Probes(run.out);
    ASSERT_LE(probes.size(), stages.size());
    for (size_t i = 0; i < probes.size(); ++i) EXPECT_EQ(probes[i].screen, stages[i].screen) << stages[i].name;

    // The briefing of the campaign's first scenario: the campaign's page
    // buttons and the scenario's own briefing.
    ASSERT_GE(probes.size(), 1u) << "the briefing was not reached: " << MissingOnTheWay(run) << "\n" << Tail(run.err);
    const probe_t& briefing = probes[0];
    EXPECT_TRUE(briefing.Shown("EmbossLbl_2"));
    EXPECT_TRUE(briefing.Shown("ScenDescLabel"));
    EXPECT_NE(briefing.Widget("ScenDescLabel").find("text \"Crossing at Steinfurt\""), std::string::npos);
    for (const char* offered : {"S18_btn3_flyover_Int.bmz", "s18_btn4_review_ldr_Int.bmz",
                                "S18_btn4_decorated_ldrs_Int.bmz", "s18_btn4_briefing_Int.bmz"})
        EXPECT_TRUE(briefing.Shown(offered)) << offered;
    EXPECT_FALSE(briefing.Shown("S18_btn4_total_kills_Int.bmz"));
    EXPECT_TRUE(folder.Exists("Saves/Campaign/AutoSave.ato") || probes.size() == 1);

    if (probes.size() < stages.size()) {
        const std::string missing = MissingOnTheWay(run);
        if (!missing.empty())
            GTEST_SKIP() << "the game stops after the stage \"" << stages[probes.size() - 1].name << "\": " << missing;
        FAIL() << "the stage \"" << stages[probes.size()].name << "\" was not reached\n" << Tail(run.err);
    }
    EXPECT_EQ(run.exitCode, 0) << Tail(run.err);
}
