// Game messages: the size of every id, sending with the local application,
// the checks every received message passes before anything is applied, and
// the handlers the screens and the lobby rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "MainLoop.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "gamingInfo_c.h"
#include "kit/rules/stateHash.h"
#include "littleEndian.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderCommandCode.h"
#include "sessionFixture.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace sessionkit;

namespace {

// A message of an id and size with words written at offsets.
struct message_t {
    std::vector<uint8_t> bytes;
    message_t(uint32_t id, uint32_t size) : bytes(size, 0) {
        if (size >= 4) Word(0, id);
    }
    message_t& Word(uint32_t at, uint32_t v) {
        littleEndian::EncodeLE(bytes.data() + at, v, 4);
        return *this;
    }
    message_t& Byte(uint32_t at, uint8_t v) {
        bytes[at] = v;
        return *this;
    }
    message_t& Text(uint32_t at, const char* text) {
        std::memcpy(bytes.data() + at, text, std::strlen(text));
        return *this;
    }
    LONG From(DWORD from) { return OnGameMessage(from, bytes.data(), static_cast<DWORD>(bytes.size())); }
};

uint32_t UnitIdOf(int slot) { return quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)).GetFullId(); }
uint32_t PlayerIdOf(int slot) { return quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot)).GetFullId(); }
uint32_t Seed() { return quorGetPointer_c().Random()->GetSeed(); }

class gameMessages_f : public ::testing::Test {
protected:
    void SetUp() override { f.reset(new sessionFixture_c); }
    void TearDown() override { f.reset(); }
    std::unique_ptr<sessionFixture_c> f;
};

}  // namespace

// The size of every id; the chat varies within its bounds.
TEST(GameMessageSizes, EveryIdHasItsSize) {
    const uint32_t sizes[kNumGameMessageIds] = {8,  20, 0,  20, 24, 16, 512, 108, 16, 8,  68, 20,     16,
                                                12, 12, 20, 16, 12, 12, 16,  16,  12, 12, 20, 180380, 28};
    for (uint32_t id = 0; id < kNumGameMessageIds; ++id) {
        SCOPED_TRACE(GameMessageName(id));
        EXPECT_EQ(GameMessageSize(id), sizes[id]);
        if (id == MSG_CHAT_ID) continue;
        EXPECT_TRUE(IsGameMessageSizeValid(id, sizes[id]));
        EXPECT_FALSE(IsGameMessageSizeValid(id, sizes[id] - 1));
        EXPECT_FALSE(IsGameMessageSizeValid(id, sizes[id] + 1));
    }
    EXPECT_FALSE(IsGameMessageSizeValid(MSG_CHAT_ID, 8));
    EXPECT_TRUE(IsGameMessageSizeValid(MSG_CHAT_ID, 9));
    EXPECT_TRUE(IsGameMessageSizeValid(MSG_CHAT_ID, kMaxChatMessageSize));
    EXPECT_FALSE(IsGameMessageSizeValid(MSG_CHAT_ID, kMaxChatMessageSize + 1));
    EXPECT_FALSE(IsGameMessageSizeValid(kNumGameMessageIds, 8));
    EXPECT_EQ(kMultiplayerSaveSize + 26 + 3, kBigSaveMessageSize);
}

