// A player's army between battles: building units from the pools,
// completing and disbanding them, filling the roster, the pools from kits
// and the leader setting, and promotion.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "campaignHistory_c.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/stateHash.h"
#include "kit/rules/unitsFixture.h"
#include "random_c.h"
#include "renderCommandCode.h"

namespace {

constexpr int kInfantry = 21;   // kit 0 of class 1
constexpr int kArmour = 22;     // kit 1 of class 2
constexpr int kGuns = 23;       // class 6, kit 4
constexpr int kProtoTank = 24;  // class 2, kit 5
constexpr int kRecon = 25;      // class 3, in no kit

objectID_c Equip(int n) { return quorGetPointer_c::EquipId(static_cast<unsigned short>(n)); }
objectID_c LeaderId(int slot) { return quorGetPointer_c::LeaderId(static_cast<unsigned short>(slot)); }

// Gives player 0 four kits and room for 12 units; tests add leaders and equipment to his pools and
// build units from them. A leader or an equipment leaves its pool when a unit takes it and returns
// when the unit is disbanded. A unit with only one of the two is partial and can be completed
// later.
class ArmyTest : public UnitsFixture {
protected:
    // Some tests call this again midway to start from a clean game, so whatever a test changes has
    // to be reset here or in the base fixture.
    void SetUp() override {
        UnitsFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry);
        MakeEquipment(kArmour, class2Armour);
        MakeEquipment(kGuns, class6Artillery);
        MakeEquipment(kProtoTank, class2Armour);
        MakeEquipment(kRecon, class3Recon);
        // The kit number serves as the rarity: kit 4 guns are rarer than kit 1 armour, which is
        // rarer than kit 0 infantry. Kit 5 lies outside the kits that refill the pool, and the
        // recon equipment is in none.
        const struct {
            int kit, equipClass, number, count;
        } kits[] = {{0, 1, kInfantry, 4}, {1, 2, kArmour, 3}, {4, 6, kGuns, 2}, {5, 2, kProtoTank, 1}};
        for (const auto& k : kits) {
            P().SetKitID(static_cast<kit_e>(k.kit), k.equipClass, Equip(k.number));
            P().SetKitNum(static_cast<kit_e>(k.kit), k.equipClass, static_cast<unsigned char>(k.count));
        }
        Slots(12);
    }
    static player_c& P() { return PlayerAt(0); }
    // The limit is stored per turn; setting all of them keeps the tests independent of the current
    // turn.
    static void Slots(unsigned char n) {
        for (unsigned char turn = 0; turn < player_c::kTurnSlots; ++turn) P().SetMaxSlots(n, turn);
    }
    // A live pool leader in table slot `slot`.
    static objectID_c Pool(int slot, int equipClass, int level, bool wounded = false) {
        stateBuilder_c().Leader(slot, equipClass, static_cast<uint8_t>(level));
        LeaderAt(slot).SetWounded(wounded ? 1 : 0);
        // Leaders go in the next free entry, so in an empty pool the order of calls becomes the
        // pool order, which decides between otherwise equal leaders.
        P().SetLeaderID(P().FindEmptyLeaderAvailSlot(), LeaderId(slot), 0);
        return LeaderId(slot);
    }
    static unit_c* U(objectID_c id) { return Access().Unit(id, 0); }
    // Roster units, slot order.
    static std::vector<unit_c*> Roster() {
        std::vector<unit_c*> units;
        for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
            if (unit_c* u = U(P().GetUnitID(i))) units.push_back(u);
        return units;
    }

    // Everything the player owns: leaders in the pool or leading its units,
    // and per equipment type the pool count, the units carrying it and the
    // prototypes.
    struct holdings_t {
        int leaders = 0;
        std::map<int, int> equipment;
        bool operator==(const holdings_t&) const = default;
    };
    // Counts each thing wherever it is held, so moving a leader or an equipment between pool and
    // unit leaves the totals equal.
    static holdings_t Holdings() {
        holdings_t h;
        for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i)
            if (Access().Leader(P().GetLeaderID(i), 0)) ++h.leaders;
        for (unit_c* u : Roster()) {
            if (u->ActiveLeader()) ++h.leaders;
            if (u->Equipment()) ++h.equipment[u->GetUnitEquip().GetID()];
        }
        for (unsigned short i = 0; i < player_c::kEquipPoolSlots; ++i)
            if (P().GetNumEquip(i) > 0) h.equipment[P().GetEquipID(i).GetID()] += P().GetNumEquip(i);
        for (unsigned short i = 0; i < player_c::kProtoSlots; ++i)
            if (Access().Equip(P().GetProtoEquipID(i), 0)) ++h.equipment[P().GetProtoEquipID(i).GetID()];
        return h;
    }
};

