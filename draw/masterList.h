// The library's one list of live widgets (3000 slots, first free slot first).
#pragma once

class GraphicClass;

// Enters the widget in the first free slot; false when every slot is taken.
bool MasterListAdd(GraphicClass* widget);
// Clears the widget's slot; nothing when it is not listed.
void MasterListRemove(GraphicClass* widget);
