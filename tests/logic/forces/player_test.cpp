// The player record's rules: checked setters, counts, roster slots, score,
// copying, and the set-up adjustments.
#include <gtest/gtest.h>

#include <cstring>

#include "kit/rules/eventRecorder.h"
#include "kit/rules/unitsFixture.h"
#include "random_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"

namespace {

// Works on the record of player 0 in the game's own table. Some tests also make a player_c of
// their own, which has no place in that table and so no player number.
class PlayerTest : public UnitsFixture {
protected:
    player_c& P() { return PlayerAt(0); }
};

TEST_F(PlayerTest, SettersCheckSlotsAndIds) {
    player_c& p = P();
    // Leader 10 and equipment 30 become live. Entries 11 and 31 stay inactive, so their ids are
    // well formed but name nothing usable.
    stateBuilder_c().Leader(10, 2, 3).Equipment(30, 2);
    MakeEquipment(21, 2);
    MakeUnit(0, 21, 0, Hex(5, 5));
    const objectID_c leader = quorGetPointer_c::LeaderId(10);
    const objectID_c deadLeader = quorGetPointer_c::LeaderId(11);
    const objectID_c equip = quorGetPointer_c::EquipId(30);
    const objectID_c deadEquip = quorGetPointer_c::EquipId(31);
    struct Case {
        const char* what;
        signed char result;
        signed char want;
    };
    // A braced list is evaluated in order, so the setters run here, row by row, before the first
    // check. A row that returns 1 leaves its value behind for the getters below. Slots are tried
    // at the edge, such as 139 accepted next to 140 refused.
    const Case cases[] = {
        {"leader slot 140", p.SetLeaderID(140, leader, 0), 0},
        {"dead leader", p.SetLeaderID(3, deadLeader, 0), 0},
        {"dead leader, refuge", p.SetLeaderID(3, deadLeader, 1), 0},
        {"live leader", p.SetLeaderID(139, leader, 0), 1},
        {"no leader", p.SetLeaderID(3, objectID_c(), 0), 1},
        {"pool slot 40", p.SetEquipID(40, equip), 0},
        {"dead equipment", p.SetEquipID(0, deadEquip), 0},
        {"live equipment", p.SetEquipID(39, equip), 1},
        {"count slot 40", p.SetNumEquip(40, 1), 0},
        {"count slot 39", p.SetNumEquip(39, 4), 1},
        {"roster slot 37", p.SetUnitID(37, UnitAt(0).GetUnitUnit(), 0), 0},
        {"empty unit slot", p.SetUnitID(1, quorGetPointer_c::UnitId(9), 0), 0},
        {"live unit", p.SetUnitID(36, UnitAt(0).GetUnitUnit(), 0), 1},
        {"prototype slot 30", p.SetProtoEquipID(30, equip), 0},
        {"prototype slot 29", p.SetProtoEquipID(29, equip), 1},
        {"kit 9", p.SetKitID(static_cast<kit_e>(9), 2, equip), 0},
        {"kit class 10", p.SetKitID(static_cast<kit_e>(0), 10, equip), 0},
        {"kit 8 class 9", p.SetKitID(static_cast<kit_e>(8), 9, equip), 1},
        {"kit count class -1", p.SetKitNum(static_cast<kit_e>(0), -1, 3), 0},
        {"kit count", p.SetKitNum(static_cast<kit_e>(8), 9, 3), 1},
        {"side 2", p.SetSide(static_cast<side_e>(2)), 0},
        {"side -1", p.SetSide(sideNone), 1},
        {"nation 0", p.SetNationality(static_cast<countries_e>(0)), 0},
        {"nation 6", p.SetNationality(static_cast<countries_e>(6)), 0},
        {"nation 5", p.SetNationality(static_cast<countries_e>(5)), 1},
        {"38 slots", p.SetMaxSlots(38, 0), 0},
        {"turn 30", p.SetMaxSlots(5, 30), 0},
        {"37 slots on turn 29", p.SetMaxSlots(37, 29), 1},
        {"flag value 2", p.SetComputerYN(2), 0},
        {"flag value 1", p.SetDefeatedYN(1), 1},
        {"kills of class 0", p.SetKills(0, 5), 0},
        {"kills of class 10", p.SetKills(10, 5), 0},
        {"kills of class 9", p.SetKills(9, 5), 1},
        {"losses of class 0", p.SetMyDead(0, 5), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.want) << c.what;
    // A slot out of range reads as the null id, so the getter has the same bound as the setter.
    EXPECT_EQ(p.GetLeaderID(140).GetFullId(), 0u);
    EXPECT_EQ(p.GetLeaderID(139), leader);
    EXPECT_EQ(p.GetEquipID(40).GetFullId(), 0u);
    EXPECT_EQ(p.GetNumEquip(39), 4);
    EXPECT_EQ(p.GetUnitID(37).GetFullId(), 0u);
    EXPECT_EQ(p.GetKitID(static_cast<kit_e>(8), 9), equip);
    EXPECT_EQ(p.GetKitNum(static_cast<kit_e>(9), 0), 0);
    EXPECT_EQ(p.GetKills(0), 0);
    EXPECT_EQ(p.GetKills(9), 5);
    EXPECT_EQ(p.GetMaxSlots(29), 37);
    EXPECT_EQ(p.GetDefeatedYN(), 1);
    EXPECT_EQ(p.GetComputerYN(), 0);
}

TEST_F(PlayerTest, Password) {
    char out[player_c::kPasswordSize];
    EXPECT_EQ(P().SetPassword("abcdefghijklmnopqrs"), 1);  // 19
    P().GetPassword(out);
    EXPECT_STREQ(out, "abcdefghijklmnopqrs");
    // Twenty characters are refused outright, not cut to 19, and the stored password stays as it
    // was.
    EXPECT_EQ(P().SetPassword("abcdefghijklmnopqrst"), 0);  // 20
    P().GetPassword(out);
    EXPECT_STREQ(out, "abcdefghijklmnopqrs");
    EXPECT_EQ(P().SetPassword(""), 1);
    P().GetPassword(out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(P().SetPassword(nullptr), 0);
}

TEST_F(PlayerTest, RosterSlotsPerTurn) {
    struct Case {
        unsigned char slots, auxKilled;
        difficultyAdjustment_e level;
        unsigned char max, modified;
    };
    // `max` is the slots less auxKilled, held at 0: 2 - 3 gives 0 and 5 - 1 gives 4. `modified`
    // then moves it by one for the difficulty, within 0 to 37: easier turns 4 into 3 but leaves 0,
    // harder turns 0 into 1 but leaves 37.
    const Case cases[] = {
        {2, 3, adjustEasier, 0, 0}, {2, 3, adjustHarder, 0, 1},    {5, 1, adjustNeutral, 4, 4},
        {5, 1, adjustEasier, 4, 3}, {37, 0, adjustHarder, 37, 37},
    };
    for (const Case& c : cases) {
        P().SetMaxSlots(c.slots, 4);
        P().SetMyAuxKilled(c.auxKilled);
        // Row 3 of the modifiers is the one for roster slots and the second index is the player,
        // so it has to match P(), player 0.
        Access().GameInfo()->m_modifiers[3][0] = c.level;
        EXPECT_EQ(P().GetMaxSlots(4), c.max);
        EXPECT_EQ(P().GetModifiedMaxSlots(4), c.modified);
    }
    EXPECT_EQ(P().GetMaxSlots(30), 0);
    // A record outside the table reads neutral difficulty.
    player_c loose;
    loose.SetMaxSlots(5, 0);
    EXPECT_EQ(loose.GetModifiedMaxSlots(0), 5);
}

TEST_F(PlayerTest, KillsLossesAndTargets) {
    EXPECT_EQ(P().IncKills(3), 1);
    EXPECT_EQ(P().IncKills(3), 1);
    EXPECT_EQ(P().IncKills(0), 0);
    EXPECT_EQ(P().IncKills(10), 0);
    EXPECT_EQ(P().GetKills(3), 2);
    // The two counted kills add 2 to the scenario score. The refused classes 0 and 10 add nothing,
    // and the loss below leaves the score alone.
    EXPECT_EQ(P().GetScenarioScore(), 2);
    EXPECT_EQ(P().IncMyDead(4), 1);
    EXPECT_EQ(P().GetMyDead(4), 1);
    EXPECT_EQ(P().GetScenarioScore(), 2);
    // 65535 is the top of a 16-bit count, which holds there instead of wrapping to 0.
    P().SetKills(5, 65535);
    P().IncKills(5);
    EXPECT_EQ(P().GetKills(5), 65535);

    P().SetTargetUnitsKilled(254);
    // The step from 254 to 255 still returns 1. At 255 the call returns 0 and changes nothing.
    EXPECT_EQ(P().IncTargetUnitsKilled(), 1);
    EXPECT_EQ(P().GetTargetUnitsKilled(), 255);
    EXPECT_EQ(P().IncTargetUnitsKilled(), 0);
    EXPECT_EQ(P().GetTargetUnitsKilled(), 255);
}

TEST_F(PlayerTest, ExitsFillThePrimaryAllowanceFirst) {
    scenInfo_c* s = Access().ScenInfo();
    s->m_exitsPrimary[0] = 2;
    s->m_exitsSecondary[0] = 1;
    // Player 2 is on side 0 too; the side's count is what matters.
    stateBuilder_c().Player(2, side0);
    // The result is 1 when the exit fills an allowance, and 0 when room is left or none was
    // available. The four calls on side 0 give 0 (primary 1 of 2), 1 (2 of 2), 1 (secondary 1 of
    // 1) and 0 with the counts unchanged.
    EXPECT_EQ(P().IncExitedUnits(), 0);
    EXPECT_EQ(P().GetUnitsExitedForPrimary(), 1);
    EXPECT_EQ(PlayerAt(2).IncExitedUnits(), 1);
    EXPECT_EQ(PlayerAt(2).GetUnitsExitedForPrimary(), 2);
    EXPECT_EQ(P().IncExitedUnits(), 1);
    EXPECT_EQ(P().GetUnitsExitedForSecondary(), 1);
    EXPECT_EQ(P().IncExitedUnits(), 0);
    EXPECT_EQ(P().GetUnitsExitedForSecondary(), 1);
    EXPECT_EQ(PlayerAt(1).IncExitedUnits(), 0);  // side 1 may not exit
}

TEST_F(PlayerTest, EquipmentPoolAndPrototypes) {
    stateBuilder_c().Equipment(30, 2).Equipment(31, 2);
    const objectID_c a = quorGetPointer_c::EquipId(30);
    const objectID_c b = quorGetPointer_c::EquipId(31);
    EXPECT_EQ(P().AddToAvailEquip(a, 2), 1);
    EXPECT_EQ(P().GetEquipID(39), a);  // the last slot with a count of 0
    EXPECT_EQ(P().AddToAvailEquip(b, 1), 1);
    EXPECT_EQ(P().GetEquipID(38), b);
    // A type already held is added to its own slot, 2 + 3 = 5, and takes no second one. Adding 255
    // more holds the count at 255.
    EXPECT_EQ(P().AddToAvailEquip(a, 3), 1);
    EXPECT_EQ(P().GetNumEquip(39), 5);
    EXPECT_EQ(P().GetNumEquip(37), 0);
    EXPECT_EQ(P().AddToAvailEquip(a, 255), 1);
    EXPECT_EQ(P().GetNumEquip(39), 255);
    EXPECT_EQ(P().AddToAvailEquip(objectID_c(), 1), 0);
    // Slots 38 and 39 already have a count, so this leaves no slot at 0, which is the mark of a
    // free one.
    for (unsigned short i = 0; i < 38; ++i) P().SetNumEquip(i, 1);
    EXPECT_EQ(P().AddToAvailEquip(quorGetPointer_c::EquipId(32), 1), 0);

    EXPECT_EQ(P().AddToAvailProto(a), 1);
    EXPECT_EQ(P().GetProtoEquipID(0), a);
    P().SetProtoEquipID(1, quorGetPointer_c::EquipId(99));  // not live: free
    EXPECT_EQ(P().AddToAvailProto(b), 1);
    EXPECT_EQ(P().GetProtoEquipID(1), b);
    for (unsigned short i = 0; i < 30; ++i) P().SetProtoEquipID(i, a);
    EXPECT_EQ(P().AddToAvailProto(b), 0);

    stateBuilder_c().Leader(10, 2, 3);
    P().SetLeaderID(0, quorGetPointer_c::LeaderId(10), 0);
    // Written straight to the array because SetLeaderID refuses a dead leader. The slot still
    // counts as empty, so 1 is returned.
    P().m_leaderPool[1] = quorGetPointer_c::LeaderId(11);  // names an inactive leader
    EXPECT_EQ(P().FindEmptyLeaderAvailSlot(), 1);
}

TEST_F(PlayerTest, RosterCounts) {
    MakeEquipment(21, 2);
    MakeUnit(0, 21, 0, Hex(5, 5));
    MakeUnit(1, 21, 0, Hex(6, 5), statusReinforcement);
    MakeUnit(2, 21, 0, Hex(7, 5), statusReady);
    // The roster names a unit that does not exist, so the slots in use stay at 3: one on the map,
    // one reinforcement and one ready.
    P().m_roster[3] = quorGetPointer_c::UnitId(30);  // an empty unit slot
    EXPECT_EQ(P().HowManySlotsInUse(), 3);
    EXPECT_EQ(P().HowManyReinforcements(), 1);
    EXPECT_EQ(P().AnyUnitsOnMapYN(), 1);
    EXPECT_EQ(P().DoesPlayerHaveOnBoardUnitsYN(), 1);
    // Defeat alone turns the answer to 0, although unit 0 is still on the map.
    P().SetDefeatedYN(1);
    EXPECT_EQ(P().DoesPlayerHaveOnBoardUnitsYN(), 0);
    UnitAt(0).m_status = statusExited;
    EXPECT_EQ(P().AnyUnitsOnMapYN(), 0);
}

TEST_F(PlayerTest, WhoAmI) {
    EXPECT_EQ(PlayerAt(3).WhatPlayerAmI(), 3);
    player_c loose;
    // A player is known by his place in the table, 0 to 3. A record outside it gets 4, so the
    // result must not be used as an index unchecked.
    EXPECT_EQ(loose.WhatPlayerAmI(), 4);
    EXPECT_EQ(P().GetMyColor(), 1);
    EXPECT_EQ(PlayerAt(1).GetMyColor(), 0);
    stateBuilder_c().Player(2, side0).Player(3, side1);
    Access().GameInfo()->InitPlayerColors();
    EXPECT_EQ(PlayerAt(2).GetMyColor(), 3);
    EXPECT_EQ(PlayerAt(3).GetMyColor(), 2);
    EXPECT_EQ(loose.GetMyColor(), 0);
}

TEST_F(PlayerTest, ClearedAndCopiedPlayers) {
    player_c& from = PlayerAt(1);
    stateBuilder_c().Leader(10, 2, 3).Equipment(30, 2);
    from.SetLeaderID(0, quorGetPointer_c::LeaderId(10), 0);
    from.m_leaderPool[1] = quorGetPointer_c::LeaderId(11);  // not live: dropped
    from.SetEquipID(2, quorGetPointer_c::EquipId(30));
    from.SetNumEquip(2, 6);
    from.SetKills(4, 9);
    from.SetMyDead(2, 3);
    from.SetMaxSlots(12, 0);
    from.SetPassword("pw");
    from.SetTargetUnitsKilled(4);
    from.SetScenarioScore(77);
    from.SetLeaderQuality(55);
    from.SetBadTriggeredYN(1);
    from.SetDefeatedYN(1);

    player_c& to = PlayerAt(2);
    // Gives the target an old id in slot 1, so the copy has to overwrite it with the null id and
    // not merely skip the source's dead leader.
    to.m_leaderPool[1] = quorGetPointer_c::LeaderId(12);
    to.SetNationality(static_cast<countries_e>(3));
    to.SetLeaderQuality(90);
    // The copy takes over the pools, the kills and losses, the roster slots, the side and the
    // password. Defeat, target kills, score and the bad trigger end at 0, and the target keeps its
    // own nationality 3 and leader quality 90.
    to.CopyPlayer(&from);
    EXPECT_EQ(to.GetLeaderID(0), quorGetPointer_c::LeaderId(10));
    EXPECT_EQ(to.GetLeaderID(1).GetFullId(), 0u);
    EXPECT_EQ(to.GetEquipID(2), quorGetPointer_c::EquipId(30));
    EXPECT_EQ(to.GetNumEquip(2), 6);
    EXPECT_EQ(to.GetKills(4), 9);
    EXPECT_EQ(to.GetMyDead(2), 3);
    EXPECT_EQ(to.GetMaxSlots(0), 12);
    EXPECT_EQ(to.GetSide(), side1);
    EXPECT_EQ(to.GetActive(), 1);
    EXPECT_EQ(to.GetComputerYN(), 0);
    EXPECT_EQ(to.GetStanceAttackYN(), 1);
    EXPECT_EQ(to.GetDefeatedYN(), 0);
    EXPECT_EQ(to.GetTargetUnitsKilled(), 0);
    EXPECT_EQ(to.GetScenarioScore(), 0);
    char pw[player_c::kPasswordSize];
    to.GetPassword(pw);
    EXPECT_STREQ(pw, "pw");
    EXPECT_EQ(to.GetNationality(), 3);
    EXPECT_EQ(to.GetLeaderQuality(), 90);
    EXPECT_EQ(to.GetBadTriggeredYN(), 0);

    // Set just before the reset because InitPlayer leaves this value alone: 7 survives, while the
    // leader quality goes from 55 to 100 and the kills go to 0.
    from.SetScenLeaders(7);
    from.InitPlayer();
    EXPECT_EQ(from.GetActive(), 0);
    EXPECT_EQ(from.GetSide(), sideNone);
    EXPECT_EQ(from.GetStanceAttackYN(), 1);
    EXPECT_EQ(from.GetLeaderQuality(), 100);
    EXPECT_EQ(from.GetKills(4), 0);
    EXPECT_EQ(from.GetScenLeaders(), 7);
    EXPECT_EQ(from.GetNationality(), 1);
}

// The score from objectives held: side 1 started with two primary hexes and
// one town, side 0 with one primary hex; player 0 (side 0) has taken one of
// side 1's primary hexes. The other side's part is what it started with, so
// captures do not also shrink the measure they are taken against.
class ScoreTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        scenMapDef_c& scen = Access().Map()->m_scenMap;
        // Hex (5, 5) is the town: it gets terrain but no victory status, so it weighs 1 where a
        // primary hex weighs 4.
        stateBuilder_c().Owner(3, 3, 1, side1).Owner(4, 4, 1, side1).Owner(5, 5, 1, side1).Terrain(5, 5, 1);
        stateBuilder_c().Owner(2, 2, 0, side0);
        scen.SetHexStatus(Hex(2, 2), vicPrimary, 1);
        scen.SetHexStatus(Hex(3, 3), vicPrimary, 1);
        scen.SetHexStatus(Hex(4, 4), vicPrimary, 1);
        // Comes after the Owner calls and changes only the present holder, so side 1 still counts
        // as the one that started with the hex.
        scen.SetOwnership(Hex(3, 3), quorGetPointer_c::PlayerId(0), side0);
        Access().ScenInfo()->m_targetTurn = 8;
    }
};

TEST_F(ScoreTest, ScoreWeighsCapturesAgainstWhatTheEnemyStartedWith) {
    // mine = 5 x 4 x 1 = 20; theirs = 5 x (4 x 2 + 1) = 45; 20 x 1000 / 45.
    Access().GameInfo()->m_multiplayerYN = 1;
    // Turn 20 is far past the target turn 8 and would bring a single-player score to 0. With the
    // multiplayer flag set the turn has no effect.
    Access().GameInfo()->m_gameTurn = 20;
    EXPECT_EQ(PlayerAt(0).GetScore(), 444);
    PlayerAt(0).SetScenarioScore(5);
    // The scenario score joins mine before the scaling, so 5 points are worth 111 here, and the
    // division drops the fraction of 555.5.
    EXPECT_EQ(PlayerAt(0).GetScore(), 555);  // 25 x 1000 / 45
    PlayerAt(0).SetScenarioScore(0);
    // Player 1 lost a primary hex (net -1: -20) against side 0's start of
    // one primary hex (20).
    EXPECT_EQ(PlayerAt(1).GetScore(), -1000);
}

TEST_F(ScoreTest, TimeBeforeAndAfterTheTargetTurn) {
    // mine = 20 grows by (8 - t) x 20 / 5 before turn 8 and shrinks by
    // (t - 8) x 20 / 10 after it; theirs = 45.
    struct Case {
        short turn;
        int32_t want;
    };
    // Turn 3 gives 20 + 5 x 20 / 5 = 40, and 40000 / 45 is 888. Turn 7 gives 24 and 533, turn 13
    // gives 20 - 10 = 10 and 222. At turn 18 nothing is left, and turn 19 would give -2 but is
    // held at 0.
    const Case cases[] = {{3, 888}, {7, 533}, {8, 444}, {13, 222}, {18, 0}, {19, 0}};
    for (const Case& c : cases) {
        Access().GameInfo()->m_gameTurn = c.turn;
        EXPECT_EQ(PlayerAt(0).GetScore(), c.want) << c.turn;
    }
}

TEST_F(ScoreTest, TakingEverythingScoresInFull) {
    scenMapDef_c& scen = Access().Map()->m_scenMap;
    scen.SetOwnership(Hex(4, 4), quorGetPointer_c::PlayerId(0), side0);
    scen.SetOwnership(Hex(5, 5), quorGetPointer_c::PlayerId(0), side0);
    Access().GameInfo()->m_gameTurn = 8;
    EXPECT_EQ(PlayerAt(0).GetScore(), 1000);  // 45 of 45
    // Against a side that started with nothing there is no score.
    for (int x = 3; x <= 5; ++x) stateBuilder_c().Owner(x, x, 0, side0);
    // Theirs is the divisor and is now 0, so the method has to answer without dividing.
    EXPECT_EQ(PlayerAt(0).GetScore(), 0);
}

// Covers the set-up steps that adjust a player's leaders and units. Each test starts from the same
// random seed, so the seed afterwards tells whether a step drew from the generator. Units' leaders
// use the low table entries and FillPool starts at 100, which keeps the two groups apart.
class SetUpTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        MakeEquipment(21, 2);
        Access().Random()->SetSeed(12345);
    }
    // Leaders 100.. of class 2 and level 5 in the pool of player 0.
    void FillPool(int n) {
        for (int i = 0; i < n; ++i) {
            stateBuilder_c().Leader(100 + i, 2, 5);
            PlayerAt(0).m_leaderPool[i] = quorGetPointer_c::LeaderId(static_cast<unsigned short>(100 + i));
        }
    }
    int LivePool() {
        int n = 0;
        for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i)
            n += Access().Leader(PlayerAt(0).GetLeaderID(i), 0) ? 1 : 0;
        return n;
    }
};