TEST_F(ArmyTest, BuildingAndDisbandingKeepEverythingThePlayerOwns) {
    for (int i = 0; i < 6; ++i) Pool(100 + i, 1 + i % 3, 2 + i);
    P().AddToAvailEquip(Equip(kInfantry), 3);
    P().AddToAvailEquip(Equip(kArmour), 2);
    P().AddToAvailProto(Equip(kProtoTank));
    P().AddToAvailProto(Equip(kRecon));
    const holdings_t start = Holdings();
    struct Step {
        const char* what;
        int result;
        size_t units;
    };
    auto roster = [] { return Roster().size(); };
    // Braced initialisers run left to right, so each row performs its step and then counts the
    // roster before the next row starts. The comma expressions put a fixed 1 where the step's own
    // result is not checked.
    const Step steps[] = {
        {"leader alone", P().MakeUnitWithThisLeader(LeaderId(100)), roster()},
        {"armour completes it", P().MakeUnitWithThisEquip(Equip(kArmour)), roster()},
        {"prototype alone", P().MakeUnitWithThisEquip(Equip(kProtoTank)), roster()},
        {"both halves", P().CreatePlayerUnit(LeaderId(101), Equip(kInfantry)).GetFullId() != 0, roster()},
        {"partials completed", P().FillPartialPlayerUnits(), roster()},
        {"filled up", (P().CreateMaxPlayerUnits(), 1), roster()},
        {"one disbanded", P().DisbandUnit(P().GetUnitID(0)), roster()},
        {"all disbanded", (P().DisbandAllUnits(), 1), roster()},
    };
    // Six leaders and seven pieces of equipment allow six units, under the limit of 12. The first
    // leader gets the armour, the lone prototype makes a second unit, the next pair a third,
    // completing partials adds none, and filling up uses the last three leaders.
    const size_t wantUnits[] = {1, 1, 2, 3, 3, 6, 5, 0};
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(steps[i].result, 1) << steps[i].what;
        EXPECT_EQ(steps[i].units, wantUnits[i]) << steps[i].what;
    }
    EXPECT_TRUE(Holdings() == start) << "nothing made or lost on the way";
    // Holdings counts a prototype and pool equipment of the same number together, so a prototype
    // put back in the wrong pool shows only in this separate count.
    int protos = 0;
    for (unsigned short i = 0; i < player_c::kProtoSlots; ++i)
        protos += Access().Equip(P().GetProtoEquipID(i), 0) != nullptr;
    EXPECT_EQ(protos, 2) << "prototypes go back to the prototypes";
}

