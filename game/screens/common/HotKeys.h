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

class unit_c;

// The active unit when it exists and belongs to the local player; null
// otherwise. Orders are only ever given for it.
unit_c* LocalActiveUnit();
// The active player is the local player (their id fields are equal).
bool LocalPlayersTurn();

// DispatchHotKey (ShellLinks.h), which the window procedure calls for
// Escape, F5 and the table's letters held with Control, calls the hot key of
// the key.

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
