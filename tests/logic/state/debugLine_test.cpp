// The operations not built yet answer as the game can live with and say so
// in one debug line each, through the sink the program installs.
#include <gtest/gtest.h>

#include <algorithm>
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
        {"unit_c::DoAction: not built yet", unit.DoAction(cmd4Rally), 0},
        {"unit_c::CanIEntrenchYN: not built yet", unit.CanIEntrenchYN(), 0},
    };
    std::vector<std::string> want;
    for (const Case& c : cases) {
        EXPECT_EQ(c.answer, c.want) << c.line;
        want.emplace_back(c.line);
    }
    EXPECT_EQ(Said(), want);
    EXPECT_EQ(unit.GetUnitStatus(), statusReady);  // nothing was placed

    unit.MaxOutActionsLeft();
    unit.UpdateActionsLeft();
    EXPECT_EQ(Said(), (std::vector<std::string>{"unit_c::MaxOutActionsLeft: not built yet",
                                                "unit_c::UpdateActionsLeft: not built yet"}));
}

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
    // Only the stand-ins of the orders and of movement that these call may
    // still speak.
    const std::vector<std::string> standIns = {
        "unit_c::UpdateActionsLeft: not built yet", "unit_c::ClearCommand: not built yet",
        "unit_c::UpdateCurmove: not built yet", "playMap_c::IsLegalHexYN: not built yet",
        "playMap_c::GetTerrainMoveCost: not built yet"};
    for (const std::string& line : Said())
        EXPECT_NE(std::find(standIns.begin(), standIns.end(), line), standIns.end()) << line;
}

}  // namespace
