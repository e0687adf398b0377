// The networking library on the loopback address against plain ENet doing
// the same in the same run: the round trip of a small message (one player to
// the host and back) and the delivery of one 180,380-byte message. Each
// iteration times both; the counters give the means in microseconds and
// their ratio (ours over plain ENet).
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "TFXComms.h"
#include "kit/platform/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Running totals that are never reset. A wait notes the total before sending and then waits for
// one more, so messages counted earlier, such as during the join, do no harm.
int gHostGot = 0, gClientGot = 0;
LONG HostGot(DWORD, void*, DWORD) { return ++gHostGot, 0; }
LONG ClientGot(DWORD, void*, DWORD) { return ++gClientGot, 0; }
LONG Ignore(DWORD, void*, DWORD) { return 0; }

// Converts to floating point, so fractions survive: 1,500 ns becomes 1.5, not 1.
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// A host and a joined player of our library, in this process.
struct OurPair {
    // Declared before the two objects so that it is destroyed after them; members go in reverse
    // order, client first, then host, then the folder.
    tfxkit::tempFolder_c config;
    std::unique_ptr<TFXCommsClass> host, client;

    OurPair() {
        std::mt19937 random(std::random_device{}());
        // Gives a port from 20000 to 59999, so two runs at the same time are unlikely to pick the
        // same one.
        int port = 20000 + static_cast<int>(random() % 40000);
        config.Write("tfx/TFXComms.ini", "[Network]\r\nPort=" + std::to_string(port) +
                                             "\r\nPorts=32\r\nLanAddresses=127.0.0.1\r\nBindAddress=127.0.0.1\r\n");
        // The file and the variable must both be in place before the two objects are made below.
        // The variable is set for the whole process and stays set afterwards.
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        host = std::make_unique<TFXCommsClass>(HostGot, Ignore);
        client = std::make_unique<TFXCommsClass>(ClientGot, Ignore);
        if (host->OpenSession("Bench", 2, "Host") != DP_OK) throw std::runtime_error("no session");
        client->InitIpxConnection();
        client->StartGettingCurrentSessionsList();
        DPSESSIONDESC2* sessions = nullptr;
        int count = 0;
        // One deadline covers both the search and the join: if the session is found after 3 s, 2 s
        // remain for the join.
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (count == 0 && Clock::now() < deadline) client->GetCurrentSessionsList(&sessions, &count);
        // With an empty list the test stops at the count, so JoinSession is only asked for entry 0
        // when there is one.
        if (count == 0 || client->JoinSession(0, "Client") != DP_OK) throw std::runtime_error("no join");
        // Host and client share this thread, so both queues have to be worked in turn for the join
        // to go forward.
        while (client->m_nSessionPlayers < 2 && Clock::now() < deadline) {
            host->CheckIncomingMsgQueue();
            client->CheckIncomingMsgQueue();
        }
        // The loop above also ends at the deadline, so the player count is checked again.
        if (client->m_nSessionPlayers < 2) throw std::runtime_error("the join did not complete");
    }

    // Returns only when the counter reaches the wanted total, so the message must already have
    // been sent.
    static void WaitFor(TFXCommsClass& comms, int& counter, int wanted) {
        while (counter < wanted) comms.CheckIncomingMsgQueue();
    }

    Clock::duration RoundTrip(std::vector<uint8_t>& message) {
        Clock::time_point start = Clock::now();
        // Both totals are noted before the first send. If the host's stands at 7, the wait ends at
        // 8.
        int h = gHostGot, c = gClientGot;
        client->SendMsgToPlayer(host->m_dpidSelf, message.data(), static_cast<DWORD>(message.size()), kTFXSendFlags);
        WaitFor(*host, gHostGot, h + 1);
        host->SendMsgToPlayer(client->m_dpidSelf, message.data(), static_cast<DWORD>(message.size()), kTFXSendFlags);
        WaitFor(*client, gClientGot, c + 1);
        return Clock::now() - start;
    }

    Clock::duration OneWay(std::vector<uint8_t>& message) {
        Clock::time_point start = Clock::now();
        int h = gHostGot;
        client->SendMsgToPlayer(host->m_dpidSelf, message.data(), static_cast<DWORD>(message.size()), kTFXSendFlags);
        WaitFor(*host, gHostGot, h + 1);
        return Clock::now() - start;
    }
};

