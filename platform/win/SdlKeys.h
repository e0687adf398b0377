// SDL key codes to the virtual keys the game knows.
#pragma once

#include <SDL.h>

#include "win/wintypes.h"

namespace tfxwin {

// 0 for a key without a virtual key.
UINT VirtualKeyOf(SDL_Keycode key);

}  // namespace tfxwin
