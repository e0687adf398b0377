// Stand-ins for the unit turn's operations that the orders and movement call
// (entrenching, resupply and refit as orders; the exit and the drop at the
// end of a move) until the unit turn builds them: each changes nothing and
// says so in a debug line.
#include "debugLine.h"
#include "unit_c.h"

void unit_c::DoAnEntrench() { NotBuiltYet("unit_c::DoAnEntrench"); }

void unit_c::DoResupply() { NotBuiltYet("unit_c::DoResupply"); }

signed char unit_c::HowMuchRefit(unsigned char* strength, unsigned short* hits) const {
    NotBuiltYet("unit_c::HowMuchRefit");
    if (strength) *strength = m_strength;
    if (hits) *hits = m_attributesHit;
    return 0;
}

void unit_c::DoRefit() { NotBuiltYet("unit_c::DoRefit"); }

signed char unit_c::ExitUnit() {
    NotBuiltYet("unit_c::ExitUnit");
    return 0;
}

void unit_c::DoParadrop() { NotBuiltYet("unit_c::DoParadrop"); }
