// The scripted driver: its checks of a script, and scripts played by the
// program's own main loop.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameStart.h"
#include "ScreenClass.h"
#include "ScriptDriver.h"
#include "ShellState.h"
#include "StartUp.h"
#include "programFixture.h"
#include "stderrCapture.h"
#include "win/winapi.h"

using namespace shellkit;

namespace {

std::string CheckError(const std::string& script) {
    std::string error;
    bool good = StartScript(script, "s.txt", "", &error);
    StopScript();
    return good ? "" : error;
}

// Starts the program, plays the script through the program's own main loop to
// its end, and gives the exit code.
int Play(programFixture_c& p, const std::string& script, const std::string& output) {
    if (p.Start() != 0) return -1;
    std::string error;
    if (!StartScript(script, "test script", output, &error)) {
        ADD_FAILURE() << error;
        return -1;
    }
    int code = EndProgram(RunMainLoop());
    p.Ended(code);
    return code;
}

}  // namespace

// Every malformed line is refused with the script's name, the line's number
// and the fault.
TEST(ScriptDriver, MalformedLinesAreRefused) {
    struct case_t {
        const char* script;
        const char* error;
    };
    const case_t cases[] = {
        {"jump 1 2", "script s.txt line 1: unknown command 'jump'"},
        {"# fine\n\nclick 1", "line 3: 'click' takes 2 to 3 argument(s)"},
        {"click 800 0", "line 1: the point must be two numbers inside 0..799 and 0..599"},
        {"click 10 600", "the point must be two numbers"},
        {"click -1 5", "the point must be two numbers"},
        {"click 1 2 left", "the third word of 'click' can only be 'right'"},
        {"move 1 2 3", "'move' takes 2 argument(s)"},
        {"key", "'key' takes 1 argument(s)"},
        {"key FOO", "unknown key 'FOO'"},
        {"key 0x", "unknown key '0x'"},
        {"key 256", "unknown key '256'"},
        {"key ctrl+", "unknown key 'ctrl+'"},
        {"type", "'type' needs a text"},
        {"wait-screen 37", "'37' is not a screen code"},
        {"wait-screen abc", "'abc' is not a screen code"},
        {"wait-screen 13 soon", "the time must be a number of milliseconds"},
        {"wait -5", "the time must be a number of milliseconds"},
        {"shot", "'shot' takes 1 argument(s)"},
        {"close now", "'close' takes 0 argument(s)"},
        {"when-screen 18", "'when-screen' takes 2 argument(s)"},
        {"when-screen 40 end\nlabel end", "'40' is not a screen code"},
        {"click 1 1\nwhen-screen 18 end", "line 2: no label 'end'"},
        {"when-screen 18 end\nlabel end\nlabel end", "line 1: more than one label 'end'"},
        {"label", "'label' takes 1 argument(s)"},
        {"screen", "'screen' takes 1 argument(s)"},
        {"screen 40", "'40' is not a screen code"},
        {"scenario", "'scenario' takes 1 to 2 argument(s)"},
        {"scenario ../x", "'../x' is not a scenario name"},
        {"scenario TooLongAScenarioName", "'TooLongAScenarioName' is not a scenario name"},
        {"scenario SPS_Bridge soon", "the seed must be a number"},
        {"demo-seed", "'demo-seed' takes 1 argument(s)"},
        {"demo-seed -3", "the seed must be a number"},
    };
    for (const case_t& c : cases) {
        std::string error = CheckError(c.script);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << " -> " << error;
    }
    EXPECT_EQ(CheckError("key 0\n"), "");  // the digit key 0
    EXPECT_EQ(CheckError("# a comment\r\n\r\nclick 0 0 right\r\nkey ctrl+shift+F12\r\nkey 0x1B\r\ntype a b\r\n"
                         "wait-screen 213 50\r\nwait 0\r\nprobe A B\r\nshot x.bmp\r\nclose\r\n"),
              "");
}

// A script played by the main loop: clicks, keys and typing reach the screen
// as a player's would, time passes under the fake clock, the probe tells the
// screen and its widgets, the shot is written and the program closes at the
// end with exit code 0.
TEST(ScriptDriver, PlaysThroughTheProgramsLoop) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
    std::string out = p.folder.File("probe.txt");
    std::string shot = p.folder.File("shot.bmp");
    bool grid = gShowHexGrid;
    DWORD before = timeGetTime();
    int code = Play(p,
                    "wait-screen 28\n"
                    "click 120 110\n"
                    "click 130 115 right\n"
                    "key ctrl+G\n"
                    "key B\n"
                    "type Hi\n"
                    "move 130 120\n"
                    "wait 300\n"
                    "probe TestCanvas Nothing\n"
                    "shot " +
                        shot + "\n",
                    out);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ghMainWnd, nullptr);
    EXPECT_GE(timeGetTime() - before, 300u);
    EXPECT_EQ(ScreenLogOf("MsgProc(513)").size(), 1u);
    EXPECT_EQ(ScreenLogOf("MsgProc(514)").size(), 1u);
    EXPECT_EQ(ScreenLogOf("MsgProc(516)").size(), 1u);
    EXPECT_EQ(ScreenLogOf("MsgProc(258)").size(), 3u);  // Control+G's character 7, H, i
    std::vector<std::string> keys = ScreenLogOf("MsgProc(256)");
    EXPECT_EQ(keys.size(), 3u);  // Control, B and Shift; G and the letters typed are not given to screens
    EXPECT_EQ(gShowHexGrid, !grid);
    std::vector<std::string> lines;
    std::string text = p.folder.Read("probe.txt");
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 5u) << text;
    EXPECT_EQ(lines[0], "probe 1 screen 28 return 0 home 0");
    EXPECT_EQ(lines[1], "widget \"TestCanvas\" canvas visible 1 enabled 1");
    EXPECT_EQ(lines[2], "widget \"Nothing\" missing");
    EXPECT_EQ(lines[3].rfind("setup 0x", 0), 0u);
    EXPECT_EQ(lines[3].size(), 32u);
    EXPECT_EQ(lines[3].substr(16, 8), " seed 0x");
    EXPECT_EQ(lines[4], "end");
    EXPECT_EQ(p.folder.Read("shot.bmp").size(), 54u + 800u * 600u * 3u);
    gShowHexGrid = grid;
}