// Every sender builds its id at its size and stamps one sequence number per
// message; connected, it broadcasts and applies the message here once.
TEST_F(gameMessages_f, EverySenderBroadcastsItsMessageAtItsSize) {
    f->Connect(1, 2, true);
    struct case_t {
        uint32_t id;
        LONG (*send)();
    };
#define sUnit quorGetPointer_c::UnitId(0)
#define sPlayer quorGetPointer_c::PlayerId(0)
    const case_t cases[] = {
        {MSG_MOVE_ID,
         [] {
             return SendMoveUnit(sUnit, coord_t{6, 5});
         }},
        {MSG_ATTACK_ID, [] { return SendAttackUnit(sUnit, quorGetPointer_c::UnitId(2)); }},
        {MSG_ACTION_ID, [] { return SendUnitAction(sUnit, cmd5Entrench, false); }},
        {MSG_ENDTURN_ID, [] { return SendEndTurn(sPlayer); }},
        {MSG_ENDINITDEPLOY_ID, [] { return SendEndInitDeploy(sPlayer); }},
        {MSG_DEPLOY_ID,
         [] {
             return SendDeployUnit(sUnit, coord_t{4, 4}, deploy1SetUp);
         }},
        {MSG_UNDEPLOY_ID, [] { return SendUndeployUnit(sUnit, deploy1SetUp); }},
        {MSG_ACTIVATE_ID, [] { return SendActivateUnit(sUnit); }},
        {MSG_BUILDALLUNITS_ID, [] { return SendBuildAllUnits(sPlayer); }},
        {MSG_DISBANDALLUNITS_ID, [] { return SendDisbandAllUnits(sPlayer); }},
        {MSG_BUILDUNIT_ID, [] { return SendBuildUnit(sPlayer, quorGetPointer_c::EquipId(21)); }},
        {MSG_DISBANDUNIT_ID, [] { return SendDisbandUnit(sPlayer, sUnit); }},
        {MSG_FILLPARTIALUNITS_ID, [] { return SendFillPartialUnits(sPlayer); }},
        {MSG_CONCEDEGAME_ID, [] { return SendConcedeGame(sPlayer); }},
        {MSG_PROMOTELEADER_ID, [] { return SendPromoteLeader(sPlayer, quorGetPointer_c::LeaderId(0)); }},
        {MSG_REQUESTPLAYERDATA_ID, [] { return SendRequestPlayerData(0, 2); }},
        {MSG_REQUESTGAMEDATA_ID, [] { return SendRequestGameData(); }},
        {MSG_LOADGAME_ID, [] { return SendLoadGame(CurrentGameSetup()); }},
        {MSG_PLAYERDATA_ID, [] { return SendPlayerRow(CurrentGameSetup().rows[1]); }},
        {MSG_GAMEDATA_ID, [] { return SendGameDataBlock(CurrentGameSetup().block); }},
        {MSG_REQUESTBIGSAVEGAME_ID, [] { return RequestSaveGame("Battle"); }},
    };
#undef sUnit
#undef sPlayer
    for (const case_t& c : cases) {
        SCOPED_TRACE(GameMessageName(c.id));
        size_t before = f->p.comms.Sent().size();
        uint32_t sequence = gMsgSequence;
        c.send();
        ASSERT_EQ(f->p.comms.Sent().size(), before + 1);
        const FakeSentMessage& sent = f->p.comms.Sent().back();
        EXPECT_TRUE(sent.broadcast);
        EXPECT_EQ(sent.flags, kTFXSendFlags);
        ASSERT_EQ(sent.bytes.size(), GameMessageSize(c.id));
        EXPECT_EQ(littleEndian::DecodeLE(sent.bytes.data(), 4), c.id);
        EXPECT_EQ(littleEndian::DecodeLE(sent.bytes.data() + 4, 4), sequence);
        EXPECT_EQ(gMsgSequence, sequence + 1);
        f->TakePosted();
    }
    // A chat line carries its text, its NUL and three bytes more.
    SendChatText("hello");
    EXPECT_EQ(f->p.comms.Sent().back().bytes.size(), 8u + 5u + 1u + 3u);
}

// Outside a session a move is applied here once, before the send returns,
// with the seed it carries; nothing goes to the network.
TEST_F(gameMessages_f, AMoveOutsideASessionIsAppliedHereOnce) {
    quorGetPointer_c().Random()->SetSeed(4242);
    quorGetPointer_c().Random()->ResetSeed();
    SendMoveUnit(quorGetPointer_c::UnitId(0), coord_t{6, 5});
    EXPECT_TRUE(f->p.comms.Sent().empty());
    int applied = 0;
    for (const std::string& line : f->p.debug.Lines()) applied += line.find("OnGameMessage(): MSG_MOVE_ID") == 0;
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Seed(), 4242u);
    EXPECT_FALSE(quorGetPointer_c().Random()->GetSeededYN());
}

