// The game from launch to the results of the demonstration campaign's first
// scenario, as a person plays it: the program itself, headless, on the
// sample data set, with animations, music and sound off, driven by a script.
// The start-up builds the demonstration campaign and loads its first
// scenario; the briefing's YES leads to the army-management screen, whose
// exit leads to the deployment; the player deploys the units waiting, and on each
// turn moves two units towards the enemy and clicks the hexes around them,
// which attacks an enemy standing there (or moves on), then ends the turn;
// the computer opponent plays its side. The scenario ends, on its last turn
// or earlier, in the results screen with a result, and its YES leads on.
//
// The demonstration game's seed, which a player gets from the clock, is
// fixed by the script (demo-seed), and each pick waits for the view's camera
// to come to rest, so the battle is the same on every run: with this seed the
// player's units meet the enemy and attack it. The game's end is still
// watched for on every turn (when-screen), wherever it comes.
//
// While a screen or an operation the game needs on the way has not been
// built yet, the program says so in its debug output: the stages before it
// are checked, and the test is skipped naming what is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "kit/platform/TempFolder.h"
#include "programFixture.h"
#include "resultsFixture.h"

namespace {

using run_t = shellkit::programRun_t;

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

// The script of the whole game. Hexes of the battlefield view: with the
// camera on the active unit (Ctrl+J) it stands at (400, 236) and its six
// neighbours 43 pixels to each side and 23 up or down, or 46 straight up or
// down.
constexpr int kTurns = 12;
// A seed of the demonstration game with which the scripted player attacks.
constexpr int kSeed = 42;
std::string GameScript() {
    std::ostringstream s;
    s << "demo-seed " << kSeed << "\n";
    // Start-up, the loading screen, the first scenario's briefing; its YES.
    s << "wait-screen 118 30000\nprobe\nclick 718 537\n";
    // The army-management screen between the battles: its exit.
    s << "wait-screen 3 5000\nclick 780 584\n";
    // The deployment: coming from the army-management screen the view is
    // brought to the deployment area, which then lies left of the view's
    // middle; the units waiting go to hexes of its first three columns;
    // then Done.
    s << "wait-screen 126 5000\nprobe\n";
    const int places[][2] = {{152, 282}, {152, 328}, {152, 374}, {195, 305}, {195, 351}, {238, 282}, {238, 328}};
    for (const auto& at : places) s << "click " << at[0] << " " << at[1] << "\n";
    s << "probe\nclick 782 586\n";
    s << "when-screen 18 results\n";
    const int neighbours[][2] = {{443, 213}, {443, 259}, {400, 190}, {400, 282}, {357, 213}, {357, 259}};
    // Two turns more than the scenario has: the end comes before them.
    for (int turn = 1; turn <= kTurns + 2; ++turn) {
        s << "# turn " << turn << "\n";
        // The player's turn opens on the between-turns screen.
        s << "wait-screen 22 60000\nprobe MoreTurnInfoLbl\nclick 599 371\nwait-screen 26 60000\n";
        // The units of the first two plates of the unit bar: each moves
        // three hexes east, then the hexes around it are clicked. A pick
        // reads the frame last drawn: after centring on the unit, the
        // camera's glide ends before the next click.
        for (int plate : {146, 258}) {
            s << "click " << plate << " 590\nkey ctrl+J\nwait 300\nclick 530 236\nkey ctrl+J\nwait 300\n";
            for (const auto& at : neighbours) s << "click " << at[0] << " " << at[1] << "\n";
        }
        // An event popup the turn raised is closed.
        s << "click 500 389\n";
        // End of turn, confirmed; the computer's turn opens on the
        // between-turns screen, and its YES starts it.
        s << "key ctrl+T\nwait-screen 115 5000\nclick 380 328\n";
        s << "wait-screen 22 60000\nprobe MoreTurnInfoLbl\nclick 599 371\n";
    }
    s << "wait-screen 18 60000\n";
    // The results; YES goes on from them.
    s << "label results\nwait 300\nprobe\nclick 718 537\nwait 500\nprobe\n";
    return s.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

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

// The player's attacks whose fight the view was given: each attack order
// followed by a fight shown before the next game message.
int FoughtAttacks(const std::string& err) {
    int fought = 0;
    bool attacking = false;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.find("OnGameMessage(): ") != std::string::npos) {
            attacking = line.find("MSG_ATTACK_ID") != std::string::npos;
        } else if (attacking && line.find("Game Event: RDR_SHOW_FIGHT") != std::string::npos) {
            ++fought;
            attacking = false;
        }
    }
    return fought;
}

std::string Tail(const std::string& text) { return text.substr(text.size() > 3000 ? text.size() - 3000 : 0); }

}  // namespace

