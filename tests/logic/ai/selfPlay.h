// A headless game of computer against computer, played through the rules
// library as the main program plays a computer's turns: each turn the
// opponent plays from the generator's state, then the turn is handed on to
// the next player or the next turn, until the scenario's result. After every
// turn the invariants of a sound game are checked.
//
// Scenarios come from the sample data set (built in memory from data/ by the
// data kit's own readers and writers) or from the rules test kit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace selfPlay {

// The scenario of the sample data set with this base name ("SPS_Hills"),
// loaded into the game state with its equipment table and art map; false
// when the data set has no such scenario.
bool LoadSampleScenario(const std::string& base);
// The rules test kit's small battle.
void LoadSmallScenario();
// The base names of the sample data set's scenarios.
std::vector<std::string> SampleScenarios();

struct result_t {
    int turns = 0;        // game turns begun
    int playerTurns = 0;  // computer turns played
    bool ended = false;   // the scenario reached its result
    int32_t winningSide = -1;
    int32_t victoryLevel = -1;
    uint64_t finalHash = 0;  // the whole game state at the end
    uint64_t eventHash = 0;  // every game event raised, in order
    uint32_t events = 0;
    uint32_t moves = 0, combats = 0, estimates = 0, moveMapFills = 0;
    uint32_t unitsLost = 0;             // units destroyed during the game
    std::vector<std::string> failures;  // broken invariants, with the turn
};

struct options_t {
    uint32_t seed = 1;
    bool checkSaveAndLoad = true;
    // Called after each computer turn, with its turn number.
    void (*afterTurn)(int turn) = nullptr;
};

// Sets every player in use to computer, sets the players up for the game
// on the seed, and deploys the units still off the map as a player's
// automatic deployment does.
void SetUpGame(uint32_t seed);
// Hands the turn on after a computer turn, as the main program does: to the
// next player of the turn, else to the next turn; false when the game does
// not go on.
bool HandOver();
// Sets the game up, then plays from the deployment turn to the end.
result_t Play(const options_t& options);

// The invariants of the current state; each broken one adds a line.
void CheckInvariants(int turn, std::vector<std::string>& failures);

}  // namespace selfPlay
