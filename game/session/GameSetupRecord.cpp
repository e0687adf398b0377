// The game-setup record's fields at their offsets.
#include "GameSetupRecord.h"

#include <cstring>

#include "GameMessages.h"
#include "ShellState.h"
#include "littleEndian.h"
#include "quorGetPointer_c.h"

namespace {

using namespace gameSetup;
using littleEndian::DecodeLE;
using littleEndian::EncodeLE;

uint32_t Get32(const uint8_t* p, uint32_t at) { return DecodeLE(p + at, 4); }
void Put32(uint8_t* p, uint32_t at, uint32_t v) { EncodeLE(p + at, v, 4); }

// Copies at most limit characters of text and its NUL into a field of size
// bytes; the rest of the field is 0.
void StoreText(char* field, size_t size, const char* text, size_t limit) {
    // Clearing the whole field first supplies the NUL and wipes what a longer earlier name left
    // behind. A null text therefore stores an empty name.
    std::memset(field, 0, size);
    if (text == nullptr) return;
    // The count stops at size - 1 whatever the limit is, which keeps one byte for the NUL. In the
    // 16-byte file name the limit of 14 stops it first; in the 20-byte player name both bounds are
    // 19.
    size_t n = 0;
    while (n < limit && n + 1 < size && text[n] != '\0') ++n;
    std::memcpy(field, text, n);
}

}  // namespace

// The id word at offset 0 is neither read nor checked, so the caller must already know that p
// holds a whole row. Slot, side and modifiers come out unchecked too; their readers have to test
// the range.
SessionPlayerRow DecodeSessionPlayerRow(const uint8_t* p) {
    SessionPlayerRow r;
    r.sequence = Get32(p, 4);
    r.dpID = Get32(p, row::DpID);
    r.host = p[row::Host];
    r.active = p[row::Active];
    r.playerNumber = p[row::PlayerNumber];
    r.slot = p[row::Slot];
    r.secsPerLevel = p[row::SecsPerLevel];
    r.side = Get32(p, row::Side);
    r.computer = p[row::Computer];
    for (int k = 0; k < row::kModifiers; ++k) r.modifiers[k] = Get32(p, row::Modifiers + 4u * k);
    // All 20 bytes are copied, with or without a NUL among them, so a decoded name must be read
    // with a bound, as RowName in GameStart.cpp does.
    std::memcpy(r.name, p + row::Name, row::kNameSize);
    return r;
}

void EncodeSessionPlayerRow(const SessionPlayerRow& r, uint8_t* p) {
    // Bytes 17 to 19, 25 to 27 and 60 to 87 belong to no field. Without the clearing they would
    // carry whatever the buffer held before.
    std::memset(p, 0, kRowSize);
    Put32(p, 0, MSG_PLAYERDATA_ID);
    Put32(p, 4, r.sequence);
    Put32(p, row::DpID, r.dpID);
    p[row::Host] = r.host;
    p[row::Active] = r.active;
    p[row::PlayerNumber] = r.playerNumber;
    p[row::Slot] = r.slot;
    p[row::SecsPerLevel] = r.secsPerLevel;
    Put32(p, row::Side, r.side);
    p[row::Computer] = r.computer;
    for (int k = 0; k < row::kModifiers; ++k) Put32(p, row::Modifiers + 4u * k, r.modifiers[k]);
    std::memcpy(p + row::Name, r.name, row::kNameSize);
}

GameDataBlock DecodeGameDataBlock(const uint8_t* p) {
    GameDataBlock b;
    b.sequence = Get32(p, 4);
    std::memcpy(b.fileName, p + block::FileName, block::kFileNameSize);
    b.fileTime2 = Get32(p, block::FileTime2);
    b.fileTime1 = Get32(p, block::FileTime1);
    b.gameMode = Get32(p, block::GameMode);
    b.save = p[block::Save];
    // The seven words end at 40 + 4 * 7 = 68, exactly the block size, so one more modifier would
    // run into the seed of a whole record.
    for (int k = 0; k < block::kModifiers; ++k) b.modifiers[k] = Get32(p, block::Modifiers + 4u * k);
    return b;
}

void EncodeGameDataBlock(const GameDataBlock& b, uint8_t* p) {
    std::memset(p, 0, kBlockSize);
    Put32(p, 0, MSG_GAMEDATA_ID);
    Put32(p, 4, b.sequence);
    std::memcpy(p + block::FileName, b.fileName, block::kFileNameSize);
    Put32(p, block::FileTime2, b.fileTime2);
    Put32(p, block::FileTime1, b.fileTime1);
    Put32(p, block::GameMode, b.gameMode);
    p[block::Save] = b.save;
    for (int k = 0; k < block::kModifiers; ++k) Put32(p, block::Modifiers + 4u * k, b.modifiers[k]);
}