// A message for one player goes to that player only and is not applied
// here; outside a session it is applied here.
TEST_F(gameMessages_f, AMessageForOnePlayer) {
    message_t m(MSG_ENDTURN_ID, 16);
    m.Word(8, PlayerIdOf(0)).Word(12, 77);
    f->Connect(1, 2, true);
    SendGameMessageTo(m.bytes.data(), 16, 2);
    ASSERT_EQ(f->p.comms.Sent().size(), 1u);
    EXPECT_FALSE(f->p.comms.Sent()[0].broadcast);
    EXPECT_EQ(f->p.comms.Sent()[0].to, 2u);
    EXPECT_TRUE(f->TakePosted().empty());
    gpComms->m_dwConnected = 0;
    SendGameMessageTo(m.bytes.data(), 16, 2);
    std::vector<MSG> posted = f->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_TFX_TURN_DONE);
    EXPECT_EQ(posted[0].wParam, PlayerIdOf(0));
    EXPECT_EQ(static_cast<uint32_t>(posted[0].lParam), 77u);
}

// Every bad message is dropped with E_FAIL and a debug line, and changes
// nothing: not the game, not the set-up record, not the queue, no file.
TEST_F(gameMessages_f, BadMessagesAreDroppedAndChangeNothing) {
    f->Connect(1, 2, false);
    f->Enter(SC_MultiplayerBattle);
    f->TakePosted();
    SessionLog().clear();
    struct case_t {
        const char* name;
        DWORD from;
        message_t message;
    };
    auto bigSave = [](const char* name, uint32_t target) {
        message_t m(MSG_BIGSAVEGAME_ID, kBigSaveMessageSize);
        return m.Word(8, target).Text(12, name);
    };
    auto loadGame = [](int row, uint8_t slot, const char* file) {
        GameSetupRecord setup = CurrentGameSetup();
        setup.rows[row].slot = slot;
        std::memcpy(setup.block.fileName, file, std::strlen(file));
        message_t m(MSG_LOADGAME_ID, 512);
        EncodeGameSetupRecord(setup, m.bytes.data());
        return m;
    };
    std::vector<case_t> cases = {
        {"shorter than a head", 2, message_t(MSG_MOVE_ID, 6)},
        {"move too short", 2, message_t(MSG_MOVE_ID, 19).Word(8, UnitIdOf(2))},
        {"move too long", 2, message_t(MSG_MOVE_ID, 21).Word(8, UnitIdOf(2))},
        {"unknown id", 2, message_t(26, 8)},
        {"unknown large id", 2, message_t(0xFFFFFFFFu, 16)},
        {"chat without text", 2, message_t(MSG_CHAT_ID, 8)},
        {"chat too long", 2, message_t(MSG_CHAT_ID, kMaxChatMessageSize + 1)},
        {"forced result from the network", 2, message_t(MSG_FORCERESULT_ID, 20).Word(8, 0).Word(12, 0)},
        {"combat setting from the network", 2, message_t(MSG_CHEAT_ID, 16).Word(8, PlayerIdOf(1)).Word(12, 0)},
        {"combat setting out of range", 1, message_t(MSG_CHEAT_ID, 16).Word(8, PlayerIdOf(0)).Word(12, 4)},
        {"move from a machine of no player", 7, message_t(MSG_MOVE_ID, 20).Word(8, UnitIdOf(2))},
        {"end of turn from a machine of no player", 7, message_t(MSG_ENDTURN_ID, 16).Word(8, PlayerIdOf(1))},
        {"move of another's unit", 2, message_t(MSG_MOVE_ID, 20).Word(8, UnitIdOf(0))},
        {"attack by another's unit", 2, message_t(MSG_ATTACK_ID, 20).Word(8, UnitIdOf(0)).Word(12, UnitIdOf(2))},
        {"action of another's unit", 2, message_t(MSG_ACTION_ID, 24).Word(8, UnitIdOf(0))},
        {"deploy of another's unit", 2, message_t(MSG_DEPLOY_ID, 20).Word(8, UnitIdOf(0))},
        {"undeploy of another's unit", 2, message_t(MSG_UNDEPLOY_ID, 16).Word(8, UnitIdOf(0))},
        {"move of no unit", 2, message_t(MSG_MOVE_ID, 20).Word(8, UnitIdOf(59))},
        {"build for another player", 2, message_t(MSG_BUILDALLUNITS_ID, 12).Word(8, PlayerIdOf(0))},
        {"disband all of another player", 2, message_t(MSG_DISBANDALLUNITS_ID, 12).Word(8, PlayerIdOf(0))},
        {"build a unit for another player", 2, message_t(MSG_BUILDUNIT_ID, 16).Word(8, PlayerIdOf(0))},
        {"disband another's unit", 2, message_t(MSG_DISBANDUNIT_ID, 16).Word(8, PlayerIdOf(0)).Word(12, UnitIdOf(0))},
        {"fill another's units", 2, message_t(MSG_FILLPARTIALUNITS_ID, 12).Word(8, PlayerIdOf(0))},
        {"concede for another player", 2, message_t(MSG_CONCEDEGAME_ID, 12).Word(8, PlayerIdOf(0))},
        {"promote another's leader", 2, message_t(MSG_PROMOTELEADER_ID, 20).Word(8, PlayerIdOf(0))},
        {"action out of range", 2, message_t(MSG_ACTION_ID, 24).Word(8, UnitIdOf(2)).Word(12, 48)},
        {"deployment kind out of range", 2, message_t(MSG_DEPLOY_ID, 20).Word(8, UnitIdOf(2)).Word(16, 4)},
        {"end of deployment of no player", 2, message_t(MSG_ENDINITDEPLOY_ID, 12).Word(8, UnitIdOf(2))},
        {"end of turn of no player", 2,
         message_t(MSG_ENDTURN_ID, 16).Word(8, objectID_c(XC, ::Player, 0, 4, idStrObject).GetFullId())},
        {"row with a player number out of range", 2, message_t(MSG_PLAYERDATA_ID, 108).Byte(14, 5)},
        {"row with a slot out of range", 2, message_t(MSG_PLAYERDATA_ID, 108).Byte(15, 4)},
        {"row request with a slot out of range", 2, message_t(MSG_REQUESTPLAYERDATA_ID, 16).Byte(12, 4)},
        {"record with a slot out of range", 2, loadGame(3, 4, "")},
        {"record naming a parent folder", 2, loadGame(0, 0, "..")},
        {"record naming a folder", 2, loadGame(0, 0, "a/b")},
        {"record naming a drive", 2, loadGame(0, 0, "c:x")},
        {"record naming a back-slashed folder", 2, loadGame(0, 0, "a\\b")},
        {"block naming a folder", 2, message_t(MSG_GAMEDATA_ID, 68).Text(8, "../Scen")},
        {"save naming a parent folder", 2, bigSave("..", 1)},
        {"save naming a folder", 2, bigSave("a/b", 1)},
        {"save naming a drive", 2, bigSave("c:x", 1)},
        {"save naming a back-slashed folder", 2, bigSave("a\\b", 1)},
        {"save without a name", 2, bigSave("", 1)},
        {"save for another machine", 2, bigSave("Battle", 3)},
        {"save request naming a folder", 2, message_t(MSG_REQUESTBIGSAVEGAME_ID, 28).Word(8, 2).Text(12, "x/y")},
        {"save request without a requester", 2, message_t(MSG_REQUESTBIGSAVEGAME_ID, 28).Text(12, "Battle")},
    };
    const uint64_t hash = GameStateHash();
    const auto setup = gGameSetup;
    for (case_t& c : cases) {
        SCOPED_TRACE(c.name);
        tfxkit::debugCapture_c debug;
        EXPECT_EQ(c.message.From(c.from), E_FAIL);
        EXPECT_TRUE(debug.Saw("dropped"));
        EXPECT_EQ(GameStateHash(), hash);
        EXPECT_TRUE(gGameSetup == setup);
        EXPECT_TRUE(f->TakePosted().empty());
        EXPECT_TRUE(SessionLog().empty());
        EXPECT_TRUE(f->p.comms.Sent().empty());
    }
    EXPECT_FALSE(f->p.folder.Exists("Saves/Multiplayer/Battle.sav"));
    EXPECT_TRUE(gbPollNetwork);
}

