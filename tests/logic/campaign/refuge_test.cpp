// The refuge that carries a campaign army from one scenario to the next:
// what goes in, what comes out into the new scenario's player 0, the roster
// limit, the equipment and leaders the campaign link grants, and what
// happens when a table has no room.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/army.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "refuge_c.h"
#include "unit_c.h"

namespace {

constexpr int kInfantry = 21;   // kit 0 of class 1
constexpr int kArmour = 22;     // kit 1 of class 2
constexpr int kGuns = 23;       // kit 2 of class 6
constexpr int kProtoTank = 24;  // kit 5 of class 2: a prototype
constexpr int kOddTank = 25;    // class 2, in no kit
constexpr int kAntiTank = 26;   // kit 3 of class 4

objectID_c Scen(unsigned short n) { return objectID_c(XC, Scenario, 0, n, idStrObject); }
objectID_c Equip(int n) { return quorGetPointer_c::EquipId(static_cast<unsigned short>(n)); }

class RefugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        stateBuilder_c().ResetAll().FlatMap(0).CampaignGame(true).Seed(777);
        stateBuilder_c()
            .Equipment(kInfantry, 1)
            .Equipment(kArmour, 2)
            .Equipment(kGuns, 6)
            .Equipment(kProtoTank, 2)
            .Equipment(kOddTank, 2)
            .Equipment(kAntiTank, 4);
        NewPlayers();
        // Scenario 11 leads to 12 by link 1; the history has finished 11.
        campaign_c& c = *access.Campaign();
        c.SetThisScen(Scen(11));
        c.SetThisScen(Scen(12));
        c.SetNextScen(Scen(11), 1, Scen(12));
        campaignHistory_c& h = History();
        h.InitHistory(objectID_c(XC, Campaign, 0, 1, idStrObject));
        h.SetScenPlayed(Scen(11));
        h.SetLinkChosen(1);
        h.IncNumScenariosPlayed();
        h.SetScenPlayed(Scen(12));
    }

    static campaignHistory_c& History() { return *quorGetPointer_c().CampaignHistory(); }
    static refuge_c& Refuge() { return *quorGetPointer_c().Refuge(); }
    static player_c& P() { return stateBuilder_c::PlayerAt(0); }
    static campaign_c& TheCampaign() { return *quorGetPointer_c().Campaign(); }

    // Players 0 (human) and 1 (computer) of a scenario: kits, 12 roster
    // slots, the leader settings.
    static void NewPlayers() {
        stateBuilder_c().Player(0, side0).Player(1, side1, true);
        player_c& p = P();
        const struct {
            int kit, equipClass, number, count;
        } kits[] = {
            {0, 1, kInfantry, 6}, {1, 2, kArmour, 4}, {2, 6, kGuns, 2}, {3, 4, kAntiTank, 5}, {5, 2, kProtoTank, 1}};
        for (const auto& k : kits) {
            p.SetKitID(static_cast<kit_e>(k.kit), k.equipClass, Equip(k.number));
            p.SetKitNum(static_cast<kit_e>(k.kit), k.equipClass, static_cast<unsigned char>(k.count));
        }
        for (unsigned char turn = 0; turn < player_c::kTurnSlots; ++turn) p.SetMaxSlots(12, turn);
        p.SetMaxLeaders(0);
    }
    // What loading the next scenario does to the tables: every leader, player
    // and unit replaced.
    static void LoadNextScenario() {
        for (int i = 0; i < kMaxLeaders; ++i) stateBuilder_c::LeaderAt(i) = leader_c();
        for (int i = 0; i < kMaxPlayers; ++i) stateBuilder_c::PlayerAt(i) = player_c();
        for (int i = 0; i < kMaxUnits; ++i) stateBuilder_c::UnitAt(i) = unit_c();
        NewPlayers();
    }

    // A unit of player 0 in unit slot `slot` and the first free roster slot,
    // with leader `leaderSlot`.
    static unit_c& ArmyUnit(int slot, int equipment, int leaderSlot, int level, bool aux = false) {
        const int c = stateBuilder_c::EquipmentAt(equipment).m_class;
        stateBuilder_c()
            .Leader(leaderSlot, c, static_cast<uint8_t>(level))
            .Unit(slot, equipment, leaderSlot, 0, coord_t{5, 5}, statusReady);
        stateBuilder_c::LeaderAt(leaderSlot).SetAux(aux ? 1 : 0);
        player_c& p = P();
        p.SetUnitID(p.FindEmptyUnitAvailSlot(), quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)), 0);
        return stateBuilder_c::UnitAt(slot);
    }
    static void PoolLeader(int leaderSlot, int equipClass, int level) {
        stateBuilder_c().Leader(leaderSlot, equipClass, static_cast<uint8_t>(level));
        P().SetLeaderID(P().FindEmptyLeaderAvailSlot(),
                        quorGetPointer_c::LeaderId(static_cast<unsigned short>(leaderSlot)), 0);
    }

    static std::vector<armyUnit_t> Army() { return ArmyOf(P()); }
    static std::vector<int> PoolLevels() {
        quorGetPointer_c a;
        std::vector<int> levels;
        for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i)
            if (const leader_c* l = a.Leader(P().GetLeaderID(i), 0)) levels.push_back(l->GetActionMax());
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    static int PoolCount(int equipment) {
        const unsigned short slot = P().FindEquipAvailSlot(Equip(equipment));
        return slot < player_c::kEquipPoolSlots ? P().GetNumEquip(slot) : 0;
    }
    static int Protos(int equipment) {
        int n = 0;
        for (unsigned short i = 0; i < player_c::kProtoSlots; ++i)
            if (P().GetProtoEquipID(i) == Equip(equipment)) ++n;
        return n;
    }
    static int ActiveLeaders() {
        int n = 0;
        for (int i = 0; i < kMaxLeaders; ++i) n += stateBuilder_c::LeaderAt(i).GetActiveYN();
        return n;
    }

    quorGetPointer_c access;
};

