// What the front-end screens share: the face and transparent colour of
// their lines, and their full-screen picture.
#pragma once

#include "win/wintypes.h"

class ButtonClass;
class GraphicClass;
class ScreenClass;
class SpriteClass;

namespace front {

inline constexpr const char* kSerif = "Times New Roman";
inline constexpr const char* kSerifBold = "Times New Roman Bold";
inline constexpr COLORREF kKey = 0xFF00FF;

// The screen's picture at (0, 0), drawn under everything it makes later,
// colour-keyed with kKey when asked; null when it cannot be made.
SpriteClass* MakeScreenPicture(ScreenClass& screen, const char* art, bool keyed);

// Shows or hides a widget (none: nothing).
void Show(GraphicClass* widget, bool shown);
// Enables or disables a button and shows its frame for that (none: nothing).
void Enable(ButtonClass* button, bool enabled);
// A networking library failure to the debugger output by its DirectPlay name.
void TraceResult(LONG result);

}  // namespace front