TEST_F(ArmyTest, ALeaderCompletesAUnitOfHisClassFirstThenTheRarest) {
    P().AddToAvailEquip(Equip(kGuns), 1);
    P().AddToAvailEquip(Equip(kInfantry), 1);
    P().AddToAvailEquip(Equip(kArmour), 1);
    const objectID_c guns = P().CreatePlayerUnit(objectID_c(), Equip(kGuns));          // rarity 4
    const objectID_c infantry = P().CreatePlayerUnit(objectID_c(), Equip(kInfantry));  // rarity 0
    const objectID_c armour = P().CreatePlayerUnit(objectID_c(), Equip(kArmour));      // rarity 1
    ASSERT_NE(armour.GetFullId(), 0u);
    // An infantry leader takes the infantry unit, whatever the rarities.
    ASSERT_EQ(P().MakeUnitWithThisLeader(Pool(100, class1Infantry, 3)), 1);
    EXPECT_EQ(U(infantry)->GetUnitLeader(), LeaderId(100));
    // A recon leader has no unit of his class: the rarest equipment wins.
    ASSERT_EQ(P().MakeUnitWithThisLeader(Pool(101, class3Recon, 3)), 1);
    EXPECT_EQ(U(guns)->GetUnitLeader(), LeaderId(101));
    EXPECT_EQ(U(guns)->GetUnitStrength(), U(guns)->GetMaxStrength()) << "a completed unit starts afresh";
    // With no partial unit left a leader leads a unit of his own.
    ASSERT_EQ(P().MakeUnitWithThisLeader(Pool(102, class2Armour, 3)), 1);
    ASSERT_EQ(P().MakeUnitWithThisLeader(Pool(103, class2Armour, 3)), 1);
    EXPECT_EQ(Roster().size(), 4u);
    const unit_c* alone = Roster().back();
    EXPECT_EQ(alone->GetUnitLeader(), LeaderId(103));
    EXPECT_EQ(alone->GetUnitEquip().GetFullId(), 0u);
    EXPECT_EQ(alone->GetUnitStatus(), statusReady);
    EXPECT_EQ(alone->GetAiUnitStatus(), aiStatus1Free);
    EXPECT_EQ(P().MakeUnitWithThisLeader(LeaderId(103)), 0) << "no longer in the pool";
}

TEST_F(ArmyTest, EquipmentCompletesALeaderOfItsClassFirstThenTheHighestLevel) {
    // Levels 2, 7 and 3 make the two rules disagree: armour goes to the level-3 leader because his
    // class matches, past the level-7 one. No leader has the recon class, so there the level
    // decides and 7 beats 2.
    const objectID_c low = P().CreatePlayerUnit(Pool(100, class1Infantry, 2), objectID_c());
    const objectID_c high = P().CreatePlayerUnit(Pool(101, class6Artillery, 7), objectID_c());
    const objectID_c tank = P().CreatePlayerUnit(Pool(102, class2Armour, 3), objectID_c());
    P().AddToAvailEquip(Equip(kArmour), 1);
    P().AddToAvailEquip(Equip(kRecon), 1);
    // Asking must not use anything up, or the call after it would find the single armour gone.
    ASSERT_EQ(P().CanIMakeUnitWithThisEquip(Equip(kArmour)), 1);
    ASSERT_EQ(P().MakeUnitWithThisEquip(Equip(kArmour)), 1);
    EXPECT_EQ(U(tank)->GetUnitEquip(), Equip(kArmour));
    EXPECT_EQ(U(tank)->GetMaxStrength(), 12) << "kit 1";
    ASSERT_EQ(P().MakeUnitWithThisEquip(Equip(kRecon)), 1);
    EXPECT_EQ(U(high)->GetUnitEquip(), Equip(kRecon));
    EXPECT_EQ(U(high)->GetUnitInfo(infoFromPrototypes), 0);
    EXPECT_EQ(U(low)->GetUnitEquip().GetFullId(), 0u);
    EXPECT_EQ(P().MakeUnitWithThisEquip(Equip(kRecon)), 0) << "none left";
    EXPECT_EQ(P().CanIMakeUnitWithThisEquip(Equip(kRecon)), 0);
}

