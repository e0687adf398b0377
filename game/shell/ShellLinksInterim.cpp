// The interim answer for the hot keys of ShellLinks.h, until the hot-key
// module is part of the program.
#include "ShellLinks.h"

void DispatchHotKey(UINT, bool) {}
