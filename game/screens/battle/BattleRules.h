// What the battle screens ask of the rules library beyond the plain fields of
// its records: the combat estimate with its predicted losses, the state of a
// command-bar button, the leader levels that set the turn time and the
// automatic deployment. The screens reach them through one table,
// gBattleRules, bound to the rules library by LinkedBattleRules, so that a
// test can put its own answers in.
//
// Beside them, the two things the screens read from the game's set-up
// record: the turn-time setting of a row and the chat recipients.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

struct PickPeopleRow;
class unit_c;

// The losses an estimate of a fight predicts: the strength the attacker and
// the defender would lose.
struct combatPrediction_t {
    int32_t attackerLoss = 0;
    int32_t defenderLoss = 0;
};

struct battleRules_t {
    // The estimate of an attack (it draws no dice and changes nothing
    // outside the combat object): true when the attack is legal, with the
    // predicted losses in *prediction when it is given.
    bool (*EstimateAttack)(objectID_c attacker, objectID_c target, combatPrediction_t* prediction);
    // The state 0..5 of command-bar button 0..9 of the unit (0 not shown,
    // 1 available, 2 given and can be taken back, 3 not available, 4 in
    // effect, 5 given) and its command.
    int32_t (*CommandButtonState)(const unit_c& unit, int32_t button, commandActionList_e* command);
    // The levels of the player's leaders that the other side can see,
    // summed.
    uint32_t (*SumOfVisibleLeaderLevels)(objectID_c player);
    // Places the player's waiting units by the rules of the automatic
    // deployment.
    void (*AutoDeployPlayerUnits)(objectID_c player);
};

extern battleRules_t gBattleRules;
// The table as the program links it.
battleRules_t LinkedBattleRules();

// The turn-time setting (3 seconds per leader level, times this) of row 0..3
// of the game's set-up record; 0 for a row outside them.
uint32_t TurnTimeSettingOfRow(int32_t row);
// The four player rows of the game's set-up record as the chat recipients
// box reads them.
void ChatRecipientRows(PickPeopleRow (&rows)[4]);