// A wait for a screen that never comes fails the script: one line, the
// program closes, exit code 1.
TEST(ScriptDriver, AScreenNotReachedFailsTheRun) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
    stderrCapture_c err(p.folder.File("stderr.txt"));
    int code = Play(p, "wait-screen 126 500\nprobe\n", "");
    std::string printed = err.Stop();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(printed,
              "TFX: script test script line 1: screen 126 not reached within 500 ms (the current screen is 28)\n");
}

// A watched screen, once current, sends the script on at the watch's label,
// from between two commands or from inside a wait; the watch fires once.
TEST(ScriptDriver, AWatchedScreenGoesOnAtItsLabel) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
    std::string out = p.folder.File("probe.txt");
    EXPECT_EQ(Play(p,
                   "wait-screen 28\n"
                   "wait 50\n"
                   "when-screen 28 loading\n"
                   "wait-screen 22 500\n"
                   "probe Skipped\n"
                   "label loading\n"
                   "probe Reached\n"
                   "wait 50\n"
                   "probe Again\n",
                   out),
              0);
    const std::string text = p.folder.Read("probe.txt");
    EXPECT_EQ(text.find("Skipped"), std::string::npos) << text;
    EXPECT_NE(text.find("widget \"Reached\""), std::string::npos) << text;
    EXPECT_NE(text.find("probe 2 screen 28"), std::string::npos) << text;
    EXPECT_EQ(text.find("probe 3"), std::string::npos) << text;
}

// A screen asked for by the script is entered.
TEST(ScriptDriver, ScreenAskedFor) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
    p.UseScreen(SC_OptionPopup, MakeTestScreen<SC_OptionPopup>);
    EXPECT_EQ(Play(p, "wait-screen 28\nscreen 10\nwait-screen 10 500\n", ""), 0);
}

// A scenario that does not load fails the run.
TEST(ScriptDriver, ScenarioNotLoaded) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
    stderrCapture_c err(p.folder.File("stderr.txt"));
    EXPECT_EQ(Play(p, "scenario Nowhere\n", ""), 1);
    EXPECT_EQ(err.Stop(), "TFX: script test script line 1: the scenario Nowhere did not load\n");
}

// demo-seed fixes the demonstration game's seed from the reading of the
// script, wherever it stands, for as long as the script is held; a refused
// script fixes none.
TEST(ScriptDriver, DemoSeedHoldsWhileTheScriptIsHeld) {
    std::string error;
    ASSERT_TRUE(StartScript("probe\ndemo-seed 4242\n", "s.txt", "", &error)) << error;
    EXPECT_EQ(gDemoGameSeed, std::optional<uint32_t>(4242));
    StopScript();
    EXPECT_FALSE(gDemoGameSeed.has_value());
    EXPECT_FALSE(StartScript("demo-seed 7\njump\n", "s.txt", "", &error));
    EXPECT_FALSE(gDemoGameSeed.has_value());
}

// The probe lists every widget when none is named, and the screen's absence.
TEST(ScriptDriver, ProbeWithoutAScreen) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, nullptr);
    std::string out = p.folder.File("probe.txt");
    EXPECT_EQ(Play(p, "probe\nclose\nprobe\n", out), 0);
    std::string text = p.folder.Read("probe.txt");
    EXPECT_EQ(text.rfind("probe 1 screen none home 0\nsetup 0x", 0), 0u) << text;
    EXPECT_EQ(text.find("probe 2"), std::string::npos);  // nothing runs after close
}

// From the environment: a script that cannot be read, or an output that
// cannot be written, stops the start with one line.
TEST(ScriptDriver, FromTheEnvironment) {
    programFixture_c p;
    setenv("TFX_SCRIPT", p.folder.File("absent.txt").c_str(), 1);
    stderrCapture_c err(p.folder.File("stderr.txt"));
    EXPECT_EQ(p.Start(), 1);
    p.folder.Write("s.txt", "probe\n");
    setenv("TFX_SCRIPT", p.folder.File("s.txt").c_str(), 1);
    setenv("TFX_SCRIPT_OUT", p.folder.File("no/such/folder/out.txt").c_str(), 1);
    EXPECT_EQ(p.Start(), 1);
    std::string printed = err.Stop();
    unsetenv("TFX_SCRIPT");
    unsetenv("TFX_SCRIPT_OUT");
    EXPECT_EQ(printed, "TFX: script " + p.folder.File("absent.txt") + " cannot be read\nTFX: script " +
                           p.folder.File("s.txt") + ": the output file " + p.folder.File("no/such/folder/out.txt") +
                           " cannot be written\n");
    EXPECT_TRUE(p.engine.CallNames().empty());
    EXPECT_FALSE(ScriptRunning());
}
