// Whether a unit may be given each order now: the basic orders (entrench,
// resupply, refit, reserve fire, air transport, final protective fire) and
// the special orders of the equipment classes.
#include <iterator>

#include "commandBits.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

using namespace commandBits;

namespace {

// What a special order needs besides not being given yet and belonging to
// the unit's class.
struct orderNeeds_t {
    // CanIGiveSpecialOrderYN finds a row by its position, not by this value, so the rows must
    // follow the enum order without gaps. The static_assert below the table checks only the number
    // of rows, so two swapped rows would still compile.
    commandActionList_e command;
    // False only for cmd20QuickSetup. Its effect counts as on for as long as it is given, so
    // ownEffectOff already refuses a second one.
    bool notGiven;               // not given yet this turn
    // Needed for effects that outlast the given bit: ClearCommand drops the given bit of
    // camouflage, for example, but leaves its lasting bit on, and the order must not be offered
    // again while it holds.
    bool ownEffectOff;           // its own effect is off
    // The exclusions are mutual: each order named here has a row that names this one back. Keep
    // both rows in step, or the answer would depend on which order was given first.
    commandActionList_e off[3];  // orders whose effect must be off (47: none)
    bool twoActions;             // more than one command action left
    bool shot;                   // a fire action left
    bool shotOrMove;             // a fire or a move action left
    bool inCombat;               // already in a combat this turn
    // Counted like m_ammo, so 1 asks for half a round and the 4 of cmd32Bombard asks for two full
    // rounds.
    unsigned char ammo;          // at least this many half rounds
    bool towed;                  // towed equipment
};

// Marks an unused place in the off column; the loop over that column skips it.
constexpr commandActionList_e N = cmd47None;

// clang-format off
constexpr orderNeeds_t kNeeds[] = {
    // order                 notGiven own   off                                            2act   shot   s|m    combat ammo towed
    {cmd11Infiltrate,        true,  false, {N, N, N},                                     true,  true,  false, false, 0, false},
    {cmd12Patrol,            true,  false, {N, N, N},                                     false, false, false, false, 0, false},
    {cmd13Camouflage,        true,  true,  {N, N, N},                                     false, false, false, false, 0, false},
    {cmd14SupriseAttack,     true,  false, {cmd15AllOutAttack, N, N},                     true,  true,  false, false, 0, false},
    {cmd15AllOutAttack,      true,  false, {cmd14SupriseAttack, N, N},                    true,  true,  false, false, 0, false},
    {cmd16AimedFire,         true,  false, {N, N, N},                                     true,  true,  false, true,  0, false},
    {cmd17GoHullDown,        true,  true,  {N, N, N},                                     false, false, false, false, 0, false},
    {cmd18WedgeAttack,       true,  false, {cmd19BlitzAttack, N, N},                      true,  true,  false, false, 0, false},
    {cmd19BlitzAttack,       true,  false, {cmd18WedgeAttack, N, N},                      true,  false, true,  false, 0, false},
    {cmd20QuickSetup,        false, true,  {N, N, N},                                     false, false, false, false, 0, true},
    {cmd21Ambush,            true,  false, {N, N, N},                                     false, false, false, false, 1, false},
    {cmd22Prepare,           true,  false, {N, N, N},                                     true,  true,  false, false, 0, false},
    {cmd23FireBrigade,       true,  false, {N, N, N},                                     false, false, false, false, 1, false},
    {cmd24BeReallyHidden,    true,  true,  {N, N, N},                                     false, false, false, false, 0, false},
    {cmd25ReconPatrol,       true,  false, {N, N, N},                                     false, false, false, false, 0, false},
    {cmd26ForwardObserver,   true,  false, {N, N, N},                                     false, false, false, false, 0, false},
    {cmd27ProbeAttack,       true,  false, {N, N, N},                                     true,  true,  false, false, 0, false},
    {cmd28Retrograde,        true,  false, {N, N, N},                                     false, false, false, false, 0, false},
    {cmd29Plot,              true,  false, {N, N, N},                                     false, false, false, false, 1, false},
    {cmd30AccuratePlot,      true,  false, {N, N, N},                                     false, false, false, false, 1, false},
    {cmd31SaturationAttack,  true,  false, {cmd32Bombard, N, N},                          true,  true,  false, false, 0, false},
    {cmd32Bombard,           true,  false, {cmd31SaturationAttack, N, N},                 true,  true,  false, false, 4, false},
    {cmd33CarefulPosition,   true,  true,  {N, N, N},                                     false, false, false, false, 0, false},
    {cmd34ConcentrateAttack, true,  false, {cmd36GroundAttack, N, N},                     true,  true,  false, false, 0, false},
    {cmd35EarlyWarning,      true,  false, {N, N, N},                                     false, false, false, false, 1, false},
    {cmd36GroundAttack,      true,  false, {cmd34ConcentrateAttack, N, N},                true,  true,  false, false, 0, false},
    {cmd37EagleEye,          true,  false, {N, N, N},                                     false, false, false, false, 0, false},
    {cmd38CarefulAttack,     true,  false, {cmd39BarnBust, cmd40Strafe, cmd41OutOfTheSun}, true, true,  false, false, 0, false},
    {cmd39BarnBust,          true,  false, {cmd38CarefulAttack, cmd40Strafe, cmd41OutOfTheSun}, true, true, false, false, 0, false},
    {cmd40Strafe,            true,  false, {cmd38CarefulAttack, cmd39BarnBust, cmd41OutOfTheSun}, true, true, false, false, 0, false},
    {cmd41OutOfTheSun,       true,  false, {cmd38CarefulAttack, cmd39BarnBust, cmd40Strafe}, true, true,  false, false, 0, false},
    {cmd42FlyInClouds,       true,  false, {N, N, N},                                     false, false, false, false, 0, false},
    {cmd43GroundSupport,     true,  false, {cmd44DiveBomb, cmd45BunkerKill, cmd46PrecisionBomb}, true, true, false, false, 0, false},
    {cmd44DiveBomb,          true,  false, {cmd43GroundSupport, cmd45BunkerKill, cmd46PrecisionBomb}, true, true, false, false, 0, false},
    {cmd45BunkerKill,        true,  false, {cmd43GroundSupport, cmd44DiveBomb, cmd46PrecisionBomb}, true, true, false, false, 0, false},
    {cmd46PrecisionBomb,     true,  false, {cmd43GroundSupport, cmd44DiveBomb, cmd45BunkerKill}, true, true, false, false, 0, false},
};
// clang-format on
static_assert(std::size(kNeeds) == cmd46PrecisionBomb - cmd11Infiltrate + 1);

// A unit without an owner gets false, so the resupply tests treat it as not restricted by the
// modifier.
bool ModifierAtHarder(const unit_c& unit, difficultyModifiers_e modifier) {
    const player_c* owner = unit.Owner();
    return owner &&
           quorGetPointer_c().GameInfo()->GetDifficultyModifier(modifier, owner->WhatPlayerAmI()) == adjustHarder;
}

// Twice the modified maximum ammunition in half rounds, held to a byte as
// the refill holds it.
unsigned FullAmmo(const unit_c& unit) {
    // The unsigned factor keeps the doubling from wrapping: a maximum of 10 gives 20 half rounds,
    // and 130 gives 260, which the next line cuts to 255.
    const unsigned full = 2u * unit.GetModifiedMaxAmmo();
    // Without this cap, a unit filled to 255 would still compare below 260 and would be offered
    // resupply for ever.
    return full > 255 ? 255 : full;
}

}  // namespace

