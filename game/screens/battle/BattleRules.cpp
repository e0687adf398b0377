// The battle screens' table of rules operations, and what they read from the
// game's set-up record.
#include "BattleRules.h"

#include <cstring>

#include "PickPeopleBoxClass.h"
#include "ShellState.h"
#include "littleEndian.h"
#include "pending_b25.h"

namespace {

// The set-up record's player rows: row i at 8 + 108 i; in a row the
// machine's id at 8, the active flag at 13, the turn-time setting at 16 and
// the name (20 bytes) at 88.
constexpr uint32_t kRowsOffset = 8, kRowSize = 108;
constexpr uint32_t kRowDpID = 8, kRowActive = 13, kRowSecsPerLevel = 16, kRowName = 88;

const uint8_t* SetupRow(int32_t row) {
    if (row < 0 || row >= 4) return nullptr;
    return gGameSetup.data() + kRowsOffset + kRowSize * static_cast<uint32_t>(row);
}

// The row's name, read up to its NUL or the end of its field.
char gRowNames[4][kPickPeopleNameSize + 1];

}  // namespace

battleRules_t LinkedBattleRules() {
    return battleRules_t{RulesEstimateAttack, RulesCommandButtonState, RulesSumOfVisibleLeaderLevels,
                         RulesAutoDeployPlayerUnits};
}

battleRules_t gBattleRules = LinkedBattleRules();

uint32_t TurnTimeSettingOfRow(int32_t row) {
    const uint8_t* bytes = SetupRow(row);
    return bytes != nullptr ? bytes[kRowSecsPerLevel] : 0;
}

void ChatRecipientRows(PickPeopleRow (&rows)[4]) {
    for (int32_t i = 0; i < 4; ++i) {
        const uint8_t* bytes = SetupRow(i);
        std::memcpy(gRowNames[i], bytes + kRowName, kPickPeopleNameSize);
        gRowNames[i][kPickPeopleNameSize] = '\0';
        rows[i].bActive = bytes[kRowActive] != 0;
        rows[i].dpID = littleEndian::DecodeLE(bytes + kRowDpID, 4);
        rows[i].name = gRowNames[i];
    }
}
