// The actions a unit has left this turn, read from its two command-state
// words, and how many times each command can be used now.
#include "commandBits.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "settings_c.h"
#include "unit_c.h"

using namespace commandBits;

namespace {

// These counts lie packed in the second command word. DidAction raises moves and shots, and
// UpdateActionsLeft derives the actions left from them.
unsigned MoveActionsTaken(const unit_c& unit) { return Field(unit.m_command[1], kMovesShift, kCountMask); }
unsigned FireActionsTaken(const unit_c& unit) { return Field(unit.m_command[1], kShotsShift, kCountMask); }
unsigned CommandActionsLeft(const unit_c& unit) { return Field(unit.m_command[1], kLeftShift, kLeftMask); }

// Both callers pass an unsigned char as the second value, so the smaller of the two always fits
// the result.
unsigned char Smaller(unsigned a, unsigned b) { return static_cast<unsigned char>(a < b ? a : b); }

}  // namespace

// A unit taken out of the game has no actions, whatever its command word still says.
unsigned char unit_c::HowManyCommandActions() const {
    return m_status == statusNone ? 0 : static_cast<unsigned char>(CommandActionsLeft(*this));
}

// Limited both by the working move attributes not yet used and by the command actions left. With 3
// working, 1 taken and 1 command action left, the answer is 1.
unsigned char unit_c::HowManyMoveActions() const {
    const equipment_c* equipment = Equipment();
    const unsigned working = GetNumOkayAttribute(attribMove), taken = MoveActionsTaken(*this);
    // More moves may have been taken than attributes still work, and the unsigned difference would
    // then wrap to a huge number.
    if (working == 0 || !equipment || equipment->GetMaxMove() == 0 || taken > working) return 0;
    return Smaller(working - taken, HowManyCommandActions());
}

unsigned char unit_c::HowManyFireActions() const {
    const unsigned working = GetNumOkayAttribute(attribFire), taken = FireActionsTaken(*this);
    // Empty ammunition stops the fire only when supply is switched on in the settings.
    if (m_ammo == 0 && quorGetPointer_c().Settings()->SupplyOnYN()) return 0;
    if (taken > working) return 0;
    return Smaller(working - taken, HowManyCommandActions());
}

// Runs the general bars first, then the test of the single command. Fire, move and the generic
// command give real counts; the others give 0 or 1.
unsigned char unit_c::HowManyActions(commandActionList_e command) const {
    quorGetPointer_c access;
    // Only a unit on the map of a player in the game takes orders.
    const player_c* owner = access.Player(m_playerId, 0);
    if (m_status != statusOnMap || !owner || (m_command[0] & kRefitGiven)) return 0;
    // Answered before the check for actions left, so a move that spent the last action can still
    // be taken back.
    if (command == cmd10Abort) return access.GameInfo()->GetUndoYN() ? 1 : 0;
    if (HowManyCommandActions() == 0 || GetUnitInfo(infoSentry)) return 0;
    // Under the harder class-match modifier, commands numbered above cmd10Abort need a leader
    // whose class suits the unit; the basic ones below do not.
    if (command > cmd10Abort &&
        access.GameInfo()->GetDifficultyModifier(modifier0ClassMatch, owner->WhatPlayerAmI()) == adjustHarder &&
        !DoesUnitAndLeaderMatchClassYN(class0None))
        return 0;
    if (WhatLevelIsUnitLeader() < WhatLevelIsCommand(command)) return 0;
    switch (command) {
    case cmd0Fire: return HowManyFireActions();
    case cmd1Move: return HowManyMoveActions();
    case cmd2Generic: return HowManyCommandActions();
    case cmd3Dismount: return GetUnitInfo(infoMounted) ? 1 : 0;
    case cmd4Rally: return m_suppression > 0 ? 1 : 0;
    // The given bit limits entrenching to once until that bit is cleared.
    case cmd5Entrench: return (CanIEntrenchYN() && !(m_command[0] & kEntrenchGiven)) ? 1 : 0;
    case cmd6Refit: return CanIRefitYN() ? 1 : 0;
    case cmd7Resupply: return CanIResupplyYN() ? 1 : 0;
    case cmd8ReserveFire: return CanIReserveFireYN() ? 1 : 0;
    case cmd9AirTransport: return CanIAirTransport() ? 1 : 0;
    case cmd47None: return 0;
    default: return CanIGiveSpecialOrderYN(command) ? 1 : 0;
    }
}