TEST_F(ArmyTest, CreatePlayerUnitChecksBeforeItChangesAnything) {
    const objectID_c leader = Pool(100, class2Armour, 4);
    P().AddToAvailProto(Equip(kProtoTank));
    stateBuilder_c().Leader(200, class1Infantry, 3);  // not in the pool
    struct Case {
        const char* what;
        objectID_c leader;
        objectID_c equipment;
    };
    const Case refused[] = {{"neither", objectID_c(), objectID_c()},
                            {"leader not in the pool", LeaderId(200), objectID_c()},
                            {"equipment not held", leader, Equip(kArmour)},
                            {"equipment not live", leader, Equip(99)}};
    for (const Case& c : refused) {
        // The hash is taken again for each case, so a refusal that had already removed a leader or
        // an equipment from its pool would show.
        const uint64_t before = GameStateHash();
        EXPECT_EQ(P().CanICreatePlayerUnit(c.leader, c.equipment), 0) << c.what;
        EXPECT_EQ(P().CreatePlayerUnit(c.leader, c.equipment).GetFullId(), 0u) << c.what;
        EXPECT_EQ(GameStateHash(), before) << c.what;
    }
    // A unit slot that held a unit before gives a fresh unit.
    UnitAt(1).m_status = statusNone;
    UnitAt(1).m_unitInfo = 0xFFFF;
    UnitAt(1).m_attributesHit = 0xFF;
    const uint64_t before = GameStateHash();
    ASSERT_EQ(P().CanICreatePlayerUnit(leader, Equip(kProtoTank)), 1);
    EXPECT_EQ(GameStateHash(), before);
    const objectID_c id = P().CreatePlayerUnit(leader, Equip(kProtoTank));
    ASSERT_EQ(id, quorGetPointer_c::UnitId(0));
    const unit_c* u = U(id);
    EXPECT_EQ(u->GetUnitInfo(infoFromPrototypes), 1);
    EXPECT_EQ(u->GetUnitPlayer(), quorGetPointer_c::PlayerId(0));
    EXPECT_EQ(u->GetUnitUnit(), id);
    EXPECT_EQ(u->GetMaxStrength(), 10) << "kit 5";
    EXPECT_EQ(P().GetProtoEquipID(0).GetFullId(), 0u);
    EXPECT_EQ(P().FindLeaderIDInPlayerList(leader), kPlayerLeaderSlots);
    EXPECT_EQ(P().GetUnitID(0), id);
    P().AddToAvailEquip(Equip(kArmour), 1);
    const objectID_c second = P().CreatePlayerUnit(objectID_c(), Equip(kArmour));
    ASSERT_EQ(second, quorGetPointer_c::UnitId(1));
    EXPECT_EQ(U(second)->m_unitInfo, 0u) << "nothing of the unit before";
    EXPECT_EQ(U(second)->GetUnitAttributesHit(), 0);

    // The roster limit of the turn: 2 slots, both used.
    Slots(2);
    P().AddToAvailEquip(Equip(kArmour), 1);
    EXPECT_EQ(P().IsThisLeaderTooMuchYN(objectID_c(), 0), 1);
    EXPECT_EQ(P().IsThisLeaderTooMuchYN(objectID_c(), 1), 0);
    EXPECT_EQ(P().CreatePlayerUnit(objectID_c(), Equip(kArmour)).GetFullId(), 0u);
    // The unit table full.
    Slots(12);
    // The higher limit rules out the roster as a reason, and the armour added last is still held,
    // so only the lack of a free unit slot can refuse. Slots 0 and 1 are already taken, hence the
    // start at 2.
    for (int slot = 2; slot < kMaxUnits; ++slot) stateBuilder_c().Unit(slot, kGuns, -1, 1, Hex(1, 1), statusReady);
    EXPECT_EQ(P().CanICreatePlayerUnit(objectID_c(), Equip(kArmour)), 0);
}

TEST_F(ArmyTest, DisbandingOnlyUnitsReadyOffTheMap) {
    P().AddToAvailEquip(Equip(kArmour), 1);
    const objectID_c id = P().CreatePlayerUnit(Pool(100, class2Armour, 4), Equip(kArmour));
    U(id)->m_status = statusOnMap;
    const uint64_t before = GameStateHash();
    EXPECT_EQ(P().DisbandUnit(id), 0);
    EXPECT_EQ(GameStateHash(), before);
    U(id)->m_status = statusReady;
    EXPECT_EQ(PlayerAt(1).DisbandUnit(id), 0) << "not its unit";
    EXPECT_EQ(P().DisbandUnit(id), 1);
    EXPECT_EQ(Access().Unit(id, 0), nullptr);
    // Disbanding puts both halves back: an index below the table size means the leader was found
    // in the pool, and the armour count is 1 again.
    EXPECT_LT(P().FindLeaderIDInPlayerList(LeaderId(100)), kPlayerLeaderSlots);
    EXPECT_EQ(P().GetNumEquip(P().FindEquipAvailSlot(Equip(kArmour))), 1);
}

