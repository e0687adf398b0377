// A unit's orders: which commands it can use in each state, the leader
// levels they need, the command-bar buttons, and what carrying out an order
// changes (or refuses to change).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/rules/eventRecorder.h"
#include "ordersFixture.h"
#include "renderCommandCode.h"
#include "settings_c.h"

namespace {

// Asks a unit what it may do, then has it do so. HowManyActions tells how often a command can
// still be used, judged from the unit's state, its leader's level, the orders given and the
// actions booked. The CanI tests answer for single orders, and WhatButtonState turns the answer
// into the state of a command button. DoAction carries an order out, sets its bits and books it,
// or returns 0 and changes nothing. States are mostly reached by writing command words, ammunition
// and flags directly, and tests that loop over a table call SetUp again for each row.
class OrdersTest : public OrdersFixture {
protected:
    // HowManyActions over all 48 commands, one character each (A = 10).
    static std::string Actions(const unit_c& u) {
        std::string s;
        for (int c = 0; c < kNumCommands; ++c) {
            const int n = u.HowManyActions(static_cast<commandActionList_e>(c));
            s += static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10);
            // A space follows command 10 and command 46, which splits the string into basic
            // commands, special orders and command 47. The expected strings are built to the same
            // layout.
            if (c == 10 || c == 46) s += ' ';
        }
        return s;
    }
};

// Shots and moves are limited to three each and generic actions to the leader's level, and none of
// them can exceed the actions left. Special orders are listed by name and turned into the same
// kind of string, so an order allowed by mistake shows up as well as a missing one.
TEST_F(OrdersTest, HowManyActionsForEveryCommandByUnitState) {
    struct Case {
        const char* what;
        int equipClass, level;
        void (*tweak)(unit_c&);
        // Commands 0..10, one character each (A = 10).
        const char* basic;
        // The special orders 11..46 allowed (once each); 47 never is.
        std::vector<commandActionList_e> special;
    };
    // Infantry at level 10 starts with 33A: three shots, three moves, ten generic actions. With
    // nine orders booked one action is left and the start reads 111, and a level-2 leader gives
    // 222. Artillery with three half rounds lacks Bombard, which needs four.
    const Case cases[] = {
        // Commands:                                                  0123456789A
        {"infantry",
         1,
         10,
         nullptr,
         "33A00000100",
         {cmd11Infiltrate, cmd12Patrol, cmd13Camouflage, cmd14SupriseAttack, cmd15AllOutAttack}},
        {"tank (AimedFire needs a combat first)",
         2,
         10,
         nullptr,
         "33A00001100",
         {cmd12Patrol, cmd17GoHullDown, cmd18WedgeAttack, cmd19BlitzAttack}},
        {"recon",
         3,
         10,
         nullptr,
         "33A00001100",
         {cmd24BeReallyHidden, cmd25ReconPatrol, cmd26ForwardObserver, cmd27ProbeAttack, cmd28Retrograde}},
        {"towed anti-tank gun, mounted",
         4,
         10,
         TowedAndMounted,
         "33A10001100",
         {cmd13Camouflage, cmd20QuickSetup, cmd21Ambush, cmd22Prepare, cmd23FireBrigade}},
        {"fortification", 5, 10, nullptr, "33A00001100", {}},
        {"artillery with 3 half rounds (QuickSetup needs towing)",
         6,
         10,
         [](unit_c& u) { u.m_ammo = 3; },
         "33A00001100",
         {cmd29Plot, cmd30AccuratePlot, cmd31SaturationAttack}},
        {"anti-air gun, not towed",
         7,
         10,
         nullptr,
         "33A00001100",
         {cmd33CarefulPosition, cmd34ConcentrateAttack, cmd35EarlyWarning, cmd36GroundAttack}},
        {"fighter without an airfield",
         8,
         10,
         nullptr,
         "33A00000100",
         {cmd37EagleEye, cmd38CarefulAttack, cmd39BarnBust, cmd40Strafe, cmd41OutOfTheSun}},
        {"bomber with a level-4 leader", 9, 4, nullptr, "33400000100", {cmd42FlyInClouds, cmd45BunkerKill}},
        {"infantry with one action left",
         1,
         10,
         [](unit_c& u) { u.m_command[1] = Counts(0, 0, 9, 1); },
         "11100000100",
         {cmd12Patrol, cmd13Camouflage}},
        {"suppressed infantry, level 2", 1, 2, [](unit_c& u) { u.m_suppression = 2; }, "22201000100", {cmd12Patrol}},
        {"refit given, undo open",
         1,
         10,
         [](unit_c& u) {
             // A refit closes every command, Abort included, although the undo is open. The sentry
             // row and the row with all actions spent keep Abort.
             u.m_command[0] |= kRefitGiven;
             quorGetPointer_c().GameInfo()->SetUndoYN(1);
         },
         "00000000000",
         {}},
        {"on sentry, undo open",
         1,
         10,
         [](unit_c& u) {
             u.SetUnitInfo(infoSentry, 1);
             quorGetPointer_c().GameInfo()->SetUndoYN(1);
         },
         "00000000001",
         {}},
        {"every action spent, undo open",
         1,
         5,
         [](unit_c& u) {
             // Two moves, one shot and two orders add up to the level-5 leader's five actions, so
             // the last argument, the actions left, is 0.
             u.m_command[1] = Counts(2, 1, 2, 0);
             quorGetPointer_c().GameInfo()->SetUndoYN(1);
         },
         "00000000001",
         {}},
        {"leader of another class under the class-match difficulty",
         1,
         10,
         [](unit_c&) {
             // Under this difficulty a leader of another class costs the unit all its special
             // orders, while the basic commands read the same as for plain infantry.
             LeaderAt(0).m_class = class2Armour;
             stateBuilder_c().Modifier(modifier0ClassMatch, 0, adjustHarder);
         },
         "33A00000100",
         {}},
        {"off the map", 1, 10, [](unit_c& u) { u.m_status = statusReady; }, "00000000000", {}},
        {"its player not in the game", 1, 10, [](unit_c&) { PlayerAt(0).m_flags = 0; }, "00000000000", {}},
        {"no leader", 1, 10, [](unit_c& u) { u.m_leaderId = objectID_c(); }, "00000000000", {}},
    };
    for (const Case& c : cases) {
        SetUp();
        unit_c& u = Ready(0, c.equipClass, c.level);
        if (c.tweak) c.tweak(u);
        std::string want = std::string(c.basic) + ' ' + std::string(36, '0') + " 0";
        // The special block starts at index 12, after eleven basic characters and a space. Patrol,
        // command 12, therefore lands at 12 + 12 - 11 = 13.
        for (commandActionList_e cmd : c.special) want[12 + cmd - cmd11Infiltrate] = '1';
        EXPECT_EQ(Actions(u), want) << c.what;
    }
}

