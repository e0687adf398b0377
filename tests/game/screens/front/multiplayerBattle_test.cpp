// The multiplayer battle lobby in the whole program on the sample data set,
// against the recording network library: the host's lobby (slots filled by
// the timer, a scenario chosen, sides that advance to one with a free game
// player, the start for everybody), a client's lobby (asking for the lobby,
// mirroring rows, a scenario file that differs from the host's), rows and
// blocks from a peer that would reach outside the lobby, chat, and NO.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ButtonClass.h"
#include "DataPaths.h"
#include "EditClass.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "SavedGames.h"
#include "ScrMultiplayerBattleClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"
#include "win/winapi.h"

using namespace resultskit;

namespace {

constexpr DWORD kHostID = 11, kGuestID = 22;

uint32_t Id(const std::vector<uint8_t>& bytes) {
    return bytes.size() < 4 ? 0 : bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

class Lobby : public resultsFixture_c {
protected:
    static ScrMultiplayerBattleClass* S() {
        return static_cast<ScrMultiplayerBattleClass*>(gScreenTable[SC_MultiplayerBattle]);
    }
    // This machine in a session of two: Ada (the host) and Bea.
    void Connect(bool host, int players = 2) {
        p.comms.Reset();
        std::vector<std::pair<DWORD, std::string>> list = {{kHostID, "Ada"}, {kGuestID, "Bea"}};
        for (int i = 2; i < players; ++i) list.push_back({static_cast<DWORD>(100 + i), "Cai" + std::to_string(i)});
        p.comms.SetPlayers(list);
        p.comms.SetOwnID(host ? kHostID : kGuestID);
        p.comms.SetThisIsTheHost(host);
        gpComms->m_dpidSelf = host ? kHostID : kGuestID;
        gpComms->m_dwConnected = 1;
        gpComms->m_nSessionPlayers = players;
    }
    void Enter() {
        Open(SC_MultiplayerBattle);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));
    }
    // Lets the lobby timer run once more.
    void TimerPass() {
        const size_t before = CallsOf("EnumeratePlayers");
        ASSERT_TRUE(p.PassUntil([&] { return CallsOf("EnumeratePlayers") > before; }, 400, 50));
        p.Settle();
    }
    size_t CallsOf(const std::string& name) const {
        size_t n = 0;
        for (const FakeCall& c : p.comms.Calls()) n += c.name == name;
        return n;
    }
    // The broadcasts of one message id, in order.
    std::vector<std::vector<uint8_t>> Sent(uint32_t id) const {
        std::vector<std::vector<uint8_t>> found;
        for (const FakeSentMessage& m : p.comms.Sent())
            if (m.broadcast && Id(m.bytes) == id) found.push_back(m.bytes);
        return found;
    }
    void ChooseRow(const ListboxClass* list, int row) {
        const int x = list->m_lX + 20, y = list->m_lY + list->m_lRowHeight * row + list->m_lRowHeight / 2;
        p.input.Move(x, y);
        p.Settle();
        p.input.Click(x, y);
        p.Settle();
    }
    static std::vector<uint8_t> RowBytes(const SessionPlayerRow& row) {
        std::vector<uint8_t> bytes(gameSetup::kRowSize);
        EncodeSessionPlayerRow(row, bytes.data());
        return bytes;
    }
    static std::vector<uint8_t> BlockBytes(const GameDataBlock& block) {
        std::vector<uint8_t> bytes(gameSetup::kBlockSize);
        EncodeGameDataBlock(block, bytes.data());
        return bytes;
    }
    // The block the host sends for a scenario of the game-data folder, with
    // the file's time moved by `shift`.
    static GameDataBlock ScenarioBlock(const std::string& base, uint64_t shift = 0) {
        GameDataBlock block;
        SetSetupFileName(block, base.c_str());
        FILETIME time{};
        GetFileLastWriteTime((gFolders.gameData + base + "Scen.scn").c_str(), &time);
        const uint64_t t = (static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime) + shift;
        block.fileTime1 = static_cast<uint32_t>(t >> 32);
        block.fileTime2 = static_cast<uint32_t>(t);
        return block;
    }
    // The first two-player scenario of the sample data.
    static std::string TwoPlayerScenario() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(gFolders.gameData)) {
            const std::string n = e.path().filename().string();
            if (n.size() > 13 && n.rfind("MP", 0) == 0 && n[4] == '2' && n.find("Scen.scn") != std::string::npos)
                names.push_back(n.substr(0, n.size() - 8));
        }
        std::sort(names.begin(), names.end());
        return names.empty() ? std::string() : names.front();
    }
};

