// TFXCommsClass as the program uses it, with two or three objects in one
// process on the loopback address: the fields the program reads, delivery
// only inside the poll, callbacks that delete the object or clear the
// queue, the providers, the lobby calls and the session list's ageing.
#include "TFXComms.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kit/platform/TempFolder.h"
#include "peerProcess.h"

namespace {

// The bytes are copied inside the callback, so tests can examine them after the poll without
// relying on the message buffer.
struct Got {
    bool system;
    DWORD from;
    std::vector<uint8_t> bytes;
    uint8_t after;  // the byte behind the message
};
// One list per callback number. The lists are global because the callbacks are plain functions
// with no argument that tells which object called them.
std::vector<Got> gGot[3];

// Each N makes a separate function, so objects built with OnGame<0> and OnGame<1> record into
// different lists.
template <int N>
LONG OnGame(DWORD from, void* message, DWORD size) {
    const uint8_t* p = static_cast<const uint8_t*>(message);
    // Reads one byte past the message, so it needs the poll to pass a buffer that is longer than
    // size by at least one.
    gGot[N].push_back({false, from, std::vector<uint8_t>(p, p + size), p[size]});
    return 0;
}
template <int N>
LONG OnSystem(DWORD from, void* message, DWORD size) {
    const uint8_t* p = static_cast<const uint8_t*>(message);
    gGot[N].push_back({true, from, std::vector<uint8_t>(p, p + size), p[size]});
    return 0;
}

// Waits without polling, which lets a test show that messages stay queued until the next poll.
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Polls until `until` holds or the time is up.
template <class F>
bool PollUntil(std::initializer_list<TFXCommsClass*> objects, F until, int timeoutMs = 5000) {
    // The condition is tested after all objects have been polled once, so one round may deliver
    // several messages before it is seen to hold.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        for (TFXCommsClass* o : objects) o->CheckIncomingMsgQueue();
        if (until()) return true;
        Pause(2);
    }
    return false;
}

// The session list once it lists one session; null when it did not in time.
DPSESSIONDESC2* WaitForOneSession(TFXCommsClass& client) {
    DPSESSIONDESC2* sessions = nullptr;
    int count = 0;
    // Needs exactly one session, not at least one; the fixture's own port range keeps sessions of
    // other tests out of the list.
    bool listed = PollUntil({&client}, [&] {
        client.GetCurrentSessionsList(&sessions, &count);
        return count == 1;
    });
    return listed ? sessions : nullptr;
}

class CommsInProcess : public ::testing::Test {
protected:
    // Runs before the test body creates its objects, so they start with these settings. The lists
    // are cleared because they outlive a test.
    void SetUp() override {
        for (auto& g : gGot) g.clear();
        port_ = commstest::FreePortRange(4);
        config_.Write("tfx/TFXComms.ini", "[Network]\r\nPort=" + std::to_string(port_) +
                                              "\r\nPorts=4\r\nLanAddresses=127.0.0.1\r\nBindAddress=127.0.0.1\r\n");
        const char* old = getenv("XDG_CONFIG_HOME");
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        oldConfig_ = old ? old : "";
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
        // An inherited value would make LaunchedByLobby see a launch that the test didn't set up.
        unsetenv("TFX_LOBBY");
    }
    void TearDown() override {
        // A variable that was set but empty is treated like one that was missing, and removed.
        if (oldConfig_.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
        unsetenv("TFX_LOBBY");
    }

    // Host on `host`, `client` finds the session and joins; both list two players.
    void Connect(TFXCommsClass& host, TFXCommsClass& client, const char* name = "Game") {
        // A failed ASSERT leaves just this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(host.Init(), DP_OK);
        ASSERT_EQ(host.InitIpxConnection(), DP_OK);
        ASSERT_EQ(host.OpenSession(name, 4, "Hana"), DP_OK);
        ASSERT_EQ(client.Init(), DP_OK);
        ASSERT_EQ(client.InitIpxConnection(), DP_OK);
        ASSERT_EQ(client.StartGettingCurrentSessionsList(), DP_OK);
        DPSESSIONDESC2* sessions = WaitForOneSession(client);
        ASSERT_NE(sessions, nullptr);
        EXPECT_STREQ(sessions[0].szSessionName, name);
        ASSERT_EQ(client.JoinSession(0, "Ivo"), DP_OK);
        ASSERT_TRUE(
            PollUntil({&host, &client}, [&] { return host.m_nSessionPlayers == 2 && client.m_nSessionPlayers == 2; }));
    }

    tfxkit::tempFolder_c config_;
    std::string oldConfig_;
    uint16_t port_ = 0;
};

}  // namespace

