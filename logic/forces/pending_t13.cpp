// Stand-ins for operations of the unit orders that the unit turn calls,
// until their own code is built. Each says so in a debug line and changes
// nothing.
#include "debugLine.h"
#include "unit_c.h"

signed char unit_c::ClearCommand(commandActionList_e) {
    NotBuiltYet("unit_c::ClearCommand");
    return 0;
}

void unit_c::UpdateCurmove() { NotBuiltYet("unit_c::UpdateCurmove"); }