TEST_F(SetUpTest, EasyLeaderPoolLosesTwoLeaders) {
    FillPool(3);
    Access().GameInfo()->m_modifiers[2][0] = adjustEasier;
    PlayerAt(0).ExecuteLeaderPoolModifier();
    EXPECT_EQ(LivePool(), 1);
    // A second generator with the same seed is stepped twice. Equal seeds mean that removing two
    // leaders took exactly two draws; a change in that number would shift the random results that
    // follow.
    random_c twice;
    twice.SetSeed(12345);
    twice.RandSeed();
    twice.RandSeed();
    EXPECT_EQ(Access().Random()->GetSeed(), twice.GetSeed());
}

TEST_F(SetUpTest, ALoneLeaderIsLeftAlone) {
    FillPool(1);
    Access().GameInfo()->m_modifiers[2][0] = adjustEasier;
    PlayerAt(0).ExecuteLeaderPoolModifier();
    EXPECT_EQ(LivePool(), 1);
    // The untouched seed shows that no number is drawn when there is nothing to remove.
    EXPECT_EQ(Access().Random()->GetSeed(), 12345u);
}

TEST_F(SetUpTest, HardLeaderPoolGainsTwoLeaders) {
    FillPool(2);
    // Set before the modifier runs, since new leaders take the nationality of their player.
    PlayerAt(0).SetNationality(static_cast<countries_e>(2));
    Access().GameInfo()->m_modifiers[2][0] = adjustHarder;
    PlayerAt(0).ExecuteLeaderPoolModifier();
    EXPECT_EQ(LivePool(), 4);
    const leader_c* added = Access().Leader(PlayerAt(0).GetLeaderID(2), 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetNationatility(), 2);
}

