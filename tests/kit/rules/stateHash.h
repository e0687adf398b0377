// A 64-bit hash (FNV-1a) of the whole game state, taken over the state's
// records field by field, so two states hash alike exactly when every stored
// field is equal. Tests use it to show that an operation changed nothing, or
// that two machines' states agree after the same actions.
#pragma once

#include <cstdint>

uint64_t GameStateHash();
