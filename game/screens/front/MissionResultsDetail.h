// What the briefing and results screen's two source files share: the text
// lookups with their developer boxes and the placement of centred labels.
#pragma once

#include <string>

#include "objectID.h"
#include "win/wintypes.h"

class ButtonClass;
class LabelClass;
class ListboxClass;
class ScreenClass;
class SpriteClass;
class IDirectDrawSurface4;

namespace missionresults {

// The interface text of group 1 (names, titles, help texts), or of another
// group.
objectID_c NameText(unsigned short id);
objectID_c GroupText(unsigned char group, unsigned short id);
// The text of an id, or null; a missing one first shows the developer box
// whose caption names the lookup and whose text names the operation.
const char* TextOrBox(objectID_c id, const char* operation, const char* lookup);
// The same, but an empty text for a missing one.
std::string TextOrEmpty(objectID_c id, const char* operation, const char* lookup);
// The width of a label's drawn text.
LONG LabelWidth(const LabelClass* label);
// Sets a label's text and places it with its text centred in a field of
// `width` pixels from x (x + (width - text width) / 2), at y.
void CentreLabel(LabelClass* label, const char* text, LONG x, LONG width, LONG y);

// Widget makers shared by the results screens: each enters the widget into
// the screen (grouped and in the child list) and gives it back, null when it
// could not be made. A button's help is interface text `help` (none for 0).
SpriteClass* Sprite(ScreenClass& screen, const char* art, LONG x, LONG y, LONG columns, bool keyed, bool visible);
LabelClass* Label(ScreenClass& screen, const char* name, LONG x, LONG y, LONG height, const char* face, LONG size,
                  COLORREF ink, const char* text);
ButtonClass* Button(ScreenClass& screen, const char* art, LONG x, LONG y, LONG width, LONG height, bool toggle,
                    unsigned short help);
ListboxClass* List(ScreenClass& screen, const char* name, LONG x, LONG y, LONG width, LONG height, LONG size,
                   COLORREF ink);
// The card painter's class icon of a leader at (x, y).
void DrawClassIcon(IDirectDrawSurface4* target, objectID_c leader, LONG x, LONG y);
// The idle tick over a card field (an interface id of group 1, 0 for none):
// activity 0 hides the shared help label; otherwise the label shows the
// field's text next to the mouse pointer, on the side of the screen's centre.
// False when there is no text to show (the screen's base handling follows).
bool HoverCardField(WPARAM activity, objectID_c field);
// A right click on a card field: its explanation under its own title.
void ExplainCardField(objectID_c field);

}  // namespace missionresults