// Orders of the sender's own units and player pass the checks and reach the
// rules under the seed they carry; the end of turn, the end of deployment
// and the activation come from any machine that plays.
TEST_F(gameMessages_f, OrdersOfTheSendersOwnPassTheChecks) {
    f->Connect(1, 2, false);
    struct case_t {
        const char* name;
        message_t message;
    };
    const case_t cases[] = {
        {"move", message_t(MSG_MOVE_ID, 20).Word(8, UnitIdOf(2)).Word(12, 0x00150020).Word(16, 9001)},
        {"attack", message_t(MSG_ATTACK_ID, 20).Word(8, UnitIdOf(2)).Word(12, UnitIdOf(0)).Word(16, 9002)},
        {"action", message_t(MSG_ACTION_ID, 24).Word(8, UnitIdOf(3)).Word(12, cmd5Entrench).Word(20, 9003)},
        {"take back",
         message_t(MSG_ACTION_ID, 24).Word(8, UnitIdOf(3)).Word(12, cmd21Ambush).Byte(16, 1).Word(20, 9004)},
        {"promote", message_t(MSG_PROMOTELEADER_ID, 20).Word(8, PlayerIdOf(1)).Word(16, 9005)},
    };
    for (case_t c : cases) {
        SCOPED_TRACE(c.name);
        tfxkit::debugCapture_c debug;
        c.message.From(2);
        EXPECT_FALSE(debug.Saw("dropped"));
        EXPECT_EQ(Seed(), littleEndian::DecodeLE(c.message.bytes.data() + c.message.bytes.size() - 4, 4));
        EXPECT_FALSE(quorGetPointer_c().Random()->GetSeededYN());
    }
    // Exempt from ownership: the host ends the turn of another player.
    EXPECT_EQ(message_t(MSG_ENDTURN_ID, 16).Word(8, PlayerIdOf(0)).Word(12, 5).From(2), 0);
    std::vector<MSG> posted = f->TakePosted();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted[0].message, WM_TFX_TURN_DONE);
}