TEST_F(RefugeTest, TheArmyCrossesToTheNextScenarioWhole) {
    ArmyUnit(0, kInfantry, 0, 4);
    ArmyUnit(3, kArmour, 7, 6).m_status = statusOnMap;
    ArmyUnit(5, kProtoTank, 9, 3).SetUnitInfo(infoFromPrototypes, 1);
    ArmyUnit(6, kGuns, 10, 2, true);  // auxiliary: stays behind
    PoolLeader(20, class4AntiTank, 5);
    PoolLeader(21, class1Infantry, 2);
    P().AddToAvailEquip(Equip(kGuns), 3);
    P().AddToAvailProto(Equip(kOddTank));
    P().SetPassword("camp");
    P().SetKills(class2Armour, 9);
    const std::vector<armyUnit_t> army = Army();

    Refuge().EnterRefuge();
    // In the refuge: three units under refuge ids, their leaders and the pool.
    EXPECT_EQ(stateBuilder_c::UnitAt(0).GetUnitStatus(), statusNone);
    EXPECT_EQ(stateBuilder_c::UnitAt(3).GetUnitStatus(), statusNone);
    EXPECT_EQ(stateBuilder_c::UnitAt(6).GetUnitStatus(), statusReady) << "the auxiliary unit stays";
    EXPECT_EQ(stateBuilder_c::LeaderAt(0).GetActiveYN(), 0);
    EXPECT_EQ(stateBuilder_c::LeaderAt(20).GetActiveYN(), 0);
    EXPECT_EQ(stateBuilder_c::LeaderAt(10).GetActiveYN(), 1);
    unit_c* kept = Refuge().IsValidRefugeUnit(objectID_c(XC, Unit, 0, 1, idStrObject));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetUnitStatus(), statusReady) << "on the map before, ready in the refuge";
    EXPECT_EQ(kept->GetUnitEquip(), Equip(kArmour));
    EXPECT_NE(Refuge().IsValidRefugeLeader(kept->GetUnitLeader()), nullptr);
    EXPECT_EQ(Refuge().IsValidRefugeUnit(objectID_c(XC, Unit, 0, 3, idStrObject)), nullptr) << "two units and a proto";
    EXPECT_EQ(Refuge().IsValidRefugeUnit(objectID_c(XC, Unit, 0, 2047, idStrObject)), nullptr);
    EXPECT_EQ(Refuge().IsValidRefugeLeader(objectID_c(XC, Leader, 0, 2047, idStrObject)), nullptr);
    EXPECT_EQ(Refuge().IsValidRefugeLeader(objectID_c(XC, Unit, 0, 0, idStrObject)), nullptr);

    LoadNextScenario();
    // The new scenario's own army: a unit with a leader (removed), an
    // auxiliary unit (kept), pool leaders and equipment (removed).
    ArmyUnit(0, kInfantry, 0, 9);
    ArmyUnit(1, kGuns, 1, 3, true);
    PoolLeader(2, class2Armour, 8);
    P().AddToAvailEquip(Equip(kArmour), 7);
    P().AddToAvailProto(Equip(kAntiTank));
    Refuge().LeaveRefuge();

    EXPECT_EQ(Army(), army);
    EXPECT_EQ(PoolLevels(), (std::vector<int>{2, 5}));
    EXPECT_EQ(PoolCount(kGuns), 3);
    EXPECT_EQ(PoolCount(kArmour), 0) << "the scenario's pool is replaced";
    EXPECT_EQ(Protos(kOddTank), 1);
    EXPECT_EQ(Protos(kAntiTank), 0);
    EXPECT_EQ(stateBuilder_c::UnitAt(1).GetUnitStatus(), statusReady) << "the scenario's auxiliary unit stays";
    EXPECT_EQ(P().HowManySlotsInUse(), 4);
    EXPECT_EQ(ActiveLeaders(), 6) << "three unit leaders, two pool leaders, the auxiliary one";
    char password[player_c::kPasswordSize];
    P().GetPassword(password);
    EXPECT_STREQ(password, "camp");
    EXPECT_EQ(P().GetKills(class2Armour), 0) << "counts start again";
    // Every unit out of the refuge is a unit of the game with its own leader
    // and a portrait now.
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        const unit_c* u = access.Unit(P().GetUnitID(i), 0);
        if (!u) continue;
        EXPECT_EQ(u->GetUnitUnit(), P().GetUnitID(i));
        ASSERT_NE(u->ActiveLeader(), nullptr);
        EXPECT_NE(u->ActiveLeader()->GetPortraitID().GetFullId(), 0u);
        EXPECT_EQ(u->GetUnitStrength(), u->GetMaxStrength());
    }
    const unit_c* proto = nullptr;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (const unit_c* u = access.Unit(P().GetUnitID(i), 0); u && u->GetUnitEquip() == Equip(kProtoTank)) proto = u;
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->GetUnitInfo(infoFromPrototypes), 1);
}

