// The recording networking library does what the program's tests rely on,
// and the system messages are read within their size.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "kit/fakes/FakeComms.h"

namespace {

// The fake networking library is driven here through the same TFXCommsClass calls the program
// makes, and its deliveries, records and scripted answers are compared with what tests expect. A
// test builds the object with two callbacks, queues messages on the shared fake and polls; the
// callbacks append to gReceived, which the test then examines. The fake and gReceived outlive a
// single test, so the fixture resets both first. The last test needs neither: it works on plain
// byte buffers.
struct Received {
    bool system;
    DWORD from;
    std::vector<uint8_t> bytes;
    bool inPoll;
};
std::vector<Received> gReceived;

LONG OnGame(DWORD from, void* message, DWORD size) {
    const uint8_t* p = static_cast<const uint8_t*>(message);
    // The bytes are copied during the call, so later checks do not depend on how long the
    // message's memory lasts. InPoll is sampled here too, because it is false again once the poll
    // has returned.
    gReceived.push_back({false, from, std::vector<uint8_t>(p, p + size), FakeComms::Get().InPoll()});
    return 0;
}

LONG OnSystem(DWORD from, void* message, DWORD size) {
    const uint8_t* p = static_cast<const uint8_t*>(message);
    gReceived.push_back({true, from, std::vector<uint8_t>(p, p + size), FakeComms::Get().InPoll()});
    return 0;
}

class FakeCommsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake is one object for the whole process; without the reset, queued messages and
        // scripted answers would leak into the next test.
        FakeComms::Get().Reset();
        gReceived.clear();
    }
};

