// A unit's orders: which special orders its class knows, the command-state
// bits of each order (given, spent, in effect), taking orders back and
// clearing them at turn boundaries, carrying out the orders that need no map
// or combat work, and the command-bar buttons.
#include <initializer_list>

#include "commandBits.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

using namespace commandBits;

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

// Relies on the special orders being consecutive in the enum; cmd47None falls outside.
bool IsSpecialOrder(commandActionList_e command) { return command >= cmd11Infiltrate && command <= cmd46PrecisionBomb; }

bool OneOf(commandActionList_e command, std::initializer_list<commandActionList_e> list) {
    for (commandActionList_e c : list)
        if (c == command) return true;
    return false;
}

// The lasting effect bit of an order for a class; 0 for an order without one.
uint32_t LastingBit(commandActionList_e command, int equipClass) {
    // Bits are shared between orders, so one is meaningful only together with the class. Two
    // orders of the same class must not use the same bit, or ending one would end the other.
    switch (command) {
    case cmd9AirTransport: return kE5;
    // Infantry also has cmd12Patrol, which uses kE0, so its camouflage needs another bit.
    // Anti-tank units have no patrol and use kE0.
    case cmd13Camouflage: return equipClass == class1Infantry ? kE1 : kE0;
    case cmd17GoHullDown:
    case cmd25ReconPatrol: return kE1;
    case cmd19BlitzAttack: return kE4;
    case cmd26ForwardObserver: return kE3;
    case cmd12Patrol:
    case cmd24BeReallyHidden:
    case cmd33CarefulPosition:
    case cmd37EagleEye: return kE0;
    default: return 0;
    }
}

// The one-shot orders: spent once their shot or move is made.
bool IsOneShot(commandActionList_e command) {
    // ClearCommand uses this to decide whether to drop the used bit. Blitz is absent because
    // ClearCommand handles its bits separately.
    return OneOf(command, {cmd11Infiltrate,      cmd14SupriseAttack,     cmd15AllOutAttack,     cmd17GoHullDown,
                           cmd18WedgeAttack,     cmd20QuickSetup,        cmd22Prepare,          cmd23FireBrigade,
                           cmd27ProbeAttack,     cmd28Retrograde,        cmd31SaturationAttack, cmd32Bombard,
                           cmd33CarefulPosition, cmd34ConcentrateAttack, cmd35EarlyWarning,     cmd36GroundAttack,
                           cmd38CarefulAttack,   cmd39BarnBust,          cmd40Strafe,           cmd41OutOfTheSun,
                           cmd43GroundSupport,   cmd44DiveBomb,          cmd45BunkerKill,       cmd46PrecisionBomb});
}

}  // namespace

// The position in a row fixes the order's given and used bits, its button and the leader level it
// needs, so moving an entry changes all of these.
commandActionList_e unit_c::GetSpecialOrder(int equipClass, int slot) {
    if (!IsTableClassInRange(equipClass) || slot < 0 || slot >= kSpecialOrderSlots) return cmd47None;
    return kSpecialOrders[equipClass][slot];
}

int unit_c::OrderSlot(commandActionList_e command) const {
    // Without this test cmd47None would match the empty entries of some classes and come back as a
    // real slot.
    if (!IsSpecialOrder(command)) return -1;
    const int equipClass = GetUnitEquipClass();
    for (int slot = 0; slot < kSpecialOrderSlots; ++slot)
        if (GetSpecialOrder(equipClass, slot) == command) return slot;
    return -1;
}

// Compares addresses: a copy of a unit carries the same id but is not the object found under it.
// DoAction and CommandAutoTakeBack refuse such copies.
bool unit_c::IsTableUnitYN() const { return quorGetPointer_c().Unit(m_ownId, 1) == this; }

unsigned char unit_c::WhatLevelIsCommand(commandActionList_e command) const {
    if (command >= cmd0Fire && command <= cmd10Abort) return 1;
    const int slot = OrderSlot(command);
    // Slot 0 needs level 2 and slot 4 needs level 10. An order the class does not have gets 99,
    // above every slot's level. WhatButtonState repeats this formula and must agree with it.
    return slot < 0 ? 99 : static_cast<unsigned char>(2 * (slot + 1));
}

signed char unit_c::CommandGivenYN(commandActionList_e command) const {
    if (IsSpecialOrder(command)) {
        const int slot = OrderSlot(command);
        return (slot >= 0 && (m_command[0] & SlotGiven(slot))) ? 1 : 0;
    }
    const uint32_t bit = BasicGivenBit(command);
    return (bit && (m_command[0] & bit)) ? 1 : 0;
}

