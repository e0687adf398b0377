// The booking of a unit's actions: what a shot, a move or an order spends
// and marks, the command actions left, the current move, and the
// low-ammunition report after a shot.
#include <initializer_list>

#include "commandBits.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "settings_c.h"
#include "unit_c.h"

using namespace commandBits;

namespace {

// A unit without an owner has no difficulty setting and counts as not at the harder level.
bool ModifierAtHarder(const unit_c& unit, difficultyModifiers_e modifier) {
    const player_c* owner = unit.Owner();
    return owner &&
           quorGetPointer_c().GameInfo()->GetDifficultyModifier(modifier, owner->WhatPlayerAmI()) == adjustHarder;
}

// The one-shot orders that a shot spends.
bool IsSpentByShot(commandActionList_e order) {
    for (commandActionList_e c :
         {cmd11Infiltrate,      cmd20QuickSetup,    cmd39BarnBust,         cmd43GroundSupport,     cmd14SupriseAttack,
          cmd18WedgeAttack,     cmd22Prepare,       cmd31SaturationAttack, cmd34ConcentrateAttack, cmd40Strafe,
          cmd44DiveBomb,        cmd15AllOutAttack,  cmd19BlitzAttack,      cmd27ProbeAttack,       cmd32Bombard,
          cmd41OutOfTheSun,     cmd46PrecisionBomb, cmd17GoHullDown,       cmd36GroundAttack,      cmd38CarefulAttack,
          cmd33CarefulPosition, cmd45BunkerKill})
        if (c == order) return true;
    return false;
}

}  // namespace

