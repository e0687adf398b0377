// The terrain flyover.
#include "ButtonClass.h"
#include "ListboxClass.h"
#include "ScrTerrainFlyoverClass.h"
#include "ShellState.h"
#include "battleFixture.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"

using namespace battlekit;

namespace {

class terrainFlyover_f : public battleFixture_c {
protected:
    ScrTerrainFlyoverClass* Flyover() const {
        return dynamic_cast<ScrTerrainFlyoverClass*>(gScreenTable[SC_TerrainFlyover]);
    }
};

}  // namespace

// Opened from the army management, it shows the objectives; a popup over it
// comes back without filling them again, and YES still returns to the army
// management. Leaving resets the camera's rotation.
TEST_F(terrainFlyover_f, ObjectivesPopupAndLeave) {
    p.UseScreen(SC_ArmyMgmt, Stand<SC_ArmyMgmt>);
    p.UseScreen(SC_UserError, Stand<SC_UserError>);
    const objectID_c objectives(XC, Scenario, 4, 7, idStrName);
    quorGetPointer_c().ScenInfo()->SetObjectives(objectives);
    SetText(objectives, "Hold the bridge at Furt until the last turn.");
    Enter(SC_ArmyMgmt);
    Enter(SC_TerrainFlyover);
    ScrTerrainFlyoverClass* flyover = Flyover();
    ASSERT_NE(flyover, nullptr);
    ASSERT_EQ(flyover->m_pObjectives->m_lCount, 1);
    EXPECT_STREQ(flyover->m_pObjectives->GetText(flyover->m_pObjectives->m_pFirst),
                 "Hold the bridge at Furt until the last turn.");
    NewCodes();
    Enter(SC_UserErrorBack);
    // Leaving: suppression off, the camera's rotation reset.
    std::vector<FakeRenderCommand> commands = NewCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Code(), static_cast<uint32_t>(RDR_TOGGLE_VISIBILITY_SUPPRESSION));
    EXPECT_EQ(commands[0].bytes.at(8), 0);
    EXPECT_EQ(commands[1].Code(), static_cast<uint32_t>(RDR_RESET_CAMERA_ROTATION));
    flyover->m_pObjectives->Clear();
    Enter(SC_TerrainFlyover);
    EXPECT_EQ(flyover->m_pObjectives->m_lCount, 0);
    // Back from the popup the view is suppressed again.
    commands = NewCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Code(), static_cast<uint32_t>(RDR_TOGGLE_VISIBILITY_SUPPRESSION));
    EXPECT_EQ(commands[0].bytes.at(8), 1);
    EXPECT_TRUE(p.engine.IsRendering());
    TakePostedSwitches();
    flyover->ButtonPressed(flyover->m_pYes);
    EXPECT_EQ(TakePostedSwitches(), std::vector<uint32_t>{SC_ArmyMgmt});
}

// A scenario without an objectives text: the developer box, an empty list.
TEST_F(terrainFlyover_f, NoObjectivesText) {
    p.UseScreen(SC_ArmyMgmt, Stand<SC_ArmyMgmt>);
    quorGetPointer_c().ScenInfo()->SetObjectives(objectID_c(XC, Scenario, 4, 99, idStrName));
    Enter(SC_ArmyMgmt);
    Enter(SC_TerrainFlyover);
    ASSERT_NE(Flyover(), nullptr);
    EXPECT_EQ(Flyover()->m_pObjectives->m_lCount, 0);
    bool boxed = false;
    for (const tfxkit::capturedBox_t& box : p.boxes.Boxes())
        boxed |=
            box.caption == "Error retrieving oidScenObjectives" && box.text == "ScrTerrainFlyoverClass::ScrReset()";
    EXPECT_TRUE(boxed);
}
