// The continue popup in the program: the table of its ten variants (texts,
// buttons, places, help), what each button does, the rename of a leader, and
// its picture.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ButtonClass.h"
#include "EditClass.h"
#include "GameMessages.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "ScrBattleScreenClass.h"
#include "ScrContinueClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXComms.h"
#include "gamingInfo_c.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "popupFixture.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "referencePicture.h"

using namespace popupkit;

namespace {

class continuePopup_f : public popupFixture_c {
protected:
    void TearDown() override {
        gLeftPlayerID = objectID_c();
        gForceResultPlayerID = objectID_c();
        gAfterGameScreenCode = 36;
        popupFixture_c::TearDown();
    }
    ScrContinueClass* Popup() { return dynamic_cast<ScrContinueClass*>(gpCurrentScreen); }
    // The variant opened from the battle screen.
    ScrContinueClass* OpenVariant(uint32_t code) {
        Open(SC_BattleScreen);
        Open(code);
        return Popup();
    }
    std::string Rows() {
        std::string all;
        for (ListElementClass* i = Popup()->m_pList->m_pFirst; i != nullptr; i = i->m_pNext) all += i->m_pText;
        return all;
    }
    // "YES@367 NO@405" for the buttons shown, in their order.
    std::string Buttons() {
        std::string shown;
        for (auto [button, name] : {std::pair{Popup()->m_pYes, "YES"}, std::pair{Popup()->m_pNo, "NO"},
                                    std::pair{Popup()->m_pContinue, "CONTINUE"}}) {
            if (!button->m_bVisible) continue;
            if (!shown.empty()) shown += ' ';
            shown += std::string(name) + "@" + std::to_string(button->m_lX);
            if (button->m_lY != 315) shown += "!y";
        }
        return shown;
    }
    static std::string Help(ButtonClass* button) { return button->m_pHelpText ? button->m_pHelpText : ""; }
    // The campaign player has won and may leave the scenario early.
    static void MayLeaveEarly() {
        quorGetPointer_c access;
        access.GameInfo()->SetCampaignYN(1);
        access.GameInfo()->SetWinningSide(side0);
        stateBuilder_c::PlayerAt(kLocal).SetAlreadyWonYN(1);
    }
};

}  // namespace

// Every variant's title (centred), message, buttons and their places and
// help texts, and its backplate.
TEST_F(continuePopup_f, VariantTable) {
    gLeftPlayerID = PlayerId(kOther);
    gForceResultPlayerID = PlayerId(kOther);
    gPopupSubjectID = LeaderId(kLocalLeader);
    struct case_t {
        uint32_t code;
        const char* title;
        const char* message;
        const char* buttons;
        const char* yesHelp;
        const char* noHelp;
    };
    const case_t cases[] = {
        {15, "Victory", "You hold every objective. Will you fight on to the last turn?", "YES@367 NO@405",
         "Play on to the end of the battle", "End the battle now"},
        {115, "End of turn", "End your turn now?", "YES@367 NO@405", "End the turn", "Go back to the battle"},
        {215, "Leave the game", "Leave this game? A game you have not saved is lost.", "YES@367 NO@405",
         "Leave the game", "Go back to the battle"},
        {315, "End of turn", "Your time for this turn is up.", "YES@386", "Close", ""},
        {415, "Load a game", "Load another game? A game you have not saved is lost.", "YES@367 NO@405", "Load a game",
         "Go back to the battle"},
        {515, "A player has left", "Volkov has left the game.", "YES@386", "Continue", ""},
        {615, "A player concedes", "Volkov concedes the battle.", "YES@386", "Continue", ""},
        {715, "The game could not start", "The game session could not be joined. Check the connection and try again.",
         "YES@386", "Rename the leader", ""},
        {815, "Rename the leader", "", "YES@367 NO@405", "Keep the new name", "Keep the old name"},
        {915, "Campaign", "Save the campaign before the next battle?", "YES@367 NO@405", "Save the campaign",
         "Go on without saving"},
    };
    for (const case_t& c : cases) {
        ScrContinueClass* popup = OpenVariant(c.code);
        ASSERT_NE(popup, nullptr) << c.code;
        EXPECT_EQ(popup->m_pTitle->m_strText, c.title) << c.code;
        const LONG width = popup->m_pTitle->m_rcCanvas.right - popup->m_pTitle->m_rcCanvas.left;
        EXPECT_EQ(popup->m_pTitle->m_lX, (800 - width) / 2) << c.code;
        EXPECT_EQ(popup->m_pTitle->m_lY, 185) << c.code;
        EXPECT_EQ(Rows(), c.message) << c.code;
        EXPECT_EQ(Buttons(), c.buttons) << c.code;
        EXPECT_EQ(Help(popup->m_pYes), c.yesHelp) << c.code;
        EXPECT_EQ(popup->m_pNo->m_bVisible ? Help(popup->m_pNo) : "", c.noHelp) << c.code;
        // The leader's name is longer than a rename takes.
        EXPECT_EQ(popup->m_pYes->m_bEnabled, c.code != 815) << c.code;
        const bool rename = c.code == 815;
        EXPECT_EQ(popup->m_pLeaderPlate->m_bVisible, rename) << c.code;
        EXPECT_EQ(popup->m_pMessagePlate->m_bVisible, !rename) << c.code;
        EXPECT_EQ(popup->m_pName->m_bVisible, rename) << c.code;
        EXPECT_EQ(popup->m_dwReturnCode, static_cast<uint32_t>(SC_BattleScreen)) << c.code;
    }
    EXPECT_TRUE(p.boxes.Boxes().empty());
}

