// Stand-ins for operations of the unit orders and the unit turn that the
// computer opponent calls, until their own code is built. Each says so in a
// debug line and changes nothing: no trial is taken back, no unit can move,
// refit or resupply, and none is free for the opponent's missions.
#include "debugLine.h"
#include "unit_c.h"

void unit_c::SaveCommandStuff(commandStuff_t* stuff) const {
    NotBuiltYet("unit_c::SaveCommandStuff");
    if (stuff) *stuff = commandStuff_t{{m_command[0], m_command[1]}};
}

void unit_c::RestoreCommandStuff(commandStuff_t*) { NotBuiltYet("unit_c::RestoreCommandStuff"); }

void unit_c::UpdateCurmove() { NotBuiltYet("unit_c::UpdateCurmove"); }

unsigned char unit_c::GetUnitMaxMove() const {
    NotBuiltYet("unit_c::GetUnitMaxMove");
    return 0;
}

signed char unit_c::AiCanIRefitYN() const {
    NotBuiltYet("unit_c::AiCanIRefitYN");
    return 0;
}

signed char unit_c::AiCanIResupplyYN() const {
    NotBuiltYet("unit_c::AiCanIResupplyYN");
    return 0;
}

signed char unit_c::IsUnitFriendlyUncommittedYN(side_e, signed char) const {
    NotBuiltYet("unit_c::IsUnitFriendlyUncommittedYN");
    return 0;
}

signed char unit_c::IsUnitActivatedYN(signed char) const {
    NotBuiltYet("unit_c::IsUnitActivatedYN");
    return 0;
}

signed char unit_c::IsUnitCommittableYN() const {
    NotBuiltYet("unit_c::IsUnitCommittableYN");
    return 0;
}

unsigned short unit_c::GetUnitConditionPercentage() const {
    NotBuiltYet("unit_c::GetUnitConditionPercentage");
    return 200;
}
