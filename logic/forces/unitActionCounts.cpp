// The actions a unit has left this turn, read from its two command-state
// words: word 1 holds the given and spent orders, word 2 the move, fire and
// order counts of the turn and the command actions left.
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// Word 1: refit given this turn.
constexpr uint32_t kRefitGiven = 1u << 6;

// Word 2: the counts of the turn.
unsigned MoveActionsTaken(const unit_c& unit) { return unit.m_command[1] & 0xFu; }
unsigned FireActionsTaken(const unit_c& unit) { return (unit.m_command[1] >> 4) & 0xFu; }
unsigned CommandActionsLeft(const unit_c& unit) { return (unit.m_command[1] >> 16) & 0xFFu; }

// The leader level a command needs: 1 for the basic commands 0..10; the
// special orders' levels come with the orders.
unsigned LevelNeeded(commandActionList_e command) { return command <= cmd10Abort ? 1u : 99u; }

unsigned char Smaller(unsigned a, unsigned b) { return static_cast<unsigned char>(a < b ? a : b); }

}  // namespace

unsigned char unit_c::HowManyCommandActions() const {
    return m_status == statusNone ? 0 : static_cast<unsigned char>(CommandActionsLeft(*this));
}

unsigned char unit_c::HowManyMoveActions() const {
    const equipment_c* equipment = Equipment();
    const unsigned working = GetNumOkayAttribute(attribMove), taken = MoveActionsTaken(*this);
    if (working == 0 || !equipment || equipment->GetMaxMove() == 0 || taken > working) return 0;
    return Smaller(working - taken, HowManyCommandActions());
}

unsigned char unit_c::HowManyFireActions() const {
    const unsigned working = GetNumOkayAttribute(attribFire), taken = FireActionsTaken(*this);
    if (m_ammo == 0 && quorGetPointer_c().Settings()->SupplyOnYN()) return 0;
    if (taken > working) return 0;
    return Smaller(working - taken, HowManyCommandActions());
}

unsigned char unit_c::HowManyActions(commandActionList_e command) const {
    quorGetPointer_c access;
    if (m_status < statusOnMap || (m_command[0] & kRefitGiven)) return 0;
    if (command == cmd10Abort) return access.GameInfo()->GetUndoYN() ? 1 : 0;
    if (HowManyCommandActions() == 0 || GetUnitInfo(infoSentry)) return 0;
    if (command > cmd10Abort) {
        const player_c* owner = Owner();
        if (owner && access.GameInfo()->GetDifficultyModifier(0, owner->WhatPlayerAmI()) == adjustHarder &&
            !DoesUnitAndLeaderMatchClassYN(equipClassType_e{}))
            return 0;
    }
    if (WhatLevelIsUnitLeader() < LevelNeeded(command)) return 0;
    switch (command) {
    case cmd0Fire: return HowManyFireActions();
    case cmd1Move: return HowManyMoveActions();
    case cmd2Generic: return HowManyCommandActions();
    case cmd3Dismount: return GetUnitInfo(infoMounted) ? 1 : 0;
    case cmd4Rally: return m_suppression > 0 ? 1 : 0;
    default: return 0;
    }
}
