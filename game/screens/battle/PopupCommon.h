// What the in-battle popups share: the full-screen "BACK" canvas that holds
// the frozen last frame they stand over, filled from the render engine's
// display surface and, for most popups, tinted; the text lookups with the
// developer box that names a missing text; the scrolling of a message list.
#pragma once

#include <string>

#include "objectID.h"
#include "win/wintypes.h"

class GdiClass;
class ListboxClass;
class ScreenClass;

// The tint of a frozen frame: the picture in greys times this colour.
inline constexpr COLORREF kPopupTint = 0xFFDCDC;

// The "BACK" canvas over the whole screen, taken into the screen's widgets
// (first, so it is drawn first); null when it cannot be made.
GdiClass* MakeBackdropCanvas(ScreenClass* screen, const char* help = nullptr);
// Copies the render engine's display surface whole into the canvas and, when
// asked, tints it. False when there is no engine, display or canvas surface.
bool FreezeDisplayInto(GdiClass* back, bool tint);

// The text of an id, or null without one (no box).
const char* SoftTextOf(objectID_c id);
// The text of an id; a missing one shows the developer box naming the lookup
// (caption) and the operation (text), and gives an empty text.
std::string TextOrBox(objectID_c id, const char* operation, const char* lookup);

// The list's first shown row one row up (or down), unless it is the first
// (or last) row already; the list is repainted either way.
void ScrollListOneRow(ListboxClass* list, bool up);
