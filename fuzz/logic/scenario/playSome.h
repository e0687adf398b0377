// Shared by the fuzz entry points of this folder: plays a loaded game on for
// a few turns through every operation of the game progress that uses what a
// file gave it as a count, an index or an id.
#pragma once

#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"

inline unsigned PlaySome() {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    scenInfo_c* scenario = access.ScenInfo();
    unsigned sum = 0;
    // A file may ask for up to 255 turns; a few show the same paths.
    if (scenario->m_totalTurns > game->GetGameTurn() + 4)
        scenario->m_totalTurns = static_cast<uint8_t>(game->GetGameTurn() + 4);
    vicHexCount_t counts;
    scenario->GetTotalVictoryCount(&counts);
    for (int32_t c : counts.count) sum += static_cast<unsigned>(c);
    game->InitPlayerColors();
    sum += static_cast<unsigned>(scenario->GetNumScenSlotsLeft());
    for (int step = 0; step < 40; ++step) {
        if (game->GetGameTurn() >= 1 && game->NextPlayer()) {
            sum += static_cast<unsigned>(game->FindActiveUnit());
            if (game->FillAbortRecord()) sum += static_cast<unsigned>(game->DoAbort());
            continue;
        }
        if (game->GetScenOverYN() || !game->NextTurn()) break;
        reasonScenOver_e reason;
        sum += static_cast<unsigned>(scenario->HasTheScenarioEndedYN(&reason));
    }
    sum += static_cast<unsigned>(game->GetWinningSide()) + static_cast<unsigned>(game->GetVictoryLevel());
    sum += static_cast<unsigned>(game->GameContinuingYN(1));
    return sum;
}
