/*
 * Passes a copy of a render record to the registered callback, or does nothing without one.
 */
#include "gameEvent.h"

#include "quorGetPointer_c.h"

void RaiseGameEvent(const RenderRecord& record) {
    gameEventCallback_t callback = quorGetPointer_c().GetCallback();
    if (!callback) return;
    RenderRecord copy = record;
    callback(copy.Data(), copy.Length());
}
