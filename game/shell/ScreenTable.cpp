// The screen class of each screen code, as the program is built. A code
// without a maker here is refused by SwitchScreen until its screen exists.
#include "ScreenClass.h"

ScreenFactory BuiltInScreenFactory(uint32_t) { return nullptr; }
