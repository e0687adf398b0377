// A battle played on the battle screen as a person plays it: the program
// itself, headless, on the sample data set and the real battlefield view,
// driven by a script. The player deploys, ends the deployment, and plays
// several turns against the computer opponent: selects units, looks at the
// strategic map and the army display, moves, ends the turn through the
// continue popup; the computer's turns come and go through the between-turns
// screen. Shots of the battle are written beside the test.
//
// While an operation the game needs on the way has not been built yet the
// program says so in its debug output, and the test is skipped naming it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DataKit.h"
#include "kit/platform/TempFolder.h"
#include "programFixture.h"

namespace {

using run_t = shellkit::programRun_t;

// The screen codes of the probe blocks, in order.
std::vector<unsigned> ProbedScreens(const std::string& out) {
    std::vector<unsigned> screens;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        unsigned n = 0, code = 0;
        if (std::sscanf(line.c_str(), "probe %u screen %u", &n, &code) == 2) screens.push_back(code);
    }
    return screens;
}

// The operations the game needs on the way that the program reported as not
// built yet.
std::string MissingOperations(const run_t& run) {
    static const char* const kNeeded[] = {
        "unit_c::CanIDeployHereYN for a placement by the player: not built yet",
        "SwitchScreen(22): screen 22 has no screen class yet",
        "SwitchScreen(115): screen 15 has no screen class yet",
        "playMap_c::MoveUnit: not built yet",
    };
    std::string missing;
    for (const char* line : kNeeded)
        if (run.err.find(line) != std::string::npos) missing += std::string(missing.empty() ? "" : "; ") + line;
    return missing;
}

// One turn of the player: the between-turns screen's YES, a unit selected on
// its plate, a look at the army display and the strategic map, a move next
// to the unit, the end of the turn confirmed in the continue popup; then the
// computer's turn through the between-turns screen.
std::string PlayerTurn(int turn, const std::string& shots) {
    const std::string n = std::to_string(turn);
    return "wait-screen 22 3000\n"
           "probe\n"
           "click 732 576\n"
           "wait-screen 26 3000\n"
           "wait 500\n"
           "click 150 590\n"
           "wait 300\n"
           "move 460 236\n"
           "wait 600\n"
           "shot " +
           shots + "turn" + n +
           "_hover.bmp\n"
           "click 460 236\n"
           "wait 1500\n"
           "shot " +
           shots + "turn" + n +
           "_moved.bmp\n"
           "probe\n"
           "key ctrl+T\n"
           "wait-screen 115 5000\n"
           "click 732 576\n"
           "wait-screen 22 3000\n"
           "probe\n"
           "click 732 576\n";
}

}  // namespace

TEST(BattleGame, SeveralTurnsAgainstTheComputer) {
    tfxkit::tempFolder_c folder;
    datakit::KitOptions options;
    options.dataDir = TFX_SOURCE_DATA_DIR;
    options.programDir = folder.Path();
    datakit::RunDataKit(options);
    const std::string shots = ::testing::TempDir() + "battleGame_";
    std::string script =
        "wait 300\n"
        "scenario CAMPAIGN1_101 7\n"
        "screen 126\n"
        "wait-screen 126\n"
        "wait 500\n"
        "shot " +
        shots +
        "deployment.bmp\n"
        // The strategic map centres the view on the deployment area; each
        // unit waiting goes to a hex near the centre of the view.
        "click 69 586\n"
        "wait-screen 14\n"
        "click 231 300\n"
        "wait-screen 126\n"
        "wait 500\n";
    const int places[][2] = {{400, 236}, {440, 214}, {440, 258}, {360, 214}, {360, 258},
                             {400, 190}, {400, 282}, {480, 236}, {320, 236}, {480, 190}};
    for (const auto& at : places)
        script += "click " + std::to_string(at[0]) + " " + std::to_string(at[1]) + "\nwait 150\n";
    script += "shot " + shots +
              "deployed.bmp\n"
              "probe\n"
              // Done: the deployment ends.
              "click 782 586\n";
    for (int turn = 1; turn <= 3; ++turn) script += PlayerTurn(turn, shots);
    script += "wait-screen 22 3000\nprobe\n";
    const run_t run = shellkit::RunProgramInFolder(TFX_PROGRAM, folder, script, true);
    if (run.exitCode != 0) {
        const std::string missing = MissingOperations(run);
        if (!missing.empty()) GTEST_SKIP() << "the game cannot be played through yet: " << missing;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    // Deployment, then for each of three turns: the player's turn begins
    // (22), is played (26), and the computer's turn begins (22).
    const std::vector<unsigned> screens = ProbedScreens(run.out);
    const std::vector<unsigned> expected = {126, 22, 26, 22, 22, 26, 22, 22, 26, 22, 22};
    ASSERT_GE(screens.size(), expected.size()) << run.out;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(screens[i], expected[i]) << "probe " << i + 1;
}
