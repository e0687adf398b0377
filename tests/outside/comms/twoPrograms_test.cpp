// Two programs on the loopback address, each from its own program folder:
// one opens a session, the other finds it and joins; messages of every size
// cross whole and in order; the host leaving is the session lost; and
// garbage sent at the session changes nothing.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "CommsWire.h"
#include "commsPayload.h"
#include "sessionSteps.h"

using namespace commstest;

namespace {

std::vector<std::string> MessagesOnly(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const std::string& e : events)
        if (e.rfind("msg ", 0) == 0) out.push_back(e);
    return out;
}

}  // namespace

TEST(TwoPrograms, JoinGivesBothTheSamePlayerListWithDistinctNonZeroIds) {
    Session s;
    s.Open(2);
    auto client = s.NewProgram();
    ASSERT_EQ(client->AskCode("lan"), 0);
    ASSERT_EQ(client->AskCode("enum"), 0);
    std::string shown;
    int index = WaitForSession(*client, s.name, &shown);
    ASSERT_GE(index, 0);
    EXPECT_EQ(shown, s.name + "/1/2");  // one player of two before the join
    ASSERT_EQ(client->AskCode("join " + std::to_string(index) + " Bob"), 0);

    std::string onClient = WaitForPlayers(*client, 2);
    std::string onHost = WaitForPlayers(s[0], 2);
    uint32_t hostID = s.ids[0], clientID = OwnIDOf(onClient);
    EXPECT_NE(hostID, 0u);
    EXPECT_NE(clientID, 0u);
    EXPECT_NE(hostID, clientID);
    // Same list, in join order, the host first; "*" marks ThisIsMe, the
    // field after the own id is the host test.
    EXPECT_EQ(onHost, "players 0 " + std::to_string(hostID) + " 1 2 " + std::to_string(hostID) + "=Host* " +
                          std::to_string(clientID) + "=Bob");
    EXPECT_EQ(onClient, "players 0 " + std::to_string(clientID) + " 0 2 " + std::to_string(hostID) + "=Host " +
                            std::to_string(clientID) + "=Bob*");
}

TEST(TwoPrograms, MessagesOfEverySizeArriveWholeInOrderAndNeverBack) {
    Session s;
    s.Open(2);
    s.Fill(1);
    PeerProcess& host = s[0];
    PeerProcess& client = s[1];
    const uint32_t sizes[] = {1, 8, 100, 1391, 1392, 1393, 4096, 65536, 100000, kTFXMaxMessageSize, 12};
    std::vector<std::string> toHost, toClient;
    uint32_t seed = 1;
    for (uint32_t size : sizes) {
        // The client to the host by id, the host to everybody.
        ASSERT_EQ(client.AskCode("send " + std::to_string(s.ids[0]) + " " + std::to_string(size) + " " +
                                 std::to_string(seed)),
                  0);
        toHost.push_back(MessageLine(s.ids[1], size, seed++));
        ASSERT_EQ(host.AskCode("bcast " + std::to_string(size) + " " + std::to_string(seed)), 0);
        toClient.push_back(MessageLine(s.ids[0], size, seed++));
    }
    ASSERT_TRUE(host.WaitForEvent(toHost.back(), 10000));
    ASSERT_TRUE(client.WaitForEvent(toClient.back(), 10000));
    host.Settle(100);
    client.Settle(100);
    EXPECT_EQ(MessagesOnly(host.Events()), toHost);
    EXPECT_EQ(MessagesOnly(client.Events()), toClient);  // the host's broadcasts did not come back to it

    // Sizes the library cannot carry are refused at once.
    EXPECT_EQ(client.Ask("bcast 0 1"), "ok " + CodeText(DPERR_INVALIDPARAMS));
    EXPECT_EQ(client.Ask("bcast " + std::to_string(kTFXMaxMessageSize + 1) + " 1"), "ok " + CodeText(DPERR_SENDTOOBIG));
    EXPECT_EQ(client.Ask("send 12345 10 1"), "ok " + CodeText(DPERR_INVALIDPLAYER));
}