// Message 19 with an id that is neither equipment nor a leader does nothing.
TEST_F(gameMessages_f, BuildingFromAUnitIdDoesNothing) {
    const uint64_t hash = GameStateHash();
    tfxkit::debugCapture_c debug;
    EXPECT_EQ(message_t(MSG_BUILDUNIT_ID, 16).Word(8, PlayerIdOf(0)).Word(12, UnitIdOf(0)).From(0), 0);
    EXPECT_FALSE(debug.Saw("MakeUnitWith"));
    EXPECT_EQ(GameStateHash(), hash);
}

// The forced result and the combat setting are taken from this machine.
TEST_F(gameMessages_f, TheForcedResultIsAppliedHere) {
    f->Enter(SC_BattleScreen);
    f->TakePosted();
    EXPECT_EQ(ApplyForcedResult(side1, victoryHigh), 0);
    gamingInfo_c* game = quorGetPointer_c().GameInfo();
    EXPECT_TRUE(game->GetScenOverYN());
    EXPECT_EQ(game->GetWinningSide(), side1);
    std::vector<MSG> posted = f->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_TFX_GAME_OVER);
    EXPECT_EQ(message_t(MSG_CHEAT_ID, 16).Word(8, PlayerIdOf(1)).Word(12, 3).From(0), 0);
}

// The set-up record: polling stops, the record is copied, and the map loader
// is asked for, except on the screens that start a campaign themselves; the
// lobby hears of every active row and of the block.
TEST_F(gameMessages_f, TheSetUpRecordStartsTheMapLoader) {
    GameSetupRecord setup = MakeCampaignGameSetup(0, 1234);
    SetSetupFileName(setup.block, "Small_007");
    auto bytes = EncodeGameSetupRecord(setup);
    f->Enter(SC_BattleScreen);
    f->TakePosted();
    gDeploymentDone[1] = true;
    EXPECT_EQ(OnGameMessage(0, bytes.data(), 512), 0);
    EXPECT_FALSE(gbPollNetwork);
    EXPECT_FALSE(gDeploymentDone[1]);
    EXPECT_TRUE(gGameSetup == bytes);
    EXPECT_EQ(sessionFixture_c::Switches(f->TakePosted()), std::vector<uint32_t>{SC_LoadMap});

    for (uint32_t code : {SC_MainMenu, SC_Campaign, SC_LoadMap}) {
        SCOPED_TRACE(code);
        f->Enter(code);
        f->TakePosted();
        gCampaignChoice = 0;
        EXPECT_EQ(OnGameMessage(0, bytes.data(), 512), 0);
        EXPECT_TRUE(f->TakePosted().empty());
        EXPECT_EQ(gCampaignChoice, 1);  // the campaign's first scenario, by its starting link
    }

    f->Enter(SC_MultiplayerBattle);
    f->TakePosted();
    SessionLog().clear();
    EXPECT_EQ(OnGameMessage(0, bytes.data(), 512), 0);
    EXPECT_EQ(SessionLog(), (std::vector<std::string>{"row 0", "row 0", "block Small_007"}));
    EXPECT_EQ(sessionFixture_c::Switches(f->TakePosted()), std::vector<uint32_t>{SC_LoadMap});
}

