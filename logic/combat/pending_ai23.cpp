// Stand-ins for what the computer opponent asks of combat, until combat
// declares it. Each says so in a debug line and changes nothing: every
// terrain gives no cover, no forward observer sees a hex, and no combat has
// left a card (no combat is legal yet).
#include "combat_c.h"
#include "debugLine.h"

short combat_c::GetTerrainDefense(terrainID_e) {
    NotBuiltYet("combat_c::GetTerrainDefense");
    return 0;
}

signed char combat_c::IsFstAvailableYN(side_e, coord_t) const {
    NotBuiltYet("combat_c::IsFstAvailableYN");
    return 0;
}

const cardDisplay_t* combat_c::GetCombatCard(combatants_e, int) const {
    NotBuiltYet("combat_c::GetCombatCard");
    return nullptr;
}

int combat_c::OutcomePhase() const {
    NotBuiltYet("combat_c::OutcomePhase");
    return 0;
}
