// What the game-menu popups (the in-game options, the save-game popup, the
// hot-keys list) and the load-game screen share: the popup plate with its
// title pressed into it, and the start of a saved game on every machine.
#pragma once

#include <cstdint>

#include "win/wintypes.h"

class EmbossLabelClass;
class ScreenClass;
class SpriteClass;

// The plate of the game-menu popups and where it stands.
inline constexpr const char* kMenuPlateArt = "sxx_popup1_Int.bmz";
inline constexpr LONG kMenuPlateX = 167, kMenuPlateY = 63;

// The title "OptPopEmbossLbl": the popup-title text of that id pressed into
// the plate near its top-left corner, in "Times New Roman Bold" of the size
// (tenths of a point), and shown there. Null when it cannot be made; a
// missing text shows the developer box naming the operation.
EmbossLabelClass* MakeMenuPopupTitle(ScreenClass* screen, SpriteClass* plate, LONG fontSize, unsigned short titleId,
                                     const char* operation);

// Broadcasts the game-setup record that starts the saved game of that name
// (its first 14 characters) in that game mode on every machine, this one
// included; the message's answer.
LONG SendLoadGameMessage(const char* name, uint32_t gameMode);
