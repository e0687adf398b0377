// What the render bridge does with each record it is handed, worked out case
// by case from its algorithm: whether the record goes to the render engine,
// the flags it goes with, whether a busy answer is asked again, and whether
// the sender then waits for the animation.
#include <gtest/gtest.h>

#include <set>

#include "renderFlagPolicy.h"

namespace {

struct Outcome {
    bool sent;
    uint32_t flags;  // as sent
    bool retried;
    bool waits;
};

Outcome Handle(uint32_t code, uint32_t recordFlags, bool hurriedOrNoAnimations) {
    const RenderFlagRule rule = RenderFlagRuleOf(code);
    return {RenderIsSent(rule), RenderFlagsToSend(rule, recordFlags, hurriedOrNoAnimations),
            RenderRetriesWhileBusy(rule), RenderWaitsForAnimation(rule)};
}

struct Case {
    const char* what;
    uint32_t code;
    uint32_t recordFlags;
    bool hurried;
    Outcome want;
};

constexpr Outcome kNotSent{false, 0, false, false};

const Case kCases[] = {
    {"no code", RDR_NONE, 0, false, kNotSent},
    {"debug text (the console shows it)", RDR_DEBUG_MESSAGE, 0, false, kNotSent},
    {"a fight (the screens show it)", RDR_SHOW_FIGHT, 0, false, kNotSent},
    {"a move back (sent as path sections)", RDR_MOVE_BACK, 0, false, kNotSent},
    {"a box message (a popup)", RDR_BOX_MESSAGE, 0, false, kNotSent},
    {"the exit hex, above the last code sent", RDR_CREATE_EXIT_HEX, 0, false, kNotSent},
    {"a code far beyond the table", 0xFFFFFFFFu, 1, false, kNotSent},
    {"a pick is made immediate and asked once", RDR_USER_PICK, 0, false, {true, 1, false, false}},
    {"a pick already immediate", RDR_USER_PICK, 1, true, {true, 1, false, false}},
    {"an attack is animated and waited for", RDR_UNIT_ATTACK_UNIT, 1, false, {true, 0, true, true}},
    {"an attack while hurried goes at once, still waited for", RDR_UNIT_ATTACK_UNIT, 0, true, {true, 1, true, true}},
    {"a move keeps its animated flags", RDR_MOVE, 0, false, {true, 0, true, false}},
    {"a move keeps its flags when hurried", RDR_MOVE, 0, true, {true, 0, true, false}},
    {"a move already immediate", RDR_MOVE, 1, false, {true, 1, true, false}},
    {"a destruction keeps its flags", RDR_DESTROY, 1, false, {true, 1, true, false}},
    {"a paradrop keeps its flags", RDR_PARADROP, 0, false, {true, 0, true, false}},
    {"an exit keeps its flags", RDR_EXIT_UNIT, 0, false, {true, 0, true, false}},
    {"a deployment goes at once", RDR_DEPLOY, 0, false, {true, 1, true, false}},
    {"a captured hex goes at once, hurried or not", RDR_CAPTURED_HEX, 0, true, {true, 1, true, false}},
    {"the season, the last code sent, goes at once", RDR_SET_SEASON, 0, false, {true, 1, true, false}},
};

TEST(RenderFlagPolicy, WorkedCases) {
    for (const Case& c : kCases) {
        const Outcome got = Handle(c.code, c.recordFlags, c.hurried);
        EXPECT_EQ(got.sent, c.want.sent) << c.what;
        if (c.want.sent) {
            EXPECT_EQ(got.flags, c.want.flags) << c.what;
        }
        EXPECT_EQ(got.retried, c.want.retried) << c.what;
        EXPECT_EQ(got.waits, c.want.waits) << c.what;
    }
}

// Every code the cases do not name goes at once, asked again while busy, up
// to the last code sent; nothing above it is sent.
TEST(RenderFlagPolicy, EveryOtherCodeGoesAtOnce) {
    std::set<uint32_t> named;
    for (const Case& c : kCases) named.insert(c.code);
    for (uint32_t code = 0; code <= 40; ++code) {
        if (named.count(code)) continue;
        const Outcome got = Handle(code, 0, false);
        if (code <= RDR_SET_SEASON) {
            EXPECT_TRUE(got.sent && got.flags == 1 && got.retried && !got.waits) << code;
        } else {
            EXPECT_FALSE(got.sent) << code;
        }
    }
}

}  // namespace
