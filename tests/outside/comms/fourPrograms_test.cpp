// Four programs on the loopback address, each from its own program folder,
// in one session through the host: a broadcast reaches all but its sender, a
// message to one player reaches that player alone (relayed by the host), and
// a full or closed session refuses the next program.
#include <gtest/gtest.h>

#include <chrono>

#include "commsPayload.h"
#include "sessionSteps.h"

using namespace commstest;

namespace {

size_t CountMessages(PeerProcess& peer) {
    size_t n = 0;
    for (const std::string& e : peer.Events()) n += e.rfind("msg ", 0) == 0;
    return n;
}

class FourPrograms : public FullSession {};

}  // namespace

TEST_F(FourPrograms, ABroadcastReachesEveryoneButItsSender) {
    for (size_t sender = 0; sender < 4; ++sender) {
        uint32_t seed = 100 + static_cast<uint32_t>(sender);
        ASSERT_EQ(s[sender].AskCode("bcast 3000 " + std::to_string(seed)), 0);
        for (size_t other = 0; other < 4; ++other) {
            if (other == sender) continue;
            EXPECT_TRUE(s[other].WaitForEvent(MessageLine(s.ids[sender], 3000, seed), 3000))
                << "program " << other << " missed the broadcast of " << sender;
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        s[i].Settle(100);
        EXPECT_EQ(CountMessages(s[i]), 3u) << "program " << i << " got its own broadcast back or a copy";
    }
}

TEST_F(FourPrograms, AMessageToOnePlayerReachesThatPlayerAlone) {
    // From one joiner to another: the host relays it and keeps nothing.
    ASSERT_EQ(s[1].AskCode("send " + std::to_string(s.ids[3]) + " 180380 9"), 0);
    EXPECT_TRUE(s[3].WaitForEvent(MessageLine(s.ids[1], 180380, 9), 5000));
    ASSERT_EQ(s[0].AskCode("send " + std::to_string(s.ids[2]) + " 50 10"), 0);
    EXPECT_TRUE(s[2].WaitForEvent(MessageLine(s.ids[0], 50, 10), 3000));
    for (size_t i = 0; i < 4; ++i) s[i].Settle(50);
    EXPECT_EQ(CountMessages(s[0]), 0u);
    EXPECT_EQ(CountMessages(s[1]), 0u);
    EXPECT_EQ(CountMessages(s[2]), 1u);
    EXPECT_EQ(CountMessages(s[3]), 1u);
}

TEST(FourProgramsJoining, AFullOrClosedSessionRefusesTheNextProgram) {
    Session s;
    s.Open(3);
    s.Fill(1);
    ASSERT_EQ(s[0].Ask("close"), "ok 1");  // no new players
    auto third = s.NewProgram();
    EXPECT_EQ(s.Join(*third, "Late"), static_cast<int32_t>(DPERR_NONEWPLAYERS));
    ASSERT_EQ(s[0].Ask("allow"), "ok 1");
    s.peers.push_back(std::move(third));
    // The listing catches up with the host's change within an answer or two.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    long code = -1;
    while (std::chrono::steady_clock::now() < deadline &&
           (code = s[2].AskCode("join " + std::to_string(WaitForSession(s[2], s.name)) + " Late")) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(code, 0);
    EXPECT_EQ(PlayerIDsOf(WaitForPlayers(s[0], 3)).size(), 3u);

    // Three of three: the fourth program is told the session is full.
    auto fourth = s.NewProgram();
    std::string shown;
    ASSERT_EQ(fourth->AskCode("lan"), 0);
    ASSERT_EQ(fourth->AskCode("enum"), 0);
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline && shown != s.name + "/3/3")
        WaitForSession(*fourth, s.name, &shown);
    EXPECT_EQ(shown, s.name + "/3/3");
    EXPECT_EQ(fourth->AskCode("join " + std::to_string(WaitForSession(*fourth, s.name)) + " Fourth"),
              static_cast<int32_t>(DPERR_NONEWPLAYERS));
    // A program that is not the host cannot close the session.
    EXPECT_EQ(s[1].Ask("close"), "ok 0");
}