TEST_F(CommsInProcess, TheFieldsFollowTheSession) {
    // The host records into gGot[0] and the client into gGot[1].
    TFXCommsClass host(OnGame<0>, OnSystem<0>), client(OnGame<1>, OnSystem<1>);
    EXPECT_EQ(host.UnInit(), DP_OK);  // safe before anything was started
    EXPECT_EQ(host.m_dwConnected, 0u);
    EXPECT_EQ(host.m_dpidSelf, 0u);
    ASSERT_EQ(host.Init(), DP_OK);
    EXPECT_EQ(host.m_nFailureMessage, 0);
    ASSERT_EQ(host.InitIpxConnection(), DP_OK);
    ASSERT_EQ(host.OpenSession("Game", 2, "Hana"), DP_OK);
    EXPECT_TRUE(host.ThisIsTheHost());
    EXPECT_NE(host.m_dpidSelf, 0u);
    EXPECT_TRUE(host.ThisIsMe(host.m_dpidSelf));
    // 0 is the value of m_dpidSelf outside a session, so it must not match a player.
    EXPECT_FALSE(host.ThisIsMe(0));
    EXPECT_EQ(host.m_nSessionPlayers, 1);
    EXPECT_NE(host.m_dwConnected, 0u);

    ASSERT_EQ(client.InitIpxConnection(), DP_OK);  // Init is implied
    ASSERT_EQ(client.StartGettingCurrentSessionsList(), DP_OK);
    EXPECT_EQ(client.m_bEnumerating, 1);
    DPSESSIONDESC2* sessions = WaitForOneSession(client);
    ASSERT_NE(sessions, nullptr);
    int count = 0;
    EXPECT_EQ(sessions[0].dwMaxPlayers, 2u);
    EXPECT_EQ(sessions[0].dwCurrentPlayers, 1u);
    // The list has one entry, so index 1 is out of range. The refusal leaves the list usable, as
    // the next join shows.
    EXPECT_EQ(client.JoinSession(1, "Ivo"), DPERR_INVALIDPARAMS);
    ASSERT_EQ(client.JoinSession(0, "Ivo"), DP_OK);
    EXPECT_EQ(client.m_bEnumerating, 0);  // a join ends the enumeration
    EXPECT_NE(client.m_dwConnected, 0u);
    EXPECT_FALSE(client.ThisIsTheHost());
    ASSERT_TRUE(PollUntil({&host, &client}, [&] { return client.m_nSessionPlayers == 2; }));
    EXPECT_NE(client.m_dpidSelf, 0u);
    EXPECT_NE(client.m_dpidSelf, host.m_dpidSelf);
    EXPECT_TRUE(client.ThisIsMe(client.m_dpidSelf));
    EXPECT_FALSE(client.ThisIsMe(host.m_dpidSelf));

    TFXPlayerRecord* players = nullptr;
    ASSERT_EQ(client.EnumeratePlayers(&players, &count), DP_OK);
    ASSERT_EQ(count, 2);
    // Players are listed in the order they joined, with the host first.
    EXPECT_EQ(players[0].dpID, host.m_dpidSelf);
    EXPECT_STREQ(players[0].szName, "Hana");
    EXPECT_STREQ(players[1].szName, "Ivo");

    EXPECT_EQ(client.UnInit(), DP_OK);
    EXPECT_EQ(client.m_dwConnected, 0u);
    EXPECT_EQ(client.m_dpidSelf, 0u);
    EXPECT_EQ(client.m_nSessionPlayers, 0);
    EXPECT_EQ(client.EnumeratePlayers(&players, &count), DPERR_NOCONNECTION);
    // count still held 2 from the call above, so this shows that the failed call resets it.
    EXPECT_EQ(count, 0);
    // The host hears of it at once: the client said goodbye.
    ASSERT_TRUE(PollUntil(
        {&host}, [&] { return host.m_nSessionPlayers == 1; }, 2000));
    // The notice came through the system callback during the polls above, and back() is the latest
    // message recorded.
    ASSERT_FALSE(gGot[0].empty());
    DWORD left = 0;
    EXPECT_TRUE(
        ReadLeavingPlayerID(gGot[0].back().bytes.data(), static_cast<DWORD>(gGot[0].back().bytes.size()), left));
    // System messages carry sender 0; the id of the player who left is inside the bytes.
    EXPECT_EQ(gGot[0].back().from, 0u);
}

