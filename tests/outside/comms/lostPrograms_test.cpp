// Four programs on the loopback address, each from its own program folder,
// when one of them dies: a player's program is reported as leaving by the
// library's own link timeout and the others go on; the host's is the session
// lost for everyone.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "CommsEngine.h"
#include "commsPayload.h"
#include "sessionSteps.h"

using namespace commstest;

namespace {

// The library gives a quiet link up at most a ping interval and its longest
// link timeout after the last answer (3.5 s); ENet on its own would wait
// 30 s. Each report is waited for until it comes, for up to this long: far
// beyond what a loaded machine adds to the library's own timeout, and still
// short of ENet's, so a link left to ENet's timeout (or never given up)
// fails.
constexpr int kReportDeadlineMs = 15000;
static_assert(tfxcomms::kPingIntervalMs + tfxcomms::kLinkTimeoutMaximumMs < kReportDeadlineMs / 2);

class LostPrograms : public FullSession {};

}  // namespace

TEST_F(LostPrograms, AProgramThatDiesIsReportedAsLeavingByTheLinkTimeout) {
    s[2].Kill();
    std::string left = "sys 5 " + std::to_string(s.ids[2]);
    for (size_t i : {0u, 1u, 3u}) EXPECT_TRUE(s[i].WaitForEvent(left, kReportDeadlineMs)) << "program " << i;
    std::vector<uint32_t> rest = {s.ids[0], s.ids[1], s.ids[3]};
    for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(PlayerIDsOf(WaitForPlayers(s[i], 3, kReportDeadlineMs)), rest);
    // The others go on.
    ASSERT_EQ(s[3].AskCode("bcast 10 5"), 0);
    EXPECT_TRUE(s[1].WaitForEvent(MessageLine(s.ids[3], 10, 5), kReportDeadlineMs));
}

TEST_F(LostPrograms, AHostThatDiesIsTheSessionLostForEveryone) {
    s[0].Kill();
    const std::string hostLeft = "sys 5 " + std::to_string(s.ids[0]);
    for (size_t i : {1u, 2u, 3u}) {
        EXPECT_TRUE(s[i].WaitForEvent(hostLeft, kReportDeadlineMs)) << "program " << i;
        EXPECT_TRUE(s[i].WaitForEvent("sys 49 0", kReportDeadlineMs)) << "program " << i;
        // The host's leaving comes first, then the session lost.
        std::vector<std::string> events = s[i].Events();
        auto at = [&events](const std::string& line) {
            return std::distance(events.begin(), std::find(events.begin(), events.end(), line));
        };
        EXPECT_LT(at(hostLeft), at("sys 49 0")) << "program " << i;
    }
}