TEST_F(RefugeTest, TheRosterLimitBreaksUpTheCommonestUnits) {
    // Nine refuge units and two auxiliary units of the new scenario against
    // a limit of 10: the one infantry unit (kit 0) is broken up.
    ArmyUnit(0, kInfantry, 0, 4);
    for (int i = 1; i < 9; ++i) ArmyUnit(i, i % 2 ? kArmour : kGuns, i, 3);
    Refuge().EnterRefuge();
    LoadNextScenario();
    for (unsigned char turn = 0; turn < player_c::kTurnSlots; ++turn) P().SetMaxSlots(10, turn);
    ArmyUnit(40, kGuns, 40, 2, true);
    ArmyUnit(41, kGuns, 41, 2, true);
    Refuge().LeaveRefuge();
    EXPECT_EQ(P().HowManySlotsInUse(), 10);
    EXPECT_EQ(PoolCount(kInfantry), 1) << "its equipment into the pool";
    EXPECT_EQ(PoolLevels(), std::vector<int>{4}) << "its leader into the pool";
    for (const armyUnit_t& u : Army()) EXPECT_NE(std::get<0>(u), kInfantry);

    // Equipment outside the kits is never chosen: with a limit of 1 and only
    // such units nothing is broken up, and what the roster cannot hold
    // breaks up on the way out instead.
    SetUp();
    ArmyUnit(0, kOddTank, 0, 4);
    ArmyUnit(1, kOddTank, 1, 5).SetUnitInfo(infoFromPrototypes, 1);
    Refuge().EnterRefuge();
    LoadNextScenario();
    for (unsigned char turn = 0; turn < player_c::kTurnSlots; ++turn) P().SetMaxSlots(1, turn);
    for (int i = 0; i < kPlayerUnitSlots; ++i) ArmyUnit(i, kGuns, i, 2, true);  // a full roster
    Refuge().LeaveRefuge();
    EXPECT_EQ(Army(), std::vector<armyUnit_t>{});
    EXPECT_EQ(PoolLevels(), (std::vector<int>{4, 5}));
    EXPECT_EQ(PoolCount(kOddTank), 1);
    EXPECT_EQ(Protos(kOddTank), 1) << "a prototype goes back to the prototypes";
}