// The host: its own widgets, the two-player scenarios listed, the session's
// players in the slots at the next timer pass with the lobby broadcast.
TEST_F(Lobby, HostFillsSlotsAndListsScenariosForTheSession) {
    Connect(true);
    Enter();
    ScrMultiplayerBattleClass& s = *S();
    EXPECT_TRUE(s.TimerRunning());
    for (const GraphicClass* w :
         {static_cast<const GraphicClass*>(s.m_pFiles), static_cast<const GraphicClass*>(s.m_pSwitch),
          static_cast<const GraphicClass*>(s.m_pKinds), static_cast<const GraphicClass*>(s.m_pYes)})
        EXPECT_TRUE(w->m_bVisible) << w->m_strName;
    EXPECT_FALSE(s.m_pYes->m_bEnabled);
    EXPECT_EQ(CallsOf("SetAllowNewPlayers"), 1u);
    // Two sample scenarios are made for two players.
    EXPECT_EQ(Rows(s.m_pFiles).size(), 2u);
    EXPECT_EQ(s.m_itemNames.size(), 2u);
    for (const std::string& base : s.m_itemNames) EXPECT_EQ(base[4], '2') << base;
    EXPECT_STREQ(s.m_pSlotNames[0]->GetText(), "Open slot");
    EXPECT_STREQ(s.m_pSlotNames[2]->GetText(), "");
    EXPECT_FALSE(s.m_pSlotPictures[2]->m_bVisible);
    EXPECT_FALSE(s.m_pOptions[2][0]->m_bVisible);

    TimerPass();
    EXPECT_STREQ(s.m_pSlotNames[0]->GetText(), "Ada");
    EXPECT_STREQ(s.m_pSlotNames[1]->GetText(), "Bea");
    EXPECT_EQ(s.m_rows[0].dpID, kHostID);
    EXPECT_EQ(s.m_rows[0].host, 1);
    EXPECT_EQ(s.m_rows[1].host, 0);
    EXPECT_EQ(Sent(MSG_GAMEDATA_ID).size(), 2u);    // once per newcomer
    EXPECT_EQ(Sent(MSG_PLAYERDATA_ID).size(), 8u);  // all four rows each time
    // Without a file nothing is editable.
    EXPECT_FALSE(s.m_pSide[0]->m_bEnabled);
    EXPECT_EQ(s.m_pHuman[0]->m_lState, 0);
    EXPECT_EQ(s.m_rows[0].computer, 0);

    // The saved-game list: no multiplayer saves in the sample.
    Click(s.m_pSwitch);
    EXPECT_TRUE(s.m_pSwitch->m_bToggledOn);
    EXPECT_EQ(s.m_pKinds->m_pCurrent, s.m_pKinds->m_pFirst->m_pNext);
    EXPECT_TRUE(Rows(s.m_pFiles).empty());
    // Switching emptied the slots; the next pass fills them again.
    EXPECT_EQ(s.m_rows[0].dpID, 0u);
    TimerPass();
    EXPECT_EQ(s.m_rows[0].dpID, kHostID);
    Click(s.m_pSwitch);
    EXPECT_EQ(Rows(s.m_pFiles).size(), 2u);
}

