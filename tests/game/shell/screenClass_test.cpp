// The screen framework: the screen switch with recording test screens, the
// refused codes, the widget containers and default slots, the shared
// objects, the game cursor and the small shared questions.
#include <gtest/gtest.h>

#include "DrawDllMainClass.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "ScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "programFixture.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace shellkit;

namespace {

// A widget whose answers the test chooses and whose calls it counts.
class probeWidget_c : public GraphicClass {
public:
    probeWidget_c(const char* name, LONG answer, bool systemAnswer = true)
        : GraphicClass(name, 0, 0, 0, 0, 0, 0, 0, false, 0, true, true, nullptr, GRAPHIC_TYPE_GDI),
          answer_(answer),
          systemAnswer_(systemAnswer) {}
    LONG MsgProc(UINT, WPARAM, LPARAM) override {
        ++messages;
        return answer_;
    }
    bool PutInVideoMemory() override {
        ++toVideo;
        return true;
    }
    bool PutInSystemMemory() override {
        ++toSystem;
        return systemAnswer_;
    }
    LONG draw(IDirectDrawSurface4*) override {
        ++draws;
        return 0;
    }
    void ReloadSurface() override {}

    int messages = 0, toVideo = 0, toSystem = 0, draws = 0;

private:
    LONG answer_;
    bool systemAnswer_;
};

class screens_f : public ::testing::Test {
protected:
    void SetUp() override {
        for (uint32_t code : {3u, 12u, 13u, 15u, 26u, 28u}) p.UseScreen(code, factories[code]);
        p.UseScreen(SC_MplayerConnect, nullptr);  // a screen not built yet
        p.StartAndSettle();
        ASSERT_TRUE(p.Running());
        ScreenLog().clear();
    }
    void TearDown() override {
        if (p.Running()) {
            EXPECT_EQ(p.Close(), 0);
        }
    }
    uint32_t Current() const { return gpCurrentScreen != nullptr ? gpCurrentScreen->m_dwEntryCode : 9999; }

    programFixture_c p;
    ScreenFactory factories[40] = {};

public:
    screens_f() {
        factories[3] = MakeTestScreen<3>;
        factories[13] = MakeTestScreen<13>;
        factories[15] = MakeTestScreen<15>;
        factories[26] = MakeTestScreen<26>;
        factories[28] = MakeTestScreen<28>;
    }
};

}  // namespace

// The switch's steps in order: the new screen is made on first use, the old
// one leaves with its own code, the
// new one gets the old one's code as its return code, is entered with the
// full code and hears the pointer position; map screens become home.
TEST_F(screens_f, SwitchScreenSteps) {
    ASSERT_EQ(Current(), 28u);
    p.input.Move(250, 260);
    p.Settle();
    ScreenLog().clear();
    ASSERT_TRUE(SwitchScreen(126));
    EXPECT_EQ(ScreenLog(),
              (std::vector<std::string>{"26:Load", "28:ScrLeave(28)", "26:ScrReset(126)", "26:MsgProc(512)"}));
    EXPECT_EQ(gScreenTable[26], gpCurrentScreen);
    EXPECT_EQ(gpCurrentScreen->m_dwReturnCode, 28u);
    EXPECT_EQ(gHomeScreenCode, 126u);
    EXPECT_EQ(gPointerIndex, 0);

    // The same object serves 26; a popup keeps home where it was.
    ScreenClass* battle = gpCurrentScreen;
    SwitchScreen(26);
    EXPECT_EQ(gpCurrentScreen, battle);
    EXPECT_EQ(gHomeScreenCode, 26u);
    SwitchScreen(215);
    EXPECT_EQ(Current(), 215u);
    EXPECT_EQ(gpCurrentScreen->m_dwReturnCode, 26u);
    EXPECT_EQ(gHomeScreenCode, 26u);

    // A screen switched to itself leaves and enters again, its own code its return code.
    ScreenLog().clear();
    SwitchScreen(215);
    EXPECT_EQ(ScreenLog(), (std::vector<std::string>{"15:ScrLeave(215)", "15:ScrReset(215)", "15:MsgProc(512)"}));
    EXPECT_EQ(gpCurrentScreen->m_dwReturnCode, 215u);
    EXPECT_EQ(ScreenLogOf("Load").size(), 0u);
}

// A code whose class is not built, or that names no screen, is refused with a
// debug line naming it; the current screen stays, nothing is left or made.
TEST_F(screens_f, RefusedCodes) {
    for (uint32_t code : {6u, 7u, 20u, 24u, 27u, 37u, 39u, 99u, 140u, 12u, 112u}) {
        SCOPED_TRACE(code);
        ScreenLog().clear();
        EXPECT_FALSE(SwitchScreen(code));
        EXPECT_EQ(Current(), 28u);
        EXPECT_TRUE(ScreenLog().empty());
        std::string index = std::to_string(code % 100);
        EXPECT_TRUE(p.debug.Saw("SwitchScreen(" + std::to_string(code) + "): ")) << index;
    }
    EXPECT_TRUE(p.debug.Saw("SwitchScreen(12): screen 12 has no screen class yet; the current screen stays"));
    EXPECT_TRUE(p.debug.Saw("SwitchScreen(27): no screen has the code 27"));
    // Through the window message, as every caller asks.
    SendMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, 24, 0);
    EXPECT_EQ(Current(), 28u);
}

