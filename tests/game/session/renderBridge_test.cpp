// The render bridge against the recording render engine: the flag policy of
// every code with its busy retries, golden command logs for a move, a fight
// and a turn change, the animation wait, highlights, box messages and the
// other events the bridge completes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameMessages.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Preferences.h"
#include "RenderBridge.h"
#include "ScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "TurnHandOver.h"
#include "UnitBarClass.h"
#include "combat_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/platform/Input.h"
#include "kit/rules/stateBuilder.h"
#include "movePathInfo_t.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderFlagPolicy.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "sessionFixture.h"
#include "unit_c.h"
#include "win/testhooks.h"
#include "win/winapi.h"

using namespace sessionkit;

namespace {

// A command as "NAME f<flags> <word> <word> ...", the words after the head
// as signed numbers.
std::string Describe(const FakeRenderCommand& c) {
    std::string line =
        std::string(c.executed ? "exec " : "") + RenderCommandName(c.Code()) + " f" + std::to_string(c.Flags());
    for (size_t at = 8; at + 4 <= c.bytes.size() && at < 52; at += 4) {
        int32_t w = static_cast<int32_t>(renderBytes::GetU32(c.bytes.data() + at));
        line += " " + std::to_string(w);
    }
    return line;
}

objectID_c UnitId(int slot) { return quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)); }

class renderBridge_f : public ::testing::Test {
protected:
    void SetUp() override {
        f.reset(new sessionFixture_c);
        f->Enter(SC_BattleScreen);
        f->TakePosted();
        SessionLog().clear();
        bAnimationsON = true;
        seen = f->p.engine.Commands().size();
    }
    void TearDown() override {
        bAnimationsON = true;
        f.reset();
    }
    // The commands the engine received since the last call, described.
    std::vector<std::string> Log() {
        std::vector<FakeRenderCommand> all = f->p.engine.Commands();
        std::vector<std::string> lines;
        for (size_t i = seen; i < all.size(); ++i) lines.push_back(Describe(all[i]));
        seen = all.size();
        return lines;
    }
    int32_t Raise(RenderRecord record) { return ProcessGameEvent(record.Data(), record.Length()); }

    std::unique_ptr<sessionFixture_c> f;
    size_t seen = 0;
};

// A path of hexes into the move-path record's forward list, each point seen
// or not, the units of revealed spotted at the point of that index.
void SetPath(const std::vector<coord_t>& hexes, const std::vector<int>& seenAt = {}, int revealAt = -1,
             objectID_c revealed = objectID_c()) {
    movePathInfo_t& path = *quorGetPointer_c().MovePath();
    path = movePathInfo_t{};
    for (size_t i = 0; i < hexes.size(); ++i) {
        path.forward[i].hex = hexes[i];
        path.forward[i].firstRevealed = -1;
        path.forward[i].lastRevealed = -1;
        for (int s : seenAt) path.forward[i].seenYN |= static_cast<int>(i) == s ? 1 : 0;
    }
    path.forwardCount = static_cast<int16_t>(hexes.size());
    if (revealAt >= 0) {
        path.revealed[0] = revealed;
        path.revealedCount = 1;
        path.forward[revealAt].firstRevealed = 0;
        path.forward[revealAt].lastRevealed = 0;
    }
}

}  // namespace

