// The program itself, run as a player runs it: its own binary in a program
// folder holding the data set, headless, driven by a script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "programFixture.h"

using namespace shellkit;

namespace {

using run_t = programRun_t;

// Runs the program copied into the folder, headless, with the script (if any).
run_t RunProgram(const tfxkit::tempFolder_c& folder, const std::string& script) {
    return RunProgramInFolder(TFX_PROGRAM, folder, script);
}

}  // namespace

// The real start-up runs to the map loader, which cannot start the
// demonstration game from this data set and shows the fatal popup over it;
// the script plays (Escape asks whether to leave the game) and probes, takes
// a shot, and the program closes at its end with exit code 0, printing
// nothing.
TEST(Program, RunsAScriptHeadlessAndClosesCleanly) {
    tfxkit::tempFolder_c folder;
    WriteDataSet(folder);
    std::string script =
        "# a short session\n"
        "wait 200\n"
        "move 400 300\n"
        "click 400 300\n"
        "key ESCAPE\n"
        "type ok\n"
        "probe\n"
        "shot " +
        folder.File("shot.bmp") + "\n";
    run_t run = RunProgram(folder, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("probe 1 screen 215 return 13 home 0\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nend\n"), std::string::npos);
    EXPECT_EQ(folder.Read("shot.bmp").size(), 54u + 800u * 600u * 3u);
    EXPECT_TRUE(folder.Exists("Saves/Multiplayer"));
}

// Faults end the program with one line and exit code 1: a malformed script
// (before anything starts), a wait for a screen that never comes, missing data.
TEST(Program, FaultsPrintOneLineAndExitWithOne) {
    struct case_t {
        const char* name;
        std::string script;
        bool withData;
        const char* line;
    };
    const case_t cases[] = {
        {"unknown command", "wait 10\nclik 1 2\n", true, "script.txt line 2: unknown command 'clik'"},
        {"point off the screen", "click 800 10\n", true, "line 1: the point must be two numbers"},
        {"screen never entered", "wait-screen 26 300\n", true,
         "line 1: screen 26 not reached within 300 ms (the current screen is 13)"},
        {"no data", "", false, "cannot start: the game data folder"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        tfxkit::tempFolder_c folder;
        if (c.withData) WriteDataSet(folder);
        run_t run = RunProgram(folder, c.script);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.withData ? 1 : 2) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    }
}
