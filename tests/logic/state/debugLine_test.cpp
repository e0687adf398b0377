// The operations not built yet answer as the game can live with and say so
// in one debug line each, through the sink the program installs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugLine.h"
#include "kit/rules/unitsFixture.h"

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

TEST_F(DebugLineTest, EachStandInAnswersAndSaysSo) {
    MakeEquipment(21, class2Armour);
    unit_c& unit = MakeUnit(0, 21, 0, Hex(5, 5), statusReady);
    struct Case {
        const char* line;
        int answer;
        int want;
    };
    const Case cases[] = {
        {"unit_c::GetMaxEntrench: not built yet", unit.GetMaxEntrench(), unit.GetEntrenchLevel()},
        {"unit_c::CanIDeployHereYN for a placement by the player: not built yet",
         unit.CanIDeployHereYN(Hex(6, 6), deploy1SetUp), 0},
        {"unit_c::CanIDeployHereYN for a placement by the player: not built yet",
         unit.DoDeployHere(Hex(6, 6), deploy2DuringPlay), 0},
        {"unit_c::Undeploy for a placement by the player: not built yet", unit.Undeploy(deploy1SetUp), 0},
    };
    std::vector<std::string> want;
    for (const Case& c : cases) {
        EXPECT_EQ(c.answer, c.want) << c.line;
        want.emplace_back(c.line);
    }
    EXPECT_EQ(Said(), want);
    EXPECT_EQ(unit.GetUnitStatus(), statusReady);  // nothing was placed

    unit.SetEntrenchLevel(2);
    EXPECT_EQ(Said(), (std::vector<std::string>{"unit_c::SetEntrenchLevel: not built yet"}));
    EXPECT_EQ(unit.GetEntrenchLevel(), 0);
}

TEST_F(DebugLineTest, BuiltOperationsSayNothing) {
    MakeEquipment(21, class2Armour);
    unit_c& unit = MakeUnit(0, 21, 0, Hex(5, 5), statusReady);
    EXPECT_EQ(unit.CanIDeployHereYN(Hex(6, 6), deploy3ByRules), 1);
    EXPECT_EQ(unit.DoDeployHere(Hex(6, 6), deploy3ByRules), 1);
    EXPECT_EQ(unit.Undeploy(deploy3ByRules), 1);
    EXPECT_TRUE(Said().empty());
}

}  // namespace
