// Stand-ins for operations of the unit orders and of the army that the unit
// turn and the good-trigger rewards call, until their own code is built.
// Each says so in a debug line and changes nothing.
#include "debugLine.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

void unit_c::UpdateActionsLeft() { NotBuiltYet("unit_c::UpdateActionsLeft"); }

signed char unit_c::ClearCommand(commandActionList_e) {
    NotBuiltYet("unit_c::ClearCommand");
    return 0;
}

void unit_c::UpdateCurmove() { NotBuiltYet("unit_c::UpdateCurmove"); }

unsigned char player_c::HowManyLeadersInUse() const {
    NotBuiltYet("player_c::HowManyLeadersInUse");
    quorGetPointer_c access;
    unsigned n = 0;
    for (const objectID_c& unit : m_roster)
        if (access.Unit(unit, 0)) ++n;
    for (const objectID_c& leader : m_leaderPool)
        if (access.Leader(leader, 0)) ++n;
    return static_cast<unsigned char>(n);
}

void player_c::SortLeaderPortraits(signed char, signed char) { NotBuiltYet("player_c::SortLeaderPortraits"); }

void player_c::AssignLeaderStats(objectID_c) { NotBuiltYet("player_c::AssignLeaderStats"); }

signed char player_c::EventRareEquipment(objectID_c* out) {
    NotBuiltYet("player_c::EventRareEquipment");
    if (out) *out = objectID_c();
    return 0;
}

signed char player_c::EventCaptureEquipment(objectID_c* out) {
    NotBuiltYet("player_c::EventCaptureEquipment");
    if (out) *out = objectID_c();
    return 0;
}

signed char player_c::EventProtoEquipment(objectID_c* out) {
    NotBuiltYet("player_c::EventProtoEquipment");
    if (out) *out = objectID_c();
    return 0;
}