TEST(TwoPrograms, TheTcpIpProviderFindsTheSessionAtATypedAddress) {
    Session s;
    s.Open(2);
    auto client = s.NewProgram();
    EXPECT_EQ(client->Ask("tcp 1.2.03.4 0"), "ok " + CodeText(DPERR_INVALIDPARAMS));
    ASSERT_EQ(client->AskCode("tcp 127.0.0.1 0"), 0);
    ASSERT_EQ(client->AskCode("enum"), 0);
    int index = WaitForSession(*client, s.name);
    ASSERT_EQ(index, 0);
    ASSERT_EQ(client->AskCode("join 0 Carol"), 0);
    EXPECT_EQ(PlayerIDsOf(WaitForPlayers(s[0], 2)).size(), 2u);
}

TEST(TwoPrograms, TheHostLeavingIsTheSessionLost) {
    Session s;
    s.Open(2);
    s.Fill(1);
    s.peers[0].reset();  // the host's program quits
    EXPECT_TRUE(s[1].WaitForEvent("sys 5 " + std::to_string(s.ids[0]), 5000));
    EXPECT_TRUE(s[1].WaitForEvent("sys 49 0", 1000));  // DPSYS_SESSIONLOST
    EXPECT_EQ(s[1].Ask("players"), "players " + CodeText(DPERR_SESSIONLOST) + " 0 0 0");
    EXPECT_EQ(s[1].Ask("bcast 10 1"), "ok " + CodeText(DPERR_SESSIONLOST));
}

// ---- Garbage ----------------------------------------------------------------