// Codes that never reach the engine answer true with nothing sent; a pick
// is tried once; every other code is asked again while the engine is busy,
// with its flags as the policy says.
TEST_F(renderBridge_f, EveryCodesFlagsAndRetries) {
    for (uint32_t code = 0; code <= 36; ++code) {
        SCOPED_TRACE(code);
        RenderFlagRule rule = RenderFlagRuleOf(code);
        for (uint32_t recordFlags : {0u, 1u}) {
            uint32_t size = code < kNumRenderCommandCodes ? RenderCommandSize(code) : 8;
            RenderRecord record(code, size < 12 ? 12 : size, recordFlags);
            if (rule == RenderFlagRule::PickOnce) {
                f->p.engine.QueueAddCommandAnswers({RENDER_BUSY});
            } else if (RenderIsSent(rule)) {
                f->p.engine.QueueAddCommandAnswers({RENDER_BUSY, RENDER_BUSY});
            }
            size_t before = f->p.engine.Commands().size();
            bool answer = AddRenderCommand(record.Data(), record.Length());
            std::vector<FakeRenderCommand> all = f->p.engine.Commands();
            std::vector<FakeRenderCommand> sent(all.begin() + static_cast<long>(before), all.end());
            switch (rule) {
            case RenderFlagRule::NotSent:
                EXPECT_TRUE(answer);
                EXPECT_TRUE(sent.empty());
                break;
            case RenderFlagRule::PickOnce:
                EXPECT_FALSE(answer);  // the one try answered busy
                ASSERT_EQ(sent.size(), 1u);
                EXPECT_EQ(sent[0].Flags(), 1u);
                break;
            default:
                EXPECT_TRUE(answer);
                ASSERT_EQ(sent.size(), 3u);
                EXPECT_EQ(sent[2].answer, RENDER_OK);
                uint32_t flags = rule == RenderFlagRule::Keep ? recordFlags : rule == RenderFlagRule::Attack ? 0u : 1u;
                for (const FakeRenderCommand& c : sent) EXPECT_EQ(c.Flags(), flags);
                break;
            }
        }
    }
    // An attack is shown at once when animations are off or hurried; a
    // refusal is reported.
    RenderRecord attack = BuildUnitAttack(UnitId(0), UnitId(2));
    bAnimationsON = false;
    AddRenderCommand(attack.Data(), attack.Length());
    bAnimationsON = true;
    gbHurryAnimation = true;
    AddRenderCommand(attack.Data(), attack.Length());
    gbHurryAnimation = false;
    EXPECT_EQ(Log().size() > 2, true);
    std::vector<FakeRenderCommand> all = f->p.engine.Commands();
    EXPECT_EQ(all[all.size() - 1].Flags(), 1u);
    EXPECT_EQ(all[all.size() - 2].Flags(), 1u);
    f->p.engine.QueueAddCommandAnswers({E_FAIL});
    tfxkit::debugCapture_c debug;
    EXPECT_FALSE(AddRenderCommand(attack.Data(), attack.Length()));
    EXPECT_TRUE(debug.Saw("ERROR: RenderEngine->AddCommand(6) returned error (80004005)"));
}

// The bend at the middle point of three: straight, gentle and sharp to each
// side; a point on top of another makes none.
TEST(ClassifyTurn, Bends) {
    struct case_t {
        int32_t x0, y0, x1, y1, x2, y2, bend;
    } cases[] = {
        {0, 0, 10, 0, 20, 0, 3},  {0, 0, 10, 0, 30, 2, 3},   {0, 0, 10, 0, 11, 3, 1}, {0, 0, 10, 0, 20, 10, 2},
        {0, 0, 10, 0, 11, -3, 5}, {0, 0, 10, 0, 20, -10, 4}, {5, 5, 5, 5, 9, 9, 3},   {5, 5, 9, 9, 5, 5, 3},
        {0, 0, 10, 0, 12, 6, 1},  {0, 0, 10, 0, 20, 40, 2},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2));
        EXPECT_EQ(ClassifyTurn(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2), c.bend);
    }
}

// The golden log of a move of another player's unit of the viewer's side:
// the camera follows every third section, a unit spotted on the way is shown,
// the units standing at the ends are named, the bends are classified, and
// the move is waited for with the console at mode 0.
TEST_F(renderBridge_f, GoldenMoveOfAWatchedUnit) {
    quorGetPointer_c().GameInfo()->SetViewingSide(side1);
    SetPath({{30, 20}, {30, 19}, {30, 18}, {31, 18}, {32, 18}}, {}, 1, UnitId(0));
    EXPECT_EQ(Raise(BuildMoveRequest(UnitId(2))), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "RDR_SET_VISIBLE_STATE f1 1711276032 1",
                         "RDR_CENTER_CAMERA_ON_POINT f1 60952 34502",
                         "RDR_MOVE f0 1711276096 0 3 60952 32302 60952 34502 3 3 0 0",
                         "RDR_MOVE f0 1711276096 1 3 60952 34502 60952 36701 3 5 0 0",
                         "RDR_MOVE f0 1711276096 2 3 60952 36701 62857 35602 5 2 0 0",
                         "RDR_CENTER_CAMERA_ON_POINT f1 64761 36701",
                         "RDR_MOVE f0 1711276096 3 3 62857 35602 64761 36701 2 3 0 0",
                     }));
    EXPECT_EQ(SessionLog(), (std::vector<std::string>{"mode 0", "console 0 - - 0", "mode 2", "console 0 - - 0"}));
    EXPECT_FALSE(gbWaitingForAnimation);
}