TEST_F(RefugeTest, RefillTopsUpTheKitsCountingWhatTheUnitsCarry) {
    ArmyUnit(0, kArmour, 0, 4);
    ArmyUnit(1, kArmour, 1, 4);
    P().AddToAvailEquip(Equip(kArmour), 5);  // cleared before the refill
    P().AddToAvailEquip(Equip(kOddTank), 2);
    TheCampaign().SetRefillEquipYN(Scen(11), 1, 1);
    Refuge().EnterRefuge();
    LoadNextScenario();
    Refuge().LeaveRefuge();
    EXPECT_EQ(PoolCount(kArmour), 2);     // kit count 4, two units carry it
    EXPECT_EQ(PoolCount(kInfantry), 6);   // kit 0
    EXPECT_EQ(PoolCount(kGuns), 2);       // kit 2
    EXPECT_EQ(PoolCount(kAntiTank), 5);   // kit 3
    EXPECT_EQ(PoolCount(kOddTank), 0);    // in no kit: its count went
    EXPECT_EQ(PoolCount(kProtoTank), 0);  // kit 5 is no kit of the refill
}

TEST_F(RefugeTest, BonusEntriesAddUpToTheKitAndTheNumber) {
    ArmyUnit(0, kArmour, 0, 4);
    ArmyUnit(1, kArmour, 1, 4);
    ArmyUnit(2, kArmour, 2, 4);
    campaign_c& c = TheCampaign();
    c.SetBonusEquipYN(Scen(11), 1, 1);
    c.SetRefillEquipYN(Scen(11), 1, 1);  // the bonus flag comes first
    const struct {
        int number;
        equipClassType_e equipClass;
        int rarity;
    } bonus[] = {{1, class4AntiTank, 3}, {9, class2Armour, 1}, {2, class6Artillery, 2}, {4, class9Bomber, 0}};
    for (unsigned char e = 0; e < 4; ++e) {
        c.SetBonusEquipNum(Scen(11), 1, e, static_cast<unsigned char>(bonus[e].number));
        c.SetBonusEquipType(Scen(11), 1, e, bonus[e].equipClass);
        c.SetBonusEquipRarity(Scen(11), 1, e, static_cast<kit_e>(bonus[e].rarity));
    }
    P().AddToAvailEquip(Equip(kGuns), 1);
    Refuge().EnterRefuge();
    LoadNextScenario();
    Refuge().LeaveRefuge();
    EXPECT_EQ(PoolCount(kAntiTank), 1);  // count 5, none owned, number 1
    EXPECT_EQ(PoolCount(kArmour), 1);    // count 4 less the three units
    EXPECT_EQ(PoolCount(kGuns), 2);      // count 2, one in the pool: one more
    EXPECT_EQ(PoolCount(kInfantry), 0);  // no entry for it
}

