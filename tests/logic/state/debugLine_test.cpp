// The operations not built yet answer as the game can live with and say so
// in one debug line each, through the sink the program installs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_c.h"
#include "debugLine.h"
#include "kit/rules/unitsFixture.h"
#include "tfai_c.h"

namespace {

std::vector<std::string> gLines;

void Collect(const char* line) { gLines.emplace_back(line); }

class DebugLineTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        gLines.clear();
        SetDebugLineSink(Collect);
    }
    void TearDown() override { SetDebugLineSink(nullptr); }

    // The lines since the last call.
    std::vector<std::string> Said() {
        std::vector<std::string> lines;
        lines.swap(gLines);
        return lines;
    }
};

TEST_F(DebugLineTest, BuiltOperationsSayNothing) {
    MakeEquipment(21, class2Armour);
    unit_c& unit = MakeUnit(0, 21, 0, Hex(5, 5), statusReady);
    Access().Map()->m_scenMap.SetDeployHex(Hex(6, 6), quorGetPointer_c::PlayerId(0));
    EXPECT_EQ(unit.GetMaxEntrench(), 1);
    unit.SetEntrenchLevel(1);
    for (deployWhen_e when : {deploy1SetUp, deploy3ByRules}) {
        EXPECT_EQ(unit.CanIDeployHereYN(Hex(6, 6), when), 1);
        EXPECT_EQ(unit.DoDeployHere(Hex(6, 6), when), 1);
        EXPECT_EQ(unit.Undeploy(when), 1);
    }
    // The combat at the end of a ground unit's move: none.
    EXPECT_EQ(Access().Combat()->DoCombat(unit.GetUnitUnit(), objectID_c(), 0, 1), 0);
    // The computer opponent's turn, here without an active player.
    EXPECT_EQ(Access().TfAi()->DoAi(), 0);
    EXPECT_TRUE(Said().empty());
}

}  // namespace