// A hidden enemy moves unseen: every section at once, the unit hidden after
// each; where the viewer sees the end point it is shown first and watched.
// With animations off every section goes at once.
TEST_F(renderBridge_f, AnEnemyMovesSeenOnlyWhereTheViewerSees) {
    SetPath({{30, 20}, {30, 19}, {30, 18}}, {2});
    Raise(BuildMoveRequest(UnitId(2)));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "RDR_MOVE f1 1711276096 0 1 60952 32302 60952 34502 3 3 0 0",
                         "RDR_SET_VISIBLE_STATE f1 1711276096 0",
                         "RDR_SET_VISIBLE_STATE f1 1711276096 1",
                         "RDR_CENTER_CAMERA_ON_POINT f1 60952 36701",
                         "RDR_MOVE f0 1711276096 1 1 60952 34502 60952 36701 3 3 0 0",
                     }));
    bAnimationsON = false;
    SetPath({{5, 5}, {6, 5}});  // the local player's own unit: no camera
    Raise(BuildMoveRequest(UnitId(0)));
    EXPECT_EQ(Log(), std::vector<std::string>{"RDR_MOVE f1 1711276032 0 0 13333 64194 15238 65294 3 3 0 0"});
}

// The golden log of a fight: the local attacker sees the cards before and
// after each exchange with a pause; a mutual exchange shows both shots; the
// damage follows each shot.
TEST_F(renderBridge_f, GoldenFightOfTheLocalAttacker) {
    combat_c& combat = *quorGetPointer_c().Combat();
    combat.m_resultCount = 2;
    auto card = [](int slot, uint8_t strength) {
        cardDisplay_t c{};
        c.unitID = UnitId(slot);
        c.strength = strength;
        c.maxStrength = 10;
        c.status = statusOnMap;
        return c;
    };
    combat.m_results[0].shooter = combatAttacker;
    combat.m_results[0].phase[0].card[0] = card(0, 10);
    combat.m_results[0].phase[0].card[1] = card(0, 10);
    combat.m_results[0].phase[0].card[2] = card(2, 10);
    combat.m_results[0].phase[0].card[3] = card(2, 6);
    combat.m_results[1].shooter = combatDefender;
    combat.m_results[1].mutualYN = 1;
    combat.m_results[1].phase[0].card[0] = card(0, 10);
    combat.m_results[1].phase[0].card[1] = card(0, 2);
    combat.m_results[1].phase[0].card[2] = card(2, 6);
    combat.m_results[1].phase[0].card[3] = card(2, 4);
    DWORD start = timeGetTime();
    Raise(BuildShowFight());
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "RDR_UNIT_ATTACK_UNIT f0 1711276032 1711276096",
                         "RDR_SET_DAMAGE_STATE f1 1711276096 1",
                         "RDR_UNIT_ATTACK_UNIT f0 1711276032 1711276096",
                         "RDR_SET_DAMAGE_STATE f1 1711276096 2",
                         "RDR_UNIT_ATTACK_UNIT f0 1711276096 1711276032",
                         "RDR_SET_DAMAGE_STATE f1 1711276032 3",
                     }));
    // Each row: the console at mode 0 with the before cards, the wait of
    // each attack at mode 0, then the mode back and the after cards.
    EXPECT_EQ(SessionLog(), (std::vector<std::string>{"mode 0", "console 0 u0 u2 0", "mode 0", "mode 2",
                                                      "console 0 u0 u2 0", "mode 0", "console 0 u0 u2 0", "mode 0",
                                                      "mode 0", "mode 2", "console 0 u0 u2 0"}));
    EXPECT_EQ(timeGetTime() - start, 2 * 1500u);
    EXPECT_FALSE(gbHurryAnimation);
}

// Another player's attack on the local player: the camera centres on the
// defender, whose cards the console shows on the right, with the ambush on
// that side. Hurried, no pause.
TEST_F(renderBridge_f, AFightAgainstTheLocalDefender) {
    combat_c& combat = *quorGetPointer_c().Combat();
    combat.m_resultCount = 1;
    combat.m_flags = combat_c::flagAmbush;
    combat.m_results[0].shooter = combatAttacker;
    for (int k = 0; k < 4; ++k) {
        cardDisplay_t& c = combat.m_results[0].phase[0].card[k];
        c.unitID = UnitId(k < 2 ? 2 : 0);
        c.strength = 10;
        c.maxStrength = 10;
    }
    gbHurryAnimation = true;
    DWORD start = timeGetTime();
    Raise(BuildShowFight());
    EXPECT_EQ(Log(), (std::vector<std::string>{"RDR_CENTER_CAMERA_ON_POINT f1 13333 64194",
                                               "RDR_UNIT_ATTACK_UNIT f1 1711276096 1711276032",
                                               "RDR_SET_DAMAGE_STATE f1 1711276032 0"}));
    EXPECT_EQ(SessionLog(), (std::vector<std::string>{"console 0 u0 u2 2", "mode 0", "console 0 u0 u2 0"}));
    EXPECT_EQ(timeGetTime(), start);
}

