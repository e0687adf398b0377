#include "tfai_c.h"

#include "debugLine.h"

void tfai_c::DoAi() { NotBuiltYet("tfai_c::DoAi"); }
