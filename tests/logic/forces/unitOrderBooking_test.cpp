// The booking of a unit's actions: what shots, moves and orders spend and
// mark, the current move, taking orders back, and what the turn boundaries
// clear.
#include <gtest/gtest.h>

#include "kit/rules/eventRecorder.h"
#include "ordersFixture.h"
#include "renderCommandCode.h"
#include "settings_c.h"

namespace {

// Checks the bookkeeping behind a unit's actions by booking them, or by writing the command words
// directly, and reading the results back. DoAction gives an order and books it, while DidAction
// books something that has happened, such as a shot or a move. The first word of m_command holds
// given, used and effect bits; the second holds four-bit counts of moves, shots and orders, from
// the low end up. The actions left follow from the leader's level less those counts, and the
// current move from the moves already made. Tests that loop over a table of cases call SetUp again
// for each row, so that rows do not build on one another.
class BookingTest : public OrdersFixture {
protected:
    void SetUp() override {
        OrdersFixture::SetUp();
        Access().GameInfo()->SetActiveSide(side0);
    }
    // 20 half rounds of ammunition.
    static unit_c& Ready(int slot, int equipClass, int level = 10, int player = 0, coord_t hex = Hex(5, 5)) {
        return OrdersFixture::Ready(slot, equipClass, level, player, hex, 20);
    }
};

TEST_F(BookingTest, CurrentMoveShrinksWithEveryMove) {
    unit_c& tank = Ready(0, class2Armour);
    // Class 2 uses equipment 22. Six moves a turn let the loop book 0 to 5 moves and still have
    // one left each time.
    EquipAt(22).m_attributes[attribMove] = 6;
    EquipAt(22).m_maxMove = 5;
    // From a full move of 5, one move leaves (3 x 5 + 2) / 4 = 4 and two leave 5 / 2 = 2. From the
    // third on it stays at 1 as long as a move action remains.
    const unsigned char want[] = {5, 4, 2, 1, 1, 1};
    for (unsigned moves = 0; moves < 6; ++moves) {
        // Only the low four bits, the move count, are replaced, so the other counts keep their
        // values. Writing the count by hand bypasses DidAction, which is why UpdateCurmove has to
        // be called before the result is read.
        tank.m_command[1] = (tank.m_command[1] & ~0xFu) | moves;
        tank.UpdateCurmove();
        EXPECT_EQ(tank.GetCurMove(), want[moves]) << moves << " moves";
    }
    // A small move never drops to 0 while a move is left.
    EquipAt(22).m_maxMove = 1;
    tank.m_command[1] = (tank.m_command[1] & ~0xFu) | 2;
    tank.UpdateCurmove();
    EXPECT_EQ(tank.GetCurMove(), 1);
    // Leader power 12 adds one to the full move.
    EquipAt(22).m_maxMove = 5;
    LeaderAt(0).m_specialPower = power12ExtraMove;
    EXPECT_EQ(tank.GetUnitMaxMove(), 6);
    tank.m_command[1] &= ~0xFu;
    tank.UpdateCurmove();
    EXPECT_EQ(tank.GetCurMove(), 6);
    // No move action left: no movement points.
    tank.m_command[1] = (tank.m_command[1] & ~0xFu) | 6;
    tank.UpdateCurmove();
    EXPECT_EQ(tank.GetCurMove(), 0);
}

// Level 5 gives five actions. Two moves, a shot and GoHullDown use four of them, and ReserveFire
// takes the fifth. With no action left the move still open is worth nothing, so the current move
// falls from 3 to 0.
TEST_F(BookingTest, ALevelFiveLeaderRunsOutOfActions) {
    unit_c& tank = Ready(0, class2Armour, 5);
    ASSERT_EQ(tank.HowManyCommandActions(), 5);
    tank.DidAction(cmd1Move);
    tank.DidAction(cmd1Move);
    tank.DidAction(cmd0Fire);
    ASSERT_EQ(tank.DoAction(cmd17GoHullDown), 1);
    EXPECT_EQ(tank.HowManyCommandActions(), 1);
    EXPECT_EQ(tank.HowManyActions(cmd1Move), 1);
    EXPECT_EQ(tank.GetCurMove(), 3) << "6 / 2 after two moves";
    ASSERT_EQ(tank.DoAction(cmd8ReserveFire), 1);
    EXPECT_EQ(tank.HowManyCommandActions(), 0);
    EXPECT_EQ(tank.GetCurMove(), 0);
    // Abort depends on the open undo and not on the actions left, so it is the one command the
    // loop expects to find usable.
    Access().GameInfo()->SetUndoYN(1);
    for (int c = 0; c < kNumCommands; ++c)
        EXPECT_EQ(tank.HowManyActions(static_cast<commandActionList_e>(c)), c == cmd10Abort ? 1 : 0) << c;
    // More orders than the leader's level still leave 0, not less.
    tank.m_command[1] |= 9u << 8;
    tank.UpdateActionsLeft();
    EXPECT_EQ(tank.HowManyCommandActions(), 0);
    // MaxOutActionsLeft gives every order back, not the shots and moves.
    tank.MaxOutActionsLeft();
    EXPECT_EQ(Orders(tank), 0u);
    // The actions left go back to the full level even though two moves and a shot stay booked: 5,
    // not 5 - 3 = 2.
    EXPECT_EQ(tank.HowManyCommandActions(), 5);
    EXPECT_EQ(Moves(tank), 2u);
    EXPECT_EQ(Shots(tank), 1u);
}

// Ready loads 20 half rounds and an ordinary shot costs two, hence 18. Bombard raises the cost to
// four, while infantry, the ammunition difficulty and supply rules switched off make the shot
// free. Whatever it costs, the shot marks the unit as sighted and is counted as a shot and as a
// combat.
TEST_F(BookingTest, AShotSpendsAmmunitionAndRevealsTheUnit) {
    struct Case {
        const char* what;
        int equipClass;
        void (*tweak)(unit_c&);
        unsigned char ammoAfter;
    };
    const Case cases[] = {
        {"a tank", 2, nullptr, 18},
        {"infantry carries its own", 1, nullptr, 20},
        {"under Bombard", 6, [](unit_c& u) { u.m_command[0] |= kGiven(4); }, 16},
        {"under SaturationAttack, leader power 7", 6,
         [](unit_c& u) {
             u.m_command[0] |= kGiven(3);
             // With leader power 7 a shot under SaturationAttack costs just the ordinary two half
             // rounds, 20 down to 18.
             LeaderAt(0).m_specialPower = power7SavesAmmunition;
         },
         18},
        {"the ammunition difficulty", 2,
         [](unit_c&) { stateBuilder_c().Modifier(modifier4Ammunition, 0, adjustHarder); }, 20},
        {"supply rules off", 2, [](unit_c&) { quorGetPointer_c().Settings()->SetSupplyOnYN(0); }, 20},
        {"the last round", 2, [](unit_c& u) { u.m_ammo = 1; }, 0},
    };
    // The last row starts with a single half round, less than a shot costs, and has to end at 0
    // rather than wrap below it.
    for (const Case& c : cases) {
        SetUp();
        // The enemy is made the viewing side, so that the unit's becoming visible produces a
        // record to check.
        Access().GameInfo()->SetViewingSide(side1);
        unit_c& u = Ready(0, c.equipClass);
        if (c.tweak) c.tweak(u);
        // The recorder starts after the tweak, so the one record expected below comes from the
        // shot.
        eventRecorder_c events;
        ASSERT_EQ(u.DidAction(cmd0Fire), 1);
        EXPECT_EQ(u.GetUnitAmmo(), c.ammoAfter) << c.what;
        EXPECT_EQ(u.GetUnitInfo(infoSightedThisTurn), 1) << c.what;
        EXPECT_EQ(u.GetUnitInfo(infoSeen), 1) << c.what;
        EXPECT_EQ(u.GetUnitInfo(infoFiredSinceMove), 1) << c.what;
        ASSERT_EQ(events.Count(), 1u) << c.what;
        EXPECT_EQ(events.Events()[0].code, static_cast<uint32_t>(RDR_SET_VISIBLE_STATE));
        EXPECT_EQ(events.Events()[0].Word(12), 1u) << "the enemy now sees it";
        EXPECT_EQ(Shots(u), 1u);
        EXPECT_EQ(u.GetNumberOfCombats(), 1);
        EXPECT_EQ(u.m_command[0] & (kFireGiven | kActed), kFireGiven | kActed);
    }
}

// The mark infoFreeShot is good for one shot. The first shot clears it and books no shot, combat
// or action; the second counts in full and takes the level-10 leader from 10 actions to 9.
TEST_F(BookingTest, AFreeShotIsNotCounted) {
    unit_c& tank = Ready(0, class2Armour);
    tank.SetUnitInfo(infoFreeShot, 1);
    tank.DidAction(cmd0Fire);
    EXPECT_EQ(tank.GetUnitInfo(infoFreeShot), 0);
    EXPECT_EQ(Shots(tank), 0u);
    EXPECT_EQ(tank.GetNumberOfCombats(), 0);
    EXPECT_EQ(tank.HowManyCommandActions(), 10);
    tank.DidAction(cmd0Fire);
    EXPECT_EQ(Shots(tank), 1u);
    EXPECT_EQ(tank.HowManyCommandActions(), 9);
}

TEST_F(BookingTest, AShotSpendsTheOneShotOrders) {
    unit_c& tank = Ready(0, class2Armour);
    // The given bits are written by hand, so no order is booked and the shot's own effect stands
    // out. Patrol in slot 0 is left unspent, while the orders in slots 1, 3 and 4 are marked used.
    tank.m_command[0] |= kGiven(0) | kGiven(1) | kGiven(3) | kGiven(4) | kE4;  // Patrol, HullDown, Wedge, Blitz
    tank.DidAction(cmd0Fire);
    EXPECT_EQ(tank.m_command[0] & (kUsed(0) | kUsed(1) | kUsed(3) | kUsed(4)), kUsed(1) | kUsed(3) | kUsed(4));
    EXPECT_EQ(tank.m_command[0] & kE4, 0u) << "BlitzAttack's drive ends with the shot";
    unit_c& bomber = Ready(1, class9Bomber, 10, 0, Hex(9, 9));
    // The same slots mean other orders for a bomber: the shot spends slots 0 and 2 and leaves
    // FlyInClouds in slot 1 unspent.
    bomber.m_command[0] |= kGiven(0) | kGiven(1) | kGiven(2);  // BunkerKill, FlyInClouds, GroundSupport
    bomber.DidAction(cmd0Fire);
    EXPECT_EQ(bomber.m_command[0] & (kUsed(0) | kUsed(1) | kUsed(2)), kUsed(0) | kUsed(2));
}

// In the enemy's turn a shot is paid for with one standing order, whose given bit is cleared.
// FireBrigade goes before Ambush, and both Ambush and Retrograde go before reserve fire. Plot and
// AccuratePlot pay only once a first protective fire has been used; until then reserve fire pays
// instead.
TEST_F(BookingTest, AShotInTheEnemysTurnSpendsOneStandingOrder) {
    struct Case {
        const char* what;
        int equipClass;
        uint32_t given;
        bool firstFpfUsed;
        uint32_t left;  // given bits still set afterwards
    };
    // In the fourth row Plot, AccuratePlot and reserve fire are all given and a protective fire
    // has been used, so Plot alone goes. In the sixth no protective fire was used, so Plot stays
    // and reserve fire goes.
    const Case cases[] = {
        {"FireBrigade before Ambush", 4, kGiven(4) | kGiven(1), false, kGiven(1)},
        {"Ambush", 4, kGiven(1) | kReserveGiven, false, kReserveGiven},
        {"reserve fire without Ambush", 4, kReserveGiven, false, 0},
        {"Plot after a protective fire", 6, kGiven(0) | kGiven(1) | kReserveGiven, true, kGiven(1) | kReserveGiven},
        {"AccuratePlot after a protective fire", 6, kGiven(1) | kReserveGiven, true, kReserveGiven},
        {"Plot without one: reserve fire", 6, kGiven(0) | kReserveGiven, false, kGiven(0)},
        {"Retrograde", 3, kGiven(2) | kReserveGiven, false, kReserveGiven},
    };
    for (const Case& c : cases) {
        SetUp();
        Access().GameInfo()->SetActiveSide(side1);
        unit_c& u = Ready(0, c.equipClass);
        u.m_command[0] |= c.given;
        // Bits 8 to 11 count the orders. Starting them at two lets the check below tell spending
        // an order, which refunds nothing, from taking it back, which would lower the count.
        u.m_command[1] += 2u << 8;  // two orders given
        if (c.firstFpfUsed) u.SetUnitInfo(infoFirstFpfUsed, 1);
        u.DidAction(cmd0Fire);
        // The mask 0x3E00 covers bits 9 to 13, the given bits of the five special slots; reserve
        // fire has a bit of its own, added to the mask.
        EXPECT_EQ(u.m_command[0] & (0x3E00u | kReserveGiven), c.left) << c.what;
        EXPECT_EQ(Orders(u), 2u) << c.what << ": the orders stay paid for";
    }
    // In its own side's turn the shot takes Ambush back, with its action.
    SetUp();
    unit_c& gun = Ready(0, class4AntiTank);
    ASSERT_EQ(gun.DoAction(cmd21Ambush), 1);
    ASSERT_EQ(gun.HowManyCommandActions(), 9);
    // Ambush took the actions from 10 to 9. The shot hands that one back and uses one itself, so 9
    // are left again, now with no order booked.
    gun.DidAction(cmd0Fire);
    EXPECT_EQ(gun.CommandGivenYN(cmd21Ambush), 0);
    EXPECT_EQ(Orders(gun), 0u);
    EXPECT_EQ(gun.HowManyCommandActions(), 9) << "the shot's action, the order's refunded";
}

// Camouflage costs one action, 10 down to 9. The move cancels it, returns that action and then
// takes one of its own, which is why the count reads 9 before and after. The move also uncovers
// the unit: its entrenchment drops to 0, and that change raises the single record.
TEST_F(BookingTest, AMoveIsBookedAndEndsThePositionalOrders) {
    unit_c& infantry = Ready(0, class1Infantry);
    infantry.SetUnitInfo(infoFiredSinceMove, 1);
    ASSERT_EQ(infantry.DoAction(cmd13Camouflage), 1);
    ASSERT_EQ(infantry.HowManyCommandActions(), 9);
    Access().GameInfo()->SetUndoYN(1);
    eventRecorder_c events;
    ASSERT_EQ(infantry.DidAction(cmd1Move), 1);
    EXPECT_EQ(infantry.GetUnitInfo(infoFiredSinceMove), 0);
    EXPECT_EQ(infantry.GetUnitInfo(infoMoved), 1);
    EXPECT_EQ(Moves(infantry), 1u);
    EXPECT_EQ(infantry.m_command[0] & (kMoveGiven | kActed), kMoveGiven | kActed);
    // Camouflage given this turn is taken back, and its action returned.
    EXPECT_EQ(infantry.CommandGivenYN(cmd13Camouflage), 0);
    EXPECT_EQ(infantry.CommandEffectOnYN(cmd13Camouflage), 0);
    EXPECT_EQ(infantry.HowManyCommandActions(), 9);
    EXPECT_EQ(infantry.GetCurMove(), 5) << "(3 x 6 + 2) / 4";
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 1) << "a move can still be taken back";
    // The move gave up the unit's entrenchment; the display is told.
    EXPECT_EQ(infantry.GetEntrenchLevel(), 0);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_SHOW_ENTRENCHMENT);
    EXPECT_EQ(events.Events()[0].Word(12), 0u);

    // A hull-down position held from an earlier turn ends too.
    unit_c& tank = Ready(1, class2Armour, 10, 0, Hex(9, 9));
    // The effect bit is set without its given bit, which is how a position taken in an earlier
    // turn looks. There is no order to refund here; the effect simply ends with the move.
    tank.m_command[0] |= kE1;
    tank.m_command[0] |= kGiven(4) | kE4;  // BlitzAttack
    // The move marks BlitzAttack used just as a shot does, but leaves its lasting bit on, which a
    // shot would clear.
    tank.DidAction(cmd1Move);
    EXPECT_EQ(tank.m_command[0] & kE1, 0u);
    EXPECT_EQ(tank.m_command[0] & kUsed(4), kUsed(4));
    EXPECT_EQ(tank.m_command[0] & kE4, kE4) << "the drive goes on after a move";
    // Any other order ends the undo.
    tank.DidAction(cmd4Rally);
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 0);
}

