// The battle screens' table of rules operations.
#include "BattleRules.h"

#include "pending_b25.h"

battleRules_t LinkedBattleRules() {
    return battleRules_t{RulesEstimateAttack, RulesCommandButtonState, RulesSumOfVisibleLeaderLevels,
                         RulesAutoDeployPlayerUnits};
}

battleRules_t gBattleRules = LinkedBattleRules();
