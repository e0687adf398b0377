// Stand-ins for operations of the unit orders, the unit turn and the roster
// that the computer opponent calls, until their own code is built. Each says
// so in a debug line and changes nothing: no trial is taken back, no unit
// can move, refit or resupply, none is free for the opponent's missions, and
// no pool or roster slot is found.
#include "debugLine.h"
#include "player_c.h"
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

unsigned short player_c::FindEquipAvailSlot(objectID_c) const {
    NotBuiltYet("player_c::FindEquipAvailSlot");
    return kEquipPoolSlots;
}

unsigned short player_c::FindEmptyUnitAvailSlot() const {
    NotBuiltYet("player_c::FindEmptyUnitAvailSlot");
    return kPlayerUnitSlots;
}
