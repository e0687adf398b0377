// New leaders' looks and the equipment rewards: which dice they draw, in
// which order, and what they give.
#include <gtest/gtest.h>

#include <set>

#include "equipment_c.h"
#include "kit/rules/unitsFixture.h"
#include "random_c.h"

namespace {

objectID_c LeaderId(int slot) { return quorGetPointer_c::LeaderId(static_cast<unsigned short>(slot)); }
objectID_c Portrait(int n) { return objectID_c(XC, Unused21, 0, static_cast<unsigned short>(n), idStrObject); }

class LooksTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        Access().Random()->SetSeed(31337);
        dice.SetSeed(31337);
    }
    static player_c& P() { return PlayerAt(0); }
    static void Pool(int slot, int nation, int level = 3) {
        stateBuilder_c().Leader(slot, class1Infantry, static_cast<uint8_t>(level), nation);
        P().SetLeaderID(P().FindEmptyLeaderAvailSlot(), LeaderId(slot), 0);
    }
    // The same dice as the game's, for the expected values.
    random_c dice;
};

TEST_F(LooksTest, PortraitNameBackgroundAndBirthYearInThatOrder) {
    Pool(100, 2, 4);
    P().SortLeaderPortraits(0, 0);
    P().AssignLeaderStats(LeaderId(100));
    const int portrait = dice.RollDice(1, 45) - 1;  // entry of the full pool, which is in order
    const int name = dice.RollDice(1, 100) + 100 - 1;
    const int background = dice.RollDice(1, 100) + 100 - 1;
    const int born = dice.RollDice(1, 10) + 106 - 8;
    const leader_c& l = LeaderAt(100);
    EXPECT_EQ(l.GetPortraitID(), Portrait(portrait));
    EXPECT_EQ(l.GetNameID(), objectID_c(XC, Leader, 0, static_cast<unsigned short>(name), idStrName));
    EXPECT_EQ(l.GetBackground(), objectID_c(XC, Leader, 0, static_cast<unsigned short>(background), idStrSecond));
    EXPECT_EQ(l.GetBirthYear(), born);
    EXPECT_EQ(Access().Random()->GetSeed(), dice.GetSeed());
    EXPECT_EQ(P().FindPortraitID(Portrait(portrait)), 45) << "taken from the pool";
    EXPECT_EQ(P().FindPortraitID(objectID_c(XC, Leader, 0, 3, idStrObject)), 45) << "not a portrait";
}

TEST_F(LooksTest, ThePoolRunsOutWithoutADraw) {
    // With one portrait left it is taken without a draw; with none one of
    // the 45 is drawn.
    for (int i = 0; i < 46; ++i) Pool(100 + i, 1);
    P().UpdateLeaderStats(0, 0);
    std::set<uint32_t> portraits;
    for (int i = 0; i < 45; ++i) portraits.insert(LeaderAt(100 + i).GetPortraitID().GetFullId());
    EXPECT_EQ(portraits.size(), 45u) << "every portrait once";
    // 44 draws of the pool, none for the last, then 1d45 for the 46th: three
    // dice after each portrait.
    for (int i = 0; i < 44; ++i) {
        dice.RollDice(1, static_cast<short>(45 - i));
        dice.RollDice(1, 100);
        dice.RollDice(1, 100);
        dice.RollDice(1, 10);
    }
    for (int i = 0; i < 3; ++i) dice.RandSeed();  // the 45th leader
    const int last = dice.RollDice(1, 45) - 1;
    for (int i = 0; i < 3; ++i) dice.RandSeed();
    EXPECT_EQ(Access().Random()->GetSeed(), dice.GetSeed());
    EXPECT_EQ(LeaderAt(145).GetPortraitID(), Portrait(last));
}