// A move can be free for three reasons: the recon class, leader power 14 or the mark infoFreeMove.
// The first two spare the first move only. The mark is set after the tank's first move, so its
// second move uses up the mark and the third is the first to be counted.
TEST_F(BookingTest, FreeMoves) {
    unit_c& recon = Ready(0, class3Recon);
    recon.DidAction(cmd1Move);
    EXPECT_EQ(Moves(recon), 0u) << "a recon unit's first move is free";
    recon.DidAction(cmd1Move);
    EXPECT_EQ(Moves(recon), 1u);
    unit_c& tank = Ready(1, class2Armour, 10, 0, Hex(9, 9));
    LeaderAt(1).m_specialPower = power14FreeFirstMove;
    tank.DidAction(cmd1Move);
    EXPECT_EQ(Moves(tank), 0u);
    // A free move (info 10) is spent by the first counted move.
    tank.SetUnitInfo(infoFreeMove, 1);
    tank.DidAction(cmd1Move);
    EXPECT_EQ(Moves(tank), 0u);
    EXPECT_EQ(tank.GetUnitInfo(infoFreeMove), 0);
    tank.DidAction(cmd1Move);
    EXPECT_EQ(Moves(tank), 1u);
}

// DidAction books without asking whether an action is left, so the counts can run past the
// leader's level. Each has four bits: a 16th move would carry into the shot count and a 16th order
// into bit 12. Both counts stop at 15 instead.
TEST_F(BookingTest, CountsSaturateInsteadOfSpilling) {
    unit_c& tank = Ready(0, class2Armour);
    for (int i = 0; i < 20; ++i) {
        tank.DidAction(cmd1Move);
        tank.DidAction(cmd4Rally);
    }
    EXPECT_EQ(Moves(tank), 15u);
    EXPECT_EQ(Shots(tank), 0u);
    EXPECT_EQ(Orders(tank), 15u);
    EXPECT_EQ((tank.m_command[1] >> 12) & 0xFu, 0u) << "the carried bits are untouched";
    EXPECT_EQ(tank.HowManyCommandActions(), 0);
}