// The shared objects come with the first screen object and go with the last;
// destroying a screen clears its slot, whatever variant it was entered as.
TEST_F(screens_f, SharedObjectsAndTheTable) {
    EXPECT_EQ(LiveScreenCount(), 1);
    ASSERT_NE(gpPickPeopleBox, nullptr);
    ASSERT_NE(gpCursorNumber, nullptr);
    EXPECT_EQ(gpCursorNumber->m_strName, "CursorNumber");
    EXPECT_EQ(gpCursorNumber->m_lColumns, 20);
    EXPECT_EQ(gEquipPictureTable.Count(), 2u);  // 320 bytes
    SwitchScreen(213);
    SwitchScreen(3);
    EXPECT_EQ(LiveScreenCount(), 3);
    delete gScreenTable[13];
    EXPECT_EQ(gScreenTable[13], nullptr);
    EXPECT_EQ(LiveScreenCount(), 2);
    EXPECT_NE(gpCursorNumber, nullptr);
    DeleteAllScreens();
    EXPECT_EQ(LiveScreenCount(), 0);
    EXPECT_EQ(gpCurrentScreen, nullptr);
    EXPECT_EQ(gpCursorNumber, nullptr);
    EXPECT_EQ(gpPickPeopleBox, nullptr);
    EXPECT_EQ(gEquipPictureTable.Count(), 0u);
    for (ScreenClass* slot : gScreenTable) EXPECT_EQ(slot, nullptr);
}

// The default slots: entering moves the grouped widgets to video memory and
// hides the help; leaving moves them back, stopping at the first refusal;
// messages go to the children in order until one takes it; every child draws.
TEST_F(screens_f, DefaultSlots) {
    ScreenClass* screen = gpCurrentScreen;
    auto* first = new probeWidget_c("first", 0);
    auto* refuses = new probeWidget_c("refuses", 0, false);
    auto* takes = new probeWidget_c("takes", 5);
    auto* after = new probeWidget_c("after", 0);
    auto* loose = new probeWidget_c("loose", 0);
    for (probeWidget_c* w : {first, refuses, takes, after}) screen->AddWidget(w);
    screen->AddWidget(loose, false);
    gpHelpLabel->m_bVisible = true;
    screen->ScreenClass::ScrReset(28);
    EXPECT_FALSE(gpHelpLabel->m_bVisible);
    for (probeWidget_c* w : {first, refuses, takes, after}) EXPECT_EQ(w->toVideo, 1) << w->m_strName;
    EXPECT_EQ(loose->toVideo, 0);
    EXPECT_FALSE(screen->ScreenClass::ScrLeave(28));
    EXPECT_EQ(first->toSystem, 1);
    EXPECT_EQ(refuses->toSystem, 1);
    EXPECT_EQ(takes->toSystem, 0);
    EXPECT_EQ(screen->ScreenClass::MsgProc(nullptr, WM_LBUTTONDOWN, 0, 0), 1);
    EXPECT_EQ(takes->messages, 1);
    EXPECT_EQ(after->messages, 0);
    EXPECT_TRUE(screen->ScreenClass::Draw(p.drawSurface.get()));
    EXPECT_EQ(loose->draws, 1);
    EXPECT_EQ(screen->FindWidget("takes"), takes);
    EXPECT_EQ(screen->FindWidget("nothing"), nullptr);
    // The widgets go with the screen at shut-down (the sanitizers see a leak otherwise).
}

TEST(ScreenContainers, PointerArrayGrowsByItsStep) {
    PointerArrayClass array;
    int values[25] = {};
    ASSERT_TRUE(array.Push(&values[0]));
    EXPECT_EQ(array.m_lCapacity, 10);
    for (int i = 1; i < 25; ++i) ASSERT_TRUE(array.Push(&values[i]));
    EXPECT_EQ(array.m_lCount, 25);
    EXPECT_EQ(array.m_lCapacity, 30);
    int seen = 0;
    for (void* v = array.First(); v != nullptr; v = array.Next()) EXPECT_EQ(v, &values[seen++]);
    EXPECT_EQ(seen, 25);
    EXPECT_EQ(array.At(25), nullptr);
    EXPECT_EQ(array.At(-1), nullptr);
    array.Free();
    EXPECT_EQ(array.m_lCount, 0);
    EXPECT_EQ(array.First(), nullptr);
}

