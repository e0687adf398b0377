// A unit's orders: the effects in force by its command-state words, and the
// operations of orders that are not built yet.
#include "debugLine.h"
#include "unit_c.h"

namespace {

// The special orders of each equipment class by button slot.
constexpr commandActionList_e kSpecialOrders[kNumTableClasses][kSpecialOrderSlots] = {
    {cmd47None, cmd47None, cmd47None, cmd47None, cmd47None},
    {cmd12Patrol, cmd13Camouflage, cmd11Infiltrate, cmd14SupriseAttack, cmd15AllOutAttack},
    {cmd12Patrol, cmd17GoHullDown, cmd16AimedFire, cmd18WedgeAttack, cmd19BlitzAttack},
    {cmd24BeReallyHidden, cmd25ReconPatrol, cmd28Retrograde, cmd26ForwardObserver, cmd27ProbeAttack},
    {cmd13Camouflage, cmd21Ambush, cmd20QuickSetup, cmd22Prepare, cmd23FireBrigade},
    {cmd47None, cmd47None, cmd47None, cmd47None, cmd47None},
    {cmd29Plot, cmd30AccuratePlot, cmd20QuickSetup, cmd31SaturationAttack, cmd32Bombard},
    {cmd33CarefulPosition, cmd36GroundAttack, cmd20QuickSetup, cmd34ConcentrateAttack, cmd35EarlyWarning},
    {cmd37EagleEye, cmd38CarefulAttack, cmd39BarnBust, cmd40Strafe, cmd41OutOfTheSun},
    {cmd45BunkerKill, cmd42FlyInClouds, cmd43GroundSupport, cmd44DiveBomb, cmd46PrecisionBomb},
};

// Bits of the first command-state word.
constexpr uint32_t kReserveFireGiven = 1u << 8;
constexpr uint32_t SlotGiven(int slot) { return 1u << (9 + slot); }
constexpr uint32_t SlotUsed(int slot) { return 1u << (16 + slot); }
constexpr uint32_t kE0 = 1u << 24, kE1 = 1u << 25, kE3 = 1u << 27, kE4 = 1u << 28, kE5 = 1u << 29;

// The slot of a special order in the class's row; -1 when the class lacks it.
int OrderSlot(int equipClass, commandActionList_e command) {
    if (!IsTableClassInRange(equipClass)) return -1;
    for (int slot = 0; slot < kSpecialOrderSlots; ++slot)
        if (kSpecialOrders[equipClass][slot] == command) return slot;
    return -1;
}

}  // namespace

signed char unit_c::CommandEffectOnYN(commandActionList_e command) const {
    const uint32_t word = m_command[0];
    const equipClassType_e equipClass = GetUnitEquipClass();
    if (command == cmd8ReserveFire) return (word & kReserveFireGiven) ? 1 : 0;
    if (command == cmd9AirTransport) return (word & kE5) ? 1 : 0;
    const int slot = OrderSlot(equipClass, command);
    if (slot < 0 || command == cmd16AimedFire) return 0;
    const bool given = (word & SlotGiven(slot)) != 0;
    const bool used = (word & SlotUsed(slot)) != 0;
    switch (command) {
    case cmd12Patrol: return (equipClass == class1Infantry || equipClass == class2Armour) && (word & kE0) ? 1 : 0;
    case cmd13Camouflage: return (word & (equipClass == class1Infantry ? kE1 : kE0)) ? 1 : 0;
    case cmd17GoHullDown:
    case cmd25ReconPatrol: return (word & kE1) ? 1 : 0;
    case cmd19BlitzAttack: return (word & kE4) ? 1 : 0;
    case cmd24BeReallyHidden:
    case cmd33CarefulPosition:
    case cmd37EagleEye: return (word & kE0) ? 1 : 0;
    case cmd26ForwardObserver: return (word & kE3) ? 1 : 0;
    case cmd11Infiltrate:
    case cmd20QuickSetup:
    case cmd21Ambush:
    case cmd23FireBrigade:
    case cmd27ProbeAttack:
    case cmd28Retrograde:
    case cmd29Plot:
    case cmd30AccuratePlot:
    case cmd31SaturationAttack:
    case cmd35EarlyWarning:
    case cmd42FlyInClouds: return given ? 1 : 0;
    default: return (given && !used) ? 1 : 0;
    }
}

signed char unit_c::DoAction(commandActionList_e) {
    NotBuiltYet("unit_c::DoAction");
    return 0;
}

signed char unit_c::CommandAutoTakeBack(commandActionList_e) {
    NotBuiltYet("unit_c::CommandAutoTakeBack");
    return 0;
}

void unit_c::MaxOutActionsLeft() { NotBuiltYet("unit_c::MaxOutActionsLeft"); }

signed char unit_c::CanIEntrenchYN() const {
    NotBuiltYet("unit_c::CanIEntrenchYN");
    return 0;
}