// The end-turn question offers the third button only to a campaign player
// who may leave the scenario early, and says so.
TEST_F(continuePopup_f, EndTurnWithLeavingEarly) {
    MayLeaveEarly();
    ScrContinueClass* popup = OpenVariant(115);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Buttons(), "YES@348 NO@386 CONTINUE@424");
    EXPECT_EQ(Help(popup->m_pContinue), "Leave the battle and carry on the campaign");
    EXPECT_EQ(Rows(),
              "End your turn now?Your task is done: you may also leave the battle now with the continue "
              "button.");
}

// The messages that name a player: the local player, another player by
// name, or nobody known.
TEST_F(continuePopup_f, PlayerMessages) {
    EXPECT_EQ(PlayerLeftMessage(PlayerId(kLocal)), "The connection to the game was lost.");
    EXPECT_EQ(PlayerLeftMessage(PlayerId(kOther)), "Volkov has left the game.");
    EXPECT_EQ(PlayerLeftMessage(objectID_c()), "A player has left the game.");
    EXPECT_EQ(PlayerLeftMessage(PlayerId(3)), "A player has left the game.");  // a slot not in use
    EXPECT_EQ(PlayerConcededMessage(PlayerId(kLocal)), "You have conceded the battle.");
    EXPECT_EQ(PlayerConcededMessage(PlayerId(kOther)), "Volkov concedes the battle.");
}

