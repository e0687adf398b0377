// A fight as the player sees it: every result row of the combat object
// becomes one or two attack animations with the damage they did, and on the
// battle screen the console shows the cards of the local player's attacker
// or defender before and after, each exchange followed by a pause.
#include "Preferences.h"
#include "RenderBridge.h"
#include "RenderBridgeDetail.h"
#include "SessionScreens.h"
#include "ShellState.h"
#include "combat_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "unit_c.h"

using namespace renderBridge;

namespace {

constexpr DWORD kFightPauseMs = 1500;

// The card's strength against its full strength.
double StrengthRatio(const cardDisplay_t& card) {
    // The cast comes before the division, so 3 of 10 gives 0.3 and not an integer 0. A full
    // strength of 0 gives 0.0 instead of dividing by zero.
    return card.maxStrength == 0 ? 0.0 : static_cast<double>(card.strength) / card.maxStrength;
}

objectID_c OwnerOf(objectID_c unitId) {
    unit_c* unit = quorGetPointer_c().Unit(unitId, 1);
    return unit != nullptr ? unit->GetUnitPlayer() : objectID_c();
}

// The pause blocks the thread, so a click cannot shorten it once it has begun; only a hurry flag
// set beforehand skips it.
void Pause() {
    if (!gbHurryAnimation && bAnimationsON) WaitMilliseconds(kFightPauseMs);
}

}  // namespace

// The attack is raised first because AddRenderCommand waits for its animation, so the damage level
// changes only after the shot has been seen.
bool SendUnitAttack(objectID_c attacker, objectID_c target, const cardDisplay_t& targetCard) {
    Raise(BuildUnitAttack(attacker, target));
    SendDamageState(target, StrengthRatio(targetCard), false);
    return true;
}

void ShowFight() {
    quorGetPointer_c access;
    const combat_c& combat = *access.Combat();
    const int32_t ambush = (combat.m_flags & combat_c::flagAmbush) ? 1 : 0;
    // The loop keeps to both the recorded count and the array's capacity, since m_results is
    // indexed directly below.
    for (short i = 0; i < combat.m_resultCount && i < combat_c::kMaxResults; ++i) {
        const result_t* result = combat.GetResultPtr(i);
        if (result == nullptr) break;
        const resultRecord_t& row = combat.m_results[i];
        const cardDisplay_t& attackerBefore = result->card[0];
        const cardDisplay_t& attackerAfter = result->card[1];
        const cardDisplay_t& otherBefore = result->card[2];
        const cardDisplay_t& otherAfter = result->card[3];
        // The shooter of a row may be either side. If it is the attacker, card[1] is the firing
        // card and card[3] the one fired at; otherwise the two are swapped.
        const bool attackerFired = row.shooter == combatAttacker;
        const cardDisplay_t& firingCard = attackerFired ? attackerAfter : otherAfter;
        const cardDisplay_t& firedAtCard = attackerFired ? otherAfter : attackerAfter;
        const bool attackerLocal = IsLocalPlayer(OwnerOf(attackerBefore.unitID));
        const bool defenderLocal = IsLocalPlayer(OwnerOf(otherBefore.unitID));
        BattleScreenSession* battle = OnBattleScreen() ? BattleScreenOfSession() : nullptr;
        uint32_t mode = 0;
        if (battle != nullptr) {
            if (attackerLocal) {
                mode = battle->GetConsoleMode();
                battle->SetConsoleMode(0);
                battle->UpdateConsole(objectID_c(), &attackerBefore, &otherBefore, ambush);
            } else {
                if (unit_c* other = access.Unit(otherBefore.unitID, 1)) {
                    Raise(BuildCenterCamera(other->GetUnitLocation().x, other->GetUnitLocation().y));
                }
                // The defender sees its own card first, and the ambush value is 0 or 2 here where
                // the attacker's view gets 0 or 1.
                if (defenderLocal) battle->UpdateConsole(objectID_c(), &otherBefore, &attackerBefore, 2 * ambush);
            }
        }
        // In a mutual exchange the return shot is shown first, with its damage on the firing unit,
        // and then the row's own shot.
        if (row.mutualYN == 1) SendUnitAttack(firedAtCard.unitID, firingCard.unitID, firingCard);
        SendUnitAttack(firingCard.unitID, firedAtCard.unitID, firedAtCard);
        // The attacks ran main-loop passes, so the screen may have changed and the session must be
        // fetched again.
        battle = OnBattleScreen() ? BattleScreenOfSession() : nullptr;
        if (battle == nullptr) continue;
        if (attackerLocal) {
            // The mode is restored only for a local attacker, the one case in which it was saved
            // above.
            battle->SetConsoleMode(mode);
            battle->UpdateConsole(objectID_c(), &attackerAfter, &otherAfter, 0);
            Pause();
        }
        if (defenderLocal) {
            battle->UpdateConsole(objectID_c(), &otherAfter, &attackerAfter, 0);
            Pause();
        }
    }
    // Clearing this after the last row lets one click hurry the rest of the fight, but not what
    // follows it.
    gbHurryAnimation = false;
}