TEST_F(ArmyTest, FillingTheRosterCompletesPartialUnitsFirst) {
    P().AddToAvailEquip(Equip(kArmour), 2);
    const objectID_c partial = P().CreatePlayerUnit(objectID_c(), Equip(kArmour));
    Pool(100, class1Infantry, 5);
    P().AddToAvailEquip(Equip(kInfantry), 1);
    // One leader is available and the partial armour unit takes him, so the infantry equipment
    // stays in the pool: filling up does not make new units from equipment alone.
    P().CreateMaxPlayerUnits();
    EXPECT_EQ(Roster().size(), 1u) << "the partial unit is completed, nothing more";
    EXPECT_EQ(U(partial)->GetUnitLeader(), LeaderId(100));

    // Ten leaders of level 5 and one of level 6: the first new unit gets the
    // level-6 leader; between equal levels the class weight decides (class
    // 8 before class 2), then the first.
    P().DisbandAllUnits();
    // Disbanding returned leader 100 to the pool; emptying it leaves only the twelve leaders added
    // next to compete.
    for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i) P().SetLeaderID(i, objectID_c(), 0);
    for (int i = 0; i < 10; ++i) Pool(110 + i, class2Armour, 5);
    Pool(120, class6Artillery, 6);
    Pool(121, class8Fighter, 5);
    P().AddToAvailEquip(Equip(kArmour), 5);
    Slots(3);
    // Leader 120 was added eleventh and still comes first on level 6. Among the eleven at level 5
    // the class-8 leader 121 precedes the class-2 ones, and 110 is the first of those in the pool.
    P().CreateMaxPlayerUnits();
    const std::vector<unit_c*> units = Roster();
    ASSERT_EQ(units.size(), 3u) << "up to the roster limit";
    EXPECT_EQ(units[0]->GetUnitLeader(), LeaderId(120));
    EXPECT_EQ(units[1]->GetUnitLeader(), LeaderId(121));
    EXPECT_EQ(units[2]->GetUnitLeader(), LeaderId(110));
    // An infantry from before is still in the pool, but kit 0 is less rare than kit 1, and the
    // seven armour held are enough for three units.
    for (const unit_c* u : units) EXPECT_EQ(u->GetUnitEquip(), Equip(kArmour)) << "any equipment, the rarest first";
}

TEST_F(ArmyTest, ALeaderTakesEquipmentOfHisClassFirst) {
    // For an armour leader: a prototype of his class, then the rarest pool
    // equipment of his class, then any prototype, then the rarest pool
    // equipment.
    struct Case {
        std::vector<int> pool;
        std::vector<int> protos;
        int want;
        bool proto;
    };
    const Case cases[] = {
        {{kArmour, kInfantry}, {kProtoTank, kRecon}, kProtoTank, true},
        {{kArmour, kInfantry}, {kRecon}, kArmour, false},
        {{kInfantry, kGuns}, {kRecon}, kRecon, true},
        {{kInfantry, kGuns}, {}, kGuns, false},  // kit 4 is rarer than kit 0
        {{}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int e : c.pool) P().AddToAvailEquip(Equip(e), 1);
        for (int e : c.protos) P().AddToAvailProto(Equip(e));
        // The unit is made with a leader only, and completing it then picks the equipment. When
        // nothing is held the call returns 0 and the unit stays partial.
        const objectID_c id = P().CreatePlayerUnit(Pool(100, class2Armour, 4), objectID_c());
        EXPECT_EQ(P().CompletePartialLeaderUnit(id), c.want != 0 ? 1 : 0) << c.want;
        EXPECT_EQ(U(id)->GetUnitEquip().GetID(), c.want);
        EXPECT_EQ(U(id)->GetUnitInfo(infoFromPrototypes), c.proto ? 1 : 0) << c.want;
    }
    // A partial unit that cannot be completed is disbanded.
    SetUp();
    const objectID_c lonely = P().CreatePlayerUnit(Pool(100, class2Armour, 4), objectID_c());
    // A result of 1 says that something was done, here the disbanding, not that a unit was
    // completed. A second call finds no partial unit and returns 0.
    EXPECT_EQ(P().FillPartialPlayerUnits(), 1);
    EXPECT_EQ(Access().Unit(lonely, 0), nullptr);
    EXPECT_LT(P().FindLeaderIDInPlayerList(LeaderId(100)), kPlayerLeaderSlots);
    EXPECT_EQ(P().FillPartialPlayerUnits(), 0);
}

