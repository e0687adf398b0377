// Game events as the rules library raises them: a render record built with the
// builders of renderRecords.h (zero-filled, opened by the render-command code
// and a flags word), handed synchronously to the registered game-event
// callback. With no callback registered the event is dropped, so the rules run
// headless too. No sender lays out a record by hand.
#pragma once

#include "renderCommand.h"
#include "renderCommandCode.h"

// The callback gets its own copy of the record, which it may complete in place.
void RaiseGameEvent(const RenderRecord& record);