// The host chooses a scenario, sides and options; a side whose game players
// are taken advances to the next; YES sends the one start message.
TEST_F(Lobby, HostChoosesAScenarioSidesAndStarts) {
    Connect(true);
    Enter();
    ScrMultiplayerBattleClass& s = *S();
    TimerPass();
    p.comms.Reset();
    Connect(true);
    ChooseRow(s.m_pFiles, 0);
    const std::string base = s.m_itemNames[0];
    char chosen[15] = {};
    GetSetupFileName(s.m_block, chosen);
    EXPECT_EQ(std::string(chosen), base);
    ASSERT_EQ(Sent(MSG_GAMEDATA_ID).size(), 1u);
    EXPECT_FALSE(std::string(s.m_pChosen->GetText()).empty());
    EXPECT_GT(s.m_pDescription->m_lCount, 0);
    EXPECT_TRUE(p.debug.Saw("we're ok to go - we're starting a new scenario"));
    EXPECT_TRUE(s.m_pSide[0]->m_bEnabled && s.m_pOptions[1][3]->m_bEnabled && s.m_pTurnTime[0]->m_bEnabled);
    EXPECT_FALSE(s.m_pHuman[0]->m_bEnabled);
    EXPECT_FALSE(s.m_pYes->m_bEnabled);

    // From "none" the first press gives side 0 and its one game player.
    Click(s.m_pSide[0]);
    EXPECT_EQ(s.m_rows[0].side, 0u);
    EXPECT_NE(s.m_rows[0].playerNumber, 0);
    EXPECT_EQ(s.m_pSide[0]->m_lState, 0);
    // Side 0 has no second player: the second slot goes on to side 1.
    Click(s.m_pSide[1]);
    EXPECT_EQ(s.m_rows[1].side, 1u);
    EXPECT_EQ(s.m_pSide[1]->m_lState, 1);
    EXPECT_NE(s.m_rows[1].playerNumber, 0);
    EXPECT_NE(s.m_rows[1].playerNumber, s.m_rows[0].playerNumber);
    EXPECT_TRUE(s.m_pYes->m_bEnabled);
    Shot("multiplayerLobbyHost");

    Click(s.m_pOptions[1][2]);
    EXPECT_EQ(s.m_rows[1].modifiers[2], 2u);
    Click(s.m_pTurnTime[0]);
    EXPECT_EQ(s.m_rows[0].secsPerLevel, 1);
    const std::vector<std::vector<uint8_t>> rows = Sent(MSG_PLAYERDATA_ID);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(DecodeSessionPlayerRow(rows.back().data()).secsPerLevel, 1);

    // Bea leaves before YES: her slot is played by the computer.
    const uint8_t adaNumber = s.m_rows[0].playerNumber, beaNumber = s.m_rows[1].playerNumber;
    p.comms.SetPlayers({{kHostID, "Ada"}});
    gpComms->m_nSessionPlayers = 2;
    Click(s.m_pYes);
    EXPECT_FALSE(s.TimerRunning());
    EXPECT_EQ(CallsOf("SetNoNewPlayers"), 1u);
    const std::vector<std::vector<uint8_t>> starts = Sent(MSG_LOADGAME_ID);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(starts[0].size(), gameSetup::kRecordSize);
    const GameSetupRecord record = DecodeGameSetupRecord(starts[0].data());
    EXPECT_EQ(record.block.gameMode, gameSetup::kModeMultiplayer);
    GetSetupFileName(record.block, chosen);
    EXPECT_EQ(std::string(chosen), base);
    const SessionPlayerRow& ada = record.rows[adaNumber - 1];
    EXPECT_STREQ(ada.name, "Ada");
    EXPECT_EQ(ada.active, 1);
    EXPECT_EQ(ada.computer, 0);
    EXPECT_EQ(ada.secsPerLevel, 1);
    const SessionPlayerRow& bea = record.rows[beaNumber - 1];
    EXPECT_EQ(bea.active, 1);
    EXPECT_EQ(bea.computer, 1);
    EXPECT_EQ(bea.modifiers[2], 2u);
    p.Settle();
    EXPECT_NE(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));
}