TEST_F(LooksTest, KeepingPortraitsAndAuxiliaryLeaders) {
    MakeEquipment(21, class2Armour).m_nation = static_cast<countries_e>(5);
    unit_c& own = MakeUnit(0, 21, 0, Hex(3, 3), statusReady);
    unit_c& aux = MakeUnit(1, 21, 0, Hex(4, 4), statusReady);
    (void)own;
    LeaderAt(1).SetAux(1);
    LeaderAt(0).SetPortraitID(Portrait(7));
    LeaderAt(0).SetNameID(objectID_c(XC, Leader, 0, 55, idStrName));
    Pool(100, 3);
    LeaderAt(100).SetPortraitID(Portrait(8));
    Pool(101, 3);

    // keepPortraitYN: only leaders without a portrait get looks, and none of
    // the portraits worn is handed out again.
    P().UpdateLeaderStats(0, 1);
    EXPECT_EQ(LeaderAt(0).GetNameID().GetID(), 55);
    EXPECT_EQ(LeaderAt(100).GetPortraitID(), Portrait(8));
    EXPECT_NE(LeaderAt(101).GetPortraitID().GetFullId(), 0u);
    EXPECT_NE(LeaderAt(101).GetPortraitID(), Portrait(7));
    EXPECT_NE(LeaderAt(101).GetPortraitID(), Portrait(8));
    EXPECT_EQ(LeaderAt(1).GetNationatility(), 5) << "an auxiliary leader is of his equipment's nation";
    EXPECT_GE(LeaderAt(101).GetNameID().GetID(), 200) << "nation 3 names";
    EXPECT_LT(LeaderAt(101).GetNameID().GetID(), 300);

    // auxOnlyYN: the auxiliary unit's leader and the pool's non-auxiliary
    // leaders; the own unit's leader keeps his looks.
    const objectID_c before = LeaderAt(0).GetPortraitID();
    const uint32_t seed = Access().Random()->GetSeed();
    P().UpdateLeaderStats(1, 0);
    EXPECT_EQ(LeaderAt(0).GetPortraitID(), before);
    EXPECT_NE(Access().Random()->GetSeed(), seed);
    EXPECT_NE(aux.ActiveLeader()->GetPortraitID(), before) << "the portraits of the other leaders are kept out";

    // A player not in use is left alone.
    P().SetActive(0);
    const uint32_t idle = Access().Random()->GetSeed();
    P().UpdateLeaderStats(0, 0);
    EXPECT_EQ(Access().Random()->GetSeed(), idle);
}

TEST_F(LooksTest, ComputerPlayersLeadersAreOfTheirEquipmentsNation) {
    MakeEquipment(22, class2Armour).m_nation = static_cast<countries_e>(4);
    MakeUnit(2, 22, 1, Hex(30, 3), statusReady);
    PlayerAt(1).UpdateLeaderStats(0, 0);
    EXPECT_EQ(LeaderAt(2).GetNationatility(), 4);
    EXPECT_GE(LeaderAt(2).GetNameID().GetID(), 300);
}

TEST_F(LooksTest, RewardsFromTheKits) {
    // The reward class by 1d24.
    const equipClassType_e byRoll[25] = {
        class0None,      class2Armour,    class2Armour,    class2Armour,   class2Armour,
        class4AntiTank,  class4AntiTank,  class4AntiTank,  class4AntiTank, class6Artillery,
        class6Artillery, class6Artillery, class6Artillery, class7AntiAir,  class7AntiAir,
        class7AntiAir,   class3Recon,     class3Recon,     class3Recon,    class8Fighter,
        class1Infantry,  class1Infantry,  class1Infantry,  class1Infantry, class9Bomber};
    for (int i = 0; i < 200; ++i) ASSERT_EQ(P().RollRandomRewardEquip(), byRoll[dice.RollDice(1, 24)]);

    // Nothing in the kits: every try is made and nothing is found.
    objectID_c out(0x12345678u);
    const uint32_t before = Access().Random()->GetSeed();
    EXPECT_EQ(P().EventRareEquipment(&out), 0);
    EXPECT_EQ(out.GetFullId(), 0u);
    random_c expected;
    expected.SetSeed(before);
    for (int i = 0; i < 7; ++i) expected.RandSeed();
    EXPECT_EQ(Access().Random()->GetSeed(), expected.GetSeed());
    EXPECT_EQ(P().EventCaptureEquipment(&out), 0);
    for (int i = 0; i < 28; ++i) expected.RandSeed();  // a class and a kit per try
    EXPECT_EQ(Access().Random()->GetSeed(), expected.GetSeed());

    // Kit 3 of every class names equipment 23, kits 5 and 7 equipment 24,
    // kits 6 and 8 equipment 25: found at the first try.
    for (int n : {23, 24, 25}) MakeEquipment(n, class2Armour);
    for (int c = 0; c < player_c::kKitClasses; ++c) {
        P().SetKitID(static_cast<kit_e>(3), c, quorGetPointer_c::EquipId(23));
        for (int kit : {5, 7}) P().SetKitID(static_cast<kit_e>(kit), c, quorGetPointer_c::EquipId(24));
        for (int kit : {6, 8}) P().SetKitID(static_cast<kit_e>(kit), c, quorGetPointer_c::EquipId(25));
    }
    EXPECT_EQ(P().EventRareEquipment(&out), 1);
    EXPECT_EQ(out, quorGetPointer_c::EquipId(23));
    EXPECT_EQ(P().GetNumEquip(P().FindEquipAvailSlot(out)), 1);
    random_c peek = *Access().Random();
    peek.RollDice(1, 24);
    const int kit = peek.RollDice(1, 2);
    EXPECT_EQ(P().EventProtoEquipment(&out), 1);
    EXPECT_EQ(out, quorGetPointer_c::EquipId(kit == 1 ? 24 : 25));
    EXPECT_LT(P().FindAvailProto(out), player_c::kProtoSlots);
    EXPECT_EQ(P().EventCaptureEquipment(nullptr), 1);
}

}  // namespace
