// A battle played on the battle screen as a person plays it: the program
// itself, headless, on the sample data set and the real battlefield view,
// driven by a script. The player deploys, ends the deployment, and plays
// several turns against the computer opponent: selects units, looks at the
// strategic map and the army display, moves, ends the turn through the
// continue popup; the computer's turns come and go through the between-turns
// screen. Shots of the battle are written beside the test.
//
// While a screen the turns pass through has no screen class yet, the test of
// several turns is skipped naming it; the first turn is played without them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DataKit.h"
#include "ScreenClass.h"
#include "ScreenCodes.h"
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

// How many lines of the program's debug output hold the text.
size_t CountLines(const std::string& err, const std::string& text) {
    size_t n = 0;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// The orders, refusals and errors of the debug output, for a failure's
// message.
std::string OrdersAndRefusals(const std::string& err) {
    std::string lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find("OnGameMessage") != std::string::npos || line.find("BOX_MESSAGE") != std::string::npos ||
            line.find("ERROR") != std::string::npos || line.find("TFX:") != std::string::npos)
            lines += line + "\n";
    return lines;
}

// The sample data set in a program folder of its own.
void WriteDataSet(const tfxkit::tempFolder_c& folder) {
    datakit::KitOptions options;
    options.dataDir = TFX_SOURCE_DATA_DIR;
    options.programDir = folder.Path();
    datakit::RunDataKit(options);
}

// The start of a battle: the scenario, the deployment view (probed), the
// strategic map, which centres the view on the deployment area, and each
// unit waiting placed by a pick on a hex near the centre of the view.
std::string DeploymentScript(const std::string& shots) {
    std::string script =
        "wait 300\n"
        "scenario CAMPAIGN1_101 7\n"
        "screen 126\n"
        "wait-screen 126\n"
        "wait 500\n"
        "shot " +
        shots +
        "deployment.bmp\n"
        "probe\n"
        "click 69 586\n"
        // Picks are read from the frame last drawn, and the frames of the
        // view come slowly on a busy machine.
        "wait-screen 14\n"
        "wait 1500\n"
        "click 231 300\n"
        "wait-screen 126\n"
        "wait 1500\n";
    const int places[][2] = {{400, 236}, {440, 214}, {440, 258}, {360, 214}, {360, 258},
                             {400, 190}, {400, 282}, {480, 236}, {320, 236}, {480, 190}};
    for (const auto& at : places)
        script += "click " + std::to_string(at[0]) + " " + std::to_string(at[1]) + "\nwait 150\n";
    return script + "shot " + shots + "deployed.bmp\n";
}

// One turn of the player: the between-turns screen's YES, a unit selected on
// its plate, a move next to the unit, the end of the turn confirmed in the
// continue popup; then the computer's turn through the between-turns screen.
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