// The same over plain ENet: two hosts serviced in turn by this thread.
struct EnetPair {
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* toServer = nullptr;
    ENetPeer* toClient = nullptr;

    EnetPair() {
        enet_initialize();
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        // Port 0 lets the system choose a free port; the address is read back from the socket
        // below because the client needs the real number to connect.
        address.port = 0;
        server = enet_host_create(&address, 4, 1, 0, 0);
        client = enet_host_create(nullptr, 1, 1, 0, 0);
        if (!server || !client) throw std::runtime_error("no ENet hosts");
        enet_socket_get_address(server->socket, &address);
        toServer = enet_host_connect(client, &address, 1, 0);
        ENetEvent event;
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        // The link needs both ends: the server's connect event supplies the peer for replies, and
        // the client's own peer must reach the connected state. ENet does its work inside
        // enet_host_service, so each host is serviced in every pass.
        while ((toClient == nullptr || toServer->state != ENET_PEER_STATE_CONNECTED) && Clock::now() < deadline) {
            if (enet_host_service(server, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                toClient = event.peer;
            enet_host_service(client, &event, 0);
        }
        if (toClient == nullptr) throw std::runtime_error("no ENet link");
    }
    ~EnetPair() {
        // Destroying a host also frees its peers, so toServer and toClient need no release of
        // their own.
        enet_host_destroy(client);
        enet_host_destroy(server);
    }

    // Services both until `at` receives a packet.
    void WaitFor(ENetHost* at) {
        ENetHost* other = at == server ? client : server;
        ENetEvent event;
        for (;;) {
            // The other host must be serviced too, because that is what sends its queued packet.
            // Its event is dropped, which suits these exchanges, where only one message is under
            // way at a time.
            enet_host_service(other, &event, 0);
            if (enet_host_service(at, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
                // A received packet belongs to the receiver, which has to destroy it.
                enet_packet_destroy(event.packet);
                return;
            }
        }
    }

    void Send(ENetPeer* peer, const std::vector<uint8_t>& message) {
        // ENet copies the bytes into the packet, so the same message can be sent again. The call
        // only queues the packet; it leaves when WaitFor services the sending host.
        enet_peer_send(peer, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    Clock::duration RoundTrip(std::vector<uint8_t>& message) {
        Clock::time_point start = Clock::now();
        Send(toServer, message);
        WaitFor(server);
        Send(toClient, message);
        WaitFor(client);
        return Clock::now() - start;
    }

    Clock::duration OneWay(std::vector<uint8_t>& message) {
        Clock::time_point start = Clock::now();
        Send(toServer, message);
        // ENet splits a large message into fragments and reports one receive event once it is
        // whole, so this wait covers the full delivery.
        WaitFor(server);
        return Clock::now() - start;
    }
};

OurPair& Ours() {
    // Built on first use and kept until the program ends, so both benchmarks share one connection.
    static OurPair pair;
    return pair;
}

EnetPair& Plain() {
    static EnetPair pair;
    return pair;
}

// Works with either pair because both offer RoundTrip and OneWay with the same signature.
template <class Measure>
void Compare(benchmark::State& state, size_t size, Measure measure) {
    std::vector<uint8_t> message(size, 0x5A);
    double ours = 0, plain = 0;
    for (auto _ : state) {
        // The pair is fetched before measure starts its clock, so the connection set-up in the
        // first iteration is left out of these sums. The framework's own time does include it,
        // along with both transports, so the counters are the figures to compare.
        ours += Micros(measure(Ours(), message));
        plain += Micros(measure(Plain(), message));
    }
    double n = static_cast<double>(state.iterations());
    state.counters["tfx_us"] = ours / n;
    state.counters["enet_us"] = plain / n;
    // Sums over the same number of iterations give the same ratio as the means: 90 us against 60
    // us is 1.5.
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
}

void BM_SmallMessageRoundTrip(benchmark::State& state) {
    Compare(state, 16, [](auto& pair, std::vector<uint8_t>& m) { return pair.RoundTrip(m); });
}
BENCHMARK(BM_SmallMessageRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_LargestMessageSend(benchmark::State& state) {
    // Timed one way only, so the figure ends when the host has the message and includes no reply.
    Compare(state, kTFXMaxMessageSize, [](auto& pair, std::vector<uint8_t>& m) { return pair.OneWay(m); });
}
BENCHMARK(BM_LargestMessageSend)->Unit(benchmark::kMicrosecond);

}  // namespace