// What every button of every variant does: the messages it posts, and what
// it asks of the game.
TEST_F(continuePopup_f, ButtonActions) {
    enum press_e { yes, no, cont };
    using posted_t = std::vector<std::pair<UINT, WPARAM>>;
    const posted_t toBattle{{WM_TFX_SWITCH_SCREEN, SC_BattleScreen}};
    const posted_t gameOver{{WM_TFX_GAME_OVER, 0}};
    struct case_t {
        const char* what;
        uint32_t code;
        press_e press;
        std::function<void()> before;
        posted_t posted;
        const char* debugLine;  // a call into the battle screen
    };
    const case_t cases[] = {
        {"play on", 15, yes, [] {}, toBattle, nullptr},
        {"stop after victory", 15, no, [] {}, gameOver, nullptr},
        {"end the turn", 115, yes, [] {}, toBattle, "EndBattleScreenTurn"},
        {"do not end the turn", 115, no, [] {}, toBattle, nullptr},
        {"leave early", 115, cont, [] { MayLeaveEarly(); }, gameOver, nullptr},
        {"leave a single battle", 215, yes, [] { gAfterGameScreenCode = 0; }, {{WM_TFX_SWITCH_SCREEN, 0}}, nullptr},
        {"leave the campaign", 215, yes, [] { gAfterGameScreenCode = 36; }, {{WM_TFX_SWITCH_SCREEN, 36}}, nullptr},
        // The concession applied here, as on every machine, opens the concession popup.
        {"concede a network game", 215, yes, [] { gAfterGameScreenCode = 29; }, {{WM_TFX_SWITCH_SCREEN, 615}}, nullptr},
        {"stay in the game", 215, no, [] {}, toBattle, nullptr},
        {"time is up", 315, yes, [] {}, toBattle, "EndBattleScreenTurn"},
        {"load a game", 415, yes, [] {}, {{WM_TFX_SWITCH_SCREEN, SC_LoadGame}}, nullptr},
        {"do not load", 415, no, [] {}, toBattle, nullptr},
        // The forced result ends the scenario; the popup asks for no screen of its own.
        {"decide after a player left", 515, yes, [] { gLeftPlayerID = PlayerId(kOther); }, gameOver, nullptr},
        {"left on turn 0",
         515,
         yes,
         [] {
             gLeftPlayerID = PlayerId(kOther);
             quorGetPointer_c().GameInfo()->SetGameTurn(0);
         },
         {{WM_TFX_SWITCH_SCREEN, SC_MultiplayerBattle}},
         nullptr},
        {"left, nobody known",
         515,
         yes,
         [] { gLeftPlayerID = objectID_c(); },
         {{WM_TFX_SWITCH_SCREEN, SC_MultiplayerBattle}},
         nullptr},
        {"decide a concession", 615, yes, [] { gForceResultPlayerID = PlayerId(kOther); }, gameOver, nullptr},
        {"concession, nobody known", 615, yes, [] { gForceResultPlayerID = PlayerId(3); }, toBattle, nullptr},
        {"lobby launch failed", 715, yes, [] {}, {{WM_CLOSE, 0}}, nullptr},
        {"keep the new name", 815, yes, [] { gRenameReturnCode = 103; }, {{WM_TFX_SWITCH_SCREEN, 103}}, nullptr},
        {"keep the old name", 815, no, [] { gRenameReturnCode = 3; }, {{WM_TFX_SWITCH_SCREEN, 3}}, nullptr},
        {"save the campaign", 915, yes, [] {}, {{WM_TFX_SWITCH_SCREEN, SC_SaveGame}}, nullptr},
        {"do not save", 915, no, [] {}, {{WM_TFX_SWITCH_SCREEN, SC_CineAreaOfOp}}, nullptr},
    };
    for (const case_t& c : cases) {
        gPopupSubjectID = LeaderId(kLocalLeader);
        c.before();
        ScrContinueClass* popup = OpenVariant(c.code);
        ASSERT_NE(popup, nullptr) << c.what;
        const size_t debugBefore = p.debug.Lines().size();
        ButtonClass* button = c.press == yes ? popup->m_pYes : c.press == no ? popup->m_pNo : popup->m_pContinue;
        ASSERT_TRUE(button->m_bVisible) << c.what;
        popup->ButtonPressed(button);
        EXPECT_EQ(TakePosted(), c.posted) << c.what;
        const std::vector<std::string> lines = p.debug.Lines();
        bool called = false;
        for (size_t i = debugBefore; i < lines.size(); ++i) {
            called = called || (c.debugLine != nullptr && lines[i].find(c.debugLine) != std::string::npos);
        }
        EXPECT_EQ(called, c.debugLine != nullptr) << c.what;
        EXPECT_FALSE(quorGetPointer_c().Random()->GetSeededYN()) << c.what;
        quorGetPointer_c().GameInfo()->SetGameTurn(kTurn);
        quorGetPointer_c().GameInfo()->SetScenOverYN(0);
    }
    EXPECT_EQ(gForceResultPlayerID, objectID_c());
}

// The game's side of the buttons: playing on or stopping answers the
// continue question; leaving early ends the scenario; load first enters the
// main menu at once.
TEST_F(continuePopup_f, ButtonsChangeTheGame) {
    quorGetPointer_c access;
    MayLeaveEarly();
    ScrContinueClass* popup = OpenVariant(115);
    popup->ButtonPressed(popup->m_pContinue);
    TakePosted();
    EXPECT_TRUE(access.GameInfo()->GetScenOverYN());

    popup = OpenVariant(415);
    shellkit::ScreenLog().clear();
    popup->ButtonPressed(popup->m_pYes);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MainMenu));  // sent, not posted
    EXPECT_EQ(TakePosted(), (std::vector<std::pair<UINT, WPARAM>>{{WM_TFX_SWITCH_SCREEN, SC_LoadGame}}));
}