TEST(DemoCampaign, FromLaunchToTheResultsOfTheFirstScenario) {
    tfxkit::tempFolder_c folder;
    resultskit::UseSampleData(folder);
    folder.Write("config/tfx/TFXprefs.ini", "[TFX]\r\nbAnimationsON=0\r\nbMusicON=0\r\nbEffectsON=0\r\n");
    const run_t run = shellkit::RunProgramInFolder(TFX_PROGRAM, folder, GameScript(), true);
    EXPECT_FALSE(SanitizerSpoke(run.err)) << Tail(run.err);
    // Every picture drawn on the way, on every screen, lies on the screen
    // (a sprite or canvas wholly off it says so in the debug output).
    EXPECT_EQ(Count(run.err, "invalid draw outside stage area"), 0) << Tail(run.err);
    const std::vector<probe_t> probes = Probes(run.out);

    // The briefing of the campaign's first scenario: the campaign's page
    // buttons and the scenario's own briefing.
    ASSERT_GE(probes.size(), 1u) << "the briefing was not reached: " << MissingOnTheWay(run) << "\n" << Tail(run.err);
    const probe_t& briefing = probes[0];
    ASSERT_EQ(briefing.screen, 118u);
    EXPECT_TRUE(briefing.Shown("EmbossLbl_2"));
    EXPECT_NE(briefing.Widget("ScenDescLabel").find("text \"Crossing at Steinfurt\""), std::string::npos);
    for (const char* offered : {"S18_btn3_flyover_Int.bmz", "s18_btn4_review_ldr_Int.bmz",
                                "S18_btn4_decorated_ldrs_Int.bmz", "s18_btn4_briefing_Int.bmz"})
        EXPECT_TRUE(briefing.Shown(offered)) << offered;
    EXPECT_FALSE(briefing.Shown("S18_btn4_total_kills_Int.bmz"));

    if (run.exitCode != 0) FAIL() << MissingOnTheWay(run) << "\n" << Tail(run.err);
    // The briefing's YES saved the game for the campaign.
    EXPECT_TRUE(folder.Exists("Saves/Campaign/AutoSave.ato"));

    // The deployment, before and after the units were placed.
    ASSERT_GE(probes.size(), 5u) << run.out;
    EXPECT_EQ(probes[1].screen, 126u);
    EXPECT_EQ(probes[2].screen, 126u);
    EXPECT_GE(Count(run.err, "MSG_DEPLOY_ID"), 1);
    EXPECT_EQ(Count(run.err, "MSG_ENDINITDEPLOY_ID"), 1);

    // Turn by turn: the between-turns screen opens the player's turn and
    // the computer's, the turn counting up, until the results.
    size_t i = 3;
    int turns = 0;
    for (; i < probes.size() && probes[i].screen == 22; ++i) {
        const int turn = turns / 2 + 1;
        const std::string nation = turns % 2 == 0 ? "Germany" : "Soviet Union";
        EXPECT_NE(probes[i].Widget("MoreTurnInfoLbl").find("\"" + nation + ", " + std::to_string(turn) + " of 12\""),
                  std::string::npos)
            << probes[i].Widget("MoreTurnInfoLbl");
        ++turns;
    }
    EXPECT_GE(turns, 2);
    EXPECT_LE(turns, 2 * kTurns);
    // The player's orders went out: moves, the ends of the turns, and the
    // attacks on the enemy met next to a unit, each fought on the view.
    EXPECT_GE(Count(run.err, "MSG_MOVE_ID"), 1);
    EXPECT_GE(Count(run.err, "MSG_ENDTURN_ID"), turns / 2);
    EXPECT_GE(Count(run.err, "OnGameMessage(): MSG_ATTACK_ID"), 1);
    EXPECT_EQ(FoughtAttacks(run.err), Count(run.err, "OnGameMessage(): MSG_ATTACK_ID"));

    // The results of the campaign scenario, with the result of the battle.
    ASSERT_EQ(probes.size(), i + 2) << run.out;
    const probe_t& results = probes[i];
    ASSERT_EQ(results.screen, 18u);
    const bool lost = results.Shown("EmbossLbl_1");
    EXPECT_NE(results.Shown("EmbossLbl_0"), lost);
    EXPECT_TRUE(results.Shown("VictoryData"));
    EXPECT_EQ(results.Widget("VictoryData").find("text \"\""), std::string::npos) << results.Widget("VictoryData");
    for (const char* offered : {"S18_btn4_decorated_ldrs_Int.bmz", "S18_btn4_campaign_info_Int.bmz",
                                "s18_btn4_kills_ldr_Int.bmz", "S18_btn4_total_kills_Int.bmz"})
        EXPECT_TRUE(results.Shown(offered)) << offered;
    // YES: the high score is kept; a lost battle ends the demonstration on
    // the closing picture, a won one asks about saving before the next
    // campaign step.
    EXPECT_TRUE(folder.Exists("GameData/Highscores.ini"));
    const probe_t& after = probes[i + 1];
    if (lost) {
        EXPECT_EQ(after.screen, 36u);
        EXPECT_TRUE(after.Shown("s36_background_Int.bmz"));
    } else {
        EXPECT_EQ(after.screen, 915u);
    }

    // The next start of the program reads the table back: the demonstration
    // general stands in the high scores.
    const run_t again = shellkit::RunProgramInFolder(
        TFX_PROGRAM, folder, "wait-screen 118 60000\nscreen 34\nwait-screen 34 10000\nwait 300\nprobe\n", true);
    ASSERT_EQ(again.exitCode, 0) << Tail(again.err);
    const std::vector<probe_t> table = Probes(again.out);
    ASSERT_EQ(table.size(), 1u) << again.out;
    EXPECT_EQ(table[0].screen, 34u);
    EXPECT_NE(table[0].Widget("PlayerNameLbl").find("text \"Demo\""), std::string::npos) << again.out;
}