TEST_F(BookingTest, RefitsAreCounted) {
    unit_c& tank = Ready(0, class2Armour);
    tank.DidAction(cmd6Refit);
    EXPECT_EQ(tank.GetTimesRefitted(), 1);
    EXPECT_EQ(tank.HowManyActions(cmd2Generic), 0) << "a refit ends the unit's turn";
    LeaderAt(0).m_specialPower = power25ThriftyRefit;
    tank.DidAction(cmd6Refit);
    EXPECT_EQ(tank.GetTimesRefitted(), 1);
    // The leader power is taken away again before the difficulty is set, so that each of the two
    // exemptions is seen to keep the count at 1 by itself.
    LeaderAt(0).m_specialPower = power0None;
    stateBuilder_c().Modifier(modifier6Refit, 0, adjustHarder);
    tank.DidAction(cmd6Refit);
    EXPECT_EQ(tank.GetTimesRefitted(), 1);
}

// Orders fall into three groups. Some can be taken back even after use, such as Ambush; some only
// until they are spent, such as GoHullDown; and some not at all once given, such as Patrol and
// AimedFire.
TEST_F(BookingTest, TakingOrdersBack) {
    struct Case {
        int equipClass;
        commandActionList_e order;
        int slot;
        // The first flag tells whether the order can be taken back once it is spent, the second
        // whether it can while it is given but unspent.
        bool whileGiven, whileGivenAndUnused;
    };
    const Case cases[] = {
        {1, cmd12Patrol, 0, false, false},
        {1, cmd13Camouflage, 1, true, true},
        {1, cmd11Infiltrate, 2, false, true},
        {2, cmd16AimedFire, 2, false, false},
        {2, cmd17GoHullDown, 1, false, true},
        {2, cmd19BlitzAttack, 4, false, true},
        {3, cmd24BeReallyHidden, 0, true, true},
        {3, cmd25ReconPatrol, 1, false, false},
        {3, cmd26ForwardObserver, 3, false, false},
        {3, cmd28Retrograde, 2, true, true},
        {4, cmd21Ambush, 1, true, true},
        {4, cmd23FireBrigade, 4, false, true},
        {6, cmd29Plot, 0, true, true},
        {6, cmd32Bombard, 4, false, true},
        {7, cmd35EarlyWarning, 4, true, true},
        {8, cmd37EagleEye, 0, false, false},
        {9, cmd42FlyInClouds, 1, true, true},
        {9, cmd46PrecisionBomb, 4, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        unit_c& u = Ready(0, c.equipClass);
        EXPECT_EQ(u.CommandTakeBackYN(c.order), 0) << c.order << " not given";
        u.m_command[0] |= kGiven(c.slot);
        EXPECT_EQ(u.CommandTakeBackYN(c.order), c.whileGivenAndUnused ? 1 : 0) << c.order;
        // The used bit is added to the given one on the same unit, so a changed answer is due to
        // the spending alone.
        u.m_command[0] |= kUsed(c.slot);
        EXPECT_EQ(u.CommandTakeBackYN(c.order), c.whileGiven ? 1 : 0) << c.order << " spent";
    }
    // The basic commands are never taken back.
    SetUp();
    unit_c& tank = Ready(0, class2Armour);
    tank.DidAction(cmd4Rally);
    for (int c = cmd0Fire; c <= cmd10Abort; ++c)
        EXPECT_EQ(tank.CommandTakeBackYN(static_cast<commandActionList_e>(c)), 0);

    // Taking back FireBrigade returns its action, whether or not Prepare is
    // given; the acted mark goes when nothing is left given.
    SetUp();
    unit_c& gun = Ready(0, class4AntiTank);
    ASSERT_EQ(gun.DoAction(cmd23FireBrigade), 1);
    ASSERT_EQ(gun.DoAction(cmd22Prepare), 1);
    ASSERT_EQ(gun.HowManyCommandActions(), 8);
    // Two orders took the actions from 10 to 8. Each take-back that succeeds returns one, to 9 and
    // then to 10.
    EXPECT_EQ(gun.CommandAutoTakeBack(cmd23FireBrigade), 1);
    EXPECT_EQ(gun.HowManyCommandActions(), 9);
    EXPECT_EQ(gun.m_command[0] & kActed, kActed) << "Prepare is still given";
    EXPECT_EQ(gun.CommandAutoTakeBack(cmd22Prepare), 1);
    EXPECT_EQ(gun.m_command[0] & kActed, 0u);
    EXPECT_EQ(gun.HowManyCommandActions(), 10);
    EXPECT_EQ(gun.CommandAutoTakeBack(cmd22Prepare), 0) << "nothing to take back";
    // Taking back a positional order ends its effect.
    ASSERT_EQ(gun.DoAction(cmd13Camouflage), 1);
    EXPECT_EQ(gun.CommandAutoTakeBack(cmd13Camouflage), 1);
    EXPECT_EQ(gun.m_command[0] & kE0, 0u);
    // A positional effect from an earlier turn can only be removed.
    gun.m_command[0] |= kE0;
    EXPECT_EQ(gun.CommandAutoTakeBack(cmd13Camouflage), 0);
    EXPECT_EQ(gun.RemoveCommandEffect(cmd13Camouflage), 1);
    EXPECT_EQ(gun.m_command[0] & kE0, 0u);
    EXPECT_EQ(gun.RemoveCommandEffect(cmd17GoHullDown), 0) << "not an order of its class";
    EXPECT_EQ(gun.RemoveCommandEffect(cmd21Ambush), 0) << "nothing given, nothing positional";
    // A working copy outside the table cannot be given orders back.
    unit_c copy;
    ASSERT_EQ(gun.DoAction(cmd21Ambush), 1);
    copy.CopyUnitObject(&gun);
    EXPECT_EQ(copy.CommandAutoTakeBack(cmd21Ambush), 0);
    EXPECT_EQ(copy.CommandGivenYN(cmd21Ambush), 1);
}

TEST_F(BookingTest, TurnBoundariesClearTheOrders) {
    unit_c& tank = Ready(0, class2Armour);
    tank.DidAction(cmd1Move);
    tank.DidAction(cmd0Fire);
    ASSERT_EQ(tank.DoAction(cmd8ReserveFire), 1);
    ASSERT_EQ(tank.DoAction(cmd17GoHullDown), 1);
    ASSERT_EQ(tank.DoAction(cmd19BlitzAttack), 1);
    // The shot is fired in the unit's own turn, so it marks HullDown and Blitz used but does not
    // touch reserve fire, which is still given when the turn ends.
    tank.DidAction(cmd0Fire);  // spends HullDown and Blitz
    ASSERT_EQ(tank.m_command[0] & (kUsed(1) | kUsed(4)), kUsed(1) | kUsed(4));

    // The end of the turn: the one-turn orders go; reserve fire and the
    // hull-down position stand through the enemy's turn.
    tank.EndTurnUnitFlags();
    EXPECT_EQ(tank.CommandGivenYN(cmd19BlitzAttack), 0);
    EXPECT_EQ(tank.m_command[0] & (kUsed(4) | kE4), 0u);
    EXPECT_EQ(tank.CommandGivenYN(cmd8ReserveFire), 1);
    EXPECT_EQ(tank.CommandGivenYN(cmd17GoHullDown), 1);
    EXPECT_EQ(tank.CommandEffectOnYN(cmd17GoHullDown), 1);
    EXPECT_EQ(tank.CommandGivenYN(cmd0Fire), 1);

    // The start of its next turn: everything given goes, the counts and the
    // acted mark too; the position is held until the tank moves.
    tank.StartTurnUnitFlags();
    // The lower half of the word carries the given bits and the acted mark, so all of it has to be
    // 0. The effect bit kE1 lies in the upper half and survives.
    EXPECT_EQ(tank.m_command[0] & 0xFFFFu, 0u);
    EXPECT_EQ(tank.m_command[0] & (kUsed(1) | kUsed(4)), 0u);
    EXPECT_EQ(tank.m_command[0] & kE1, kE1);
    EXPECT_EQ(tank.m_command[1] & 0xFFFu, 0u);
    EXPECT_EQ(tank.HowManyCommandActions(), 10);
    EXPECT_EQ(tank.GetCurMove(), 6);
    EXPECT_EQ(tank.HowManyActions(cmd17GoHullDown), 0) << "already hull down";
    tank.DidAction(cmd1Move);
    EXPECT_EQ(tank.m_command[0] & kE1, 0u);

    // ForwardObserver lasts the turn; air transport's mark goes with it.
    unit_c& recon = Ready(1, class3Recon, 10, 0, Hex(9, 9));
    ASSERT_EQ(recon.DoAction(cmd26ForwardObserver), 1);
    recon.m_command[0] |= 1u << 29;
    recon.EndTurnUnitFlags();
    EXPECT_EQ(recon.m_command[0] & kE3, 0u);
    EXPECT_EQ(recon.ClearCommand(cmd9AirTransport), 0);
    EXPECT_EQ(recon.m_command[0] & (1u << 29), 0u);
    EXPECT_EQ(recon.ClearCommand(cmd26ForwardObserver), 0) << "cleared already";
    // Rally is this unit's second order after ForwardObserver, hence the count of 2 at the end.
    // ClearCommand returns 1 because Rally was given; with no given bit left the acted mark goes
    // as well, but the counts stay.
    recon.DidAction(cmd4Rally);
    EXPECT_EQ(recon.ClearCommand(cmd4Rally), 1);
    EXPECT_EQ(recon.ClearCommand(cmd2Generic), 0);
    EXPECT_EQ(recon.m_command[0] & kActed, 0u);
    EXPECT_EQ(Orders(recon), 2u) << "clearing does not give the actions back";
}

}  // namespace