// Answers from the unit's present state and changes nothing. The order must first be found among
// those of the unit's class, then each need in its kNeeds row is tested and the first one that
// fails gives 0. The leader's level is not looked at here; WhatButtonState compares it for the
// buttons.
signed char unit_c::CanIGiveSpecialOrderYN(commandActionList_e command) const {
    // Keeps the table index below within bounds; cmd47None and the basic orders end here.
    if (command < cmd11Infiltrate || command > cmd46PrecisionBomb) return 0;
    const int slot = OrderSlot(command);
    // The given bits belong to slots, not to orders: slot 2 is cmd11Infiltrate for infantry but
    // cmd16AimedFire for armour. An order foreign to the class must therefore be refused before
    // any slot bit is read.
    if (slot < 0) return 0;
    // For example, cmd14SupriseAttack reads row 14 - 11 = 3.
    const orderNeeds_t& need = kNeeds[command - cmd11Infiltrate];
    if (need.notGiven && (m_command[0] & SlotGiven(slot))) return 0;
    if (need.ownEffectOff && CommandEffectOnYN(command)) return 0;
    // What counts as on differs by order. A spent surprise attack no longer blocks an all-out
    // attack, because its effect ends with the used bit, while a saturation attack blocks
    // bombardment for as long as it is given.
    for (commandActionList_e other : need.off)
        if (other != cmd47None && CommandEffectOnYN(other)) return 0;
    // One remaining command action is not enough for these orders; two are.
    if (need.twoActions && HowManyCommandActions() <= 1) return 0;
    if (need.shot && HowManyFireActions() == 0) return 0;
    // Only cmd19BlitzAttack uses this looser form: it is refused when both fire and move actions
    // are gone, but either one alone will do.
    if (need.shotOrMove && HowManyFireActions() == 0 && HowManyMoveActions() == 0) return 0;
    // Aimed fire works by setting m_combats back to zero in DoAction, so it would have nothing to
    // undo for a unit that has not fought.
    if (need.inCombat && m_combats == 0) return 0;
    // With 3 half rounds cmd32Bombard is refused, and with 4 it passes; a need of 0 never refuses.
    if (m_ammo < need.ammo) return 0;
    if (need.towed) {
        const equipment_c* equipment = Equipment();
        // A unit whose equipment cannot be found counts as not towed.
        if (!equipment || !equipment->IsTowedYN()) return 0;
    }
    return 1;
}

