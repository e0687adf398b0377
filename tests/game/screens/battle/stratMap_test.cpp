// The strategic map: the whole-map view on and off, and its picks.
#include "ScrStratMapClass.h"
#include "ShellState.h"
#include "battleFixture.h"
#include "kit/rules/stateBuilder.h"
#include "renderRecords.h"

using namespace battlekit;

namespace {

class stratMap_f : public battleFixture_c {
protected:
    void SetUp() override {
        battleFixture_c::SetUp();
        ASSERT_NE(Enter(26), nullptr);
        Enter(SC_StratMap);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_StratMap));
        TakePostedSwitches();
    }
};

}  // namespace

// A unit or a point off the map leaves the map open; a hex centres the
// camera there and returns.
TEST_F(stratMap_f, Picks) {
    PickUnit(kEnemy, MK_LBUTTON);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_StratMap));
    PickWorld(100, 100, MK_LBUTTON);  // left of the first column
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_StratMap));
    // The bottom cell of an odd column is off the map.
    int32_t x = 0, y = 0;
    WorldOf(coord_t{3, 32}, x, y);
    PickWorld(x, y - 2200, MK_LBUTTON);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_StratMap));
    PickHex(coord_t{12, 9}, MK_LBUTTON);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
}
