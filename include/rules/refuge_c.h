// The store that carries a campaign army between scenarios. It holds nothing
// yet: the army's player, leaders, units and lists fill it. Its operations
// are not built yet; each gives a debug line and answers as an empty refuge.
#pragma once

#include "objectID.h"

class leader_c;
class unit_c;

class refuge_c {
public:
    // The refuge unit or leader an id names; null (the refuge holds none).
    unit_c* IsValidRefugeUnit(objectID_c id) const;
    leader_c* IsValidRefugeLeader(objectID_c id) const;
    // Both of the refuge's lists empty again (they are always empty).
    void InitRefugeData();
    // The campaign army of player 0 into the refuge before the next scenario
    // is loaded, and out into the new scenario's player 0 after its players
    // are set up. Not built yet (each gives a debug line): the army stays
    // where it is.
    void EnterRefuge();
    void LeaveRefuge();
};
