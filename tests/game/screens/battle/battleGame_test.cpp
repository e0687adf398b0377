// The battle screen as a person plays it: the program itself, headless, on
// the sample data set, the real battlefield view and rules, driven by a
// script. The player deploys (a refused place shown in the event popup), ends
// the deployment, attacks and moves in the first turn. Shots of the battle
// are written to the test's temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battleGame.h"

using namespace battlegame;

// The deployment and the player's first turn: the tank the turn begins with
// (the view centred on it) attacks the garrison, the enemy in the hex down
// and to the left, then the infantry selected on its unit-bar plate moves two
// hexes down. Each order goes out as its game message and comes back to the
// view from the replay; the attack is fought by the rules' combat and shown.
TEST(BattleGame, DeploymentAttackAndMoveOfTheFirstTurn) {
    tfxkit::tempFolder_c folder;
    WriteDataSet(folder);
    const std::string shots = ::testing::TempDir() + "battleFirstTurn_";
    const std::string script = DeploymentScript(shots) +
                               "click 599 371\n"
                               "wait-screen 26\n"
                               "wait 1000\n"
                               "probe\n"
                               "move 358 262\n"
                               "wait 1000\n"
                               "shot " +
                               shots +
                               "attackHover.bmp\n"
                               "click 358 262\n"
                               "wait 800\n"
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
                               "wait 1000\n"
                               "shot " +
                               shots +
                               "moved.bmp\n"
                               "probe\n";
    const run_t run = shellkit::RunProgramInFolder(TFX_PROGRAM, folder, script, true);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    EXPECT_EQ(ProbedScreens(run.out), (std::vector<unsigned>{126, 26, 26})) << run.out;
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_DEPLOY_ID"), 2u) << OrdersAndRefusals(run.err);
    EXPECT_EQ(CountLines(run.err, "Game Event: RDR_DEPLOY"), 2u);
    EXPECT_EQ(CountLines(run.err, "Game Event: RDR_BOX_MESSAGE"), 1u);
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_ENDINITDEPLOY_ID"), 1u);
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_ATTACK_ID"), 1u) << OrdersAndRefusals(run.err);
    EXPECT_EQ(CountLines(run.err, "Game Event: RDR_SHOW_FIGHT"), 1u);
    EXPECT_GE(CountLines(run.err, "Game Event: RDR_UNIT_ATTACK_UNIT"), 1u);
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_ACTIVATE_ID"), 1u);
    EXPECT_EQ(CountLines(run.err, "OnGameMessage(): MSG_MOVE_ID"), 1u) << OrdersAndRefusals(run.err);
    // Every picture of the battle, the console's and the fight's among them,
    // lies on the screen.
    EXPECT_EQ(CountLines(run.err, "invalid draw outside stage area"), 0u);
}