GameSetupRecord DecodeGameSetupRecord(const uint8_t* p) {
    GameSetupRecord r;
    r.sequence = Get32(p, 4);
    // The rows start at 8, 116, 224 and 332 and end at 440, where the block begins; the block ends
    // at 508, where the seed begins.
    for (int i = 0; i < kRows; ++i) r.rows[i] = DecodeSessionPlayerRow(p + RowOffset(i));
    r.block = DecodeGameDataBlock(p + kBlockOffset);
    r.seed = Get32(p, kSeedOffset);
    return r;
}

void EncodeGameSetupRecord(const GameSetupRecord& r, uint8_t* p) {
    std::memset(p, 0, kRecordSize);
    Put32(p, 0, MSG_LOADGAME_ID);
    Put32(p, 4, r.sequence);
    // Each nested encoder writes its own message id and sequence, so the record's sequence at
    // offset 4 is independent of those in the rows and the block.
    for (int i = 0; i < kRows; ++i) EncodeSessionPlayerRow(r.rows[i], p + RowOffset(i));
    EncodeGameDataBlock(r.block, p + kBlockOffset);
    Put32(p, kSeedOffset, r.seed);
}

std::array<uint8_t, kRecordSize> EncodeGameSetupRecord(const GameSetupRecord& record) {
    std::array<uint8_t, kRecordSize> bytes{};
    EncodeGameSetupRecord(record, bytes.data());
    return bytes;
}

// The result is a copy: changing it leaves gGameSetup as it was until the record is encoded back
// into it.
GameSetupRecord CurrentGameSetup() { return DecodeGameSetupRecord(gGameSetup.data()); }

void GetSetupFileName(const GameDataBlock& b, char (&out)[block::kFileNameChars + 1]) {
    // The field itself may hold no NUL: at most its first 14 bytes count.
    size_t n = 0;
    while (n < block::kFileNameChars && b.fileName[n] != '\0') ++n;
    std::memcpy(out, b.fileName, n);
    out[n] = '\0';
}

void SetSetupFileName(GameDataBlock& b, const char* name) {
    StoreText(b.fileName, sizeof b.fileName, name, block::kFileNameChars);
}

void SetSetupPlayerName(SessionPlayerRow& r, const char* name) {
    StoreText(r.name, sizeof r.name, name, row::kNameSize - 1);
}

GameSetupRecord MakeCampaignGameSetup(uint32_t modifier, uint32_t seed) {
    GameSetupRecord r;
    r.block.gameMode = kModeCampaign;
    r.block.save = 0;
    for (uint32_t& m : r.block.modifiers) m = modifier;
    for (SessionPlayerRow& row : r.rows) {
        for (uint32_t& m : row.modifiers) m = modifier;
    }
    // Row 0 keeps computer at 0 and so is the human. The player numbers and machine ids stay 0 as
    // well, which works because LocalPlayerOf takes player 1 in campaign mode without looking at
    // the rows.
    r.rows[0].active = 1;
    r.rows[1].active = 1;
    r.rows[1].computer = 1;
    r.seed = seed;
    return r;
}

// For any other value *adjustment is left unwritten, so a caller may use it only after a true
// result.
bool DifficultyAdjustmentOfSetupValue(uint32_t value, difficultyAdjustment_e* adjustment) {
    switch (value) {
    case 0: *adjustment = adjustHarder; return true;
    case 1: *adjustment = adjustNeutral; return true;
    case 2: *adjustment = adjustEasier; return true;
    default: return false;
    }
}

equipClassType_e EquipClassOfLeaderClassValue(uint32_t value) {
    // For example 3 gives 4, while 4 gives 6.
    return static_cast<equipClassType_e>(value < 4 ? value + 1 : value + 2);
}

objectID_c PlayerOfSetupNumber(uint32_t playerNumber) {
    // Without this test the number 0 would wrap round to slot 65535 in the cast below.
    if (playerNumber < 1 || playerNumber > static_cast<uint32_t>(kRows)) return objectID_c();
    return quorGetPointer_c::PlayerId(static_cast<unsigned short>(playerNumber - 1));
}

int FindSetupRowOfMachine(const GameSetupRecord& record, DWORD dpID, int players) {
    // The clamp keeps the loop inside the four rows; a count of 0 or less finds nothing.
    if (players > kRows) players = kRows;
    for (int i = 0; i < players; ++i) {
        // Rows that no machine plays hold 0, so a search for machine 0 finds the first of those.
        if (record.rows[i].dpID == dpID) return i;
    }
    return -1;
}
