// The steps the program-level tests share: a host that opens a session and
// programs that find it and join, each in a process of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TFXComms.h"
#include "commsPayload.h"
#include "peerProcess.h"

namespace commstest {

inline constexpr int kPorts = 4;

// The index of the session in the program's list once it is listed; -1
// when it was not within the time.
inline int WaitForSession(PeerProcess& peer, const std::string& name, std::string* shown = nullptr,
                          int timeoutMs = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream in(peer.Ask("sessions"));
        std::string word;
        int count = 0;
        in >> word >> count;
        for (int i = 0; i < count && in >> word; ++i) {
            if (word.rfind(name + "/", 0) == 0) {
                if (shown) *shown = word;
                return i;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

// The "players" answer once it lists `count` players; the last one seen otherwise.
inline std::string WaitForPlayers(PeerProcess& peer, size_t count, int timeoutMs = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string answer;
    while (std::chrono::steady_clock::now() < deadline) {
        answer = peer.Ask("players");
        if (PlayerIDsOf(answer).size() == count) return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return answer;
}

// The line the peer program writes for a message of commsPayload.h.
inline std::string MessageLine(uint32_t from, uint32_t size, uint32_t seed) {
    return "msg " + std::to_string(from) + " " + std::to_string(size) + " " + PayloadHash(size, seed);
}

inline std::string CodeText(HRESULT code) { return std::to_string(static_cast<int32_t>(code)); }

// A host and the programs that joined it, all on the local-network provider.
struct Session {
    uint16_t port = FreePortRange(kPorts);
    std::string name = UniqueSessionName();
    std::vector<std::unique_ptr<PeerProcess>> peers;  // [0] is the host
    std::vector<uint32_t> ids;                        // by peer

    PeerProcess& operator[](size_t i) { return *peers[i]; }

    std::unique_ptr<PeerProcess> NewProgram() { return std::make_unique<PeerProcess>(port, kPorts); }

    void Open(int maxPlayers) {
        peers.push_back(NewProgram());
        ASSERT_EQ(peers[0]->AskCode("lan"), 0);
        std::istringstream in(peers[0]->Ask("open " + name + " " + std::to_string(maxPlayers) + " Host"));
        std::string ok;
        long code = -1;
        uint32_t id = 0;
        in >> ok >> code >> id;
        ASSERT_EQ(code, 0);
        ids.push_back(id);
    }

    // A new program finds the session and joins it; the result of the join.
    long Join(PeerProcess& peer, const std::string& playerName) {
        EXPECT_EQ(peer.AskCode("lan"), 0);
        EXPECT_EQ(peer.AskCode("enum"), 0);
        int index = WaitForSession(peer, name);
        EXPECT_GE(index, 0) << "the session was not found";
        return peer.AskCode("join " + std::to_string(index) + " " + playerName);
    }

    // Joins `count` more programs and waits until every program lists them all.
    void Fill(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            peers.push_back(NewProgram());
            ASSERT_EQ(Join(*peers.back(), "Player" + std::to_string(peers.size() - 1)), 0);
            ids.push_back(OwnIDOf(WaitForPlayers(*peers.back(), peers.size())));
        }
        for (auto& peer : peers) ASSERT_EQ(PlayerIDsOf(WaitForPlayers(*peer, peers.size())), ids);
    }
};

// A session of four programs: the host and three that joined.
class FullSession : public ::testing::Test {
protected:
    void SetUp() override {
        s.Open(4);
        s.Fill(3);
    }
    Session s;
};

}  // namespace commstest