// The golden log of a turn change from the local human to the computer: the
// highlight goes, the console shows the computer's turn, the between-turns
// screen is asked for and every unit's action marks are reset.
TEST_F(renderBridge_f, GoldenTurnChangeToTheComputer) {
    EXPECT_TRUE(OnComputerTurnDone(objectID_c(), 555));
    // The computer's turn starts with the sighting of both sides, then the
    // hand-over's own commands.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "RDR_SET_VISIBLE_STATE f1 1711276096 0",
                         "RDR_SET_VISIBLE_STATE f1 1711276128 0",
                         "RDR_SET_VISIBLE_STATE f1 1711276160 0",
                         "RDR_SET_VISIBLE_STATE f1 1711276032 1",
                         "RDR_UNHIGHLIGHT_TERRAIN f1",
                         "RDR_UNHIGHLIGHT_TERRAIN f1",
                         "RDR_RESET_ALL_UNIT_ACTIONS f1",
                     }));
    EXPECT_EQ(quorGetPointer_c().GameInfo()->GetActivePlayer(), quorGetPointer_c::PlayerId(1));
    EXPECT_EQ(SessionLog(), (std::vector<std::string>{"mode 1", "console 0 - - 0"}));
    EXPECT_EQ(sessionFixture_c::Switches(f->TakePosted()), std::vector<uint32_t>{SC_BetweenTurns});
    EXPECT_EQ(quorGetPointer_c().Random()->GetSeed(), 555u);
}

// The deployment turn goes straight to the next turn; the last turn ends
// the game; the explaining popup's return comes before the between-turns
// screen.
TEST_F(renderBridge_f, TurnChangesAtTheEdges) {
    gamingInfo_c* game = quorGetPointer_c().GameInfo();
    game->SetGameTurn(0);
    OnComputerTurnDone(objectID_c(), 1);
    EXPECT_EQ(game->GetGameTurn(), 1);
    std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(log.end() - 3, log.end()),
        (std::vector<std::string>{"RDR_SET_WEATHER_STATE f1 " + std::to_string(quorGetPointer_c().ScenInfo()->GetSky()),
                                  "RDR_UNHIGHLIGHT_TERRAIN f1", "RDR_RESET_ALL_UNIT_ACTIONS f1"}));
    f->TakePosted();

    // The last player's turn ends with the scenario over: no next player.
    game->SetScenOverYN(1);
    game->SetGameTurn(2);
    game->SetActivePlayerID(quorGetPointer_c::PlayerId(1));
    stateBuilder_c::PlayerAt(0).SetHadTurn(1);
    OnComputerTurnDone(objectID_c(), 1);
    std::vector<MSG> posted = f->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_TFX_GAME_OVER);

    game->SetScenOverYN(0);
    game->SetActivePlayerID(quorGetPointer_c::PlayerId(0));
    f->p.UseScreen(SC_UserError, shellkit::MakeTestScreen<SC_UserError>);
    f->Enter(SC_UserErrorTitled);
    f->TakePosted();
    ASSERT_NE(gpUnitBar, nullptr);
    gpUnitBar->m_lOffset = 3;
    PrepPlayer(1);
    EXPECT_EQ(sessionFixture_c::Switches(f->TakePosted()), (std::vector<uint32_t>{SC_BattleScreen, SC_BetweenTurns}));
    EXPECT_EQ(gpUnitBar->m_lOffset, 0);  // the local player's bar sorted again from its start
}

// The animation wait runs the main loop until the engine is done; a WM_QUIT
// ends it and is posted again for the main loop; WM_CLOSE is dropped
// meanwhile; a left click hurries the animation.
TEST_F(renderBridge_f, TheAnimationWait) {
    f->p.engine.SetAnimationPolls(50);
    RenderRecord move = BuildMoveSection(MoveSection{});
    AddRenderCommand(move.Data(), move.Length());
    PostQuitMessage(7);
    WaitForRenderAnimationToFinish(false);
    EXPECT_FALSE(gbWaitingForAnimation);
    std::vector<MSG> posted = f->TakePosted();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(posted.back().wParam, 7u);

    PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
    tfxhooks::InjectMouseButton(0, true, 400, 300);
    AddRenderCommand(move.Data(), move.Length());
    WaitForRenderAnimationToFinish(false);
    EXPECT_EQ(f->p.engine.Hurried(), 1);
    EXPECT_TRUE(gbHurryAnimation);
    gbHurryAnimation = false;
    f->p.Settle();
    EXPECT_TRUE(f->p.Running());
}

