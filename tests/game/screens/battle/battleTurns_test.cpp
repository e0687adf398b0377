// Several turns of a battle against the computer opponent, played by the
// program itself, headless, on the sample data set, the real battlefield
// view, rules and computer opponent, driven by a script: each turn opens with
// the between-turns page, and the player's ends through the end-turn button
// and the continue popup. Shots are written to the test's temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battleGame.h"

using namespace battlegame;

// Three turns of each side: the player's turn opens with its page, is ended
// with the end-turn button and confirmed in the continue popup; the
// computer's turn opens with its page, whose YES lets the computer play it
// on the view (its moves and fights shown), and hands the turn back.
TEST(BattleGame, SeveralTurnsAgainstTheComputer) {
    tfxkit::tempFolder_c folder;
    WriteDataSet(folder);
    const std::string shots = ::testing::TempDir() + "battleGame_";
    std::string script = DeploymentScript(shots);
    for (int turn = 1; turn <= 3; ++turn) {
        const std::string n = std::to_string(turn);
        script +=
            "wait-screen 22 30000\n"
            "wait 300\n"
            "probe\n"
            "click 599 371\n"
            "wait-screen 26\n"
            "wait 800\n"
            "probe\n"
            "shot " +
            shots + "turn" + n +
            ".bmp\n"
            "click 782 586\n"
            "wait-screen 115 5000\n"
            "wait 300\n"
            "click 381 329\n"
            "wait-screen 22 10000\n"
            "wait 300\n"
            "probe\n"
            "click 599 371\n";
    }
    script += "wait-screen 22 30000\nprobe\n";
    const run_t run = shellkit::RunProgramInFolder(TFX_PROGRAM, folder, script, true);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    // The deployment's entry, then for each of three turns: the player's
    // page (22), the player's turn (26), the computer's page (22); last the
    // player's fourth page.
    const std::vector<unsigned> expected = {126, 22, 26, 22, 22, 26, 22, 22, 26, 22, 22};
    EXPECT_EQ(ProbedScreens(run.out), expected) << run.out;
    // Each end of a turn is one message: the deployment's, the player's
    // three; the computer ends its turns itself.
    EXPECT_GE(CountLines(run.err, "OnGameMessage(): MSG_ENDTURN_ID"), 4u);
    // The computer played: its units moved or fought on the view.
    EXPECT_GE(CountLines(run.err, "Game Event: RDR_MOVE") + CountLines(run.err, "Game Event: RDR_UNIT_ATTACK_UNIT"),
              1u);
    // Every picture of the turns, the computer's fights among them, lies on
    // the screen.
    EXPECT_EQ(CountLines(run.err, "invalid draw outside stage area"), 0u);
}