// Orders fall into three groups: those with a lasting bit follow that bit alone, some stay on
// while given, and the rest end once they are used.
signed char unit_c::CommandEffectOnYN(commandActionList_e command) const {
    const uint32_t word = m_command[0];
    const equipClassType_e equipClass = GetUnitEquipClass();
    // These two basic orders have no slot, so they must be answered before the slot test turns
    // them away.
    if (command == cmd8ReserveFire) return (word & kReserveFireGiven) ? 1 : 0;
    if (command == cmd9AirTransport) return (word & kE5) ? 1 : 0;
    const int slot = OrderSlot(command);
    if (slot < 0 || command == cmd16AimedFire) return 0;
    const bool given = (word & SlotGiven(slot)) != 0;
    const bool used = (word & SlotUsed(slot)) != 0;
    if (const uint32_t lasting = LastingBit(command, equipClass)) return (word & lasting) ? 1 : 0;
    // The used bit is ignored for these. DoAction marks quick setup as used at once, so the rule
    // below would never show it in effect.
    if (OneOf(command,
              {cmd11Infiltrate, cmd20QuickSetup, cmd21Ambush, cmd23FireBrigade, cmd27ProbeAttack, cmd28Retrograde,
               cmd29Plot, cmd30AccuratePlot, cmd31SaturationAttack, cmd35EarlyWarning, cmd42FlyInClouds}))
        return given ? 1 : 0;
    return (given && !used) ? 1 : 0;
}

// The orders refused here have mostly done their work at once: the patrols and eagle eye have
// already spotted, and aimed fire has already reset the combat count.
signed char unit_c::CommandTakeBackYN(commandActionList_e command) const {
    const int slot = OrderSlot(command);
    if (slot < 0 ||
        OneOf(command, {cmd12Patrol, cmd16AimedFire, cmd25ReconPatrol, cmd26ForwardObserver, cmd37EagleEye}))
        return 0;
    const bool given = (m_command[0] & SlotGiven(slot)) != 0;
    const bool used = (m_command[0] & SlotUsed(slot)) != 0;
    if (OneOf(command, {cmd13Camouflage, cmd21Ambush, cmd24BeReallyHidden, cmd28Retrograde, cmd29Plot,
                        cmd30AccuratePlot, cmd35EarlyWarning, cmd42FlyInClouds}))
        return given ? 1 : 0;
    // A one-shot order can be taken back only until it is used. Quick setup is used as soon as
    // DoAction carries it out, so it stays.
    return (given && !used) ? 1 : 0;
}

// Undoes the bookkeeping as well as the order: given bit, lasting bit, order count and the acted
// mark, then the remaining actions are worked out again from the result.
signed char unit_c::TakeBackOrder(commandActionList_e command) {
    if (!CommandTakeBackYN(command)) return 0;
    m_command[0] &= ~SlotGiven(OrderSlot(command));
    if (OneOf(command, {cmd13Camouflage, cmd17GoHullDown, cmd19BlitzAttack, cmd24BeReallyHidden, cmd33CarefulPosition}))
        m_command[0] &= ~LastingBit(command, GetUnitEquipClass());
    const unsigned orders = Field(m_command[1], kOrdersShift, kCountMask);
    // The test keeps an unsigned count of 0 from wrapping to a huge number; a count of 3 becomes
    // 2.
    if (orders > 0) SetField(m_command[1], kOrdersShift, kCountMask, orders - 1);
    // The acted mark stays while any other order is still given.
    if ((m_command[0] & kAnyGiven) == 0) m_command[0] &= ~kActed;
    UpdateActionsLeft();
    return 1;
}

signed char unit_c::CommandAutoTakeBack(commandActionList_e command) {
    const player_c* owner = quorGetPointer_c().Player(m_playerId, 0);
    if (m_status != statusOnMap || !owner || !IsTableUnitYN()) return 0;
    return TakeBackOrder(command);
}

// A real take-back is tried first, since it also returns the order count. Otherwise only the
// lasting bit goes: camouflage kept from before ClearCommand has no given bit left but can still
// be ended here. The result is 1 even if that bit was already off.
signed char unit_c::RemoveCommandEffect(commandActionList_e command) {
    if (TakeBackOrder(command)) return 1;
    if (OrderSlot(command) < 0 ||
        !OneOf(command, {cmd13Camouflage, cmd17GoHullDown, cmd24BeReallyHidden, cmd33CarefulPosition}))
        return 0;
    m_command[0] &= ~LastingBit(command, GetUnitEquipClass());
    return 1;
}

// Unlike TakeBackOrder, this neither lowers the order count nor updates the remaining actions, and
// the lasting bits of camouflage, hull down and careful position survive it. It returns whether
// the order had been given.
signed char unit_c::ClearCommand(commandActionList_e command) {
    if (command == cmd2Generic) {
        m_command[0] &= ~kActed;
        return 0;
    }
    uint32_t given = 0;
    int slot = -1;
    if (IsSpecialOrder(command)) {
        slot = OrderSlot(command);
        if (slot < 0) return 0;
        given = SlotGiven(slot);
    } else {
        given = BasicGivenBit(command);
    }
    const signed char wasGiven = (given && (m_command[0] & given)) ? 1 : 0;
    m_command[0] &= ~given;
    if (command == cmd9AirTransport) m_command[0] &= ~kE5;
    // The slot is valid here, because a class without the order has already returned.
    if (command == cmd19BlitzAttack) m_command[0] &= ~(SlotUsed(slot) | kE4);
    if (command == cmd26ForwardObserver) m_command[0] &= ~kE3;
    if (slot >= 0 && IsOneShot(command)) m_command[0] &= ~SlotUsed(slot);
    return wasGiven;
}

