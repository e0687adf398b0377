// The unit information card in the program: both cards over the untinted
// frame, a side left empty when its record is gone, closing on a left click,
// the explanation of a field on a right click, the help text of a resting
// pointer, and its picture.
#include <gtest/gtest.h>

#include "GdiClass.h"
#include "LabelClass.h"
#include "ScrBattleScrInfoboxClass.h"
#include "ShellState.h"
#include "kit/draw/Surfaces.h"
#include "kit/rules/stateBuilder.h"
#include "popupFixture.h"
#include "unit_c.h"

using namespace popupkit;

namespace {

// The class icon of the statistics card: 21 x 21 at (6, 4) of the card.
constexpr LONG kClassIconX = 178 + 6 + 10, kClassIconY = 139 + 4 + 10;

class unitInfoCard_f : public popupFixture_c {
protected:
    ScrBattleScrInfoboxClass* Card() { return dynamic_cast<ScrBattleScrInfoboxClass*>(gpCurrentScreen); }
    void OpenCard(int unitSlot) {
        gPopupSubjectID = UnitId(unitSlot);
        Open(SC_BattleScrInfobox);
        ASSERT_NE(Card(), nullptr);
    }
    static size_t Drawn(GdiClass* canvas) {
        size_t drawn = 0;
        for (uint16_t px : tfxkit::Pixels(canvas->m_pSurface)) drawn += px != tfxkit::Rgb565(255, 0, 255);
        return drawn;
    }
};

}  // namespace

// Both cards side by side over the last battle frame, not tinted.
TEST_F(unitInfoCard_f, ShowsBothCards) {
    const uint16_t frame = tfxkit::PixelAt(p.displaySurface.get(), 60, 60);
    OpenCard(kLocalUnit);
    EXPECT_EQ(Card()->m_dwReturnCode, static_cast<uint32_t>(SC_BattleScreen));
    EXPECT_EQ(tfxkit::PixelAt(Card()->m_pBackground->m_pSurface, 60, 60), frame);
    EXPECT_GT(Drawn(Card()->m_pEquipCanvas), 5000u);
    EXPECT_GT(Drawn(Card()->m_pLeaderCanvas), 5000u);
    EXPECT_EQ(Card()->m_pEquipCanvas->m_lX, 178);
    EXPECT_EQ(Card()->m_pLeaderCanvas->m_lX, 413);
    EXPECT_TRUE(p.boxes.Boxes().empty());
}

// A unit whose leader or equipment record is gone shows that side empty.
TEST_F(unitInfoCard_f, MissingRecordsLeaveASideEmpty) {
    stateBuilder_c::UnitAt(kLocalUnit).m_leaderId = objectID_c();
    OpenCard(kLocalUnit);
    EXPECT_GT(Drawn(Card()->m_pEquipCanvas), 5000u);
    EXPECT_EQ(Drawn(Card()->m_pLeaderCanvas), 0u);
    Open(SC_BattleScreen);
    stateBuilder_c::UnitAt(kLocalUnit).m_leaderId = LeaderId(kLocalLeader);
    stateBuilder_c::UnitAt(kLocalUnit).m_equipId = objectID_c(XA, Equip, 0, 999, idStrObject);
    OpenCard(kLocalUnit);
    EXPECT_EQ(Drawn(Card()->m_pEquipCanvas), 0u);
    EXPECT_GT(Drawn(Card()->m_pLeaderCanvas), 5000u);
}

// A left click anywhere closes the card; the battle screen is entered from it.
TEST_F(unitInfoCard_f, LeftClickCloses) {
    OpenCard(kOtherUnit);
    std::vector<probe_t> probes = Script("click 60 60\nwait 50\nprobe\n");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].head, "probe 1 screen 26 return 16 home 26");
}

// A right click on a field opens its explanation under its name; back from
// it the card shows what it showed. A right click beside every field does
// nothing.
TEST_F(unitInfoCard_f, RightClickExplains) {
    OpenCard(kLocalUnit);
    const std::vector<uint16_t> cards = tfxkit::Pixels(Card()->m_pEquipCanvas->m_pSurface);
    std::vector<probe_t> probes = Script(
        "click 150 420 right\nwait 50\nprobe\n"
        "click " +
        std::to_string(kClassIconX) + " " + std::to_string(kClassIconY) +
        " right\nwait-screen 213\nprobe MessageTitleLbl ListBoxForErrorMsg\n"
        "click 562 331\nwait-screen 16\nprobe\n");
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[0].head.substr(0, 18), "probe 1 screen 16 ");
    EXPECT_EQ(probes[1].Text("MessageTitleLbl"), "Unit type");
    EXPECT_EQ(probes[1].Joined("ListBoxForErrorMsg").substr(0, 14), "The kind of un");
    EXPECT_EQ(probes[2].head, "probe 3 screen 16 return 213 home 26");
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(tfxkit::Pixels(Card()->m_pEquipCanvas->m_pSurface), cards);
}

// A pointer resting on a field shows the field's help text beside it.
TEST_F(unitInfoCard_f, RestingPointerShowsHelp) {
    OpenCard(kLocalUnit);
    Script("move " + std::to_string(kClassIconX) + " " + std::to_string(kClassIconY) + "\nwait 3000\n");
    ASSERT_NE(gpHelpLabel, nullptr);
    EXPECT_TRUE(gpHelpLabel->m_bVisible);
    EXPECT_EQ(gpHelpLabel->m_strText, "Unit type");
    EXPECT_EQ(gpHelpLabel->m_lX, kClassIconX);  // the left half: to the right of the pointer
    Script("move 60 60\nwait 3000\n");
    EXPECT_FALSE(gpHelpLabel->m_bVisible);
}

// The card as a player sees it: an own tank and its leader, an enemy tank
// with its leader hidden.
TEST_F(unitInfoCard_f, Pictures) {
    OpenCard(kLocalUnit);
    Script("move 700 560\nwait 200\nshot " + ShotPath("unitInfoCard_own") + "\n");
    Open(SC_BattleScreen);
    OpenCard(kOtherUnit);
    Script("move 700 560\nwait 200\nshot " + ShotPath("unitInfoCard_enemy") + "\n");
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScrInfobox));
}