// The level needed follows from the slot an order has in its class's list: slots 0 to 4 need
// levels 2, 4, 6, 8 and 10. Camouflage is in slot 0 for an anti-tank gun and in slot 1 for
// infantry, hence 2 and 4. The answer 99 marks an order the class does not have.
TEST_F(OrdersTest, LevelsTheCommandsNeed) {
    const unit_c& tank = Ready(0, class2Armour);
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd0Fire), 1);
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd10Abort), 1);
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd12Patrol), 2);
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd17GoHullDown), 4);
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd16AimedFire), 6);
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd18WedgeAttack), 8);
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd19BlitzAttack), 10);
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd13Camouflage), 99) << "an order of other classes";
    EXPECT_EQ(tank.WhatLevelIsCommand(cmd47None), 99);
    EXPECT_EQ(tank.WhatLevelIsCommand(static_cast<commandActionList_e>(60)), 99);
    // The same order sits in different slots for different classes.
    const unit_c& antiTank = Ready(1, class4AntiTank);
    EXPECT_EQ(antiTank.WhatLevelIsCommand(cmd13Camouflage), 2);
    EXPECT_EQ(Ready(2, class1Infantry).WhatLevelIsCommand(cmd13Camouflage), 4);
    EXPECT_EQ(Ready(3, class6Artillery).WhatLevelIsCommand(cmd20QuickSetup), 6);
    // A class outside the table has no orders.
    EquipAt(26).m_class = static_cast<equipClassType_e>(40);
    EXPECT_EQ(UnitAt(3).WhatLevelIsCommand(cmd20QuickSetup), 99);
    EXPECT_EQ(UnitAt(3).HowManyActions(cmd20QuickSetup), 0);
}