// The lobby's messages: rows and blocks to the lobby only, requests answered
// only by the host.
TEST_F(gameMessages_f, TheLobbysMessages) {
    f->Connect(1, 2, false);
    SessionPlayerRow row;
    row.slot = 2;
    SendPlayerRow(row);
    SendRequestPlayerData(2, 1);
    EXPECT_TRUE(SessionLog().empty());  // not on the lobby
    f->Enter(SC_MultiplayerBattle);
    SendPlayerRow(row);
    GameDataBlock block;
    SetSetupFileName(block, "Ridge_001");
    SendGameDataBlock(block);
    SendRequestPlayerData(2, 1);
    SendRequestGameData();
    f->p.comms.SetThisIsTheHost(true);
    SendRequestPlayerData(0, 3);
    SendRequestGameData();
    EXPECT_EQ(SessionLog(), (std::vector<std::string>{"row 2", "block Ridge_001", "send row 0 3", "send block"}));
}

// End of deployment: outside a multiplayer game it ends the turn at once; in
// one, the host ends it once every active human row is done, counting the
// computer's row as done.
TEST_F(gameMessages_f, TheEndOfDeployment) {
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(0);
    EXPECT_EQ(SendEndInitDeploy(quorGetPointer_c::PlayerId(0)), 0);
    std::vector<MSG> posted = f->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_TFX_TURN_DONE);

    f->Connect(1, 3, true);
    GameSetupRecord setup = CurrentGameSetup();
    setup.rows[1].computer = 1;  // row 1 (player 2) is the computer's
    gGameSetup = EncodeGameSetupRecord(setup);
    message_t(MSG_ENDINITDEPLOY_ID, 12).Word(8, PlayerIdOf(0)).From(1);
    EXPECT_TRUE(f->TakePosted().empty());
    EXPECT_TRUE(gDeploymentDone[0]);
    size_t sent = f->p.comms.Sent().size();
    message_t(MSG_ENDINITDEPLOY_ID, 12).Word(8, PlayerIdOf(2)).From(3);
    ASSERT_EQ(f->p.comms.Sent().size(), sent + 1);
    EXPECT_EQ(littleEndian::DecodeLE(f->p.comms.Sent().back().bytes.data(), 4), MSG_ENDTURN_ID);
    EXPECT_EQ(littleEndian::DecodeLE(f->p.comms.Sent().back().bytes.data() + 8, 4), PlayerIdOf(2));
    posted = f->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_TFX_TURN_DONE);

    // A client only marks nothing: the host hands the turn on.
    f->p.comms.SetThisIsTheHost(false);
    for (bool& done : gDeploymentDone) done = false;
    sent = f->p.comms.Sent().size();
    message_t(MSG_ENDINITDEPLOY_ID, 12).Word(8, PlayerIdOf(0)).From(1);
    EXPECT_EQ(f->p.comms.Sent().size(), sent);
    EXPECT_FALSE(gDeploymentDone[0]);
}

// A chat line reaches the battle screen, the army screen, the flyover and
// the lobby whose objects exist, with the sender's player; its text ends
// within the message whatever the sender put there.
TEST_F(gameMessages_f, AChatLineReachesTheScreensThatExist) {
    f->Connect(1, 2, false);
    MakeScreenObject(SC_BattleScreen);
    MakeScreenObject(SC_ArmyMgmt);
    shellkit::ScreenLog().clear();
    message_t chat(MSG_CHAT_ID, 8 + 6);
    chat.Text(8, "abcdef");  // no NUL inside the message
    EXPECT_EQ(chat.From(2), 0);
    EXPECT_EQ(SessionLog(), std::vector<std::string>{"line " + std::to_string(PlayerIdOf(1)) + " abcdef"});
    EXPECT_EQ(shellkit::ScreenLogOf("MsgProc(1027)"),
              (std::vector<std::string>{"26:MsgProc(1027)", "3:MsgProc(1027)"}));
}

