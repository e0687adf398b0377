// The end-of-scenario routing screen.
#include <gtest/gtest.h>

#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"

using namespace resultskit;

namespace {

class CineWinLose : public resultsFixture_c {};

// Every game that ends passes screen 32 on its way to its results: the
// multiplayer results after a multiplayer game, else the results screen.
TEST_F(CineWinLose, RoutesToTheResultsOfTheKindOfGame) {
    p.UseScreen(SC_MultiplayerResults, shellkit::MakeTestScreen<SC_MultiplayerResults>);
    for (bool multiplayer : {false, true}) {
        SCOPED_TRACE(multiplayer ? "multiplayer" : "single or campaign");
        quorGetPointer_c().GameInfo()->SetMultiPlayerYN(multiplayer ? 1 : 0);
        Open(SC_CineWinLose);
        EXPECT_EQ(Current(), multiplayer ? static_cast<uint32_t>(SC_MultiplayerResults) : kResultsEntry);
    }
}

}  // namespace