// The active unit's highlight, only on the local player's turn after
// deployment: its own hex, hexes it can move to; a highlight clears the hex
// grid.
TEST_F(renderBridge_f, TheActiveUnitsHighlight) {
    gamingInfo_c* game = quorGetPointer_c().GameInfo();
    playMap_c& map = quorGetPointer_c().Map()->m_playMap;
    game->SetActiveUnitID(UnitId(0));
    map.SetMoveData(coord_t{6, 5}, mediumGround, 4);
    map.SetMoveDir(coord_t{6, 5}, mediumGround, 1);
    gShowHexGrid = true;
    Raise(BuildHighlightRequest());
    std::vector<FakeRenderCommand> all = f->p.engine.Commands();
    ASSERT_GT(all.size(), seen);
    std::vector<HighlightHex> hexes;
    ASSERT_TRUE(ReadHighlightRuns(all.back().bytes.data(), all.back().length, hexes));
    EXPECT_EQ(all.back().Flags(), 1u);
    bool own = false;
    for (const HighlightHex& h : hexes) {
        int32_t column, row;
        ASSERT_TRUE(WorldToHex(h.WorldX, h.WorldY, column, row));
        if (column == 5 && row == 5) own = (h.Marks & HEX_MARK_OWN) != 0;
        if (h.Marks & HEX_MARK_MOVE) {
            EXPECT_TRUE(map.IsHighlightMoveYN(coord_t{static_cast<int16_t>(column), static_cast<int16_t>(row)}));
        }
    }
    EXPECT_TRUE(own);
    EXPECT_FALSE(gShowHexGrid);
    Log();
    // Where the unit may deploy: nowhere yet, so no camera and an empty
    // highlight of 12 bytes.
    f->p.engine.SetAnimationPolls(0);
    EXPECT_TRUE(SendDeployHighlight(UnitId(0), true));
    all = f->p.engine.Commands();
    ASSERT_EQ(all.size(), seen + 1);
    EXPECT_EQ(all.back().Code(), static_cast<uint32_t>(RDR_HIGHLIGHT_TERRAIN));
    EXPECT_EQ(all.back().length, 12u);
    Log();
    // Not the local player's turn, or the deployment turn: nothing.
    game->SetGameTurn(0);
    Raise(BuildHighlightRequest());
    game->SetGameTurn(1);
    game->SetActivePlayerID(quorGetPointer_c::PlayerId(1));
    game->SetActiveUnitID(UnitId(2));
    Raise(BuildHighlightRequest());
    EXPECT_TRUE(Log().empty());
}