TEST_F(RefugeTest, NewLeadersByTheScenarioSettingsAndTheReward) {
    struct Case {
        int counted, most, least, bonus;
        difficultyAdjustment_e level;
        bool protoLeader;
        unsigned made;
    };
    const Case cases[] = {
        {10, 12, 0, 5, adjustNeutral, false, 2}, {10, 12, 0, 5, adjustNeutral, true, 3},
        {0, 1, 0, 0, adjustEasier, false, 0},    {0, 1, 0, 0, adjustEasier, true, 1},
        {3, 20, 8, 1, adjustNeutral, false, 5},  {3, 20, 8, 1, adjustHarder, false, 7},
        {12, 12, 0, 5, adjustNeutral, false, 0}, {2, 60, 0, 50, adjustNeutral, false, 43},
    };
    for (const Case& k : cases) {
        SetUp();
        // Units and pool leaders both count.
        for (int i = 0; i < k.counted; ++i) {
            if (i % 2)
                PoolLeader(100 + i, class1Infantry, 3);
            else
                ArmyUnit(i, kGuns, i, 3);
        }
        History().m_records[0].protoLeaderYN = k.protoLeader ? 1 : 0;
        Refuge().EnterRefuge();
        LoadNextScenario();
        for (unsigned char turn = 0; turn < player_c::kTurnSlots; ++turn) P().SetMaxSlots(37, turn);
        P().SetMaxLeaders(static_cast<unsigned char>(k.most));
        P().SetMinLeaders(static_cast<unsigned char>(k.least));
        P().SetBonusLeaders(static_cast<unsigned char>(k.bonus));
        P().SetNationality(static_cast<countries_e>(2));
        stateBuilder_c().Modifier(modifier2LeaderPool, 0, k.level);
        Refuge().LeaveRefuge();
        ASSERT_EQ(Refuge().GetNumNewLeaders(), k.made) << k.counted << "/" << k.most << " level " << k.level;
        EXPECT_EQ(static_cast<unsigned>(Army().size() + PoolLevels().size()), k.counted + k.made);
        // The list names the new leaders as they are in the game, in the pool.
        for (unsigned char i = 0; i < Refuge().GetNumNewLeaders(); ++i) {
            const objectID_c id = Refuge().GetNewLeaderEntry(i);
            const leader_c* leader = access.Leader(id, 0);
            ASSERT_NE(leader, nullptr);
            EXPECT_LT(P().FindLeaderIDInPlayerList(id), kPlayerLeaderSlots);
            EXPECT_EQ(leader->GetNationatility(), 2);
        }
        EXPECT_EQ(Refuge().GetNewLeaderEntry(Refuge().GetNumNewLeaders()).GetFullId(), 0u);
    }
}

TEST_F(RefugeTest, EquipmentSeenForTheFirstTimeAndThePrototypeWon) {
    access.GameInfo()->InitEquipSeen(&P());
    access.GameInfo()->UpdateEquipSeenYN(kArmour);
    TheCampaign().SetRefillEquipYN(Scen(11), 1, 1);
    History().m_records[0].protoEquipYN = 1;
    ArmyUnit(0, kInfantry, 0, 4);
    Refuge().EnterRefuge();
    LoadNextScenario();
    // Kit 5 and kit 6 of every class name the prototype tank, so the reward
    // is found whatever the dice.
    for (int kit = 5; kit <= 6; ++kit)
        for (int c = 0; c < player_c::kKitClasses; ++c) {
            P().SetKitID(static_cast<kit_e>(kit), c, Equip(kProtoTank));
            P().SetKitNum(static_cast<kit_e>(kit), c, 1);
        }
    TheCampaign().SetUpdateKitYN(Scen(11), 1, 1);
    Refuge().LeaveRefuge();
    EXPECT_EQ(Refuge().GetProtoEquipReward(), Equip(kProtoTank));
    EXPECT_EQ(Protos(kProtoTank), 1);
    // New to the player: infantry (class 1), anti-tank (4), guns (6), in
    // class order; armour was seen before.
    std::vector<int> fresh;
    for (unsigned char i = 0; i < Refuge().GetNumNewEquip(); ++i) fresh.push_back(Refuge().GetNewEquipEntry(i).GetID());
    EXPECT_EQ(fresh, (std::vector<int>{kInfantry, kAntiTank, kGuns}));
    // A second crossing lists nothing new.
    Refuge().EnterRefuge();
    EXPECT_EQ(Refuge().GetNumNewEquip(), 0);
}

