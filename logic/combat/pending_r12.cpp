// Stand-in for the combat that movement starts (an ambush, and the combat
// step at the end of every move) until combat resolution is built: it draws
// no dice, changes nothing and says so in a debug line. Combat resolution
// replaces it.
#include "combat_c.h"
#include "debugLine.h"

signed char combat_c::DoCombat(objectID_c, objectID_c, signed char, signed char) {
    NotBuiltYet("combat_c::DoCombat");
    return 0;
}
