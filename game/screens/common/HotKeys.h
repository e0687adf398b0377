// The hot keys: Escape, F5 and the Control letters, each a small function
// that checks where the player is (the screen, a render animation being
// waited for, whose turn it is, the battle console's buttons) and then asks
// for a screen, sends a render command or saves. A hot key whose condition
// fails does nothing and reports nothing. The battle console's headquarters
// button also calls HotKeyArmyMgmt, and the in-game options' quit button
// HotKeyEscape.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "win/wintypes.h"

class unit_c;

// The hot-key part of the window procedure's WM_KEYDOWN (which first posts
// its input-activity notice): Escape and F5 go to their hot keys; the letters
// A, C, D, G, H, I, J, L, M, O, Q, S, T, V and W go to theirs while Control
// is held and to nobody otherwise; Control+G first flips gShowHexGrid and
// passes the new value on. True when the key was taken, so that no screen's
// MsgProc gets it; false for every other key.
bool DispatchHotKey(WPARAM key);

void HotKeyEscape();
void HotKeyToggleAnimations();
void HotKeyCancel();
void HotKeyDeploy();
// on: the hex grid's new state.
void HotKeyHexGrid(bool on);
void HotKeyArmyMgmt();
void HotKeyUnitInfo();
void HotKeyCenterOnUnit();
void HotKeyLoadGame();
void HotKeyStratMap();
void HotKeyOptions();
void HotKeyQuickSave();
void HotKeySave();
void HotKeyEndTurn();
void HotKeyResetCamera();
void HotKeyViewUnits();
void HotKeyScreenShot();

// The highlight marks of a hex for the active unit: 0x80000000 when it may
// move there, 0x40000000 when a unit there (either layer) is of another side
// and may be attacked, 0x20000000 for its own hex.
uint32_t ActiveUnitHexMarks(const unit_c& active, coord_t hex);