// Messages wait in the queue through every other call and reach the
// callbacks, in order, only inside the poll.
TEST_F(FakeCommsTest, IncomingMessagesReachTheCallbacksOnlyInsideThePoll) {
    TFXCommsClass comms(OnGame, OnSystem);
    FakeComms& fake = FakeComms::Get();
    fake.QueueMessage(7, {1, 0, 0, 0, 9, 0, 0, 0});
    fake.QueueSystemMessage(DPSYS_DESTROYPLAYERORGROUP, 7);
    fake.QueueMessage(8, {2, 0, 0, 0});

    uint8_t msg[8] = {5, 0, 0, 0, 0, 0, 0, 0};
    comms.BroadcastMsg(msg, sizeof msg, kTFXSendFlags);
    comms.SendMsgToPlayer(7, msg, sizeof msg, kTFXSendFlags);
    TFXPlayerRecord* players = nullptr;
    int count = -1;
    comms.EnumeratePlayers(&players, &count);
    comms.ThisIsTheHost();
    // None of the four calls above may deliver anything: the callbacks have not run and all three
    // messages still wait.
    EXPECT_TRUE(gReceived.empty());
    EXPECT_EQ(fake.Queued(), 3u);

    EXPECT_EQ(comms.CheckIncomingMsgQueue(), DP_OK);
    ASSERT_EQ(gReceived.size(), 3u);
    EXPECT_FALSE(gReceived[0].system);
    EXPECT_EQ(gReceived[0].from, 7u);
    EXPECT_EQ(gReceived[0].bytes, (std::vector<uint8_t>{1, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_TRUE(gReceived[1].system);
    // A system message comes from sender 0; the player who left, 7, stands only in the body and
    // has to be read from there.
    EXPECT_EQ(gReceived[1].from, 0u);
    DWORD left = 0;
    ASSERT_TRUE(ReadLeavingPlayerID(gReceived[1].bytes.data(), static_cast<DWORD>(gReceived[1].bytes.size()), left));
    EXPECT_EQ(left, 7u);
    EXPECT_EQ(gReceived[2].from, 8u);
    for (const Received& r : gReceived) EXPECT_TRUE(r.inPoll);
    EXPECT_FALSE(fake.InPoll());
    EXPECT_EQ(fake.Queued(), 0u);

    // Sends are recorded; a broadcast does not come back.
    ASSERT_EQ(fake.Sent().size(), 2u);
    EXPECT_TRUE(fake.Sent()[0].broadcast);
    EXPECT_EQ(fake.Sent()[0].flags, kTFXSendFlags);
    // Sends are kept in call order, so index 0 is the broadcast and index 1 the message to player
    // 7.
    EXPECT_EQ(fake.Sent()[1].to, 7u);
    EXPECT_EQ(fake.Sent()[1].bytes, std::vector<uint8_t>(msg, msg + 8));
    // A second poll would deliver the broadcast if it had been looped back; the count staying at 3
    // shows it was not.
    EXPECT_EQ(comms.CheckIncomingMsgQueue(), DP_OK);
    EXPECT_EQ(gReceived.size(), 3u);
}

// Each delivery queues one more message, so a poll that ran until the queue was empty would never
// return.
LONG QueueAnother(DWORD, void*, DWORD) {
    FakeComms::Get().QueueMessage(3, {4});
    gReceived.push_back({false, 0, {}, FakeComms::Get().InPoll()});
    return 0;
}

TEST_F(FakeCommsTest, AMessageQueuedDuringThePollWaitsForTheNext) {
    TFXCommsClass comms(QueueAnother, OnSystem);
    FakeComms::Get().QueueMessage(2, {1});
    comms.CheckIncomingMsgQueue();
    EXPECT_EQ(gReceived.size(), 1u);
    // The first poll takes the one message that was there and leaves the new one; the second takes
    // that one and leaves another, which gives 2 deliveries in 2 polls.
    EXPECT_EQ(FakeComms::Get().Queued(), 1u);
    comms.CheckIncomingMsgQueue();
    EXPECT_EQ(gReceived.size(), 2u);
    EXPECT_EQ(FakeComms::Get().Polls(), 2);
}

TEST_F(FakeCommsTest, ClearDropsEverythingQueued) {
    TFXCommsClass comms(OnGame, OnSystem);
    FakeComms::Get().QueueMessage(2, {1});
    FakeComms::Get().QueueSystemMessage(DPSYS_SESSIONLOST);
    // Clearing drops game and system messages alike, so the poll after it has nothing to hand
    // over.
    comms.ClearIncommingMsgQueue();
    comms.CheckIncomingMsgQueue();
    EXPECT_TRUE(gReceived.empty());
}

// Global because a plain callback function has no other way to reach the object it must delete.
std::unique_ptr<TFXCommsClass> gOwned;
LONG DeleteTheObject(DWORD, void*, DWORD) {
    // The object dies while its own CheckIncomingMsgQueue is still running. The true below is a
    // literal, not a reading of InPoll.
    gOwned.reset();
    gReceived.push_back({false, 0, {}, true});
    return 0;
}

// A callback that deletes the object ends the poll; nothing of the object is
// touched afterwards.
TEST_F(FakeCommsTest, ACallbackMayDeleteTheObject) {
    gOwned = std::make_unique<TFXCommsClass>(DeleteTheObject, OnSystem);
    FakeComms::Get().QueueMessage(2, {1});
    FakeComms::Get().QueueMessage(2, {2});
    gOwned->CheckIncomingMsgQueue();
    EXPECT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(FakeComms::Get().Live(), nullptr);
    // Two were queued and one delivered: the poll stopped at the deletion and left the second in
    // the queue.
    EXPECT_EQ(FakeComms::Get().Queued(), 1u);
}

TEST_F(FakeCommsTest, FieldsFollowTheAnswers) {
    FakeComms& fake = FakeComms::Get();
    TFXCommsClass comms(OnGame, OnSystem);
    EXPECT_EQ(fake.Live(), &comms);
    EXPECT_EQ(comms.LaunchedByLobby(), DPERR_NOTLOBBIED);

    // The scripted answer must be set before the call it is meant for; the failure number then
    // shows up in the object's field.
    fake.SetAnswer(FakeCommsOp::Init, E_FAIL);
    fake.SetFailureMessage(4);
    EXPECT_EQ(comms.Init(), E_FAIL);
    EXPECT_EQ(comms.m_nFailureMessage, 4);

    TFXServiceProvider* providers = nullptr;
    int count = 0;
    EXPECT_EQ(comms.GetServiceProviders(&providers, &count), DP_OK);
    ASSERT_EQ(count, 2);
    EXPECT_TRUE(comms.IsLanConnection(&providers[0]));
    EXPECT_FALSE(comms.IsTcpIpConnection(&providers[0]));
    EXPECT_TRUE(comms.IsTcpIpConnection(&providers[1]));
    EXPECT_STREQ(providers[1].lpszName, "TCP/IP");

    EXPECT_EQ(comms.StartGettingCurrentSessionsList(), DP_OK);
    EXPECT_EQ(comms.m_bEnumerating, 1);
    fake.SetSessions({"Kursk", std::string(100, 'x')});
    DPSESSIONDESC2* sessions = nullptr;
    comms.GetCurrentSessionsList(&sessions, &count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(sessions[0].szSessionName, "Kursk");
    // The 100-character name is cut to one less than the field's size, which leaves room for the
    // terminator.
    EXPECT_EQ(std::string(sessions[1].szSessionName).size(), kTFXSessionNameSize - 1);
    comms.StopGettingCurrentSessionsList();
    EXPECT_EQ(comms.m_bEnumerating, 0);

    fake.SetAnswer(FakeCommsOp::JoinSession, DPERR_NONEWPLAYERS);
    EXPECT_EQ(comms.JoinSession(0, "Anna"), DPERR_NONEWPLAYERS);
    // A refused join must leave the object unconnected.
    EXPECT_EQ(comms.m_dwConnected, 0u);

    // The own ID and the player list are scripted before OpenSession, whose fields are checked
    // against them: 42 and 2 players.
    fake.SetOwnID(42);
    fake.SetPlayers({{42, "Anna"}, {43, "Boris"}});
    EXPECT_EQ(comms.OpenSession("Kursk", 2, "Anna"), DP_OK);
    EXPECT_NE(comms.m_dwConnected, 0u);
    EXPECT_EQ(comms.m_dpidSelf, 42u);
    EXPECT_EQ(comms.m_nSessionPlayers, 2);
    EXPECT_TRUE(comms.ThisIsTheHost());
    EXPECT_TRUE(comms.ThisIsMe(42));
    EXPECT_FALSE(comms.ThisIsMe(43));
    TFXPlayerRecord* players = nullptr;
    comms.EnumeratePlayers(&players, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(players[1].dpID, 43u);
    EXPECT_STREQ(players[1].szName, "Boris");

    comms.UnInit();
    EXPECT_EQ(comms.m_dwConnected, 0u);
    EXPECT_FALSE(comms.ThisIsTheHost());
    // ID 0 must not pass for the local player once the session is gone.
    EXPECT_FALSE(comms.ThisIsMe(0));

    const std::vector<FakeCall>& calls = fake.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "TFXCommsClass");
    EXPECT_EQ(calls[0].numbers, (std::vector<int64_t>{1, 1}));
}

TEST(SystemMessages, ReadWithinTheirSize) {
    uint8_t bytes[kSystemMessageSize];
    WriteSystemMessage(DPSYS_DESTROYPLAYERORGROUP, 0x12345678u, bytes);
    // Type in bytes 0 to 3 and ID in bytes 8 to 11, lowest byte first: 0x12345678 is stored as 78
    // 56 34 12.
    const uint8_t golden[kSystemMessageSize] = {5, 0, 0, 0, 0, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(bytes, golden, sizeof bytes), 0);

    DWORD type = 0, id = 0;
    EXPECT_TRUE(ReadSystemMessageType(bytes, 4, type));
    EXPECT_EQ(type, DPSYS_DESTROYPLAYERORGROUP);
    // The type needs its 4 bytes, so a size of 3 is refused, as is a null pointer whatever the
    // size.
    EXPECT_FALSE(ReadSystemMessageType(bytes, 3, type));
    EXPECT_FALSE(ReadSystemMessageType(nullptr, 12, type));
    EXPECT_TRUE(ReadLeavingPlayerID(bytes, 12, id));
    EXPECT_EQ(id, 0x12345678u);
    // Zeroed so that the next check can show a failed read leaves the output alone; 11 bytes cut
    // the ID short by one.
    id = 0;
    EXPECT_FALSE(ReadLeavingPlayerID(bytes, 11, id));
    EXPECT_EQ(id, 0u);

    WriteSystemMessage(DPSYS_HOST, 0, bytes);
    // Full length is not enough: only a message of the leaving type yields a player ID.
    EXPECT_FALSE(ReadLeavingPlayerID(bytes, 12, id));
    EXPECT_TRUE(ReadSystemMessageType(bytes, 12, type));
    EXPECT_EQ(type, DPSYS_HOST);
}

}  // namespace
