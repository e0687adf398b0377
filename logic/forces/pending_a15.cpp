// Stand-ins for operations of the unit orders that the roster calls and that
// are not built yet; each gives a debug line and changes nothing.
#include "debugLine.h"
#include "unit_c.h"

void unit_c::UpdateActionsLeft() { NotBuiltYet("unit_c::UpdateActionsLeft"); }
