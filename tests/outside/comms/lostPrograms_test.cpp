// Four programs on the loopback address, each from its own program folder,
// when one of them dies: a player's program is reported as leaving within
// 5 s and the others go on; the host's is the session lost for everyone.
#include <gtest/gtest.h>

#include <chrono>

#include "commsPayload.h"
#include "sessionSteps.h"

using namespace commstest;

namespace {
class LostPrograms : public FullSession {};
}  // namespace

TEST_F(LostPrograms, AProgramThatDiesIsReportedAsLeavingWithinFiveSeconds) {
    s[2].Kill();
    std::string left = "sys 5 " + std::to_string(s.ids[2]);
    auto killed = std::chrono::steady_clock::now();
    for (size_t i : {0u, 1u, 3u}) {
        int waited = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed).count());
        EXPECT_TRUE(s[i].WaitForEvent(left, 5000 - waited)) << "program " << i << " was not told in 5 s";
    }
    std::vector<uint32_t> rest = {s.ids[0], s.ids[1], s.ids[3]};
    for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(PlayerIDsOf(WaitForPlayers(s[i], 3)), rest);
    // The others go on.
    ASSERT_EQ(s[3].AskCode("bcast 10 5"), 0);
    EXPECT_TRUE(s[1].WaitForEvent(MessageLine(s.ids[3], 10, 5), 3000));
}

TEST_F(LostPrograms, AHostThatDiesIsTheSessionLostForEveryone) {
    s[0].Kill();
    auto killed = std::chrono::steady_clock::now();
    for (size_t i : {1u, 2u, 3u}) {
        int waited = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed).count());
        EXPECT_TRUE(s[i].WaitForEvent("sys 5 " + std::to_string(s.ids[0]), 5000 - waited)) << "program " << i;
        EXPECT_TRUE(s[i].WaitForEvent("sys 49 0", 500)) << "program " << i;
    }
}
