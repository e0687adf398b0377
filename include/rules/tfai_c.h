// The computer opponent. The opponent's turn fills it.
#pragma once

class tfai_c {
public:
    // The active player's whole turn. Not built yet (gives a debug line):
    // the player does nothing.
    void DoAi();
};
