// Putting one frame of a shared sprite at a place before it is drawn or hit
// tested, as the card painter and the unit bar do for every element.
#pragma once

#include "SpriteClass.h"

// Shows frame `frame` at (x, y); false, and nothing changed, for a missing
// sprite or a frame outside its grid.
inline bool PlaceFrame(SpriteClass* sprite, LONG frame, LONG x, LONG y) {
    if (sprite == nullptr || frame < 0 || frame >= sprite->m_lColumns * sprite->m_lRows) return false;
    sprite->SetSequence(frame);
    sprite->m_lX = x;
    sprite->m_lY = y;
    return true;
}