TEST_F(SetUpTest, EasyRosterDisbandsReadyUnitsDownToTheAllowance) {
    for (int i = 0; i < 4; ++i) MakeUnit(i, 21, 0, Hex(5 + i, 5), statusReady);
    // Three slots less one for the easier level allow 2, so two of the four units have to go.
    PlayerAt(0).SetMaxSlots(3, 0);
    Access().GameInfo()->m_modifiers[3][0] = adjustEasier;
    PlayerAt(0).ExecuteRosterSlotModifier();
    EXPECT_EQ(PlayerAt(0).HowManySlotsInUse(), 2);
    // The disbanded halves went back to the pools.
    EXPECT_EQ(LivePool(), 2);
    // Both disbanded units had equipment 21, so it shares one pool slot with a count of 2. The
    // pool fills from the last slot, 39, while the leaders take a slot each.
    EXPECT_EQ(PlayerAt(0).GetNumEquip(39), 2);
    int empty = 0;
    // Counts the emptied units without naming them, so the test does not depend on which ones were
    // picked.
    for (int i = 0; i < 4; ++i) empty += UnitAt(i).GetUnitStatus() == statusNone;
    EXPECT_EQ(empty, 2);
}

TEST_F(SetUpTest, UnitsOnTheMapAreNotDisbanded) {
    for (int i = 0; i < 3; ++i) MakeUnit(i, 21, 0, Hex(5 + i, 5));
    // The allowance is 1 - 1 = 0, yet three units stay, so a player can remain above his
    // allowance.
    PlayerAt(0).SetMaxSlots(1, 0);
    Access().GameInfo()->m_modifiers[3][0] = adjustEasier;
    PlayerAt(0).ExecuteRosterSlotModifier();
    EXPECT_EQ(PlayerAt(0).HowManySlotsInUse(), 3);
}

