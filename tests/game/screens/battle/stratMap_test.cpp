// The strategic map: the whole-map view on and off, and its picks.
#include "ScrStratMapClass.h"
#include "ShellState.h"
#include "battleFixture.h"
#include "kit/rules/stateBuilder.h"
#include "littleEndian.h"
#include "renderRecords.h"
#include "win/winapi.h"

using namespace battlekit;

namespace {

class stratMap_f : public battleFixture_c {
protected:
    void SetUp() override {
        battleFixture_c::SetUp();
        ASSERT_NE(Enter(26), nullptr);
        NewCommands();
        Enter(SC_StratMap);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_StratMap));
        TakePostedSwitches();
    }
};

}  // namespace

// A unit or a point off the map leaves the map open; a hex centres the
// camera there and returns.
TEST_F(stratMap_f, Picks) {
    // Entering switched the whole-map view on.
    std::vector<FakeRenderCommand> commands = NewCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Code(), static_cast<uint32_t>(RDR_TOGGLE_STRAT_MAP));
    EXPECT_EQ(commands[0].bytes.at(8), 1);
    PickUnit(kEnemy, MK_LBUTTON);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_StratMap));
    PickWorld(100, 100, MK_LBUTTON);  // left of the first column
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_StratMap));
    // The bottom cell of an odd column is off the map.
    int32_t x = 0, y = 0;
    WorldOf(coord_t{3, 32}, x, y);
    PickWorld(x, y - 2200, MK_LBUTTON);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_StratMap));
    EXPECT_TRUE(NewCommands().empty());
    PickHex(coord_t{12, 9}, MK_LBUTTON);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    // The camera centred on the hex, then the normal view back.
    commands = NewCommands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0].Code(), static_cast<uint32_t>(RDR_CENTER_CAMERA_ON_POINT));
    int32_t wx = 0, wy = 0;
    WorldOf(coord_t{12, 9}, wx, wy);
    EXPECT_EQ(static_cast<int32_t>(littleEndian::DecodeLE(commands[0].bytes.data() + 8, 4)), wx);
    EXPECT_EQ(static_cast<int32_t>(littleEndian::DecodeLE(commands[0].bytes.data() + 12, 4)), wy);
    EXPECT_EQ(commands[1].Code(), static_cast<uint32_t>(RDR_TOGGLE_STRAT_MAP));
    EXPECT_EQ(commands[1].bytes.at(8), 0);
}

// The hot key that opened the map closes it without moving the camera.
TEST_F(stratMap_f, HotKeyCloses) {
    NewCommands();
    p.input.Press(VK_CONTROL);
    p.input.Key('M');
    p.Settle();
    p.input.Release(VK_CONTROL);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    EXPECT_EQ(NewCodes(), std::vector<uint32_t>{RDR_TOGGLE_STRAT_MAP});
}