TEST_F(ArmyTest, PoolsFromTheKitsAndTheLeaderSetting) {
    // Kit 0 offers 4 infantry, two units use it (one of them a prototype
    // that does not count); kit 1 offers 3 armour, four units use it.
    for (int i = 0; i < 2; ++i) P().AddToAvailEquip(Equip(kInfantry), 1);
    P().AddToAvailProto(Equip(kInfantry));
    P().CreatePlayerUnit(Pool(100, class1Infantry, 3), Equip(kInfantry));
    P().CreatePlayerUnit(Pool(101, class1Infantry, 3), Equip(kInfantry));
    // The two infantry of the pool are spent by now, so this unit falls back on the prototype.
    P().CreatePlayerUnit(Pool(102, class1Infantry, 3), Equip(kInfantry));  // the prototype
    // The pool is worked out afresh as the kit's count less the units using it, not added to:
    // infantry 4 - 2 = 2, with the prototype unit left out, and armour 3 - 0 = 3.
    EXPECT_EQ(P().UpdateEquipAvail(), 1);
    EXPECT_EQ(P().GetNumEquip(P().FindEquipAvailSlot(Equip(kInfantry))), 2);
    EXPECT_EQ(P().GetNumEquip(P().FindEquipAvailSlot(Equip(kArmour))), 3);
    EXPECT_EQ(P().GetNumEquip(P().FindEquipAvailSlot(Equip(kGuns))), 2);
    EXPECT_EQ(P().FindEquipAvailSlot(Equip(kProtoTank)), player_c::kEquipPoolSlots) << "kits 0..4 only";
    for (int i = 0; i < 3; ++i) P().CreatePlayerUnit(Pool(110 + i, class2Armour, 3), Equip(kArmour));
    // Three units against an offer of 2 would leave -1; the armour entry disappears and the update
    // returns 0, but the other kits are still worked out.
    P().SetKitNum(static_cast<kit_e>(1), class2Armour, 2);  // three units use the two offered
    EXPECT_EQ(P().UpdateEquipAvail(), 0);
    EXPECT_EQ(P().FindEquipAvailSlot(Equip(kArmour)), player_c::kEquipPoolSlots);
    EXPECT_EQ(P().GetNumEquip(P().FindEquipAvailSlot(Equip(kInfantry))), 2) << "the other entries still count";
    // Saturation at 255.
    P().AddToAvailEquip(Equip(kArmour), 200);
    // 200 + 200 = 400 would wrap to 144 in a byte, so the sum has to be held at 255.
    P().AddToAvailEquip(Equip(kArmour), 200);
    EXPECT_EQ(P().GetNumEquip(P().FindEquipAvailSlot(Equip(kArmour))), 255);

    // Leaders: 6 units against a setting of 8 leave room for 2 in the pool.
    Access().Random()->SetSeed(99);
    P().SetNationality(static_cast<countries_e>(3));
    for (int i = 0; i < 4; ++i) Pool(120 + i, class1Infantry, 2);
    // Six leaders with units and four in the pool make 10, so a setting of 8 removes two from the
    // pool. Leaders of units count but are not removed, which is why the setting of 3 further down
    // still leaves six.
    P().SetScenLeaders(8);
    EXPECT_EQ(P().UpdateLeadersAvail(), 1);
    EXPECT_EQ(P().HowManyLeadersInUse(), 8);
    EXPECT_EQ(LeaderAt(122).GetActiveYN(), 0) << "the pool leaders beyond the setting leave";
    EXPECT_EQ(LeaderAt(121).GetNationatility(), P().GetNationality());
    P().SetScenLeaders(60);  // taken as 45
    EXPECT_EQ(P().UpdateLeadersAvail(), 1);
    EXPECT_EQ(P().HowManyLeadersInUse(), 45);
    P().SetScenLeaders(3);
    EXPECT_EQ(P().UpdateLeadersAvail(), 0) << "more units than the setting";
    EXPECT_EQ(P().HowManyLeadersInUse(), 6);
    P().DismissAvailLeader(LeaderId(100));
    EXPECT_EQ(LeaderAt(100).GetActiveYN(), 1) << "not a pool leader";
}