// Books an action that has taken place: marks it in the first command word, counts it in the
// second and recomputes what is left. It does not test whether the action was allowed;
// HowManyActions answers that beforehand.
signed char unit_c::DidAction(commandActionList_e command) {
    if (m_status == statusNone || command < cmd0Fire || command > cmd47None) return 0;
    int slot = -1;
    // The slot is found before anything is changed, so a special order that this unit has no slot
    // for is refused with both words intact.
    if (command >= cmd11Infiltrate && command <= cmd46PrecisionBomb) {
        slot = OrderSlot(command);
        if (slot < 0) return 0;
    }
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    uint32_t& orders = m_command[0];
    uint32_t& counts = m_command[1];
    const equipClassType_e equipClass = GetUnitEquipClass();

    if (command == cmd0Fire) {
        if (access.Settings()->SupplyOnYN() && !ModifierAtHarder(*this, modifier4Ammunition) &&
            equipClass != class1Infantry) {
            // A shot costs 2, or 4 under saturation attack or bombardment, and the
            // ammunition-saving power halves that to 1 or 2. A unit with 1 left and a cost of 2
            // ends at 0.
            unsigned cost = (CommandEffectOnYN(cmd31SaturationAttack) || CommandEffectOnYN(cmd32Bombard)) ? 4 : 2;
            if (HasLeaderSpecialPowerYN(power7SavesAmmunition)) cost /= 2;
            m_ammo = static_cast<uint8_t>(m_ammo > cost ? m_ammo - cost : 0);
        }
        // A unit that fires gives itself away.
        SetUnitInfo(infoSightedThisTurn, 1);
        SetUnitInfo(infoSeen, 1);
        StoreInfo(infoFiredSinceMove, 1);
        orders |= kFireGiven | kActed;
        // A free shot uses up its flag instead of an action, and is not counted as a combat.
        if (GetUnitInfo(infoFreeShot)) {
            StoreInfo(infoFreeShot, 0);
        } else {
            IncCount(counts, kShotsShift);
            if (m_combats < 255) ++m_combats;
        }
        // The one-shot orders given are spent by the shot.
        for (int s = 0; s < kSpecialOrderSlots; ++s) {
            const commandActionList_e order = GetSpecialOrder(equipClass, s);
            // Only orders actually given are marked as used. The given bit stays set, so the order
            // cannot be mistaken for one never given.
            if (!IsSpentByShot(order) || !(orders & SlotGiven(s))) continue;
            orders |= SlotUsed(s);
            if (order == cmd19BlitzAttack) orders &= ~kE4;
        }
        const side_e side = GetUnitSide();
        // A side outside the range is treated like the enemy's turn.
        if (!(IsSideInRange(side) && side == game->GetActiveSide())) {
            // A shot in the enemy's turn spends one standing order.
            auto clearGiven = [&](commandActionList_e order) {
                const int s = OrderSlot(order);
                if (s < 0 || !(orders & SlotGiven(s))) return false;
                orders &= ~SlotGiven(s);
                return true;
            };
            // The tests in this chain do the clearing themselves, so the first standing order
            // found is spent and the rest survive. The two plot orders take part only once
            // infoFirstFpfUsed is set. Reserve fire is dropped only if no ambush is given either;
            // otherwise the ambush goes.
            const bool firstFpfUsed = GetUnitInfo(infoFirstFpfUsed) != 0;
            if (firstFpfUsed && clearGiven(cmd29Plot)) {
            } else if (firstFpfUsed && clearGiven(cmd30AccuratePlot)) {
            } else if (clearGiven(cmd23FireBrigade)) {
            } else if (clearGiven(cmd28Retrograde)) {
            } else if (!CommandGivenYN(cmd21Ambush)) {
                orders &= ~kReserveFireGiven;
            } else {
                clearGiven(cmd21Ambush);
            }
        } else {
            TakeBackOrder(cmd21Ambush);
        }
    } else if (command == cmd1Move) {
        SetEntrenchLevel(0);
        StoreInfo(infoFiredSinceMove, 0);
        StoreInfo(infoMoved, 1);
        // The first move of the turn is free for a recon unit and for a
        // leader with special power 14.
        const bool firstMove = !(orders & kMoveGiven);
        // Depends on firstMove having been read before kMoveGiven is set further down; afterwards
        // every move would look like a later one.
        const bool freeMove = firstMove && (equipClass == class3Recon || HasLeaderSpecialPowerYN(power14FreeFirstMove));
        if (!freeMove) {
            // The stored free move is touched only when the move is not free anyway, so a recon
            // unit's first move does not waste it.
            if (GetUnitInfo(infoFreeMove)) {
                StoreInfo(infoFreeMove, 0);
            } else {
                IncCount(counts, kMovesShift);
                // Needed here as well, because UpdateActionsLeft returns early for a unit without
                // an active leader and would leave the old movement in place.
                UpdateCurmove();
            }
        }
        orders |= kMoveGiven | kActed;
        // Moving ends the positional orders and the ambush.
        RemoveCommandEffect(cmd24BeReallyHidden);
        RemoveCommandEffect(cmd13Camouflage);
        RemoveCommandEffect(cmd17GoHullDown);
        RemoveCommandEffect(cmd33CarefulPosition);
        TakeBackOrder(cmd21Ambush);
        for (commandActionList_e order : {cmd19BlitzAttack, cmd20QuickSetup}) {
            // OrderSlot may find no slot for this unit's class, and then there is nothing to mark.
            const int s = OrderSlot(order);
            if (s >= 0 && (orders & SlotGiven(s))) orders |= SlotUsed(s);
        }
        StoreInfo(infoDeployedThisTurn, 0);
        UpdateActionsLeft();
        // The undo stays: the move may still be taken back.
        return 1;
    } else if (const uint32_t given = BasicGivenBit(command); given && command != cmd9AirTransport) {
        orders |= given | kActed;
        IncCount(counts, kOrdersShift);
        // Refits are tallied up to 255, but not at the harder refit modifier nor for a leader with
        // the thrifty refit power.
        if (command == cmd6Refit && !ModifierAtHarder(*this, modifier6Refit) &&
            !HasLeaderSpecialPowerYN(power25ThriftyRefit) && m_timesRefitted < 255)
            ++m_timesRefitted;
    } else if (slot >= 0) {
        orders |= SlotGiven(slot) | kActed;
        IncCount(counts, kOrdersShift);
    }
    // Reached by everything but a move: once another action is booked, the earlier move can no
    // longer be taken back.
    game->SetUndoYN(0);
    StoreInfo(infoDeployedThisTurn, 0);
    UpdateActionsLeft();
    return 1;
}