TEST_F(CommsInProcess, MessagesArriveOnlyInsideThePoll) {
    TFXCommsClass host(OnGame<0>, OnSystem<0>), client(OnGame<1>, OnSystem<1>);
    Connect(host, client);
    // Drops what was recorded while connecting, so the sizes below count just this test's
    // messages.
    gGot[0].clear();
    uint8_t hello[] = {'c', 'h', 'a', 't', '!'};  // a text without its NUL
    ASSERT_EQ(client.BroadcastMsg(hello, sizeof hello, kTFXSendFlags), DP_OK);
    Pause(200);  // long enough to have arrived
    EXPECT_TRUE(gGot[0].empty());
    host.CheckIncomingMsgQueue();
    ASSERT_EQ(gGot[0].size(), 1u);
    EXPECT_EQ(gGot[0][0].from, client.m_dpidSelf);
    EXPECT_EQ(gGot[0][0].bytes, std::vector<uint8_t>(hello, hello + 5));
    EXPECT_EQ(gGot[0][0].after, 0);  // a reader that looks for the NUL stops behind it

    // Dropped by a clear.
    ASSERT_EQ(client.BroadcastMsg(hello, sizeof hello, kTFXSendFlags), DP_OK);
    // The message must have arrived before the clear; a later one would be delivered by the poll
    // and spoil the count.
    Pause(200);
    host.ClearIncommingMsgQueue();
    host.CheckIncomingMsgQueue();
    // Still the one message from the first half.
    EXPECT_EQ(gGot[0].size(), 1u);
}

namespace {

// Callbacks get no pointer to their object, so these tests reach it through a global that is set
// before the poll.
TFXCommsClass* gToDelete = nullptr;
int gDeleteCalls = 0;
// After the delete, this touches globals only. Setting the pointer to null makes a further call
// harmless, since deleting null does nothing, while the counter would still reveal it.
LONG DeleteOnFirst(DWORD, void*, DWORD) {
    ++gDeleteCalls;
    delete gToDelete;
    gToDelete = nullptr;
    return 0;
}

TFXCommsClass* gToClear = nullptr;
int gClearCalls = 0;
LONG ClearOnFirst(DWORD, void*, DWORD) {
    // Clears on the first call only, so a message delivered after that still raises the counter
    // and fails the test.
    if (++gClearCalls == 1) gToClear->ClearIncommingMsgQueue();
    return 0;
}

TFXCommsClass* gEcho = nullptr;
int gEchoCalls = 0;
LONG SendToSelf(DWORD, void* message, DWORD size) {
    ++gEchoCalls;
    // Sends on the first call only; otherwise each echo would cause another, one per poll without
    // end.
    if (gEchoCalls == 1) gEcho->SendMsgToPlayer(gEcho->m_dpidSelf, message, size, kTFXSendFlags);
    return 0;
}

}  // namespace

TEST_F(CommsInProcess, ACallbackMayDeleteTheObjectOrClearTheQueue) {
    uint8_t m[] = {9};
    {
        // On the heap because the callback deletes it. Each block destroys its objects before the
        // next one opens a session on the same ports.
        gToDelete = new TFXCommsClass(DeleteOnFirst, OnSystem<0>);
        TFXCommsClass client(OnGame<1>, OnSystem<1>);
        Connect(*gToDelete, client);
        // Three messages, so two are still waiting when the first callback deletes the object.
        for (int i = 0; i < 3; ++i) client.BroadcastMsg(m, 1, kTFXSendFlags);
        Pause(200);
        gDeleteCalls = 0;
        // Dangles once the poll has returned, so the checks below look at globals and not at the
        // object.
        TFXCommsClass* host = gToDelete;
        host->CheckIncomingMsgQueue();  // the first message deletes it; the poll touches nothing more
        EXPECT_EQ(gDeleteCalls, 1);
        EXPECT_EQ(gToDelete, nullptr);
    }
    {
        TFXCommsClass host(ClearOnFirst, OnSystem<0>), client(OnGame<1>, OnSystem<1>);
        gToClear = &host;
        Connect(host, client, "Game2");
        for (int i = 0; i < 3; ++i) client.BroadcastMsg(m, 1, kTFXSendFlags);
        Pause(200);
        gClearCalls = 0;
        host.CheckIncomingMsgQueue();
        // A second poll shows that the other two messages were dropped and not just put off.
        host.CheckIncomingMsgQueue();
        EXPECT_EQ(gClearCalls, 1);  // the rest of the batch went with the clear
    }
    {
        // A message that a callback causes waits for the next poll.
        TFXCommsClass host(SendToSelf, OnSystem<0>), client(OnGame<1>, OnSystem<1>);
        gEcho = &host;
        Connect(host, client, "Game3");
        client.BroadcastMsg(m, 1, kTFXSendFlags);
        gEchoCalls = 0;
        // Stops after the first poll that ran the callback. A count of 1 then proves that the
        // message sent to itself was not delivered in that same poll.
        ASSERT_TRUE(PollUntil({&host}, [&] { return gEchoCalls >= 1; }));
        EXPECT_EQ(gEchoCalls, 1);
        host.CheckIncomingMsgQueue();
        // The second call is the echo, which sends nothing further.
        EXPECT_EQ(gEchoCalls, 2);
    }
}