TEST_F(RefugeTest, PrototypesTheKitsNowOfferBecomeCommon) {
    ArmyUnit(0, kProtoTank, 0, 4).SetUnitInfo(infoFromPrototypes, 1);
    P().AddToAvailProto(Equip(kProtoTank));
    TheCampaign().SetUpdateKitYN(Scen(11), 1, 1);
    Refuge().EnterRefuge();
    LoadNextScenario();
    P().SetKitID(static_cast<kit_e>(1), class2Armour, Equip(kProtoTank));
    Refuge().LeaveRefuge();
    EXPECT_EQ(Protos(kProtoTank), 0);
    EXPECT_EQ(PoolCount(kProtoTank), 1);
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (const unit_c* u = access.Unit(P().GetUnitID(i), 0)) {
            EXPECT_EQ(u->GetUnitInfo(infoFromPrototypes), 0);
        }
}

TEST_F(RefugeTest, FullTablesBreakUnitsUpAndDropLeadersSafely) {
    // 37 units and 140 pool leaders: 177 leaders for 140 refuge slots. The
    // pool leaders without a slot stay behind.
    for (int i = 0; i < kPlayerUnitSlots; ++i) ArmyUnit(i, kOddTank, i, 2);
    for (int i = 0; i < kPlayerLeaderSlots; ++i) PoolLeader(100 + i, class1Infantry, 1 + i % 9);
    Refuge().EnterRefuge();
    int inRefuge = 0;
    for (unsigned short i = 0; i < refuge_c::kLeaders; ++i) inRefuge += Refuge().m_leaders[i].GetActiveYN();
    EXPECT_EQ(inRefuge, refuge_c::kLeaders);

    // The new scenario's leader table is full: nobody can come out, so every
    // unit breaks up and every leader is lost; nothing names a leader that
    // is not there.
    LoadNextScenario();
    for (unsigned char turn = 0; turn < player_c::kTurnSlots; ++turn) P().SetMaxSlots(37, turn);
    P().SetMaxLeaders(45);
    P().SetBonusLeaders(5);
    for (int i = 0; i < kMaxLeaders; ++i) stateBuilder_c().Leader(i, 1, 2);
    Refuge().LeaveRefuge();
    EXPECT_EQ(P().HowManySlotsInUse(), 0);
    EXPECT_EQ(PoolCount(kOddTank), 37);
    EXPECT_EQ(Refuge().GetNumNewLeaders(), 0);
    for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i) EXPECT_EQ(P().GetLeaderID(i).GetFullId(), 0u);
}

TEST_F(RefugeTest, AFullUnitTableBreaksUpTheRestOfTheArmy) {
    ArmyUnit(0, kOddTank, 0, 3);
    ArmyUnit(1, kOddTank, 1, 4);
    ArmyUnit(2, kOddTank, 2, 5);
    Refuge().EnterRefuge();
    LoadNextScenario();
    // 59 units of the other player leave one unit slot free.
    for (int i = 1; i < kMaxUnits; ++i) stateBuilder_c().Unit(i, kGuns, -1, 1, coord_t{9, 9}, statusReady);
    Refuge().LeaveRefuge();
    EXPECT_EQ(Army(), (std::vector<armyUnit_t>{{kOddTank, 2, 3}}));
    EXPECT_EQ(PoolLevels(), (std::vector<int>{4, 5}));
    EXPECT_EQ(PoolCount(kOddTank), 2);
}

}  // namespace