// This and the wrappers down to CanIPrecisionBombYN only name their order. A rule is changed in
// its kNeeds row, not here, and a unit whose class lacks the order gets 0 whatever its state.
signed char unit_c::CanIInfiltrateYN() const { return CanIGiveSpecialOrderYN(cmd11Infiltrate); }
signed char unit_c::CanIPatrolYN() const { return CanIGiveSpecialOrderYN(cmd12Patrol); }
// Infantry and anti-tank units both have this order, in different slots and with different lasting
// bits; OrderSlot and LastingBit sort that out from the class.
signed char unit_c::CanICamouflageYN() const { return CanIGiveSpecialOrderYN(cmd13Camouflage); }
signed char unit_c::CanISupriseAttackYN() const { return CanIGiveSpecialOrderYN(cmd14SupriseAttack); }
signed char unit_c::CanIAllOutAttackYN() const { return CanIGiveSpecialOrderYN(cmd15AllOutAttack); }
signed char unit_c::CanIAimedFireYN() const { return CanIGiveSpecialOrderYN(cmd16AimedFire); }
signed char unit_c::CanIGoHullDownYN() const { return CanIGiveSpecialOrderYN(cmd17GoHullDown); }
signed char unit_c::CanIWedgeAttackYN() const { return CanIGiveSpecialOrderYN(cmd18WedgeAttack); }
signed char unit_c::CanIBlitzAttackYN() const { return CanIGiveSpecialOrderYN(cmd19BlitzAttack); }
// Three classes share this order, all in slot 2, and the towed need applies to each of them.
signed char unit_c::CanIQuickSetupYN() const { return CanIGiveSpecialOrderYN(cmd20QuickSetup); }
signed char unit_c::CanIAmbushYN() const { return CanIGiveSpecialOrderYN(cmd21Ambush); }
signed char unit_c::CanIPrepareYN() const { return CanIGiveSpecialOrderYN(cmd22Prepare); }
signed char unit_c::CanIFireBrigadeYN() const { return CanIGiveSpecialOrderYN(cmd23FireBrigade); }
signed char unit_c::CanIBeReallyHiddenYN() const { return CanIGiveSpecialOrderYN(cmd24BeReallyHidden); }
signed char unit_c::CanIReconPatrolYN() const { return CanIGiveSpecialOrderYN(cmd25ReconPatrol); }
signed char unit_c::CanIForwardObserverYN() const { return CanIGiveSpecialOrderYN(cmd26ForwardObserver); }
signed char unit_c::CanIProbeAttackYN() const { return CanIGiveSpecialOrderYN(cmd27ProbeAttack); }
signed char unit_c::CanIRetrogradeYN() const { return CanIGiveSpecialOrderYN(cmd28Retrograde); }
signed char unit_c::CanIPlotYN() const { return CanIGiveSpecialOrderYN(cmd29Plot); }
signed char unit_c::CanIAccuratePlotYN() const { return CanIGiveSpecialOrderYN(cmd30AccuratePlot); }
signed char unit_c::CanISaturationAttackYN() const { return CanIGiveSpecialOrderYN(cmd31SaturationAttack); }
signed char unit_c::CanIBombardYN() const { return CanIGiveSpecialOrderYN(cmd32Bombard); }
signed char unit_c::CanICarefulPositionYN() const { return CanIGiveSpecialOrderYN(cmd33CarefulPosition); }
signed char unit_c::CanIConcentrateAttackYN() const { return CanIGiveSpecialOrderYN(cmd34ConcentrateAttack); }
signed char unit_c::CanIEarlyWarningYN() const { return CanIGiveSpecialOrderYN(cmd35EarlyWarning); }
signed char unit_c::CanIGroundAttackYN() const { return CanIGiveSpecialOrderYN(cmd36GroundAttack); }
signed char unit_c::CanIEagleEyeYN() const { return CanIGiveSpecialOrderYN(cmd37EagleEye); }
signed char unit_c::CanICarefulAttackYN() const { return CanIGiveSpecialOrderYN(cmd38CarefulAttack); }
signed char unit_c::CanIBarnBustYN() const { return CanIGiveSpecialOrderYN(cmd39BarnBust); }
signed char unit_c::CanIStrafeYN() const { return CanIGiveSpecialOrderYN(cmd40Strafe); }
signed char unit_c::CanIOutOfTheSunYN() const { return CanIGiveSpecialOrderYN(cmd41OutOfTheSun); }
signed char unit_c::CanIFlyInCloudsYN() const { return CanIGiveSpecialOrderYN(cmd42FlyInClouds); }
signed char unit_c::CanIGroundSupportYN() const { return CanIGiveSpecialOrderYN(cmd43GroundSupport); }
signed char unit_c::CanIDiveBombYN() const { return CanIGiveSpecialOrderYN(cmd44DiveBomb); }
signed char unit_c::CanIBunkerKillYN() const { return CanIGiveSpecialOrderYN(cmd45BunkerKill); }
signed char unit_c::CanIPrecisionBombYN() const { return CanIGiveSpecialOrderYN(cmd46PrecisionBomb); }

