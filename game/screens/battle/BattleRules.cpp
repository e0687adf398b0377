// The battle screens' table of rules operations, and what they read from the
// game's set-up record.
#include "BattleRules.h"

#include <cstring>

#include "GameSetupRecord.h"
#include "PickPeopleBoxClass.h"
#include "combat_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

namespace {

// The combat estimate of the rules library; the predicted losses are what
// the estimated fight leaves of each unit's strength on its first (normal
// outcome) combat card.
bool RulesEstimateAttack(objectID_c attacker, objectID_c target, combatPrediction_t* prediction) {
    quorGetPointer_c access;
    combat_c& combat = *access.Combat();
    if (combat.DoCombat(attacker, target, 0, 1) == 0) return false;
    if (prediction == nullptr) return true;
    const unit_c* a = access.Unit(attacker, 0);
    const unit_c* t = access.Unit(target, 0);
    const cardDisplay_t* attackerCard = combat.GetCombatCard(combatAttacker, 0);
    const cardDisplay_t* targetCard = combat.GetCombatCard(combatDefender, 0);
    const int32_t attackerNow = a != nullptr ? a->GetUnitStrength() : 0;
    const int32_t targetNow = t != nullptr ? t->GetUnitStrength() : 0;
    prediction->attackerLoss = attackerNow - (attackerCard != nullptr ? attackerCard->strength : attackerNow);
    prediction->defenderLoss = targetNow - (targetCard != nullptr ? targetCard->strength : targetNow);
    return true;
}

int32_t RulesCommandButtonState(const unit_c& unit, int32_t button, commandActionList_e* command) {
    if (button < 0 || button >= 10) return 0;
    return unit.WhatButtonState(static_cast<unsigned char>(button), command);
}

uint32_t RulesSumOfVisibleLeaderLevels(objectID_c player) {
    const player_c* record = quorGetPointer_c().Player(player, 0);
    return record != nullptr ? record->GetSumOfVisibleLeaderLevels() : 0;
}

void RulesAutoDeployPlayerUnits(objectID_c player) {
    if (player_c* record = quorGetPointer_c().Player(player, 0)) record->AutoDeployUnits();
}

// The rows' names, kept for the recipients box: up to the NUL or the end of
// the field.
char gRowNames[gameSetup::kRows][gameSetup::row::kNameSize + 1];

}  // namespace

battleRules_t LinkedBattleRules() {
    return battleRules_t{RulesEstimateAttack, RulesCommandButtonState, RulesSumOfVisibleLeaderLevels,
                         RulesAutoDeployPlayerUnits};
}

battleRules_t gBattleRules = LinkedBattleRules();

uint32_t TurnTimeSettingOfRow(int32_t row) {
    if (row < 0 || row >= gameSetup::kRows) return 0;
    return CurrentGameSetup().rows[row].secsPerLevel;
}

void ChatRecipientRows(PickPeopleRow (&rows)[4]) {
    const GameSetupRecord setup = CurrentGameSetup();
    for (int i = 0; i < gameSetup::kRows; ++i) {
        std::memcpy(gRowNames[i], setup.rows[i].name, gameSetup::row::kNameSize);
        gRowNames[i][gameSetup::row::kNameSize] = '\0';
        rows[i].bActive = setup.rows[i].active != 0;
        rows[i].dpID = setup.rows[i].dpID;
        rows[i].name = gRowNames[i];
    }
}
