// A small two-player battle for the scenario and game-progress tests, built
// on stateBuilder_c straight into the tables:
// - a flat 39 x 34 map, the left half (columns 0..19) held by player 0
//   (side 0, human), the right half by player 1 (side 1, computer);
// - one primary victory hex per side on terrain 1 (kHomeObjective0/1) and a
//   secondary one for side 1 (kSecondaryObjective1);
// - player 0: an infantry unit on the map (slot 0) and a reinforcement due
//   on turn 2 (slot 1) planned on a reinforcement hex of column 0;
// - player 1: two infantry units on the map (slots 2 and 3) and a fighter
//   without ammunition (slot 4), whose side holds no airfield;
// - 5 turns with target turn 3, 5 May 40, latitude 0, clear weather.
// The campaign history and the equipment-seen table are cleared as well,
// since the state builder does not reach them.
#pragma once

#include "objectID.h"

namespace smallScenario {

inline constexpr int kInfantry = 21;
inline constexpr int kFighter = 22;
inline constexpr int kTargetInfantry = 23;  // infantry with the target-unit flag

inline constexpr coord_t kHomeObjective0{8, 8};
inline constexpr coord_t kHomeObjective1{28, 18};
inline constexpr coord_t kSecondaryObjective1{30, 10};
inline constexpr coord_t kReinforcementPlan{0, 10};

inline constexpr int kTotalTurns = 5;
inline constexpr int kTargetTurn = 3;

// Resets every table and builds the battle.
void Build();

// Clears what a scenario body carries (scenario information, leaders,
// players, play map, scenario map, units) and the game progress, and keeps
// the rest (art map, equipment, settings, generator), so that a body read
// back can be compared with the state it was written from.
void WipeScenarioBody();

// Adds a unit to a player's roster (the first free entry).
void AddToRoster(int playerSlot, int unitSlot);

}  // namespace smallScenario
