// Helpers the parts of the render bridge share.
#pragma once

#include "objectID.h"
#include "renderCommand.h"

class unit_c;

namespace renderBridge {

// The player of the id is the local player (both exist).
bool IsLocalPlayer(objectID_c player);
bool IsLocalPlayersUnit(const unit_c& unit);
// Through ProcessGameEvent, as the game's own records go.
int32_t Raise(RenderRecord record);
// Straight to the engine, applied at once.
void Execute(const RenderRecord& record);
// The current screen is the battle screen (26).
bool OnBattleScreen();

}  // namespace renderBridge