TEST_F(CommsInProcess, TheTwoProviders) {
    TFXCommsClass comms(OnGame<0>, OnSystem<0>);
    TFXServiceProvider* providers = nullptr;
    int count = 0;
    ASSERT_EQ(comms.GetServiceProviders(&providers, &count), DP_OK);
    ASSERT_EQ(count, 2);
    EXPECT_TRUE(comms.IsLanConnection(&providers[0]));
    EXPECT_FALSE(comms.IsTcpIpConnection(&providers[0]));
    EXPECT_TRUE(comms.IsTcpIpConnection(&providers[1]));
    EXPECT_FALSE(comms.IsLanConnection(&providers[1]));
    // A null provider is allowed and matches neither kind.
    EXPECT_FALSE(comms.IsLanConnection(nullptr));
    EXPECT_STREQ(providers[0].lpszName, "Local network");
    EXPECT_STREQ(providers[1].lpszName, "Internet TCP/IP");
    // TCP/IP: an empty address is for hosting; a port out of range is refused.
    EXPECT_EQ(comms.InitTcpIpConnection("", 0), DP_OK);
    // 70000 is above 65535, the highest port number. The refusal does not set m_nFailureMessage.
    EXPECT_EQ(comms.InitTcpIpConnection("127.0.0.1", 70000), DPERR_INVALIDPARAMS);
    EXPECT_EQ(comms.m_nFailureMessage, 0);
    EXPECT_EQ(comms.StartGettingCurrentSessionsList(), DPERR_UNINITIALIZED);
}

TEST_F(CommsInProcess, TheLobbyCalls) {
    TFXCommsClass plain(OnGame<0>, OnSystem<0>);
    EXPECT_EQ(plain.LaunchedByLobby(), DPERR_NOTLOBBIED);
    EXPECT_LT(plain.FinishLobbyLaunch(), 0);

    // Colons separate the fields, so the session name may contain a space. The call needs no Init
    // or connection before it.
    setenv("TFX_LOBBY", "host:Lobby Game:2:Hana", 1);
    TFXCommsClass host(OnGame<1>, OnSystem<1>);
    ASSERT_EQ(host.LaunchedByLobby(), DP_OK);
    ASSERT_GE(host.FinishLobbyLaunch(), 0);
    EXPECT_TRUE(host.ThisIsTheHost());

    // Replaces the host's value, which is no longer needed as the host has already started. The
    // client joins by address and port, without listing sessions.
    setenv("TFX_LOBBY", ("join:127.0.0.1:" + std::to_string(port_) + ":Ivo").c_str(), 1);
    TFXCommsClass client(OnGame<2>, OnSystem<2>);
    ASSERT_EQ(client.LaunchedByLobby(), DP_OK);
    ASSERT_GE(client.FinishLobbyLaunch(), 0);
    EXPECT_TRUE(PollUntil({&host, &client}, [&] { return client.m_nSessionPlayers == 2; }));

    setenv("TFX_LOBBY", "host:no number:x:y", 1);
    TFXCommsClass wrong(OnGame<0>, OnSystem<0>);
    // A broken value gives a result different from both success and "not lobbied", so a caller can
    // tell it from a normal start.
    LONG launched = wrong.LaunchedByLobby();
    EXPECT_NE(launched, DP_OK);
    EXPECT_NE(launched, DPERR_NOTLOBBIED);
}

TEST_F(CommsInProcess, ASessionThatIsGoneLeavesTheListAndCannotBeJoined) {
    TFXCommsClass host(OnGame<0>, OnSystem<0>), client(OnGame<1>, OnSystem<1>);
    // The host opens its session without calling Init or choosing a connection first, and that
    // must work too.
    ASSERT_EQ(host.OpenSession("Brief", 2, "Hana"), DP_OK);
    ASSERT_EQ(client.InitIpxConnection(), DP_OK);
    ASSERT_EQ(client.StartGettingCurrentSessionsList(), DP_OK);
    ASSERT_NE(WaitForOneSession(client), nullptr);
    DPSESSIONDESC2* sessions = nullptr;
    int count = 0;
    // The client isn't polled from here until the join, so it still holds the entry it was given.
    host.UnInit();
    // The list handed out still names it, but it no longer answers.
    Pause(static_cast<int>(2200));
    EXPECT_EQ(client.JoinSession(0, "Ivo"), DPERR_TIMEOUT);
    EXPECT_EQ(client.m_dwConnected, 0u);
    EXPECT_EQ(client.m_bEnumerating, 1);  // a refused join leaves the enumeration running
    // Asking again after the failed join gives no sessions and a null pointer, so a caller must
    // check count before using the list.
    ASSERT_EQ(client.GetCurrentSessionsList(&sessions, &count), DP_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sessions, nullptr);
}