// The actions left are the leader's level minus orders, shots and moves together: level 4 with one
// shot and one move leaves 2. The result is worked out signed and held at 0, since more may have
// been spent than the level allows.
void unit_c::UpdateActionsLeft() {
    if (!ActiveLeader()) return;
    const int spent =
        static_cast<int>(Field(m_command[1], kOrdersShift, kCountMask) + Field(m_command[1], kShotsShift, kCountMask) +
                         Field(m_command[1], kMovesShift, kCountMask));
    const int left = static_cast<int>(WhatLevelIsUnitLeader()) - spent;
    SetField(m_command[1], kLeftShift, kLeftMask, static_cast<unsigned>(left > 0 ? left : 0));
    // Must follow the new count of actions left, because UpdateCurmove asks HowManyActions, which
    // reads it.
    UpdateCurmove();
    // Only the table's own record of the active unit has move maps: a copy
    // (a combat's working copy) never refills them.
    quorGetPointer_c access;
    if (m_ownId.GetFullId() != 0 && access.GameInfo()->GetActiveUnit() == m_ownId && IsTableUnitYN())
        access.Map()->m_playMap.FillMoveMaps(m_ownId, objectID_c());
}

// Clears the count of orders and sets the actions left to the full level. Shots and moves stay
// counted, so the next UpdateActionsLeft takes them off again.
void unit_c::MaxOutActionsLeft() {
    if (!ActiveLeader()) return;
    SetField(m_command[1], kOrdersShift, kCountMask, 0);
    SetField(m_command[1], kLeftShift, kLeftMask, WhatLevelIsUnitLeader());
}

unsigned char unit_c::GetUnitMaxMove() const {
    const equipment_c* equipment = Equipment();
    unsigned move = equipment ? equipment->GetMaxMove() : 0;
    // The extra point is added even to equipment that cannot move, but HowManyMoveActions checks
    // the equipment's own figure, so such a unit still stays put.
    if (HasLeaderSpecialPowerYN(power12ExtraMove)) ++move;
    return static_cast<unsigned char>(move > 255 ? 255 : move);
}

// Movement shrinks with each counted move. For a full movement of 6 the steps are 6, 5, 3, 1 and
// then 1, the second being (3 * 6 + 2) / 4.
void unit_c::UpdateCurmove() {
    if (HowManyActions(cmd1Move) == 0) {
        m_curMove = 0;
        return;
    }
    const unsigned full = GetUnitMaxMove();
    unsigned move;
    switch (Field(m_command[1], kMovesShift, kCountMask)) {
    case 0: move = full; break;
    case 1: move = (3 * full + 2) / 4; break;
    case 2: move = full / 2; break;
    case 3: move = full / 4; break;
    default: move = 1; break;
    }
    // A unit that still has a move action can go at least one step: a full movement of 3 gives 3 /
    // 4 = 0 on the fourth move, raised to 1.
    m_curMove = static_cast<uint8_t>(move == 0 ? 1 : move);
}

// Reports only units of the side being viewed, and only when a callback is there to receive it.
// Ammunition of 1 or 2 shows as low, 0 as none, and from 3 up nothing is raised.
void unit_c::UpdateLowAmmoDisplay() {
    quorGetPointer_c access;
    const side_e side = GetUnitSide();
    if (!access.GetCallback() || !IsSideInRange(side) || side != access.GameInfo()->GetViewingSide()) return;
    if (m_ammo >= 3) return;
    RaiseGameEvent(BuildChangeAmmoState(m_ownId, m_ammo > 0 ? kAmmoLow : kAmmoNone));
}