signed char unit_c::DoAction(commandActionList_e command) {
    // These are refused here, with nothing recorded.
    if (OneOf(command, {cmd0Fire, cmd1Move, cmd2Generic, cmd9AirTransport, cmd47None})) return 0;
    if (!IsTableUnitYN() || HowManyActions(command) == 0) return 0;
    quorGetPointer_c access;
    switch (command) {
    case cmd3Dismount: SetUnitInfo(infoMounted, 0); break;
    case cmd4Rally: m_suppression = 0; break;
    case cmd5Entrench: DoAnEntrench(); break;
    case cmd6Refit: DoRefit(); break;
    case cmd7Resupply: DoResupply(); break;
    case cmd10Abort:
        // The undo belongs to the active unit's last move.
        if (!(access.GameInfo()->GetActiveUnit() == m_ownId)) return 0;
        // Returns before DidAction, so an undo is not itself recorded as an order.
        return access.GameInfo()->DoAbort();
    case cmd12Patrol:
    case cmd25ReconPatrol:
    case cmd37EagleEye: {
        // The unit looks out from its hex with the order's spotting on, then
        // the enemy is tested against what its side now sees.
        const uint32_t effect = command == cmd25ReconPatrol ? kE1 : kE0;
        // The bit is on only during the spotting, so these orders never show as in effect
        // afterwards. Within each class it differs from the bit of the hiding order, which is
        // therefore left alone.
        m_command[0] |= effect;
        DoUnitSpotting(m_location);
        m_command[0] &= ~effect;
        const side_e side = GetUnitSide();
        if (IsSideInRange(side)) access.Map()->m_playMap.UpdateUnitSighting(side, 0);
        break;
    }
    case cmd13Camouflage: m_command[0] |= LastingBit(command, GetUnitEquipClass()); break;
    // Makes room for further combat; CanIGiveSpecialOrderYN offers this order only when the count
    // is above zero.
    case cmd16AimedFire: m_combats = 0; break;
    case cmd17GoHullDown: m_command[0] |= kE1; break;
    case cmd19BlitzAttack: m_command[0] |= kE4; break;
    case cmd20QuickSetup:
        if (GetUnitInfo(infoMounted)) SetUnitInfo(infoMounted, 0);
        m_command[0] |= SlotUsed(OrderSlot(command));
        break;
    case cmd24BeReallyHidden:
    case cmd33CarefulPosition: m_command[0] |= kE0; break;
    case cmd26ForwardObserver: m_command[0] |= kE3; break;
    // Orders without an immediate effect, such as the attacks, are only recorded below and matter
    // later through CommandEffectOnYN.
    default: break;
    }
    DidAction(command);
    return 1;
}

// The first buttons are the class's special orders by slot, and the rest are the common orders.
// The checks run from hidden to available, so an order that can be given again shows as available
// even if it was given before.
buttonState_e unit_c::WhatButtonState(unsigned char button, commandActionList_e* command) const {
    static constexpr commandActionList_e kCommonButtons[] = {cmd4Rally, cmd7Resupply, cmd6Refit, cmd5Entrench,
                                                             cmd3Dismount};
    commandActionList_e cmd = cmd47None;
    if (m_status == statusOnMap) {
        if (button < kSpecialOrderSlots)
            cmd = GetSpecialOrder(GetUnitEquipClass(), button);
        else if (button < kCommandButtons)
            cmd = kCommonButtons[button - kSpecialOrderSlots];
    }
    // Written before any return, so a caller also learns the order behind a button hidden by the
    // later tests, or cmd47None where there is none.
    if (command) *command = cmd;
    if (cmd == cmd47None) return button0NotShown;
    // Button 0 appears from leader level 2 and button 4 from level 10.
    if (button < kSpecialOrderSlots && WhatLevelIsUnitLeader() < 2 * (button + 1)) return button0NotShown;
    if (button == 8 && IsAirUnitYN()) return button0NotShown;
    if (button == 9) {
        const equipment_c* equipment = Equipment();
        if (!equipment || !equipment->IsTowedYN()) return button0NotShown;
    }
    if (HowManyActions(cmd) > 0) return button1Available;
    // Comes before the in-effect test because an order that can be taken back is often in effect
    // too.
    if (CommandTakeBackYN(cmd)) return button2TakeBack;
    if (CommandEffectOnYN(cmd)) return button4InEffect;
    if (CommandGivenYN(cmd)) return button5Given;
    return button3NotAvailable;
}

// Copies only the two command words. Other things DoAction changes, such as m_combats or
// suppression, are not part of the snapshot.
void unit_c::SaveCommandStuff(commandStuff_t* stuff) const {
    if (!stuff) return;
    stuff->words[0] = m_command[0];
    stuff->words[1] = m_command[1];
}

// Puts back the bits and counts packed in both words together, so they stay consistent with each
// other; a null pointer leaves the unit unchanged.
void unit_c::RestoreCommandStuff(const commandStuff_t* stuff) {
    if (!stuff) return;
    m_command[0] = stuff->words[0];
    m_command[1] = stuff->words[1];
}
