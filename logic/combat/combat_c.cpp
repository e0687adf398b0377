#include "combat_c.h"

#include "debugLine.h"
#include "quorGetPointer_c.h"

combat_c::combat_c() { SetForcedResult(objectID_c(), forcedNormal); }

signed char combat_c::DoCombat(objectID_c, objectID_c, signed char, signed char) {
    NotBuiltYet("combat_c::DoCombat");
    return 0;
}

const result_t* combat_c::GetResultPtr(short i) const {
    if (i < 0 || i >= m_resultCount || i >= kMaxResults) return nullptr;
    return &m_results[i].phase[(m_flags & flagOverrun) ? 1 : 0];
}

signed char combat_c::SetForcedResult(objectID_c player, forcedResult_e value) {
    if (value < forcedAlwaysWins || value > forcedShifted) return 0;
    if (player.GetType() != Invalid && quorGetPointer_c().Player(player) == nullptr) return 0;
    m_forcedPlayer = player;
    m_forcedResult = value;
    return 1;
}