TEST_F(SetUpTest, ComputerLeadersByDifficulty) {
    MakeUnit(0, 21, 1, Hex(5, 5));
    stateBuilder_c().Leader(60, 2, 2);
    PlayerAt(1).m_leaderPool[0] = quorGetPointer_c::LeaderId(60);
    Access().GameInfo()->m_modifiers[1][1] = adjustEasier;
    PlayerAt(1).ModifyAiLeaders();
    EXPECT_EQ(LeaderAt(0).GetActionMax(), 4);
    EXPECT_EQ(LeaderAt(60).GetActionMax(), 2);  // held at 2
    Access().GameInfo()->m_modifiers[1][1] = adjustHarder;
    // The second call works on what the first one left: 4 becomes 5 and 2 becomes 3. The unit's
    // leader and the one in the pool are both reached.
    PlayerAt(1).ModifyAiLeaders();
    EXPECT_EQ(LeaderAt(0).GetActionMax(), 5);
    EXPECT_EQ(LeaderAt(60).GetActionMax(), 3);
}

TEST_F(SetUpTest, UnitStrengthsFollowRarity) {
    MakeUnit(0, 21, 0, Hex(5, 5), statusReady);
    MakeUnit(1, 21, 0, Hex(6, 5), statusReady);
    LeaderAt(1).m_flags |= leader_c::flagAux;
    // Being in kit 0 is what gives equipment 21 its strength of 15.
    PlayerAt(0).m_kitEquip[0][2] = quorGetPointer_c::EquipId(21);
    UnitAt(0).m_suppression = 3;
    // With 1, the unit whose leader has flagAux is brought to 15 and unit 0 ends at 0. With 0,
    // unit 0 gets its 15 too, and its suppression is kept.
    PlayerAt(0).SetPlayerUnitStrengths(1);
    EXPECT_EQ(UnitAt(0).GetUnitStrength(), 0);
    EXPECT_EQ(UnitAt(1).GetUnitStrength(), 15);
    PlayerAt(0).SetPlayerUnitStrengths(0);
    EXPECT_EQ(UnitAt(0).GetMaxStrength(), 15);
    EXPECT_EQ(UnitAt(0).GetUnitStrength(), 15);
    EXPECT_EQ(UnitAt(0).GetUnitSuppression(), 3);
}