// Depends only on class and present level. Neither the given bits nor the remaining actions are
// looked at, so a 1 does not mean that an action is left.
signed char unit_c::CanIEntrenchYN() const {
    const int c = GetUnitEquipClass();
    const bool digs = c == class1Infantry || c == class2Armour || c == class3Recon || c == class4AntiTank ||
                      c == class6Artillery || c == class7AntiAir;
    // The comparison is strict, so a unit already at its maximum level is refused.
    return (digs && m_entrenchLevel < GetMaxEntrench()) ? 1 : 0;
}

// Unlike CanIResupplyYN, this one asks for a command action but does not test the location. A 1
// means that the unit could use supply, not that it can be supplied where it stands.
signed char unit_c::AiCanIResupplyYN() const {
    if (HowManyCommandActions() == 0 || (m_command[0] & kResupplyGiven)) return 0;
    // Infantry is never resupplied by this order. Others qualify as soon as half a round is
    // missing: with a maximum of 10, 19 passes and 20 does not.
    if (GetUnitEquipClass() == class1Infantry || m_ammo >= FullAmmo(*this)) return 0;
    // At the harder ammunition setting resupply is refused altogether, not merely reduced.
    return ModifierAtHarder(*this, modifier4Ammunition) ? 0 : 1;
}

// Does not count command actions. The location test comes last because it is the one that searches
// the map around the unit.
signed char unit_c::CanIResupplyYN() const {
    if (m_command[0] & kResupplyGiven) return 0;
    if (GetUnitEquipClass() == class1Infantry || m_ammo >= FullAmmo(*this)) return 0;
    if (ModifierAtHarder(*this, modifier4Ammunition)) return 0;
    return OkayResupplyLocationYN(m_location);
}

signed char unit_c::CanIRefitYN() const {
    // Any order that left kActed set rules out a refit. TakeBackOrder drops the bit again once no
    // given bit remains, which reopens the refit.
    if (m_command[0] & kActed) return 0;
    // Only the result matters here, so no places for details are passed; zero means there is
    // nothing to refit.
    if (!HowMuchRefit(nullptr, nullptr)) return 0;
    return OkayResupplyLocationYN(m_location);
}