// A player who left or conceded loses: the forced result, a defeat of that
// player's side, is applied on this machine through the session (never as a
// message from the network), and the game ends.
TEST_F(continuePopup_f, ForcedResultEndsTheScenario) {
    for (uint32_t code : {515u, 615u}) {
        quorGetPointer_c access;
        access.GameInfo()->SetScenOverYN(0);
        access.GameInfo()->SetMultiPlayerYN(1);
        stateBuilder_c::PlayerAt(kOther).SetScenarioScore(40);
        gLeftPlayerID = PlayerId(kOther);
        gForceResultPlayerID = PlayerId(kOther);
        OpenVariant(code);
        std::vector<probe_t> probes = Script("click 400 329\nwait 100\nprobe\n");
        ASSERT_EQ(probes.size(), 1u) << code;
        EXPECT_EQ(probes[0].head.substr(0, 17), "probe 1 screen 32") << code;
        EXPECT_TRUE(access.GameInfo()->GetScenOverYN()) << code;
        EXPECT_EQ(access.GameInfo()->GetWinningSide(), side1) << code;
        EXPECT_EQ(access.GameInfo()->GetVictoryLevel(), victoryDefeat) << code;
        EXPECT_EQ(stateBuilder_c::PlayerAt(kOther).GetScenarioScore(), 0) << code;
        EXPECT_GE(stateBuilder_c::PlayerAt(kLocal).GetScenarioScore(), 1) << code;
    }
}

// A departure is noted once a game: the first opens the popup that decides
// the game, a second one in the same game does not, and the next game notes
// one afresh.
TEST_F(continuePopup_f, EveryGameNotesADepartureAfresh) {
    uint8_t leave[kSystemMessageSize];
    WriteSystemMessage(DPSYS_DESTROYPLAYERORGROUP, 0, leave);  // this machine's own session ended
    OnSystemMessage(0, leave, sizeof leave);
    EXPECT_EQ(gLeftPlayerID, gLocalPlayerID);
    EXPECT_EQ(TakePosted(), (std::vector<std::pair<UINT, WPARAM>>{{WM_TFX_SWITCH_SCREEN, 515}}));
    OnSystemMessage(0, leave, sizeof leave);
    EXPECT_TRUE(TakePosted().empty());
    Open(515);
    EXPECT_EQ(Rows(), "The connection to the game was lost.");
    LoadGameData();
    OnSystemMessage(0, leave, sizeof leave);
    EXPECT_EQ(TakePosted(), (std::vector<std::pair<UINT, WPARAM>>{{WM_TFX_SWITCH_SCREEN, 515}}));
}

// Clicked in the program: the time-up popup's one button back to the
// battle; the end-turn question's NO back to the battle; the campaign save
// question's NO on to the next video.
TEST_F(continuePopup_f, ClickedButtons) {
    struct case_t {
        uint32_t code;
        const char* click;
        const char* reached;
    };
    const case_t cases[] = {{315, "click 400 329", "26"}, {115, "click 419 329", "26"}, {915, "click 419 329", "31"}};
    for (const case_t& c : cases) {
        OpenVariant(c.code);
        std::vector<probe_t> probes = Script(std::string(c.click) + "\nwait-screen " + c.reached + "\nprobe\n");
        ASSERT_EQ(probes.size(), 1u) << c.code;
        EXPECT_EQ(probes[0].head.substr(0, 17), std::string("probe 1 screen ") + c.reached) << c.code;
    }
}

