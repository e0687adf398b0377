// How the integration tests play a game through the rules library: the way
// the turn hand-over does, the next player, else the next turn.
#pragma once

#include <cstddef>

#include "kit/rules/eventRecorder.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"

// Plays until the scenario is over or the game reaches the given turn with
// the given player active. Before each player of a turn from 1 on is handed
// on, playTurn() plays that player's turn; after each hand-over call,
// record(from) is given the index of the first event that call raised (the
// events of playTurn() included). False when the game did not end within 100
// hand-overs.
template <class PlayTurn, class RecordFrom>
bool PlayHandOver(const eventRecorder_c& rec, int stopTurn, int stopSlot, PlayTurn playTurn, RecordFrom record) {
    gamingInfo_c& game = *quorGetPointer_c().GameInfo();
    for (int guard = 0; guard < 100; ++guard) {
        if (game.GetGameTurn() == stopTurn && static_cast<int>(game.GetActivePlayer().GetID()) == stopSlot) return true;
        size_t from = rec.Count();
        if (game.GetGameTurn() >= 1) {
            playTurn();
            const bool next = game.NextPlayer();
            record(from);
            if (next) continue;
        }
        if (game.GetScenOverYN()) return true;
        from = rec.Count();
        const bool going = game.NextTurn();
        record(from);
        if (!going) return true;
    }
    return false;
}