// An attack order that is given bars its rival until it is spent. SaturationAttack is the
// exception in this table: it goes on barring Bombard after its use.
TEST_F(OrdersTest, ExclusiveAttackOrders) {
    struct Case {
        int equipClass;
        commandActionList_e given, blocked;
        int slot;                         // of the given order
        bool inEffectWhileGiven = false;  // spent or not
    };
    const Case cases[] = {
        {1, cmd14SupriseAttack, cmd15AllOutAttack, 3},
        {1, cmd15AllOutAttack, cmd14SupriseAttack, 4},
        {2, cmd18WedgeAttack, cmd19BlitzAttack, 3},
        {6, cmd31SaturationAttack, cmd32Bombard, 3, true},
        {6, cmd32Bombard, cmd31SaturationAttack, 4},
        {7, cmd34ConcentrateAttack, cmd36GroundAttack, 3},
        {7, cmd36GroundAttack, cmd34ConcentrateAttack, 1},
        {8, cmd38CarefulAttack, cmd41OutOfTheSun, 1},
        {8, cmd40Strafe, cmd39BarnBust, 3},
        {9, cmd46PrecisionBomb, cmd43GroundSupport, 4},
        {9, cmd44DiveBomb, cmd45BunkerKill, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        unit_c& u = Ready(0, c.equipClass);
        // The rival is first shown to be available, so the 0 that follows is due to the given
        // order and not to a missing level or action.
        ASSERT_EQ(u.HowManyActions(c.blocked), 1) << c.blocked;
        u.m_command[0] |= kGiven(c.slot);
        EXPECT_EQ(u.HowManyActions(c.given), 0) << c.given << " is given";
        EXPECT_EQ(u.HowManyActions(c.blocked), 0) << c.blocked << " while " << c.given << " is in effect";
        u.m_command[0] |= kUsed(c.slot);
        EXPECT_EQ(u.HowManyActions(c.blocked), c.inEffectWhileGiven ? 0 : 1)
            << c.blocked << " once " << c.given << " is spent";
    }
    // BlitzAttack's effect is its lasting bit; it bars WedgeAttack.
    SetUp();
    unit_c& tank = Ready(0, class2Armour);
    // Bit 28 is set without a given or used bit, so the bar on WedgeAttack comes from the lasting
    // effect alone.
    tank.m_command[0] |= 1u << 28;
    EXPECT_EQ(tank.HowManyActions(cmd18WedgeAttack), 0);
    // BlitzAttack needs a shot or a move.
    tank.m_command[0] = 0;
    // All three moves and all three shots are booked. Four of the ten actions are left, but
    // BlitzAttack cannot be given on those alone.
    tank.m_command[1] = Counts(3, 3, 0, 4);
    EXPECT_EQ(tank.HowManyActions(cmd19BlitzAttack), 0);
    // With one move fewer booked, five actions are left and one of them can be a move. That is
    // enough for BlitzAttack but not for WedgeAttack, as the shots are still used up.
    tank.m_command[1] = Counts(2, 3, 0, 5);
    EXPECT_EQ(tank.HowManyActions(cmd19BlitzAttack), 1);
    EXPECT_EQ(tank.HowManyActions(cmd18WedgeAttack), 0) << "WedgeAttack needs a shot";
}

TEST_F(OrdersTest, OrdersNeedingAmmunitionACombatOrTowedEquipment) {
    unit_c& artillery = Ready(0, class6Artillery);
    // The limit for Bombard is tried from both sides, 3 and then 4 half rounds; four is also what
    // one shot under Bombard uses.
    artillery.m_ammo = 3;
    EXPECT_EQ(artillery.CanIBombardYN(), 0) << "three half rounds are not enough";
    artillery.m_ammo = 4;
    EXPECT_EQ(artillery.CanIBombardYN(), 1);
    artillery.m_ammo = 0;
    EXPECT_EQ(artillery.CanIPlotYN(), 0);
    Access().Settings()->SetSupplyOnYN(0);
    EXPECT_EQ(artillery.CanIPlotYN(), 0) << "no rounds to plot with, supply rules or not";
    EXPECT_EQ(artillery.CanIReserveFireYN(), 0);
    EXPECT_EQ(artillery.CanIQuickSetupYN(), 0) << "not towed";
    // The towed flag belongs to equipment 26 and not to the unit. QuickSetup asks only for that
    // flag here; the gun has not been mounted.
    EquipAt(26).m_flags |= equipment_c::flagTowed;
    EXPECT_EQ(artillery.CanIQuickSetupYN(), 1);

    unit_c& tank = Ready(1, class2Armour);
    EXPECT_EQ(tank.CanIAimedFireYN(), 0) << "not in a combat yet";
    // One combat is enough to open AimedFire. Carrying the order out later sets this count back to
    // 0.
    tank.m_combats = 1;
    EXPECT_EQ(tank.CanIAimedFireYN(), 1);
    EXPECT_EQ(tank.CanIPlotYN(), 0) << "an order of another class";

    unit_c& recon = Ready(2, class3Recon);
    EXPECT_EQ(recon.CanIReserveFireYN(), 1);
    recon.m_command[0] |= kGiven(2);  // Retrograde
    EXPECT_EQ(recon.CanIReserveFireYN(), 0) << "a unit falling back holds no reserve fire";
    EXPECT_EQ(recon.CanIRetrogradeYN(), 0) << "given already";
}

// The CanI tests and their AiCanI counterparts share the conditions on the unit itself but part
// over its position: with an enemy adjacent, CanIResupplyYN refuses while AiCanIResupplyYN still
// allows. Both kinds refuse a refit to a unit that has acted.
TEST_F(OrdersTest, EntrenchResupplyAndRefitTests) {
    unit_c& tank = Ready(0, class2Armour);
    // Dug in as far as it goes: no entrenching.
    EXPECT_EQ(tank.CanIEntrenchYN(), 0);
    EXPECT_EQ(Ready(1, class8Fighter).CanIEntrenchYN(), 0);
    EXPECT_EQ(Ready(2, class5Fortification).CanIEntrenchYN(), 0);

    EXPECT_EQ(tank.CanIResupplyYN(), 1);
    EXPECT_EQ(tank.AiCanIResupplyYN(), 1);
    tank.m_ammo = 200;
    EXPECT_EQ(tank.CanIResupplyYN(), 0) << "full";
    // The tank is below full again, so the refusal that follows comes from the difficulty setting
    // alone.
    tank.m_ammo = 10;
    stateBuilder_c().Modifier(modifier4Ammunition, 0, adjustHarder);
    EXPECT_EQ(tank.CanIResupplyYN(), 0) << "the ammunition difficulty";
    stateBuilder_c().Modifier(modifier4Ammunition, 0, adjustNeutral);
    // An enemy next to it cuts it off; the computer's test ignores where it
    // stands.
    Ready(3, class1Infantry, 10, 1, Hex(6, 5));
    EXPECT_EQ(tank.OkayResupplyLocationYN(tank.GetUnitLocation()), 0);
    EXPECT_EQ(tank.CanIResupplyYN(), 0);
    EXPECT_EQ(tank.AiCanIResupplyYN(), 1);
    EXPECT_EQ(tank.CanIRefitYN(), 0);
    // The last argument is the number of actions left. At 0 it stops even the computer's test,
    // although no move, shot or order is booked.
    tank.m_command[1] = Counts(0, 0, 0, 0);
    EXPECT_EQ(tank.AiCanIResupplyYN(), 0) << "no action left";
    EXPECT_EQ(Ready(4, class1Infantry).CanIResupplyYN(), 0) << "infantry carries its own";
    // A unit that has acted cannot refit.
    unit_c& other = Ready(5, class2Armour, 10, 0, Hex(20, 20));
    // This tank stands far from the enemy placed above, so its position cannot be the reason for
    // the refusal.
    other.m_command[0] |= kActed;
    EXPECT_EQ(other.CanIRefitYN(), 0);
    EXPECT_EQ(other.AiCanIRefitYN(), 0);
}

// The aircraft does not have to stand on the field; one next to it will do, if it is friendly and
// has no enemy ground unit beside it. Each adjacent field is judged on its own, so a closed one
// does not rule out another.
TEST_F(OrdersTest, AirUnitsResupplyAtAFriendlyAirfield) {
    unit_c& fighter = Ready(0, class8Fighter, 10, 0, Hex(10, 10));
    EXPECT_EQ(fighter.OkayResupplyLocationYN(Hex(10, 10)), 0) << "no airfield";
    stateBuilder_c().Terrain(10, 9, terrainAirfield).Owner(10, 9, 1, side1);
    EXPECT_EQ(fighter.OkayResupplyLocationYN(Hex(10, 10)), 0) << "the enemy's airfield";
    stateBuilder_c().Owner(10, 9, 0, side0);
    EXPECT_EQ(fighter.OkayResupplyLocationYN(Hex(10, 10)), 1) << "a friendly airfield next to it";
    EXPECT_EQ(fighter.CanIResupplyYN(), 1);
    // An enemy ground unit beside the airfield closes it.
    Ready(1, class1Infantry, 10, 1, Hex(10, 8));
    EXPECT_EQ(fighter.OkayResupplyLocationYN(Hex(10, 10)), 0);
    // Another friendly field elsewhere next to it serves instead.
    stateBuilder_c().Terrain(11, 10, terrainAirfield).Owner(11, 10, 0, side0);
    EXPECT_EQ(fighter.OkayResupplyLocationYN(Hex(10, 10)), 1);
}

// Air transport needs several things at once: an airfield, transportable equipment, no enemy
// aircraft overhead, no move made this turn and a move action left. The test supplies the first
// two one after the other and then breaks the rest in turn.
TEST_F(OrdersTest, AirTransportFromAnAirfield) {
    unit_c& infantry = Ready(0, class1Infantry, 10, 0, Hex(4, 4));
    EXPECT_EQ(infantry.CanIAirTransport(), 0) << "not on an airfield";
    stateBuilder_c().Terrain(4, 4, terrainAirfield);
    EXPECT_EQ(infantry.CanIAirTransport(), 0) << "not air transportable";
    EquipAt(21).m_flags |= equipment_c::flagAirTransportable;
    EXPECT_EQ(infantry.CanIAirTransport(), 1);
    EXPECT_EQ(infantry.HowManyActions(cmd9AirTransport), 1);
    // An enemy aircraft over the field stops it; a friendly one does not.
    Ready(1, class8Fighter, 10, 1, Hex(4, 4));
    EXPECT_EQ(infantry.CanIAirTransport(), 0);
    // Handing the fighter to player 0 leaves the same aircraft over the same hex and changes only
    // whose it is.
    UnitAt(1).m_playerId = quorGetPointer_c::PlayerId(0);
    EXPECT_EQ(infantry.CanIAirTransport(), 1);
    infantry.m_command[0] |= 1u << 1;  // moved this turn
    EXPECT_EQ(infantry.CanIAirTransport(), 0);
    infantry.m_command[0] = 0;
    // Three moves are booked while four actions remain, so the refusal is due to the moves having
    // run out and not the actions.
    infantry.m_command[1] = Counts(3, 0, 0, 4);
    EXPECT_EQ(infantry.CanIAirTransport(), 0) << "no move action left";
}

// One protective fire is allowed and tracked by infoFirstFpfUsed; class power 5 adds a second,
// tracked by infoSecondFpfUsed. A given Plot lifts that limit even with both marks set, but not
// for a mounted gun, which is refused in spite of it.
TEST_F(OrdersTest, FinalProtectiveFire) {
    unit_c& artillery = Ready(0, class6Artillery);
    EXPECT_EQ(artillery.CanIFPF(), 1);
    artillery.SetUnitInfo(infoFirstFpfUsed, 1);
    EXPECT_EQ(artillery.CanIFPF(), 0);
    LeaderAt(0).m_classPower = classPower5SecondProtectiveFire;
    EXPECT_EQ(artillery.CanIFPF(), 1) << "a second one with class power 5";
    artillery.SetUnitInfo(infoSecondFpfUsed, 1);
    EXPECT_EQ(artillery.CanIFPF(), 0);
    artillery.m_command[0] |= kGiven(0);  // Plot
    EXPECT_EQ(artillery.CanIFPF(), 1) << "as often as plotted";
    artillery.ForceMounted(1);
    EXPECT_EQ(artillery.CanIFPF(), 0) << "limbered up";
    EXPECT_EQ(Ready(1, class2Armour).CanIFPF(), 0);
}

// Each digit is one button's state. The level-10 tank starts 11311, where the 3 is AimedFire,
// shown but not usable before a combat. At level 4 the same tank starts 11000, because slots 2 to
// 4 need levels 6, 8 and 10 and their buttons are not shown.
TEST_F(OrdersTest, CommandBarButtons) {
    struct Case {
        const char* what;
        int equipClass, level;
        void (*tweak)(unit_c&);
        // The state of buttons 0..9 and of 10.
        const char* states;
        // The class's special orders on buttons 0..4.
        commandActionList_e specials[kSpecialOrderSlots];
    };
    constexpr commandActionList_e N = cmd47None;
    // Buttons 5..9 always carry rally, resupply, refit, entrench and
    // dismount; 10 and above nothing.
    constexpr commandActionList_e kCommon[] = {cmd4Rally, cmd7Resupply, cmd6Refit, cmd5Entrench, cmd3Dismount, N};
    // clang-format off
    const Case cases[] = {
        {"tank, level 10", 2, 10, nullptr, "1131131330 0",
         {cmd12Patrol, cmd17GoHullDown, cmd16AimedFire, cmd18WedgeAttack, cmd19BlitzAttack}},
        {"tank, level 4", 2, 4, nullptr, "1100031330 0",
         {cmd12Patrol, cmd17GoHullDown, cmd16AimedFire, cmd18WedgeAttack, cmd19BlitzAttack}},
        {"fortification", 5, 10, nullptr, "0000031330 0", {N, N, N, N, N}},
        {"fighter: no entrench button", 8, 10, nullptr, "1111133300 0",
         {cmd37EagleEye, cmd38CarefulAttack, cmd39BarnBust, cmd40Strafe, cmd41OutOfTheSun}},
        {"towed gun, mounted", 4, 10, TowedAndMounted, "1111131331 0",
         {cmd13Camouflage, cmd21Ambush, cmd20QuickSetup, cmd22Prepare, cmd23FireBrigade}},
        {"infantry after Camouflage, Infiltrate spent and a shot", 1, 10,
         [](unit_c& u) {
             // Camouflage is given with its effect on, Infiltrate is given and spent, and
             // SupriseAttack is given and unspent. The first and last read 2 and the spent one
             // reads 4, while AllOutAttack reads 3, barred by its rival SupriseAttack.
             u.m_command[0] |= kGiven(1) | (1u << 25) | kGiven(2) | kUsed(2) | kGiven(3);
             // One shot and three orders take four of the ten actions. The words are written by
             // hand, so the final 6 has to agree with the counts before it.
             u.m_command[1] = Counts(0, 1, 3, 6);
         },
         "1242333330 0",
         {cmd12Patrol, cmd13Camouflage, cmd11Infiltrate, cmd14SupriseAttack, cmd15AllOutAttack}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetUp();
        unit_c& u = Ready(0, c.equipClass, c.level);
        if (c.tweak) c.tweak(u);
        std::string states;
        for (unsigned char b = 0; b <= kCommandButtons; ++b) {
            // The result starts as Fire, which no button carries, so a call that failed to write
            // it would be caught.
            commandActionList_e cmd = cmd0Fire;
            states += static_cast<char>('0' + u.WhatButtonState(b, &cmd));
            if (b == 9) states += ' ';
            // Buttons 0 to 4 take the class's own orders. Buttons 5 to 9 read entries 0 to 4 of
            // kCommon, and button 10 reads its closing N.
            EXPECT_EQ(cmd, b < kSpecialOrderSlots ? c.specials[b] : kCommon[b - kSpecialOrderSlots])
                << c.what << ", button " << int{b};
        }
        EXPECT_EQ(states, c.states) << c.what;
    }
    // Off the map: no button, and no command.
    SetUp();
    unit_c& away = Ready(0, class2Armour);
    away.m_status = statusReady;
    for (unsigned char b = 0; b <= kCommandButtons; ++b) {
        commandActionList_e cmd = cmd0Fire;
        EXPECT_EQ(away.WhatButtonState(b, &cmd), button0NotShown);
        EXPECT_EQ(cmd, cmd47None);
    }
    // The in-effect and given states: Ambush given and spent, its standing
    // order still held (in effect) and, once its effect is gone, only given.
    SetUp();
    unit_c& gun = Ready(0, class4AntiTank);
    gun.m_command[0] |= kGiven(4) | kUsed(4);  // FireBrigade, spent: not taken back
    gun.m_command[1] = Counts(0, 0, 1, 9);
    // FireBrigade still counts as in effect after it is spent, as long as it is given. The null
    // pointer shows that a caller may ask for the state without the command.
    EXPECT_EQ(gun.WhatButtonState(4, nullptr), button4InEffect);
    unit_c& tank = Ready(1, class2Armour);
    tank.m_command[0] |= kGiven(4) | kUsed(4);  // BlitzAttack spent, its lasting bit off
    // For BlitzAttack the lasting bit decides. With that bit off the spent order reads as merely
    // given, although its given and used bits match those of the gun above.
    EXPECT_EQ(tank.WhatButtonState(4, nullptr), button5Given);
}

TEST_F(OrdersTest, CarryingOutOrders) {
    unit_c& gun = Ready(0, class4AntiTank);
    EquipAt(24).m_flags |= equipment_c::flagTowed;
    gun.ForceMounted(1);
    // The suppression of 3 gives Rally something to remove. It takes all of it at once, so the
    // second Rally finds nothing and is refused without costing an action.
    gun.m_suppression = 3;
    eventRecorder_c events;
    EXPECT_EQ(gun.DoAction(cmd3Dismount), 1);
    EXPECT_EQ(gun.GetUnitInfo(infoMounted), 0);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, static_cast<uint32_t>(RDR_CHANGE_EQUIP));
    EXPECT_EQ(gun.DoAction(cmd4Rally), 1);
    EXPECT_EQ(gun.GetUnitSuppression(), 0);
    EXPECT_EQ(gun.DoAction(cmd4Rally), 0) << "nothing to rally";
    EXPECT_EQ(gun.DoAction(cmd13Camouflage), 1);
    EXPECT_EQ(gun.CommandEffectOnYN(cmd13Camouflage), 1);
    EXPECT_EQ(gun.GetUnitProfile(), 4 + 2);
    EXPECT_EQ(gun.m_command[0] & (1u << 24), 1u << 24) << "e0 for a class-4 unit";
    // Three orders given; a level-10 leader has 7 actions left.
    EXPECT_EQ(gun.HowManyCommandActions(), 7);
    // Dismount and Rally have bits 2 and 3, and Camouflage has the given bit of slot 0, its slot
    // for this class. The mask keeps the effect bit, checked separately above, out of the
    // comparison.
    EXPECT_EQ(gun.m_command[0] & 0x7FFFu, (1u << 2) | (1u << 3) | kGiven(0) | kActed);

    // QuickSetup dismounts a mounted gun and is spent at once.
    gun.ForceMounted(1);
    // Dismounting is part of QuickSetup here, not an order of its own. Given and used are set in
    // the same call, so there is no moment at which the order could still be taken back.
    EXPECT_EQ(gun.DoAction(cmd20QuickSetup), 1);
    EXPECT_EQ(gun.GetUnitInfo(infoMounted), 0);
    EXPECT_EQ(gun.m_command[0] & (kGiven(2) | kUsed(2)), kGiven(2) | kUsed(2));
    EXPECT_EQ(gun.CommandTakeBackYN(cmd20QuickSetup), 0);

    unit_c& tank = Ready(1, class2Armour, 10, 0, Hex(9, 9));
    // AimedFire needs an earlier combat and uses up the whole record of them: the count drops from
    // 2 to 0, not to 1.
    tank.m_combats = 2;
    EXPECT_EQ(tank.DoAction(cmd16AimedFire), 1);
    EXPECT_EQ(tank.GetNumberOfCombats(), 0);
    EXPECT_EQ(tank.DoAction(cmd17GoHullDown), 1);
    EXPECT_EQ(tank.CommandEffectOnYN(cmd17GoHullDown), 1);
    EXPECT_EQ(tank.DoAction(cmd19BlitzAttack), 1);
    EXPECT_EQ(tank.m_command[0] & (1u << 28), 1u << 28);
    EXPECT_EQ(tank.DoAction(cmd8ReserveFire), 1);
    EXPECT_EQ(tank.CommandEffectOnYN(cmd8ReserveFire), 1);
    EXPECT_EQ(Ready(2, class3Recon, 10, 0, Hex(12, 12)).DoAction(cmd26ForwardObserver), 1);
    EXPECT_EQ(UnitAt(2).m_command[0] & (1u << 27), 1u << 27);
    EXPECT_EQ(Ready(3, class7AntiAir, 10, 0, Hex(14, 14)).DoAction(cmd33CarefulPosition), 1);
    EXPECT_EQ(UnitAt(3).GetEquipFireRange(mediumGround), 2) << "an anti-air gun shoots 2 at the ground";
    EXPECT_EQ(UnitAt(3).GetEquipFireRange(mediumAir), 2) << "1 + 1 from its careful position";
}

// Patrol widens the spotting range from 2 to 4 while DoAction runs, does one spotting with it and
// then drops the effect. What was found stays seen after the range is back to 2, and the given bit
// remains to stop a second patrol.
TEST_F(OrdersTest, PatrolLooksFurtherForOneSpotting) {
    Access().GameInfo()->SetViewingSide(side0);
    unit_c& infantry = Ready(0, class1Infantry, 10, 0, Hex(10, 10));
    EquipAt(21).m_spottingRange = 2;
    unit_c& enemy = Ready(1, class2Armour, 10, 1, Hex(10, 14));
    // The info word is cleared and the sighting rebuilt, so the enemy starts out unseen whatever
    // marks it was created with.
    enemy.m_unitInfo = 0;
    PlayMap().InitSighting();
    ASSERT_EQ(enemy.GetUnitInfo(infoSeen), 0) << "four hexes off, beyond a range of 2";
    ASSERT_EQ(PlayMap().GetSpotLevel(Hex(10, 14), side0, mediumGround), 0);
    EXPECT_EQ(infantry.DoAction(cmd12Patrol), 1);
    // Range 4 while it patrols: level 1 at distance 4, enough in the open.
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(10, 14), side0, mediumGround), 1);
    EXPECT_EQ(enemy.GetUnitInfo(infoSeen), 1);
    EXPECT_EQ(infantry.CommandEffectOnYN(cmd12Patrol), 0) << "the wider look lasts only for the patrol";
    EXPECT_EQ(infantry.GetUnitSpotRange(), 2);
    EXPECT_EQ(infantry.CommandGivenYN(cmd12Patrol), 1);
    EXPECT_EQ(infantry.DoAction(cmd12Patrol), 0) << "once a turn";
}

