// The reservation of unit slots during a network game's set-up: every
// machine applies the players' builds in the order their messages come, and
// each build must take the same unit slot everywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/rules/unitsFixture.h"

namespace {

class ReservationTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        MakeEquipment(21, class2Armour);
        for (unsigned char turn = 0; turn < player_c::kTurnSlots; ++turn) {
            PlayerAt(0).SetMaxSlots(turn == 0 ? 4 : 2, turn);  // the largest allowance counts
            PlayerAt(1).SetMaxSlots(3, turn);
        }
        // Unit 0 is player 1's, unit 5 player 0's.
        MakeUnit(0, 21, 1, Hex(30, 3), statusReady);
        MakeUnit(5, 21, 0, Hex(3, 3), statusReady);
        PlayerAt(0).m_roster[5] = objectID_c();
        PlayerAt(0).m_roster[0] = quorGetPointer_c::UnitId(5);
        for (int p = 0; p < 2; ++p) PlayerAt(p).AddToAvailEquip(quorGetPointer_c::EquipId(21), 10);
        SetMultiPlayerTurn0(1);
    }
    void TearDown() override { SetMultiPlayerTurn0(0); }

    // Builds in the order given ('0' or '1' for the player); the unit slot
    // each player's builds took, in its build order.
    static std::vector<std::vector<int>> Build(const std::string& order) {
        std::vector<std::vector<int>> slots(2);
        for (char who : order) {
            player_c& p = PlayerAt(who - '0');
            const objectID_c id = p.CreatePlayerUnit(objectID_c(), quorGetPointer_c::EquipId(21));
            slots[who - '0'].push_back(id.GetFullId() != 0 ? id.GetID() : -1);
        }
        return slots;
    }
};

TEST_F(ReservationTest, TheSameBuildsTakeTheSameSlotsInAnyOrder) {
    const auto first = Build("00011");
    SetUp();
    const auto second = Build("10100");
    EXPECT_EQ(first, second);
    // Player 0 holds unit 5 and may hold 4: slots 1, 2 and 3; player 1 holds
    // unit 0 and may hold 3: slots 4 and 6.
    EXPECT_EQ(first[0], (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first[1], (std::vector<int>{4, 6}));
    EXPECT_EQ(Build("01"), (std::vector<std::vector<int>>{{-1}, {-1}})) << "nothing beyond the reservation";
}

TEST_F(ReservationTest, WithoutTheReservationTheFirstFreeSlotIsTaken) {
    SetMultiPlayerTurn0(0);
    EXPECT_EQ(Build("100"), (std::vector<std::vector<int>>{{2, 3}, {1}}));
}

TEST_F(ReservationTest, SlotsFreedDuringTheSetUpStayWithTheirPlayer) {
    const auto built = Build("1");
    ASSERT_EQ(built[1], std::vector<int>{4});
    ASSERT_EQ(PlayerAt(1).DisbandUnit(quorGetPointer_c::UnitId(4)), 1);
    EXPECT_EQ(Build("0001"), (std::vector<std::vector<int>>{{1, 2, 3}, {4}}));
}

}  // namespace
