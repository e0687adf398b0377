// The game-setup record: the 512 bytes every game starts from. It says which
// scenario or saved game, which mode, which of the four players take part and
// how (human or computer, on which machine), the difficulty modifiers and the
// random seed. The record is itself a complete MSG_LOADGAME_ID game message;
// its four player rows are complete MSG_PLAYERDATA_ID messages and its file
// block a complete MSG_GAMEDATA_ID message, so the multiplayer lobby can send
// the parts one by one and the whole at the start.
//
// The record lives as bytes (gGameSetup); the structures below are its
// fields, decoded and encoded field by field at their offsets, little-endian.
// Encoding writes every reserved byte as 0 and the message ids 6, 7 and 10.
#pragma once

#include <array>
#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"
#include "win/wintypes.h"

namespace gameSetup {

inline constexpr uint32_t kRecordSize = 512;
inline constexpr uint32_t kRowSize = 108;
inline constexpr uint32_t kBlockSize = 68;
inline constexpr int kRows = 4;

// Offsets in the record.
inline constexpr uint32_t kRowsOffset = 8;  // row i at 8 + 108 i
inline constexpr uint32_t kBlockOffset = 440;
inline constexpr uint32_t kSeedOffset = 508;
inline constexpr uint32_t RowOffset(int i) { return kRowsOffset + kRowSize * static_cast<uint32_t>(i); }

// Offsets in a row (SessionPlayerRow).
namespace row {
inline constexpr uint32_t DpID = 8, Host = 12, Active = 13, PlayerNumber = 14, Slot = 15, SecsPerLevel = 16, Side = 20,
                          Computer = 24, Modifiers = 28, Name = 88;
inline constexpr int kModifiers = 8;
inline constexpr uint32_t kNameSize = 20;  // at most 19 characters and the NUL
}  // namespace row

// Offsets in the file block (GameDataBlock).
namespace block {
inline constexpr uint32_t FileName = 8, FileTime2 = 24, FileTime1 = 28, GameMode = 32, Save = 36, Modifiers = 40;
inline constexpr uint32_t kFileNameSize = 16;
inline constexpr uint32_t kFileNameChars = 14;  // at most this many characters are taken
inline constexpr int kModifiers = 7;
}  // namespace block

// GameMode.
inline constexpr uint32_t kModeSingle = 1;
inline constexpr uint32_t kModeMultiplayer = 2;
inline constexpr uint32_t kModeCampaign = 3;

// nSide of a row with no side chosen.
inline constexpr uint32_t kNoSide = 2;

}  // namespace gameSetup

// One player row (108 bytes, message 7).
struct SessionPlayerRow {
    uint32_t sequence = 0;
    DWORD dpID = 0;                                       // the machine that plays this row; 0 when none
    uint8_t host = 0;                                     // the row is the session's host
    uint8_t active = 0;                                   // the row takes part in the game
    uint8_t playerNumber = 0;                             // CorrespondingGamePlayerNumber: game player 1..4, 0 for none
    uint8_t slot = 0;                                     // the lobby slot 0..3
    uint8_t secsPerLevel = 0;                             // NumOf3SecsPerLdrLvl: the turn-time setting
    uint32_t side = 0;                                    // nSide: 0, 1, or 2 for none
    uint8_t computer = 0;                                 // bComputer
    uint32_t modifiers[gameSetup::row::kModifiers] = {};  // difficulty modifiers 0..7, each 0, 1 or 2
    char name[gameSetup::row::kNameSize] = {};            // NUL-terminated
};

// The file block (68 bytes, message 10).
struct GameDataBlock {
    uint32_t sequence = 0;
    char fileName[gameSetup::block::kFileNameSize] = {};    // base name of the scenario or saved game
    uint32_t fileTime2 = 0;                                 // low half of the file's last-write time
    uint32_t fileTime1 = 0;                                 // high half
    uint32_t gameMode = 0;                                  // 1 single scenario, 2 multiplayer, 3 campaign
    uint8_t save = 0;                                       // bSave: FileName names a saved game
    uint32_t modifiers[gameSetup::block::kModifiers] = {};  // [0]..[4] campaign modifiers 8..12, [5] [6] leader classes
};

// The whole record (512 bytes, message 6).
struct GameSetupRecord {
    uint32_t sequence = 0;
    SessionPlayerRow rows[gameSetup::kRows];
    GameDataBlock block;
    uint32_t seed = 0;  // the random generator's state at the start of the game
};

// Field by field from and to the bytes at the offsets above. The decoders
// keep every byte as it stands (a name or file name without its NUL too);
// readers of names use the bounded accessors below.
SessionPlayerRow DecodeSessionPlayerRow(const uint8_t* bytes);
void EncodeSessionPlayerRow(const SessionPlayerRow& row, uint8_t* bytes);
GameDataBlock DecodeGameDataBlock(const uint8_t* bytes);
void EncodeGameDataBlock(const GameDataBlock& block, uint8_t* bytes);
GameSetupRecord DecodeGameSetupRecord(const uint8_t* bytes);
void EncodeGameSetupRecord(const GameSetupRecord& record, uint8_t* bytes);
std::array<uint8_t, gameSetup::kRecordSize> EncodeGameSetupRecord(const GameSetupRecord& record);

// The current game's record, decoded from gGameSetup.
GameSetupRecord CurrentGameSetup();

// The base name the block holds: its characters up to the first NUL, at most
// 14. Written into out (15 bytes with the NUL).
void GetSetupFileName(const GameDataBlock& block, char (&out)[gameSetup::block::kFileNameChars + 1]);
// Stores at most the first 14 characters of name, NUL-terminated, the rest 0.
void SetSetupFileName(GameDataBlock& block, const char* name);
// Stores at most the first 19 characters of name, NUL-terminated, the rest 0.
void SetSetupPlayerName(SessionPlayerRow& row, const char* name);

// A record as the built-in campaign game (all modifiers 1) and the main
// menu's quick campaign (all modifiers 0) make it: mode 3, a new game, the
// seed given, row 0 an active human, row 1 an active computer, rows 2 and 3
// inactive, every row and game modifier the value given; all else 0.
GameSetupRecord MakeCampaignGameSetup(uint32_t modifier, uint32_t seed);

// A modifier value of a record as the rules library's difficulty adjustment:
// 0 -> 2, 1 -> 1, 2 -> 0; false for any other value (the modifier stays as
// it is).
bool DifficultyAdjustmentOfSetupValue(uint32_t value, difficultyAdjustment_e* adjustment);
// A leader-class value of the block as an equipment class: v + 1 below 4,
// else v + 2 (class 5 is never named).
equipClassType_e EquipClassOfLeaderClassValue(uint32_t value);

// The game player a row plays: the id of player slot n - 1 for a player
// number n of 1..4, else 0.
objectID_c PlayerOfSetupNumber(uint32_t playerNumber);
// The row of a machine: among the first `players` rows (the session's player
// count, at most 4), the first whose dpID equals the machine's id; -1 when
// none.
int FindSetupRowOfMachine(const GameSetupRecord& record, DWORD dpID, int players);