TEST_F(OrdersTest, OrdersRefusedChangeNothing) {
    unit_c& tank = Ready(0, class2Armour);
    tank.m_suppression = 1;
    for (commandActionList_e cmd : {cmd0Fire, cmd1Move, cmd2Generic, cmd9AirTransport, cmd47None})
        EXPECT_EQ(tank.DoAction(cmd), 0) << cmd << " is not an order DoAction carries out";
    // A working copy of the unit outside the table (as combat makes).
    unit_c copy;
    copy.CopyUnitObject(&tank);
    // These words are read from the copy, which still equals the tank, so the same pair serves to
    // check both of them.
    const uint32_t words[2] = {copy.m_command[0], copy.m_command[1]};
    EXPECT_EQ(copy.DoAction(cmd4Rally), 0);
    EXPECT_EQ(copy.GetUnitSuppression(), 1);
    EXPECT_EQ(copy.m_command[0], words[0]);
    EXPECT_EQ(copy.m_command[1], words[1]);
    // Off the map, dead, or of a player who left.
    tank.m_status = statusReady;
    EXPECT_EQ(tank.DoAction(cmd4Rally), 0);
    tank.m_status = statusNone;
    EXPECT_EQ(tank.DoAction(cmd4Rally), 0);
    EXPECT_EQ(tank.DidAction(cmd4Rally), 0);
    // The tank goes back on the map before its player is removed, which leaves the missing player
    // as the only new reason to refuse.
    tank.m_status = statusOnMap;
    PlayerAt(0).m_flags = 0;
    EXPECT_EQ(tank.DoAction(cmd4Rally), 0);
    EXPECT_EQ(tank.GetUnitSuppression(), 1);
    EXPECT_EQ(tank.m_command[0], words[0]);
    EXPECT_EQ(tank.m_command[1], words[1]);
    // A special order its class does not know is never booked.
    EXPECT_EQ(tank.DidAction(cmd29Plot), 0);
    EXPECT_EQ(tank.m_command[1], words[1]);

    // Abort belongs to the active unit's last move.
    SetUp();
    unit_c& mover = Ready(0, class2Armour);
    Ready(1, class2Armour, 10, 0, Hex(8, 8));
    Access().GameInfo()->SetActiveSide(side0);
    ASSERT_EQ(Access().GameInfo()->ActivateUnit(mover.GetUnitUnit()), 1);
    // The order of steps matters: activate the unit, record its start at 5,5 and only then move
    // it. Abort puts back what was recorded. The move itself is made by writing m_location, so
    // nothing else is booked for it.
    ASSERT_EQ(Access().GameInfo()->FillAbortRecord(), 1);
    mover.m_location = Hex(6, 5);
    // HowManyActions grants Abort to a unit that did not move, as the undo is open. DoAction
    // therefore has to check for itself that the unit asking is the one the record belongs to.
    EXPECT_EQ(UnitAt(1).HowManyActions(cmd10Abort), 1);
    EXPECT_EQ(UnitAt(1).DoAction(cmd10Abort), 0) << "another unit cannot take the move back";
    EXPECT_EQ(mover.GetUnitLocation(), Hex(6, 5));
    EXPECT_EQ(mover.DoAction(cmd10Abort), 1);
    EXPECT_EQ(mover.GetUnitLocation(), Hex(5, 5));
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 0);
}

