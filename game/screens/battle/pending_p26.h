// Operations of the battle screen that the in-battle popups call and that
// are not part of the program yet. pending_p26.cpp stands in for them (each
// writes a debug line and changes nothing) until the battle screen's code
// takes their place.
#pragma once

// The next entry of the battle screen starts the turn (timer, first unit).
void SetBattleScreenNewTurn();
// Ends the local player's turn as the end-turn button does.
void EndBattleScreenTurn();
