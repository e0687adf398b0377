// Saved games. A save is one file: the rules library's part (the scenario
// body, the game's progress, settings, campaign history and equipment seen),
// then the program's part (the 512-byte set-up record, the 4-byte home
// screen code and the 12-byte resume block), then the render engine's part.
// Saves live in one folder per kind of game below the program folder:
// "Saves/Multiplayer/", "Saves/Campaign/" or "Saves/SingleScen/". Besides the
// named saves ("<name>.sav") there are the autosave "AutoSave.ato" (written
// when a briefing is confirmed), "LastTurn.sav" and "QuickSave.sav"; every
// named save gets a companion "<name>.as", a copy of the autosave of its
// time, which loading the named save puts back as the autosave.
//
// A save is written to a temporary file beside its target and takes the
// target's place only when every part was written whole, so an earlier save
// of that name survives any failure. A save is read whole into memory and
// checked before anything is taken from it; the program's part is taken only
// when the render engine's part read back as well.
#pragma once

#include <cstdint>
#include <string>

#include "win/wintypes.h"

// What the map loader takes from a saved game to resume it.
struct ResumeBlock {
    uint32_t returnCode = 0;   // the return code of the screen current when saving
    uint32_t consoleMode = 2;  // the battle console's mode (2 without a battle screen object)
    uint32_t seed = 0;         // the random generator's state
};
extern ResumeBlock gResumeBlock;

// The resume block's return code that leaves the home screen's own.
inline constexpr uint32_t kKeepReturnCode = 915;
// The program's part: set-up record, home screen code, resume block.
inline constexpr uint32_t kSaveProgramPartSize = 512 + 4 + 12;
// The render engine's part of every save: fixed, so that a multiplayer save
// (campaign history with no scenario played) is exactly 180,351 bytes.
inline constexpr uint32_t kSaveEnginePartSize = 4780;

// The save folder of a game mode (2 multiplayer, 3 campaign, else single
// scenario), and of the game in progress (by its multiplayer and campaign
// flags).
std::string SaveFolderOfMode(uint32_t gameMode);
std::string SaveFolderOfCurrentGame();

// Writes the save "<name>.<extension>" of the game in progress; then, unless
// name is "AutoSave", its companion. False when name is not a plain file
// name, or any part could not be written whole (the old file stays).
bool SaveGameFile(const char* name, const char* extension);
bool SaveAutoSave();
bool SaveLastTurn();
bool QuickSaveGame();

// The body through an open file. Write: false at the first part that did not
// go out whole. Read: false, and the program's state untouched, unless every
// part came back whole; a save whose rules part is refused leaves the game
// as it was.
bool WriteSaveBody(HANDLE file);
bool ReadSaveBody(HANDLE file);

// In the folder of the game in progress, the autosave copied to the
// companion "<name>.as"; false when there is no autosave to copy.
bool CopyAutoSaveCompanion(const char* name);
// Before a named save of that mode is loaded: the companion becomes the
// autosave, or without a companion the autosave is deleted.
void RestoreAutoSaveCompanion(const char* name, uint32_t gameMode);
// "AutoSave.ato" in the campaign folder for a campaign game, else in the
// single-scenario folder.
bool AutoSaveExists();
// Reads the multiplayer save of that name (the lobby's preview).
bool LoadMultiplayerSave(const char* name);