namespace {

// A peer of our own over plain ENet, which says whatever the test makes it say.
class RoguePeer {
public:
    explicit RoguePeer(uint16_t port) {
        enet_initialize();
        host_ = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        peer_ = enet_host_connect(host_, &address, 1, 0);
        ENetEvent event;
        for (int i = 0; i < 200 && !connected_; ++i)
            if (enet_host_service(host_, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
    }
    ~RoguePeer() {
        enet_peer_reset(peer_);
        enet_host_destroy(host_);
    }
    bool Connected() const { return connected_; }
    void Send(const std::vector<uint8_t>& bytes) {
        enet_peer_send(peer_, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        Service(20);
    }
    // Services the link for a while; every packet received so far, in order.
    std::vector<std::vector<uint8_t>> Pump(int ms) {
        Service(ms);
        return std::exchange(got_, {});
    }

private:
    void Service(int ms) {
        ENetEvent event;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < deadline) {
            if (enet_host_service(host_, &event, 5) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
                got_.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
            }
        }
    }
    std::vector<std::vector<uint8_t>> got_;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
};

void SendRawDatagrams(uint16_t port, const std::vector<std::vector<uint8_t>>& datagrams) {
    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    for (const auto& d : datagrams) {
        ENetBuffer buffer;
        buffer.data = const_cast<uint8_t*>(d.data());
        buffer.dataLength = d.size();
        enet_socket_send(socket, &address, &buffer, 1);
    }
    enet_socket_destroy(socket);
}

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> b) { return std::vector<uint8_t>(b); }

}  // namespace

TEST(TwoPrograms, GarbageSentAtASessionChangesNothing) {
    using namespace tfxcomms;
    Session s;
    s.Open(3);
    s.Fill(1);
    PeerProcess& host = s[0];
    PeerProcess& client = s[1];

    // Datagrams that are not ENet's, or are probes and answers gone wrong.
    std::mt19937 random(7);
    std::vector<std::vector<uint8_t>> datagrams;
    for (int i = 0; i < 50; ++i) {
        std::vector<uint8_t> d(1 + random() % 1200);
        for (uint8_t& b : d) b = static_cast<uint8_t>(random());
        datagrams.push_back(d);
    }
    std::vector<uint8_t> probe = EncodeProbe(1);
    datagrams.push_back(std::vector<uint8_t>(probe.begin(), probe.end() - 1));  // a probe cut short
    std::vector<uint8_t> answer = EncodeAnswer({1, 99, 4, 9, true, "Fake"});    // more players than room
    datagrams.push_back(answer);
    SendRawDatagrams(s.port, datagrams);

    // A link that never says hello, then one that does and lies.
    {
        RoguePeer silent(s.port);
        ASSERT_TRUE(silent.Connected());
        silent.Send(Bytes({99}));                       // unknown kind
        silent.Send(Bytes({1, 1, 0}));                  // a hello cut short
        silent.Send(EncodeData(s.ids[1], 0, "hi", 2));  // a message before hello
        EXPECT_TRUE(silent.Pump(100).empty());
    }
    RoguePeer liar(s.port);
    ASSERT_TRUE(liar.Connected());
    liar.Send(EncodeHello(0, "Liar"));
    std::vector<std::vector<uint8_t>> welcome = liar.Pump(300);
    ASSERT_FALSE(welcome.empty());
    Packet packet;
    ASSERT_EQ(DecodePacket(welcome[0].data(), welcome[0].size(), packet), nullptr);
    ASSERT_EQ(packet.kind, Kind::Welcome);
    uint32_t liarID = packet.id;
    liar.Send(EncodeData(s.ids[1], 0, "forged", 6));                // claims to be the client
    liar.Send(EncodeData(s.ids[0], s.ids[1], "host", 4));           // claims to be the host
    liar.Send(EncodeData(liarID, 424242, "nobody", 6));             // to a player who is not there
    liar.Send(EncodeData(liarID, liarID, "me", 2));                 // to itself
    liar.Send(std::vector<uint8_t>(EncodeData(liarID, 0, "", 0)));  // no message at all
    liar.Send(EncodePlayers({{liarID, "Liar"}}));                   // a kind only the host sends
    liar.Send(EncodeLeft(s.ids[1]));
    liar.Send(EncodeWelcome(5, 6));
    liar.Send(EncodeHello(0, "Again"));  // a second hello
    // A message above the largest (ENet refuses its length before taking room for it).
    std::vector<uint8_t> huge(kMaxPacketSize + 1, 0);
    huge[0] = static_cast<uint8_t>(Kind::Data);
    liar.Send(huge);

    host.Settle(300);
    client.Settle(300);
    EXPECT_TRUE(MessagesOnly(host.Events()).empty());
    EXPECT_TRUE(MessagesOnly(client.Events()).empty());

    // The session goes on as before: the liar is a player like any joiner,
    // and the two programs still talk.
    ASSERT_EQ(client.AskCode("bcast 20 3"), 0);
    EXPECT_TRUE(host.WaitForEvent(MessageLine(s.ids[1], 20, 3), 3000));
    std::vector<std::vector<uint8_t>> relayed = liar.Pump(300);
    bool gotBroadcast = false;
    for (const auto& p : relayed)
        if (DecodePacket(p.data(), p.size(), packet) == nullptr && packet.kind == Kind::Data)
            gotBroadcast = packet.from == s.ids[1] && packet.payloadSize == 20;
    EXPECT_TRUE(gotBroadcast);
    EXPECT_EQ(PlayerIDsOf(host.Ask("players")), (std::vector<uint32_t>{s.ids[0], s.ids[1], liarID}));

    std::string log = host.DebugLog();
    for (const char* line :
         {"dropped a packet that is unknown kind", "dropped a packet that is truncated",
          "dropped a packet before the link said hello", "claims to come from", "who is not in the session",
          "to itself", "a kind a player does not send", "dropped a session probe that is truncated"})
        EXPECT_NE(log.find(line), std::string::npos) << "no debug line with: " << line;
}