TEST_F(ArmyTest, PromotionTellsTheDisplayOnlyForAUnitOnTheMap) {
    P().AddToAvailEquip(Equip(kArmour), 2);
    const objectID_c onMap = P().CreatePlayerUnit(Pool(100, class2Armour, 4), Equip(kArmour));
    const objectID_c ready = P().CreatePlayerUnit(Pool(101, class2Armour, 4), Equip(kArmour));
    // Only this unit is put on the map; the other stays ready and leader 102 has no unit. Three
    // successful promotions must therefore give one display event, carrying this unit's ID in the
    // word at offset 8.
    U(onMap)->m_status = statusOnMap;
    const objectID_c pooled = Pool(102, class2Armour, 9);
    eventRecorder_c events;
    ASSERT_EQ(P().DoPromotion(LeaderId(100), 0), 1);
    ASSERT_EQ(P().DoPromotion(LeaderId(101), 0), 1);
    ASSERT_EQ(P().DoPromotion(pooled, 0), 1);
    std::vector<uint32_t> codes;
    for (const recordedEvent_t& e : events.Events())
        if (e.code == RDR_RESET_UNIT_ACTIONS) {
            codes.push_back(e.Word(8));
            EXPECT_EQ(e.length, 12u);
            EXPECT_EQ(e.Word(4), 0u) << "flags";
        }
    EXPECT_EQ(codes, std::vector<uint32_t>{onMap.GetFullId()});
    EXPECT_EQ(LeaderAt(100).GetActionMax(), 5);
    EXPECT_EQ(LeaderAt(100).GetPromotedYN(), 1);
    EXPECT_EQ(LeaderAt(102).GetActionMax(), 10);
    (void)ready;

    // A campaign promotion needs a leader not yet promoted, below level 10,
    // and uses one up.
    campaignHistory_c& history = *Access().CampaignHistory();
    // Two promotions are available, and a refused one must not use any up: after one success the
    // count is 1 and stays 1 through the later refusals.
    history.SetPromotions(2);
    EXPECT_EQ(P().DoPromotion(LeaderId(100), 1), 0) << "promoted already";
    LeaderAt(100).SetPromotedYN(0);
    EXPECT_EQ(P().DoPromotion(LeaderId(100), 1), 1);
    EXPECT_EQ(history.HowManyPromotions(), 1);
    LeaderAt(102).SetPromotedYN(0);
    EXPECT_EQ(P().DoPromotion(pooled, 1), 0) << "level 10";
    EXPECT_EQ(P().DoPromotion(pooled, 0), 0) << "no level 11";
    EXPECT_EQ(history.HowManyPromotions(), 1);
    stateBuilder_c().Leader(300, class2Armour, 3);
    EXPECT_EQ(P().DoPromotion(LeaderId(300), 0), 0) << "not a leader of this player";
    EXPECT_EQ(LeaderAt(300).GetActionMax(), 3);
}

TEST_F(ArmyTest, VisibleLeaderLevelsStopAt255) {
    // Thirty leaders of level 9 sum to 270, which has to be held at 255.
    for (int i = 0; i < 30; ++i) Pool(100 + i, class1Infantry, 9);
    Pool(200, class1Infantry, 9, true);  // wounded: not counted
    EXPECT_EQ(P().GetSumOfVisibleLeaderLevels(), 255);
    SetUp();
    P().AddToAvailEquip(Equip(kArmour), 1);
    const objectID_c u = P().CreatePlayerUnit(Pool(100, class2Armour, 4), Equip(kArmour));
    Pool(101, class2Armour, 3);
    Pool(102, class2Armour, 7, true);
    // Level 4 of the unit's leader and 3 from the pool make 7; the wounded leader of level 7 is
    // left out. Once the unit is a reinforcement its leader drops out too, leaving 3.
    EXPECT_EQ(P().GetSumOfVisibleLeaderLevels(), 7);
    U(u)->m_status = statusReinforcement;
    EXPECT_EQ(P().GetSumOfVisibleLeaderLevels(), 3);
}

}  // namespace