// A client: no host widgets; when it finds itself it asks for the block and
// the rows; a block naming the host's scenario of the same date loads it, a
// row is mirrored into its slot.
TEST_F(Lobby, ClientMirrorsTheHost) {
    Connect(false);
    Enter();
    ScrMultiplayerBattleClass& s = *S();
    for (const GraphicClass* w :
         {static_cast<const GraphicClass*>(s.m_pFiles), static_cast<const GraphicClass*>(s.m_pSwitch),
          static_cast<const GraphicClass*>(s.m_pYes)})
        EXPECT_FALSE(w->m_bVisible) << w->m_strName;
    EXPECT_EQ(CallsOf("SetAllowNewPlayers"), 0u);
    TimerPass();
    EXPECT_EQ(Sent(MSG_REQUESTGAMEDATA_ID).size(), 1u);
    // Four rows asked for when it found itself, one more for the other player.
    EXPECT_EQ(Sent(MSG_REQUESTPLAYERDATA_ID).size(), 5u);

    const std::string base = TwoPlayerScenario();
    ASSERT_FALSE(base.empty());
    p.comms.QueueMessage(kHostID, BlockBytes(ScenarioBlock(base)));
    p.Settle();
    EXPECT_FALSE(std::string(s.m_pChosen->GetText()).empty());
    EXPECT_FALSE(s.m_pSide[0]->m_bEnabled);  // only the host edits

    SessionPlayerRow row;
    row.dpID = kGuestID;
    row.slot = 1;
    row.active = 1;
    row.playerNumber = 2;
    row.side = 1;
    row.secsPerLevel = 4;
    for (uint32_t& m : row.modifiers) m = 0;
    row.modifiers[1] = 2;
    p.comms.QueueMessage(kHostID, RowBytes(row));
    p.Settle();
    EXPECT_EQ(s.m_rows[1].playerNumber, 2);
    EXPECT_EQ(s.m_pSide[1]->m_lState, 1);
    EXPECT_EQ(s.m_pTurnTime[1]->m_lState, 4);
    EXPECT_EQ(s.m_pOptions[1][1]->m_lState, 2);
    EXPECT_EQ(s.m_pOptions[1][0]->m_lState, 0);
    Shot("multiplayerLobbyClient");

    // Chat: the own slot's name before the text, the entry cleared.
    Click(s.m_pChatEntry);
    p.input.Type("hello");
    p.input.Key(VK_RETURN);
    p.Settle();
    const std::vector<std::vector<uint8_t>> chats = Sent(MSG_CHAT_ID);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(chats[0].data() + 8)), "Bea> hello");
    EXPECT_TRUE(s.m_pChatEntry->m_strText.empty());
    ASSERT_GT(s.m_pChat->m_lCount, 0);
}

// Rows and blocks from a peer that name no slot or a file outside its folder
// change nothing; a row's side, turn time and options beyond their buttons
// show as the last state of the button.
TEST_F(Lobby, PeerRowsAndBlocksAreCheckedBeforeUse) {
    Connect(false);
    Enter();
    ScrMultiplayerBattleClass& s = *S();
    SessionPlayerRow before[4];
    std::memcpy(before, s.m_rows, sizeof before);
    SessionPlayerRow stray;
    stray.dpID = 0;
    stray.slot = 9;
    stray.playerNumber = 1;
    p.comms.QueueMessage(kHostID, RowBytes(stray));
    p.Settle();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.m_rows[i].playerNumber, before[i].playerNumber);

    SessionPlayerRow wild;
    wild.dpID = 0;
    wild.slot = 0;
    wild.playerNumber = 0;
    wild.side = 77;
    wild.secsPerLevel = 99;
    wild.modifiers[0] = 1000;
    p.comms.QueueMessage(kHostID, RowBytes(wild));
    p.Settle();
    EXPECT_EQ(s.m_rows[0].playerNumber, 0);
    EXPECT_EQ(s.m_rows[0].slot, 0);
    EXPECT_EQ(s.m_pSide[0]->m_lState, 2);
    EXPECT_EQ(s.m_pTurnTime[0]->m_lState, 5);
    EXPECT_EQ(s.m_pOptions[0][0]->m_lState, 1);
    EXPECT_FALSE(s.IsLobbyReady());

    GameDataBlock outside;
    SetSetupFileName(outside, "../../x");
    outside.save = 1;
    p.comms.QueueMessage(kHostID, BlockBytes(outside));
    p.Settle();
    EXPECT_EQ(s.m_block.fileName[0], '\0');
    EXPECT_TRUE(Sent(MSG_REQUESTBIGSAVEGAME_ID).empty());
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));
}

// A scenario of another date than the host's ends the session with the
// fatal popup; a saved game this machine lacks is asked for.
TEST_F(Lobby, ADifferentScenarioIsFatalAndAMissingSaveIsFetched) {
    Connect(false);
    Enter();
    GameDataBlock save;
    SetSetupFileName(save, "NoSuchSave");
    save.save = 1;
    p.comms.QueueMessage(kHostID, BlockBytes(save));
    p.Settle();
    EXPECT_TRUE(p.debug.Saw("we don't have the file, or we have a different version"));
    EXPECT_EQ(Sent(MSG_REQUESTBIGSAVEGAME_ID).size(), 1u);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));

    p.comms.QueueMessage(kHostID, BlockBytes(ScenarioBlock(TwoPlayerScenario(), 1)));
    p.Settle();
    p.Settle();
    EXPECT_TRUE(p.debug.Saw("we're screwed"));
    EXPECT_EQ(CallsOf("UnInit"), 1u);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_UserError));
    EXPECT_FALSE(S()->TimerRunning());
}

