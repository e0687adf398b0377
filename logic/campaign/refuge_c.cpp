#include "refuge_c.h"

#include "debugLine.h"

unit_c* refuge_c::IsValidRefugeUnit(objectID_c) const {
    NotBuiltYet("refuge_c::IsValidRefugeUnit");
    return nullptr;
}

leader_c* refuge_c::IsValidRefugeLeader(objectID_c) const {
    NotBuiltYet("refuge_c::IsValidRefugeLeader");
    return nullptr;
}

void refuge_c::InitRefugeData() { NotBuiltYet("refuge_c::InitRefugeData"); }

void refuge_c::EnterRefuge() { NotBuiltYet("refuge_c::EnterRefuge"); }

void refuge_c::LeaveRefuge() { NotBuiltYet("refuge_c::LeaveRefuge"); }
