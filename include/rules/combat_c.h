// The one combat object. Movement calls its combat for an ambush and at the
// end of every move; combat resolution fills in the rest.
#pragma once

#include "objectID.h"

class combat_c {
public:
    // Resolves a combat between the attacker and the defender (0 for none: a
    // transport flight), as an ambush of a moving attacker (ambushYN) or as
    // an estimate that draws no dice and changes nothing (estimateYN); 1
    // when the combat was legal.
    signed char DoCombat(objectID_c attacker, objectID_c defender, signed char ambushYN, signed char estimateYN);
};