// The concession asks for the continue popup's concession variant.
TEST_F(gameMessages_f, AConcessionAsksForThePopup) {
    EXPECT_EQ(SendConcedeGame(quorGetPointer_c::PlayerId(0)), 0);
    EXPECT_EQ(gForceResultPlayerID, quorGetPointer_c::PlayerId(0));
    EXPECT_EQ(sessionFixture_c::Switches(f->TakePosted()), std::vector<uint32_t>{615});
}

// The saved-game transfer: a save arrives whole under its plain name, the
// lobby rereads it; a save of another size is not sent; only the host
// answers a request.
TEST_F(gameMessages_f, TheSavedGameTransfer) {
    f->Connect(1, 2, false);
    f->Enter(SC_MultiplayerBattle);
    SessionLog().clear();
    message_t save(MSG_BIGSAVEGAME_ID, kBigSaveMessageSize);
    save.Word(8, 1).Text(12, "FourteenChars_");  // 14 characters, no NUL
    for (uint32_t i = 0; i < kMultiplayerSaveSize; ++i) save.bytes[26 + i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(save.From(2), 0);
    std::string file = f->p.folder.Read("Saves/Multiplayer/FourteenChars_.sav");
    ASSERT_EQ(file.size(), kMultiplayerSaveSize);
    EXPECT_EQ(static_cast<uint8_t>(file[1000]), static_cast<uint8_t>(7000));
    EXPECT_EQ(SessionLog(), (std::vector<std::string>{"block from save", "ask rows"}));

    // Asked by machine 2: a client does not answer, the host sends it there.
    message_t request(MSG_REQUESTBIGSAVEGAME_ID, 28);
    request.Word(8, 2).Text(12, "FourteenChars_");
    EXPECT_EQ(request.From(2), 0);
    EXPECT_TRUE(f->p.comms.Sent().empty());
    f->p.comms.SetThisIsTheHost(true);
    EXPECT_EQ(request.From(2), 0);
    ASSERT_EQ(f->p.comms.Sent().size(), 1u);
    EXPECT_FALSE(f->p.comms.Sent()[0].broadcast);
    EXPECT_EQ(f->p.comms.Sent()[0].to, 2u);
    EXPECT_EQ(f->p.comms.Sent()[0].bytes.size(), kBigSaveMessageSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f->p.comms.Sent()[0].bytes.data() + 26), 16),
              file.substr(0, 16));

    // Not exactly the transfer's size: nothing is sent.
    f->p.folder.Write("Saves/Multiplayer/Short.sav", std::string(kMultiplayerSaveSize - 1, 'x'));
    f->p.folder.Write("Saves/Multiplayer/Long.sav", std::string(kMultiplayerSaveSize + 1, 'x'));
    EXPECT_EQ(SendSaveGameFile("Short", 2), E_FAIL);
    EXPECT_EQ(SendSaveGameFile("Long", 2), E_FAIL);
    EXPECT_EQ(SendSaveGameFile("Missing", 2), E_FAIL);
    EXPECT_EQ(SendSaveGameFile("../Long", 2), E_FAIL);
    EXPECT_EQ(SendSaveGameFile("FourteenChars_", 0), E_FAIL);  // one player only, never everyone
    EXPECT_EQ(f->p.comms.Sent().size(), 1u);
}

