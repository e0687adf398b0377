// What the briefing and results screen's two source files share: the text
// lookups with their developer boxes and the placement of centred labels.
#pragma once

#include <string>

#include "objectID.h"
#include "win/wintypes.h"

class LabelClass;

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

}  // namespace missionresults