// Like AiCanIResupplyYN, this needs a command action but leaves the location to the caller.
signed char unit_c::AiCanIRefitYN() const {
    if (HowManyCommandActions() == 0 || (m_command[0] & kActed)) return 0;
    return HowMuchRefit(nullptr, nullptr);
}

// Takes the hex as a parameter, so a place other than the unit's own can be asked about. Ground
// units need only a hex with no enemy ground unit adjacent, while air units need a usable
// airfield.
signed char unit_c::OkayResupplyLocationYN(coord_t hex) const {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    const side_e side = GetUnitSide();
    // The side and the hex are passed to the map queries below, so both are checked first. A unit
    // that is not on the map is refused whatever hex is asked about.
    if (m_status != statusOnMap || !IsSideInRange(side) || !map->m_artMap.IsHexOnMapYN(hex)) return 0;
    const playMap_c& play = map->m_playMap;
    if (!IsAirUnitYN()) return play.CountAdjacentEnemy(hex, mediumGround, side) == 0 ? 1 : 0;
    // An air unit is supplied from a friendly airfield on its hex or next to
    // it that no enemy ground unit stands on or beside.
    auto friendlyField = [&](coord_t at) {
        if (map->m_artMap.GetTerrainId(at) != terrainAirfield) return false;
        objectID_c owner;
        side_e ownerSide;
        map->m_scenMap.GetOwnership(at, &owner, &ownerSide);
        // The side is taken from the owning player, and a field whose owner yields no player is
        // not friendly.
        const player_c* holder = access.Player(owner, 0);
        return holder && holder->GetSide() == side && play.CountAdjacentEnemy(at, mediumGround, side) == 0;
    };
    if (friendlyField(hex)) return 1;
    // One good field is enough, so an enemy beside one neighbour does not rule out another. The
    // counter is signed so that it can step below the last direction and end the loop.
    for (signed char dir = dirNW; dir >= dirN; --dir) {
        // GetNewHex moves the coordinate it is given, so each direction must start again from the
        // centre; otherwise the loop would wander from hex to hex.
        coord_t next = hex;
        if (map->GetNewHex(dir, &next) && friendlyField(next)) return 1;
    }
    return 0;
}

// Retrograde counts as on for as long as it is given, so taking it back makes reserve fire
// possible again. Half a round of ammunition is enough.
signed char unit_c::CanIReserveFireYN() const {
    return (!(m_command[0] & kReserveFireGiven) && m_ammo > 0 && !CommandEffectOnYN(cmd28Retrograde)) ? 1 : 0;
}

// The unit must stand on an airfield with a move action left. Who owns the field is not tested
// here.
signed char unit_c::CanIAirTransport() const {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    if (HowManyMoveActions() == 0) return 0;
    if (map->m_artMap.GetTerrainId(m_location) != terrainAirfield) return 0;
    // Either bit alone refuses: a unit that was already given a move this turn cannot be lifted as
    // well.
    if (m_command[0] & (kAirTransportGiven | kMoveGiven)) return 0;
    if (const unit_c* above = access.Unit(map->m_playMap.GetUnitID(m_location, mediumAir), 0))
        if (above->GetUnitSide() != GetUnitSide()) return 0;
    const equipment_c* equipment = Equipment();
    return (equipment && equipment->IsAirTransportableYN()) ? 1 : 0;
}

// Grants are tried in order: the first use is free, the second needs a leader with the class
// power, and after that a plot order must be in effect.
signed char unit_c::CanIFPF() const {
    if (GetUnitEquipClass() != class6Artillery || m_status != statusOnMap || GetUnitInfo(infoMounted)) return 0;
    if (!GetUnitInfo(infoFirstFpfUsed)) return 1;
    if (!GetUnitInfo(infoSecondFpfUsed) && HasLeaderClassPowerYN(classPower5SecondProtectiveFire)) return 1;
    // No use count limits this last way. With the first use gone and no such leader, a unit with
    // cmd29Plot given still gets 1.
    return (CommandEffectOnYN(cmd29Plot) || CommandEffectOnYN(cmd30AccuratePlot)) ? 1 : 0;
}