// Saving takes both command words, so restoring brings back the counts along with the given and
// effect bits, and GoHullDown can be given again. A null pointer is accepted by both calls and
// leaves the words as they are.
TEST_F(OrdersTest, SavedCommandStateComesBackWhole) {
    unit_c& tank = Ready(0, class2Armour);
    commandStuff_t saved{};
    tank.SaveCommandStuff(&saved);
    ASSERT_EQ(tank.DoAction(cmd17GoHullDown), 1);
    ASSERT_NE(tank.m_command[0], saved.words[0]);
    tank.RestoreCommandStuff(&saved);
    EXPECT_EQ(tank.m_command[0], saved.words[0]);
    EXPECT_EQ(tank.m_command[1], saved.words[1]);
    EXPECT_EQ(tank.HowManyActions(cmd17GoHullDown), 1);
    tank.SaveCommandStuff(nullptr);
    tank.RestoreCommandStuff(nullptr);
    EXPECT_EQ(tank.m_command[0], saved.words[0]);
}

// Three half rounds raise no record, two raise one with state 1 and none raises one with state 2.
// Writing m_ammo does not tell the display anything, so each change is followed by a call to
// UpdateLowAmmoDisplay.
TEST_F(OrdersTest, LowAmmunitionIsShownToTheViewingSide) {
    Access().GameInfo()->SetViewingSide(side0);
    unit_c& own = Ready(0, class2Armour);
    unit_c& enemy = Ready(1, class2Armour, 10, 1, Hex(8, 8));
    eventRecorder_c events;
    own.m_ammo = 3;
    own.UpdateLowAmmoDisplay();
    EXPECT_EQ(events.Count(), 0u) << "three half rounds are not low";
    own.m_ammo = 2;
    own.UpdateLowAmmoDisplay();
    own.m_ammo = 0;
    own.UpdateLowAmmoDisplay();
    // The enemy unit is out of ammunition too, but the viewing side is side0, so it adds no record
    // and the total stays at two.
    enemy.m_ammo = 0;
    enemy.UpdateLowAmmoDisplay();
    ASSERT_EQ(events.Count(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(events.Events()[i].code, static_cast<uint32_t>(RDR_CHANGE_AMMO_STATE));
        EXPECT_EQ(events.Events()[i].length, 16u);
        EXPECT_EQ(events.Events()[i].Word(8), own.GetUnitUnit().GetFullId());
        EXPECT_EQ(events.Events()[i].Word(12), i == 0 ? 1u : 2u);
    }
}

}  // namespace