// A saved multiplayer game: listed when it has the session's number of live
// players; choosing it sends its block (a saved game) and the rows of its
// own set-up record.
TEST_F(Lobby, HostChoosesASavedGame) {
    const std::string base = TwoPlayerScenario();
    ASSERT_TRUE(LoadGameOrScenario(base.c_str(), false, gameSetup::kModeMultiplayer));
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(1);
    GameSetupRecord setup = CurrentGameSetup();
    for (int i = 0; i < 2; ++i) {
        setup.rows[i].playerNumber = static_cast<uint8_t>(2 - i);
        setup.rows[i].side = static_cast<uint32_t>(1 - i);
        setup.rows[i].secsPerLevel = 3;
        for (uint32_t& m : setup.rows[i].modifiers) m = 0;
    }
    gGameSetup = EncodeGameSetupRecord(setup);
    ASSERT_TRUE(SaveGameFile("Duel", "sav"));

    Connect(true);
    Enter();
    ScrMultiplayerBattleClass& s = *S();
    TimerPass();
    Click(s.m_pSwitch);
    ASSERT_EQ(s.m_itemNames, std::vector<std::string>{"Duel"});
    p.comms.Reset();
    Connect(true);
    ChooseRow(s.m_pFiles, 0);
    const std::vector<std::vector<uint8_t>> blocks = Sent(MSG_GAMEDATA_ID);
    ASSERT_EQ(blocks.size(), 1u);
    const GameDataBlock block = DecodeGameDataBlock(blocks[0].data());
    EXPECT_EQ(block.save, 1);
    char name[15] = {};
    GetSetupFileName(block, name);
    EXPECT_STREQ(name, "Duel");
    EXPECT_TRUE(p.debug.Saw("we're ok to go - we're loading a save game file"));
    EXPECT_EQ(Sent(MSG_PLAYERDATA_ID).size(), 4u);
    EXPECT_EQ(s.m_rows[0].playerNumber, 2);
    EXPECT_EQ(s.m_rows[1].playerNumber, 1);
    EXPECT_EQ(s.m_rows[0].secsPerLevel, 3);
    EXPECT_EQ(s.m_pTurnTime[1]->m_lState, 3);
    EXPECT_EQ(s.m_pOptions[0][0]->m_lState, 0);
    EXPECT_TRUE(s.IsLobbyReady());
    EXPECT_TRUE(s.m_pYes->m_bEnabled);
}

// NO leaves the session for the main menu; three players show three slots.
TEST_F(Lobby, NoLeavesAndThreePlayersShowThreeSlots) {
    Connect(true, 3);
    Enter();
    ScrMultiplayerBattleClass& s = *S();
    EXPECT_TRUE(s.m_pSlotPictures[2]->m_bVisible);
    EXPECT_FALSE(s.m_pSlotPictures[3]->m_bVisible);
    for (const std::string& base : s.m_itemNames) EXPECT_EQ(base[4], '3') << base;
    EXPECT_EQ(s.m_itemNames.size(), 1u);
    // A right click on an option or turn-time button explains it; back from
    // the popup the timer runs on.
    for (const ButtonClass* b : {s.m_pOptions[2][5], s.m_pTurnTime[0]}) {
        Click(b, true);
        p.Settle();
        EXPECT_EQ(Current(), static_cast<uint32_t>(SC_UserErrorTitled)) << b->m_strName;
        EXPECT_FALSE(s.TimerRunning());
        Open(SC_MultiplayerBattle);
        EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));
        EXPECT_TRUE(s.TimerRunning());
    }
    // No explanation for the hidden fourth slot.
    Click(s.m_pOptions[3][0], true);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));

    Click(s.m_pNo);
    p.Settle();
    EXPECT_EQ(CallsOf("UnInit"), 1u);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MainMenu));
    EXPECT_FALSE(s.TimerRunning());
}

}  // namespace