TEST_F(SetUpTest, ComputerSurpriseSetUpStartsTheTurnOfItsUnitsOnTheMap) {
    MakeUnit(0, 21, 1, Hex(5, 5));
    MakeUnit(1, 21, 1, Hex(6, 5), statusReady);
    // The first three bits are meant to go and the last to stay. Both units carry the same bits,
    // so the ready one shows what an untouched unit looks like.
    const uint32_t carried = unit_c::InfoBit(infoMounted) | unit_c::InfoBit(infoSentry) |
                             unit_c::InfoBit(infoDeployedThisTurn) | unit_c::InfoBit(infoSeen);
    for (int slot = 0; slot < 2; ++slot) {
        UnitAt(slot).m_unitInfo = carried;
        UnitAt(slot).m_combats = 2;
        UnitAt(slot).m_suppression = 1;
    }
    // In a surprise scenario the computer gets no set-up.
    Access().ScenInfo()->SetSuprisedYN(1);
    PlayerAt(1).ExecuteSupriseCode();
    EXPECT_EQ(UnitAt(0).m_unitInfo, carried);

    Access().ScenInfo()->SetSuprisedYN(0);
    // The recorder is made after the call that does nothing, so the two events counted below
    // belong to the second call.
    eventRecorder_c events;
    PlayerAt(1).ExecuteSupriseCode();
    // Only the unit on the map: set down from its transport (the display is
    // told), off sentry, its combats and suppression gone; seen stays.
    EXPECT_EQ(UnitAt(0).m_unitInfo, unit_c::InfoBit(infoSeen));
    EXPECT_EQ(UnitAt(0).GetNumberOfCombats(), 0);
    EXPECT_EQ(UnitAt(0).GetUnitSuppression(), 0);
    // It dug in to its limit first (the display is told).
    EXPECT_EQ(UnitAt(0).GetEntrenchLevel(), UnitAt(0).GetMaxEntrench());
    ASSERT_EQ(events.Count(), 2u);
    EXPECT_EQ(events.Events()[0].code, RDR_SHOW_ENTRENCHMENT);
    EXPECT_EQ(events.Events()[0].Word(12), 1u);
    EXPECT_EQ(events.Events()[1].code, RDR_CHANGE_EQUIP);
    EXPECT_EQ(events.Events()[1].Word(12), UnitAt(0).GetUnitEquip().GetFullId());
    EXPECT_EQ(UnitAt(1).m_unitInfo, carried);
    EXPECT_EQ(UnitAt(1).GetNumberOfCombats(), 2);
}

TEST_F(SetUpTest, StandAloneHumanSetUpRerollsLeadersAndFillsUnits) {
    MakeUnit(0, 21, 0, Hex(5, 5), statusReady);
    FillPool(1);
    PlayerAt(0).ModifyMyLeadersEtc();
    // Equipment 21 is in no kit here, so the unit is filled to 10 and not to 15.
    EXPECT_EQ(UnitAt(0).GetUnitStrength(), 10);
    // Re-rolling the two leaders drew from the one generator.
    EXPECT_NE(Access().Random()->GetSeed(), 12345u);
    EXPECT_EQ(LeaderAt(0).GetEquipClassType(), 2);  // a unit's leader keeps his class
}

}  // namespace
