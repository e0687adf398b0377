// How a record is handed to the render engine's AddCommand, by its code: whether
// it goes at all, what its flags word becomes, whether a busy answer is
// retried and whether the sender then waits for the animation. One table, so
// the render bridge and the tests of every sender agree on it.
#pragma once

#include <cstdint>

#include "renderCommand.h"

enum class RenderFlagRule : uint8_t {
    NotSent,    // 0, 2, 10, 11, 22, 35 and every value above: nothing goes out; success
    PickOnce,   // 1: flags OR 1; one AddCommand, a busy answer is not retried
    Attack,     // 6: flags 0, or 1 when hurried or animations are off; busy retried; then wait
    Keep,       // 5, 12, 31, 33: flags as the record has them; busy retried
    Immediate,  // every other code up to 34: flags 1; busy retried
};

inline constexpr RenderFlagRule RenderFlagRuleOf(uint32_t code) {
    switch (code) {
    case RDR_NONE:
    case RDR_DEBUG_MESSAGE:
    case RDR_SHOW_FIGHT:
    case RDR_MOVE_BACK:
    case RDR_BOX_MESSAGE: return RenderFlagRule::NotSent;
    case RDR_USER_PICK: return RenderFlagRule::PickOnce;
    case RDR_UNIT_ATTACK_UNIT: return RenderFlagRule::Attack;
    case RDR_MOVE:
    case RDR_DESTROY:
    case RDR_PARADROP:
    case RDR_EXIT_UNIT: return RenderFlagRule::Keep;
    default: return code <= RDR_SET_SEASON ? RenderFlagRule::Immediate : RenderFlagRule::NotSent;
    }
}

// The flags word the record goes out with. hurriedOrNoAnimations matters to
// the attack only: the animation is being hurried or animations are off.
inline constexpr uint32_t RenderFlagsToSend(RenderFlagRule rule, uint32_t recordFlags, bool hurriedOrNoAnimations) {
    switch (rule) {
    case RenderFlagRule::PickOnce: return recordFlags | RDR_FLAG_IMMEDIATE;
    case RenderFlagRule::Attack: return hurriedOrNoAnimations ? RDR_FLAG_IMMEDIATE : 0u;
    case RenderFlagRule::Immediate: return RDR_FLAG_IMMEDIATE;
    case RenderFlagRule::Keep:
    case RenderFlagRule::NotSent: break;
    }
    return recordFlags;
}

inline constexpr bool RenderIsSent(RenderFlagRule rule) { return rule != RenderFlagRule::NotSent; }

// Whether AddCommand is asked again at once while it answers busy.
inline constexpr bool RenderRetriesWhileBusy(RenderFlagRule rule) {
    return rule == RenderFlagRule::Attack || rule == RenderFlagRule::Keep || rule == RenderFlagRule::Immediate;
}

// Whether the sender waits for the animation to finish once the record is queued.
inline constexpr bool RenderWaitsForAnimation(RenderFlagRule rule) { return rule == RenderFlagRule::Attack; }