// A player leaving: the player of its row is noted once and the continue
// popup's variant for it asked for, except on the lobby and result screens;
// a later departure is not looked at; the lobby takes over as host.
TEST_F(gameMessages_f, APlayerLeaving) {
    f->Connect(1, 3, false);
    f->Enter(SC_BattleScreen);
    f->TakePosted();
    uint8_t leave[kSystemMessageSize];
    WriteSystemMessage(DPSYS_DESTROYPLAYERORGROUP, 3, leave);
    EXPECT_EQ(OnSystemMessage(5, leave, sizeof leave), 0);  // not from the library
    EXPECT_EQ(gLeftPlayerID.GetFullId(), 0u);
    EXPECT_EQ(OnSystemMessage(0, leave, sizeof leave), 0);
    EXPECT_EQ(gLeftPlayerID, quorGetPointer_c::PlayerId(2));
    EXPECT_EQ(sessionFixture_c::Switches(f->TakePosted()), std::vector<uint32_t>{515});
    WriteSystemMessage(DPSYS_DESTROYPLAYERORGROUP, 2, leave);
    OnSystemMessage(0, leave, sizeof leave);
    EXPECT_EQ(gLeftPlayerID, quorGetPointer_c::PlayerId(2));
    EXPECT_TRUE(f->TakePosted().empty());

    gLeftPlayerID = objectID_c();
    f->Enter(SC_MultiplayerBattle);
    f->TakePosted();
    OnSystemMessage(0, leave, sizeof leave);
    EXPECT_EQ(gLeftPlayerID, quorGetPointer_c::PlayerId(1));
    EXPECT_TRUE(f->TakePosted().empty());
    uint8_t host[kSystemMessageSize];
    WriteSystemMessage(DPSYS_HOST, 0, host);
    SessionLog().clear();
    OnSystemMessage(0, host, sizeof host);
    EXPECT_EQ(SessionLog(), std::vector<std::string>{"host now"});
}

// After an action: the continue question and the end of the scenario go
// to the screens, or wait behind a pending box message.
TEST_F(gameMessages_f, TheScenarioEndsOrAsksToContinue) {
    gamingInfo_c* game = quorGetPointer_c().GameInfo();
    game->SetEnquireContinueYN(1);
    CheckScenarioOver();
    EXPECT_EQ(sessionFixture_c::Switches(f->TakePosted()), std::vector<uint32_t>{SC_ContinueYN});
    gBoxScreenCode = SC_BattleScrEventbox;
    CheckScenarioOver();
    EXPECT_TRUE(f->TakePosted().empty());
    EXPECT_EQ(gHomeScreenCode, static_cast<uint32_t>(SC_ContinueYN));
    game->SetEnquireContinueYN(0);
    game->SetScenOverYN(1);
    CheckScenarioOver();
    EXPECT_EQ(gHomeScreenCode, static_cast<uint32_t>(SC_CineWinLose));
    gBoxScreenCode = 0;
    CheckScenarioOver();
    std::vector<MSG> posted = f->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_TFX_GAME_OVER);
}

// The actions left and the console after an action: the cancel button
// follows the unit's cancel order, the action marks change when the actions
// run out or come back; on another player's turn only the cancel button is
// disabled.
TEST_F(gameMessages_f, TheConsoleAfterAnAction) {
    f->Enter(SC_BattleScreen);
    objectID_c id = quorGetPointer_c::UnitId(0);
    unit_c* unit = quorGetPointer_c().Unit(id);
    const int left = unit->HowManyActions(cmd2Generic);
    EXPECT_EQ(GetUnitActionsLeft(id), left);
    const std::string cancel = unit->HowManyActions(cmd10Abort) != 0 ? "cancel 1" : "cancel 0";
    for (int before : {0, 1}) {
        SCOPED_TRACE(before);
        SessionLog().clear();
        f->TakeEngineCodes();
        RefreshUnitActionUI(id, before);
        EXPECT_EQ(SessionLog(), std::vector<std::string>{cancel});
        std::vector<uint32_t> expected;
        if (before >= 1 && left == 0) expected = {RDR_UNIT_OUT_OF_ACTIONS};
        if (before == 0 && left > 0) expected = {RDR_RESET_UNIT_ACTIONS};
        EXPECT_EQ(f->TakeEngineCodes(), expected);
    }
    quorGetPointer_c().GameInfo()->SetActivePlayerID(quorGetPointer_c::PlayerId(1));
    EXPECT_EQ(GetUnitActionsLeft(id), -1);
    SessionLog().clear();
    RefreshUnitActionUI(id, 1);
    EXPECT_EQ(SessionLog(), std::vector<std::string>{"cancel 0"});
    EXPECT_TRUE(f->TakeEngineCodes().empty());
}
