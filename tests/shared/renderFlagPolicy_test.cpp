// What AddRenderCommand does with each code's flags, over every code and
// values beyond the last.
#include <gtest/gtest.h>

#include "renderFlagPolicy.h"

namespace {

RenderFlagRule Expected(uint32_t code) {
    switch (code) {
    case 0:
    case 2:
    case 10:
    case 11:
    case 22: return RenderFlagRule::NotSent;
    case 1: return RenderFlagRule::PickOnce;
    case 6: return RenderFlagRule::Attack;
    case 5:
    case 12:
    case 31:
    case 33: return RenderFlagRule::Keep;
    }
    return code <= 34 ? RenderFlagRule::Immediate : RenderFlagRule::NotSent;
}

TEST(RenderFlagPolicy, RuleOfEveryCode) {
    for (uint32_t code = 0; code <= 40; ++code) EXPECT_EQ(RenderFlagRuleOf(code), Expected(code)) << code;
    EXPECT_EQ(RenderFlagRuleOf(RDR_CREATE_EXIT_HEX), RenderFlagRule::NotSent);
    EXPECT_EQ(RenderFlagRuleOf(RDR_SET_SEASON), RenderFlagRule::Immediate);
    EXPECT_EQ(RenderFlagRuleOf(0xFFFFFFFFu), RenderFlagRule::NotSent);
}

TEST(RenderFlagPolicy, FlagsSentRetriesAndWaits) {
    struct Row {
        RenderFlagRule rule;
        uint32_t from0, from1;                // flags sent for a record with flags 0 and 1
        uint32_t from0Hurried, from1Hurried;  // the same while hurried or with animations off
        bool sent, retries, waits;
    };
    const Row rows[] = {
        {RenderFlagRule::NotSent, 0, 1, 0, 1, false, false, false},
        {RenderFlagRule::PickOnce, 1, 1, 1, 1, true, false, false},
        {RenderFlagRule::Attack, 0, 0, 1, 1, true, true, true},
        {RenderFlagRule::Keep, 0, 1, 0, 1, true, true, false},
        {RenderFlagRule::Immediate, 1, 1, 1, 1, true, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.rule));
        EXPECT_EQ(RenderFlagsToSend(r.rule, 0, false), r.from0);
        EXPECT_EQ(RenderFlagsToSend(r.rule, 1, false), r.from1);
        EXPECT_EQ(RenderFlagsToSend(r.rule, 0, true), r.from0Hurried);
        EXPECT_EQ(RenderFlagsToSend(r.rule, 1, true), r.from1Hurried);
        EXPECT_EQ(RenderIsSent(r.rule), r.sent);
        EXPECT_EQ(RenderRetriesWhileBusy(r.rule), r.retries);
        EXPECT_EQ(RenderWaitsForAnimation(r.rule), r.waits);
    }
}

}  // namespace
