// What the screens share: the objects the first screen object makes and the
// last one frees (the unit bar, the card painter, the chat recipients box,
// the combat-number sprite and the equipment picture names), the pointer of
// the 3D view, the side colours and a few questions about the local player's
// units.
#pragma once

#include <cstdint>

#include "DataFiles.h"
#include "win/wintypes.h"

class CardPainterClass;
class PickPeopleBoxClass;
class SpriteClass;
class UnitBarClass;

extern UnitBarClass* gpUnitBar;
extern CardPainterClass* gpCardPainter;
extern PickPeopleBoxClass* gpPickPeopleBox;
extern SpriteClass* gpCursorNumber;  // "CursorNumber": 20 digits, frames 0..19
extern EquipPictureTableClass gEquipPictureTable;

// Made by the first screen object, freed by the last.
void MakeSharedScreenObjects();
void FreeSharedScreenObjects();

// The pointer image of the 3D view, by id 0..12 (0 and 1 the combat odds,
// showing the digits a and b, each clamped to 0..19; 99 leaves the pointer as
// it is). False while the program is inactive, for an id outside those, or
// when the picture cannot be made. The same id with the same digits changes
// nothing.
bool SetGameCursor(uint32_t id, int32_t a, int32_t b);
inline constexpr uint32_t kNoGameCursor = 99;
// Forgets the pointer last set, so the next one is set again.
void ResetGameCursor();

// The colour of side 0..3; any other value is returned unchanged.
COLORREF GetSideColour(uint32_t side);

// The file's last-write time, or zero when it cannot be opened; true.
bool GetFileLastWriteTime(const char* path, FILETIME* out);

// Whether any of the local player's 37 unit slots holds a unit waiting to be
// deployed; one on the map that was deployed this turn; one on the map.
bool HasUndeployedUnit();
bool HasReadyDeployedUnit();
bool HasDeployedUnit();
