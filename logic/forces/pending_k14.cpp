// Stand-ins for operations of the unit orders and the unit turn that combat
// calls, until their own code is built. Each says so in a debug line and
// changes nothing; the two tests answer from the record as the orders will.
#include "debugLine.h"
#include "unit_c.h"

signed char unit_c::DidAction(commandActionList_e) {
    NotBuiltYet("unit_c::DidAction");
    return 0;
}

signed char unit_c::CommandGivenYN(commandActionList_e command) const {
    NotBuiltYet("unit_c::CommandGivenYN");
    // The given bits of the basic commands in the first command-state word.
    static constexpr int8_t kGivenBit[] = {0, 1, -1, 2, 3, 4, 6, 5, 8, 7};
    if (command < cmd0Fire || command > cmd9AirTransport || kGivenBit[command] < 0) return 0;
    return (m_command[0] & (1u << kGivenBit[command])) ? 1 : 0;
}

signed char unit_c::CanIFPF() const {
    NotBuiltYet("unit_c::CanIFPF");
    if (GetUnitEquipClass() != class6Artillery || GetUnitStatus() != statusOnMap || GetUnitInfo(infoMounted)) return 0;
    return (!GetUnitInfo(infoFirstFpfUsed) ||
            (!GetUnitInfo(infoSecondFpfUsed) && HasLeaderClassPowerYN(classPower5SecondProtectiveFire)) ||
            CommandEffectOnYN(cmd29Plot) || CommandEffectOnYN(cmd30AccuratePlot))
               ? 1
               : 0;
}

void unit_c::UpdateLowAmmoDisplay() { NotBuiltYet("unit_c::UpdateLowAmmoDisplay"); }

signed char unit_c::KillOrWoundLeader() {
    NotBuiltYet("unit_c::KillOrWoundLeader");
    return 0;
}
