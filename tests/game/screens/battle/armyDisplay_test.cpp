// The army display.
#include "ScrViewAllUnitsClass.h"
#include "ShellState.h"
#include "battleFixture.h"
#include "gamingInfo_c.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace battlekit;

namespace {

gamingInfo_c& Game() { return *quorGetPointer_c().GameInfo(); }

class armyDisplay_f : public battleFixture_c {
protected:
    void SetUp() override {
        battleFixture_c::SetUp();
        // Seven units on the map for player 0: slots 0, 5 and 6..10.
        UnitAt(kReadyUnit).m_status = statusOnMap;
        UnitAt(kReadyUnit).m_location = coord_t{6, 6};
        for (int slot = 6; slot <= 10; ++slot) {
            stateBuilder_c()
                .Leader(slot, 1, 2, 1)
                .Unit(slot, smallScenario::kInfantry, slot, 0, coord_t{static_cast<int16_t>(slot), 8});
            UnitAt(slot).m_maxStrength = UnitAt(slot).m_strength = 10;
            smallScenario::AddToRoster(0, slot);
        }
        ASSERT_NE(Enter(26), nullptr);
        Enter(SC_ViewAllUnits);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_ViewAllUnits));
    }
    objectID_c Sorted(int k) const {
        const player_c& local = stateBuilder_c::PlayerAt(0);
        return local.GetUnitID(local.GetIdFromSortedUnitList(static_cast<unsigned char>(k)));
    }
};

}  // namespace

TEST(ArmyPlates, HitTest) {
    const struct {
        LONG x, y;
        int32_t index;
    } kCases[] = {{120, 167, 0},  {231, 195, 0}, {232, 167, 1}, {679, 167, 4},  {680, 167, -1}, {119, 167, -1},
                  {120, 196, -1}, {120, 199, 5}, {300, 200, 6}, {120, 327, 25}, {679, 355, 29}, {120, 359, -1}};
    for (const auto& c : kCases) EXPECT_EQ(ArmyPlateAt(c.x, c.y), c.index) << c.x << ", " << c.y;
}

// Seven units: a row of five and a row of two. A click on a plate makes its
// unit active and asks the battle screen to bring it into view; a click on
// the empty third place of the second row only returns.
TEST_F(armyDisplay_f, Clicks) {
    ASSERT_EQ(stateBuilder_c::PlayerAt(0).GetNumInSortedUnitList(), 7);
    Game().m_activeUnit = objectID_c();
    Click(120 + 112 + 5, 167 + 32 + 5);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    EXPECT_EQ(Game().GetActiveUnit().GetID(), Sorted(6).GetID());
    EXPECT_EQ(screen->m_bReselectUnit, 0);  // acted on by the entry

    Enter(SC_ViewAllUnits);
    const objectID_c before = Game().GetActiveUnit();
    Click(120 + 224 + 5, 167 + 32 + 5);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    EXPECT_EQ(Game().GetActiveUnit().GetID(), before.GetID());
}