TEST(ScreenContainers, LinkedListKeepsItsEnds) {
    probeWidget_c a("a", 0), b("b", 0), c("c", 0);
    LinkedListClass list;
    list.InsertAfter(nullptr, &a);
    list.InsertAfter(nullptr, &c);
    list.InsertAfter(&a, &b);
    EXPECT_EQ(list.m_lCount, 3);
    EXPECT_EQ(list.m_pFirst, &a);
    EXPECT_EQ(list.m_pLast, &c);
    EXPECT_EQ(a.m_pNext, &b);
    EXPECT_EQ(c.m_pPrev, &b);
    EXPECT_EQ(list.Unlink(&c), &c);
    EXPECT_EQ(list.m_pLast, &b);
    EXPECT_EQ(b.m_pNext, nullptr);
    list.Unlink(&a);
    EXPECT_EQ(list.m_pFirst, &b);
    EXPECT_EQ(b.m_pPrev, nullptr);
    EXPECT_EQ(a.m_pNext, nullptr);
    list.Unlink(&b);
    EXPECT_EQ(list.m_lCount, 0);
    EXPECT_EQ(list.m_pFirst, nullptr);
    EXPECT_EQ(list.m_pLast, nullptr);
}

// The 3D view's pointer: only while active, only ids 0..12 (99 changes
// nothing); a pointer already shown is not sent again unless its combat
// digits changed; a missing picture gives false.
TEST_F(screens_f, SetGameCursor) {
    WriteArt(p.folder, "s26_Ico_cursor_land_move_Int_ssp.bmz", 32, 32, 0xFFFF00);
    WriteArt(p.folder, "s26_Ico_cursor_combat_axis_Int_ssp.bmz", 40, 20, 0xFF0000);
    auto cursors = [&] {
        size_t n = 0;
        for (const FakeRenderImage& i : p.engine.Images()) n += i.which == "cursor";
        return n;
    };
    EXPECT_TRUE(SetGameCursor(kNoGameCursor, 0, 0));
    EXPECT_FALSE(SetGameCursor(13, 0, 0));
    EXPECT_TRUE(SetGameCursor(4, 0, 0));
    EXPECT_EQ(cursors(), 1u);
    EXPECT_TRUE(SetGameCursor(4, 7, 7));
    EXPECT_EQ(cursors(), 1u);
    EXPECT_TRUE(SetGameCursor(0, 3, 5));
    EXPECT_TRUE(SetGameCursor(0, 3, 5));
    EXPECT_EQ(cursors(), 2u);
    EXPECT_TRUE(SetGameCursor(0, 3, 60));  // other odds: shown again, the digit clamped
    EXPECT_EQ(cursors(), 3u);
    EXPECT_FALSE(SetGameCursor(7, 0, 0));  // no picture for the air drop
    EXPECT_EQ(cursors(), 3u);
    gbAppActive = false;
    EXPECT_FALSE(SetGameCursor(4, 0, 0));
    gbAppActive = true;
}

TEST(ScreenHelpers, SideColoursAndMapScreens) {
    EXPECT_EQ(GetSideColour(0), 0x4C96FFu);
    EXPECT_EQ(GetSideColour(1), 0xBC917Au);
    EXPECT_EQ(GetSideColour(2), 0x0855BEu);
    EXPECT_EQ(GetSideColour(3), 0x9B5A37u);
    EXPECT_EQ(GetSideColour(0x123456), 0x123456u);
    EXPECT_FALSE(IsMapScreen(nullptr));
}

TEST_F(screens_f, IsMapScreenByEntryCode) {
    for (uint32_t code : {26u, 126u, 3u, 103u, 203u, 28u, 13u, 215u}) {
        SwitchScreen(code);
        bool map = code == 26 || code == 126 || code == 3 || code == 103 || code == 203;
        EXPECT_EQ(IsMapScreen(gpCurrentScreen), map) << code;
    }
}

// Units of the local player: waiting to be deployed, deployed this turn, on
// the map.
TEST(ScreenHelpers, LocalPlayersUnits) {
    stateBuilder_c().ResetAll().Player(0, side0).Player(1, side1);
    objectID_c saved = gLocalPlayerID;
    gLocalPlayerID = quorGetPointer_c::PlayerId(0);
    EXPECT_FALSE(HasUndeployedUnit());
    EXPECT_FALSE(HasDeployedUnit());
    stateBuilder_c().Unit(0, 1, -1, 1, coord_t{1, 1}, statusReady);  // the other player's
    stateBuilder_c::PlayerAt(1).SetUnitID(0, quorGetPointer_c::UnitId(0), 0);
    EXPECT_FALSE(HasUndeployedUnit());
    stateBuilder_c().Unit(1, 1, -1, 0, coord_t{2, 2}, statusReady).Unit(2, 1, -1, 0, coord_t{3, 3}, statusOnMap);
    stateBuilder_c::PlayerAt(0).SetUnitID(0, quorGetPointer_c::UnitId(1), 0);
    stateBuilder_c::PlayerAt(0).SetUnitID(36, quorGetPointer_c::UnitId(2), 0);
    EXPECT_TRUE(HasUndeployedUnit());
    EXPECT_TRUE(HasDeployedUnit());
    EXPECT_FALSE(HasReadyDeployedUnit());
    stateBuilder_c::UnitAt(2).SetUnitInfo(infoDeployedThisTurn, 1);
    EXPECT_TRUE(HasReadyDeployedUnit());
    gLocalPlayerID = saved;
    stateBuilder_c().ResetAll();
}
