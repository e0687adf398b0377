// The turn hand-over. An end of turn reaches every machine as a game message,
// which posts WM_USER+5 with the player and the sender's random seed; the
// window procedure then calls OnComputerTurnDone, which moves on to the next
// player or, after the last one, to the next turn or the end of the game.
// PrepPlayer readies the screens for the player whose turn begins (computer,
// the local human, or a human on another machine) and opens the between-turns
// screen.
#pragma once

#include <cstdint>

#include "objectID.h"

// The player argument is not used. True.
bool OnComputerTurnDone(objectID_c player, uint32_t seed);
// True.
bool PrepPlayer(uint32_t seed);
