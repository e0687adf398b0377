// Starting a game: the loader of a scenario or saved game, the set-up of the
// players from the set-up record, the hex markers of the map, and the
// built-in demonstration campaign game. The map-loading screen
// (ScrLoadMapClass) runs these in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The fatal message shown when the scenario or saved game of a game being
// started cannot be found or read (group 0 of the interface texts).
inline constexpr uint32_t kMsgGameLoadFailed = 101;

// True until the demonstration game is built (the load-game screen's "no"
// sets it again).
extern bool gbStartDemoGame;

// A scenario ("<name>Scen.scn" of the game-data folder) or a saved game of
// the mode's folder ("<name>.sav", or "AutoSave.ato" for "AutoSave") into the
// rules library, with its art map. A named save first puts its autosave
// companion back. False when the name is not a plain name, the file cannot be
// opened, its scenario information cannot be read, or its body is refused.
bool LoadGameOrScenario(const char* name, bool savedGame, uint32_t gameMode);
// "TFXCmpn<n>.cmp" of the game-data folder into the campaign definition.
bool LoadCampaignFile(unsigned number);

// Sets the players up from gGameSetup: the local player, computer flags,
// difficulty modifiers, names, and for a new game the units to deploy.
void LoadGameData();
// The base name (the file name without "Scen.scn") of the scenario file
// "?????????_<nnn>Scen.scn" of that number, at most max characters and the
// NUL (name holds max + 1 bytes); true when exactly one file matches, false
// when none does (name untouched) or more than one does (the first is
// given).
bool FindScenarioFileByNumber(char* name, size_t max, unsigned number);
// The key, captured and exit hexes of the map, at once; false when a hex
// could not be converted.
bool SendHexMarkersToRenderer();

// A game of campaign 1 against the computer: a new campaign history with the
// general's name, and the set-up record with every difficulty modifier at
// the value broadcast (which, on the main menu, the campaign screen or the
// map-loading screen, prepares the campaign's first scenario). Its seed
// comes from the clock unless one is given.
void StartBuiltInCampaignGame(const char* general, uint32_t modifier, std::optional<uint32_t> seed = std::nullopt);
// The built-in demonstration game: the campaign game of the general "Demo"
// with every modifier 1, on gDemoGameSeed when that holds one.
void StartDemoGame();
// A fixed seed for the demonstration game, set only by test tooling (the
// scripted driver's demo-seed) so that a scripted game is the same on every
// run; empty for a player.
extern std::optional<uint32_t> gDemoGameSeed;
// The campaign history of a game a lobby starts: no campaign.
void InitLobbyCampaignHistory();
