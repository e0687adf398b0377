// Stand-ins for the unit turn's questions that the computer opponent asks,
// until the unit turn builds them. Each says so in a debug line and changes
// nothing: no unit is free for the opponent's missions.
#include "debugLine.h"
#include "unit_c.h"

signed char unit_c::IsUnitFriendlyUncommittedYN(side_e, signed char) const {
    NotBuiltYet("unit_c::IsUnitFriendlyUncommittedYN");
    return 0;
}

signed char unit_c::IsUnitActivatedYN(signed char) const {
    NotBuiltYet("unit_c::IsUnitActivatedYN");
    return 0;
}

signed char unit_c::IsUnitCommittableYN() const {
    NotBuiltYet("unit_c::IsUnitCommittableYN");
    return 0;
}

unsigned short unit_c::GetUnitConditionPercentage() const {
    NotBuiltYet("unit_c::GetUnitConditionPercentage");
    return 200;
}
