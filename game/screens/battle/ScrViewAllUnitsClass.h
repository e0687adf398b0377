// The army display, screen 19: a popup over the battle screen showing the
// first 30 of the local player's units as unit-bar plates in rows of five on
// a backplate, over a frozen copy of the battle view. A click on a plate
// makes that unit the active unit (on this machine only) and returns to the
// battle screen, which brings the unit into view; any other click just
// returns.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class GdiClass;
class SpriteClass;

// Where the plates lie on the screen: the first plate of row r at (120,
// 167 + 32 r), 112 pixels apart, 29 rows of pixels high.
inline constexpr LONG kArmyRows = 6, kArmyColumns = 5;
inline constexpr LONG kArmyPlatesX = 120, kArmyPlatesY = 167, kArmyRowPitch = 32, kArmyPlateHeight = 29;

class ScrViewAllUnitsClass : public ScreenClass {
public:
    ScrViewAllUnitsClass();
    ~ScrViewAllUnitsClass() override;

    // The backdrop canvas, the backplate and the plate canvas.
    bool Load() override;
    // Entered from the battle screen: the frozen view, the backplate and the
    // plates; back from a popup over it, the pictures stay.
    bool ScrReset(uint32_t code) override;
    // A last frame without the pointer, then the base leave.
    bool ScrLeave(uint32_t code) override;
    // Only a left press counts: a plate's unit becomes the active one; then
    // back to the battle screen. 0 for every other message.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    GdiClass* m_pBackdrop = nullptr;  // "BACK"
    SpriteClass* m_pBackplate = nullptr;
    GdiClass* m_pPlates = nullptr;  // "pIBox"
};

// The index in the sorted unit list of the plate under a screen point, or -1
// (the place may hold no unit).
int32_t ArmyPlateAt(LONG x, LONG y);
