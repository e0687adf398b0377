// The first answers for the operations of HotKeyLinks.h: interim ones until
// the battle screen is built, the saved games' quick save and the combat
// estimate of the rules library.
#include "HotKeyLinks.h"

#include "SavedGames.h"
#include "combat_c.h"
#include "quorGetPointer_c.h"

namespace {

bool NoConsoleButton(consoleButton_e) { return false; }
void Nothing() {}
bool EstimateAttack(objectID_c attacker, objectID_c defender) {
    return quorGetPointer_c().Combat()->DoCombat(attacker, defender, 0, 1) != 0;
}

}  // namespace

hotKeyLinks_t InterimHotKeyLinks() {
    return hotKeyLinks_t{NoConsoleButton, Nothing, Nothing, Nothing, QuickSaveGame, EstimateAttack};
}

hotKeyLinks_t gHotKeyLinks = InterimHotKeyLinks();
