// Stand-in for the capture that movement asks for at the end of every move,
// until hex capture is built: it changes nothing and says so in a debug line.
#include "debugLine.h"
#include "playMap_c.h"

signed char playMap_c::CaptureHex(objectID_c) {
    NotBuiltYet("playMap_c::CaptureHex");
    return 0;
}
