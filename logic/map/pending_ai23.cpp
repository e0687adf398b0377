// A stand-in for the move maps that the computer opponent fills, until
// movement is built: it says so in a debug line, changes nothing, and the
// unit cannot move.
#include "debugLine.h"
#include "playMap_c.h"

signed char playMap_c::FillMoveMaps(objectID_c, objectID_c) {
    NotBuiltYet("playMap_c::FillMoveMaps");
    return 0;
}
