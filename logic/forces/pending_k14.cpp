// A stand-in for the unit turn's operation that combat calls, until the unit
// turn builds it. It says so in a debug line, draws no dice and changes
// nothing: the leader is not killed.
#include "debugLine.h"
#include "unit_c.h"

signed char unit_c::KillOrWoundLeader() {
    NotBuiltYet("unit_c::KillOrWoundLeader");
    return 0;
}