// A box message opens the event popup on the battle screen only; a missing
// text shows the developer box. A debug text goes to the console's list.
TEST_F(renderBridge_f, BoxMessagesAndDebugTexts) {
    BoxMessageCommand box;
    box.TextID = objectID_c(XA, Interface, 2, 14, idStrName);
    box.PictureID = UnitId(0);
    box.Extra = 9;
    Raise(BuildBoxMessage(box));
    EXPECT_EQ(gPopupSubjectID, box.TextID);
    EXPECT_EQ(gBoxPictureID, UnitId(0));
    EXPECT_EQ(gBoxScreenCode, static_cast<uint32_t>(SC_BattleScrEventbox));
    EXPECT_EQ(sessionFixture_c::Switches(f->TakePosted()), std::vector<uint32_t>{SC_BattleScrEventbox});
    ASSERT_FALSE(f->p.boxes.Boxes().empty());
    EXPECT_EQ(f->p.boxes.Boxes().back().caption, "Error retrieving BoxMsg from string table");
    EXPECT_EQ(f->p.boxes.Boxes().back().text, "ProcessGameEvent()");
    EXPECT_TRUE(Log().empty());

    std::vector<uint8_t> text = BuildDebugMessage("supply line cut");
    ProcessGameEvent(text.data(), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(BattleScreen()->list->m_lCount, 1);
    EXPECT_EQ(SessionLog().back(), "chat canvas");

    f->Enter(SC_ArmyMgmt);
    f->TakePosted();
    gBoxScreenCode = 0;
    Raise(BuildBoxMessage(box));
    EXPECT_TRUE(f->TakePosted().empty());
    EXPECT_EQ(gBoxScreenCode, 0u);
}

// A destroy: at once when animations are off, its effect variant chosen only
// on open terrain, then waited for. An exit: the edge of the unit's world
// point. Codes without a case are traced and not sent, but code 34.
TEST_F(renderBridge_f, DestroysExitsAndUnhandledCodes) {
    Raise(BuildDestroy(UnitId(2)));
    std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0] == "RDR_DESTROY f0 1711276096 0" || log[0] == "RDR_DESTROY f0 1711276096 1") << log[0];
    stateBuilder_c().Terrain(30, 20, 1);
    bAnimationsON = false;
    Raise(BuildDestroy(UnitId(2)));
    EXPECT_EQ(Log(), std::vector<std::string>{"RDR_DESTROY f1 1711276096 0"});
    bAnimationsON = true;

    struct exit_t {
        int slot;
        coord_t hex;
        uint32_t edge;
    } exits[] = {{0, {5, 5}, 2}, {2, {30, 20}, 3}, {3, {35, 2}, 0}, {4, {30, 30}, 1}};
    for (const exit_t& e : exits) {
        stateBuilder_c::UnitAt(e.slot).m_location = e.hex;
        Raise(BuildExitUnit(UnitId(e.slot)));
        int32_t x, y;
        HexToWorld(e.hex.x, e.hex.y, x, y);
        EXPECT_EQ(MapEdgeOfWorldPoint(x, y), e.edge);
        EXPECT_EQ(Log(), std::vector<std::string>{"RDR_EXIT_UNIT f0 " + std::to_string(UnitId(e.slot).GetFullId()) +
                                                  " " + std::to_string(e.edge)});
    }

    tfxkit::debugCapture_c debug;
    for (uint32_t code : {0u, 35u, 36u}) {
        RenderRecord r(code, 20);
        EXPECT_EQ(Raise(r), 1);
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(debug.Saw("Game Event (Unhandled): 36"));
    Raise(BuildSetSeason());
    EXPECT_EQ(Log(), std::vector<std::string>{"RDR_SET_SEASON f1"});
    // A deployment raised with a hex goes out at its world point, in the
    // unit's colour.
    DeployCommand deploy;
    deploy.UnitID = UnitId(0);
    deploy.X = 5;
    deploy.Y = 5;
    Raise(BuildDeploy(deploy));
    EXPECT_EQ(Log(), std::vector<std::string>{"RDR_DEPLOY f1 1711276032 0 13333 64194 0 " +
                                              std::to_string(stateBuilder_c::UnitAt(0).GetMyColor())});
    // A hex off the map is not sent.
    EXPECT_EQ(Raise(BuildCenterCamera(39, 0)), 0);
    EXPECT_TRUE(Log().empty());
}

// A unit placed in the scene while a map is built: deployed at its world
// point in its colour, shown, its damage, its action and ammunition marks.
TEST_F(renderBridge_f, PlacingAUnitInTheScene) {
    stateBuilder_c::UnitAt(0).m_strength = 5;
    stateBuilder_c::UnitAt(0).m_ammo = 2;
    unit_c& unit = stateBuilder_c::UnitAt(0);
    EXPECT_TRUE(PlaceUnitInScene(0));
    std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "exec RDR_DEPLOY f1 1711276032 " + std::to_string(quorGetPointer_c::EquipId(21).GetFullId()) +
                          " 13333 64194 0 " + std::to_string(unit.GetMyColor()));
    std::vector<std::string> rest(log.begin() + 1, log.end());
    std::vector<std::string> expected;
    if (unit.DisplayUnitYN()) expected.push_back("exec RDR_SET_VISIBLE_STATE f1 1711276032 1");
    expected.push_back("exec RDR_SET_DAMAGE_STATE f1 1711276032 2");
    if (unit.HowManyActions(cmd2Generic) == 0) expected.push_back("exec RDR_UNIT_OUT_OF_ACTIONS f1 1711276032");
    expected.push_back("exec RDR_CHANGE_AMMO_STATE f1 1711276032 1");
    EXPECT_EQ(rest, expected);
    // A unit off the map, or a slot beyond the table, places nothing.
    EXPECT_TRUE(PlaceUnitInScene(1));
    EXPECT_TRUE(PlaceUnitInScene(60));
    EXPECT_TRUE(Log().empty());
}