// The deployment and the player's first turn, as far as the battle screen
// leads by itself, in the town battle, where an enemy garrison holds a
// village inside the player's deployment area: units placed by picks beside
// it, the deployment ended with the done button, a tank selected on its
// unit-bar plate attacks the garrison (the view is centred on the tank, the
// enemy is the hex down and to the left), then the infantry selected on its
// plate moves two hexes down. Each order goes out as its game message and
// comes back to the view from the replay; the attack is fought by the
// rules' combat and shown.
TEST(BattleGame, DeploymentAttackAndMoveOfTheFirstTurn) {
    tfxkit::tempFolder_c folder;
    WriteDataSet(folder);
    const std::string shots = ::testing::TempDir() + "battleFirstTurn_";
    const std::string script =
        "wait 300\n"
        "scenario SPS_Town 7\n"
        "screen 126\n"
        "wait-screen 126\n"
        "wait 800\n"
        "probe\n"
        // The strategic map centres the view on the village.
        "click 69 586\n"
        "wait-screen 14\n"
        "wait 1500\n"
        "click 226 473\n"
        "wait-screen 126\n"
        "wait 1500\n"
        "click 440 214\nwait 200\n"
        "click 360 214\nwait 200\n"
        "click 440 258\nwait 200\n"
        "click 360 258\nwait 200\n"
        "click 400 190\nwait 200\n"
        "shot " +
        shots +
        "deployed.bmp\n"
        "click 782 586\n"
        "wait 1500\n"
        // The page of the new turn, when there, is passed by.
        "screen 26\n"
        "wait-screen 26\n"
        "wait 1000\n"
        "probe\n"
        "click 262 590\n"
        "wait 1500\n"
        "move 358 262\n"
        "wait 1000\n"
        "shot " +
        shots +
        "attackHover.bmp\n"
        "click 358 262\n"
        "wait 2000\n"
        "shot " +
        shots +
        "fought.bmp\n"
        "click 150 590\n"
        "wait 1500\n"
        "move 400 330\n"
        "wait 1000\n"
        "shot " +
        shots +
        "moveHover.bmp\n"
        "click 400 330\n"
        "wait 2500\n"
        "shot " +
        shots +
        "moved.bmp\n"
        "probe\n";
    const run_t run = shellkit::RunProgramInFolder(TFX_PROGRAM, folder, script, true);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    EXPECT_EQ(ProbedScreens(run.out), (std::vector<unsigned>{126, 26, 26})) << run.out;
    // Some of the picks fall on hexes a unit may not take; each one that
    // places a unit is a deployment order and a placement in the view.
    const size_t deployed = CountLines(run.err, "OnGameMessage(): MSG_DEPLOY_ID");
    EXPECT_GE(deployed, 2u) << OrdersAndRefusals(run.err);
    EXPECT_EQ(CountLines(run.err, "Game Event: RDR_DEPLOY"), deployed);
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_ENDINITDEPLOY_ID"), 1u);
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_ACTIVATE_ID"), 2u);
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_ATTACK_ID"), 1u) << OrdersAndRefusals(run.err);
    EXPECT_EQ(CountLines(run.err, "Game Event: RDR_SHOW_FIGHT"), 1u);
    EXPECT_GE(CountLines(run.err, "Game Event: RDR_UNIT_ATTACK_UNIT"), 1u);
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_MOVE_ID"), 1u) << OrdersAndRefusals(run.err);
    EXPECT_EQ(CountLines(run.err, "Game Event: RDR_MOVE"), 1u);
    // Every picture of the console lies on its canvas.
    EXPECT_EQ(CountLines(run.err, "invalid draw outside stage area"), 0u);
}

TEST(BattleGame, SeveralTurnsAgainstTheComputer) {
    if (BuiltInScreenFactory(SC_BetweenTurns) == nullptr) GTEST_SKIP() << "the between-turns screen is not built yet";
    if (BuiltInScreenFactory(SC_ContinueYN) == nullptr) GTEST_SKIP() << "the continue popup is not built yet";
    tfxkit::tempFolder_c folder;
    WriteDataSet(folder);
    const std::string shots = ::testing::TempDir() + "battleGame_";
    // Done ends the deployment.
    std::string script = DeploymentScript(shots) + "probe\nclick 782 586\n";
    for (int turn = 1; turn <= 3; ++turn) script += PlayerTurn(turn, shots);
    script += "wait-screen 22 3000\nprobe\n";
    const run_t run = shellkit::RunProgramInFolder(TFX_PROGRAM, folder, script, true);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    // The deployment (its entry and its end), then for each of three turns:
    // the player's turn begins (22), is played (26), and the computer's turn
    // begins (22).
    const std::vector<unsigned> screens = ProbedScreens(run.out);
    const std::vector<unsigned> expected = {126, 126, 22, 26, 22, 22, 26, 22, 22, 26, 22, 22};
    ASSERT_GE(screens.size(), expected.size()) << run.out;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(screens[i], expected[i]) << "probe " << i + 1;
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_MOVE_ID"), 3u);
}