// The rename: the leader's name in the entry; at most 10 characters, a cut
// name checked again; YES usable only for a valid name, and Enter only then;
// the name text let go only when the new name was taken.
TEST_F(continuePopup_f, RenameRules) {
    gPopupSubjectID = LeaderId(kLocalLeader);
    gRenameReturnCode = 3;
    leader_c& leader = stateBuilder_c::LeaderAt(kLocalLeader);
    const objectID_c nameText = leader.GetNameID();
    OpenVariant(815);
    std::vector<probe_t> probes = Script(
        "probe LeaderName sXX_btn3_YES_Int.bmz\n"
        "key BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\n"
        "key BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\nkey BACK\n"
        "type H\nprobe LeaderName sXX_btn3_YES_Int.bmz\n"
        "key RETURN\nprobe\n"
        "type ans Meyer.\nprobe LeaderName sXX_btn3_YES_Int.bmz\n"
        "key BACK\ntype rX\nprobe LeaderName sXX_btn3_YES_Int.bmz\n"
        "key BACK\nprobe LeaderName sXX_btn3_YES_Int.bmz\n"
        "key RETURN\nwait 50\nprobe\n");
    ASSERT_EQ(probes.size(), 7u);
    EXPECT_EQ(probes[0].Text("LeaderName"), "Karl Wendland") << probes[0].Widget("LeaderName");
    EXPECT_FALSE(probes[0].Enabled("sXX_btn3_YES_Int.bmz"));  // 13 characters: more than a rename takes
    EXPECT_EQ(probes[1].Text("LeaderName"), "H");
    EXPECT_FALSE(probes[1].Enabled("sXX_btn3_YES_Int.bmz"));
    EXPECT_EQ(probes[2].head.substr(0, 18), "probe 3 screen 815");  // Enter did nothing
    EXPECT_EQ(probes[3].Text("LeaderName"), "Hans Meyer");          // the eleventh character cut
    EXPECT_TRUE(probes[3].Enabled("sXX_btn3_YES_Int.bmz"));
    EXPECT_EQ(probes[4].Text("LeaderName"), "Hans Meyer");  // "Hans Meye" + "r" + "X" cut again
    EXPECT_TRUE(probes[4].Enabled("sXX_btn3_YES_Int.bmz"));
    EXPECT_EQ(probes[5].Text("LeaderName"), "Hans Meye");
    EXPECT_EQ(probes[6].head.substr(0, 16), "probe 7 screen 3");
    char name[leader_c::kNameSize] = {};
    leader.GetName(name);
    EXPECT_STREQ(name, "Hans Meye");
    EXPECT_EQ(leader.GetNameID().GetType(), Invalid);
    EXPECT_NE(nameText.GetType(), Invalid);
}

// A forbidden character disables YES; YES pressed all the same (or a name
// the leader refuses) changes nothing and keeps the name text.
TEST_F(continuePopup_f, RefusedRenameKeepsTheName) {
    gPopupSubjectID = LeaderId(kLocalLeader);
    gRenameReturnCode = 3;
    leader_c& leader = stateBuilder_c::LeaderAt(kLocalLeader);
    const objectID_c nameText = leader.GetNameID();
    ScrContinueClass* popup = OpenVariant(815);
    popup->m_pName->SetText("Oberst/X");
    popup->EditKey(popup->m_pName, 'X');
    EXPECT_FALSE(popup->m_pYes->m_bEnabled);
    popup->ButtonPressed(popup->m_pYes);
    EXPECT_EQ(TakePosted(), (std::vector<std::pair<UINT, WPARAM>>{{WM_TFX_SWITCH_SCREEN, 3}}));
    EXPECT_EQ(leader.GetNameID(), nameText);
}

// A leader without a name text shows its stored name, and a valid one can
// be kept with YES at once.
TEST_F(continuePopup_f, StoredNameShown) {
    StoredLeaderName(kLocalLeader, "Brandt");
    gPopupSubjectID = LeaderId(kLocalLeader);
    ScrContinueClass* popup = OpenVariant(815);
    EXPECT_EQ(popup->m_pName->m_strText, "Brandt");
    EXPECT_TRUE(popup->m_pYes->m_bEnabled);
    EXPECT_TRUE(popup->m_pName->m_bFocus);
}

// The end-turn question as a player sees it, and the rename.
TEST_F(continuePopup_f, GoldenPicture) {
    MayLeaveEarly();
    OpenVariant(115);
    Script("move 700 560\nwait 200\nshot " + ShotPath("continue_endTurn") + "\n");
    EXPECT_TRUE(ComparesWithReference(p.directDraw.get(), p.displaySurface.get(), "continueEndTurn"));
    gPopupSubjectID = LeaderId(kLocalLeader);
    OpenVariant(815);
    Script("move 700 560\nwait 200\nshot " + ShotPath("continue_rename") + "\n");
}
