// The user-error popup in its three forms, through the program's own loop:
// what each shows, where OK goes, scrolling, missing texts, and a fatal
// request that is not replaced.
#include <gtest/gtest.h>

#include "ButtonClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "ScrUserErrorClass.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "UserError.h"
#include "programFixture.h"
#include "stderrCapture.h"
#include "win/winapi.h"

using namespace shellkit;

namespace {

class userError_f : public ::testing::Test {
protected:
    void SetUp() override {
        p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
        p.UseScreen(SC_ContinueYN, MakeTestScreen<SC_ContinueYN>);
    }
    void Begin() {
        p.StartAndSettle();
        ASSERT_TRUE(p.Running());
        ASSERT_EQ(gpCurrentScreen->m_dwEntryCode, 28u);
        ServiceCalls().clear();
    }
    void TearDown() override {
        if (p.Running()) {
            EXPECT_EQ(p.Close(), 0);
        }
    }
    ScrUserErrorClass* Popup() { return dynamic_cast<ScrUserErrorClass*>(gpCurrentScreen); }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (ListElementClass* i = Popup()->m_pList->m_pFirst; i != nullptr; i = i->m_pNext) rows.push_back(i->m_pText);
        return rows;
    }
    // The rows one after the other (a wrapped row begins with its space).
    std::string Joined() {
        std::string all;
        for (const std::string& r : Rows()) all += r;
        return all;
    }
    void ClickOk() {
        p.input.Click(562, 331);
        p.Settle();
    }

    programFixture_c p;
};

}  // namespace

// Fatal (13): group 0 message under the fatal title, over the frozen frame,
// the music stopped; OK closes the program, which exits with 1.
TEST_F(userError_f, FatalClosesTheProgram) {
    Begin();
    tfxkit::Fill(p.displaySurface.get(), tfxkit::Rgb565(200, 40, 40));
    EXPECT_TRUE(ShowUserErrorFatal(2048 + 6));       // only the low 11 bits count
    EXPECT_EQ(gpCurrentScreen->m_dwEntryCode, 28u);  // asked for, not yet shown
    p.Settle();
    ScrUserErrorClass* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_dwEntryCode, 13u);
    EXPECT_EQ(popup->m_dwReturnCode, 28u);
    EXPECT_EQ(ServiceNames(), (std::vector<std::string>{"StopMusic"}));
    EXPECT_EQ(popup->m_pTitle->m_strText, "Fatal error");
    LONG width = popup->m_pTitle->m_rcCanvas.right - popup->m_pTitle->m_rcCanvas.left;
    EXPECT_EQ(popup->m_pTitle->m_lX, (800 - width) / 2);
    EXPECT_EQ(popup->m_pTitle->m_lY, 190);
    EXPECT_STREQ(popup->m_pOk->m_pHelpText, "Close the game");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"The game data do not match the host's."}));
    // The frozen frame shows around the popup once a frame is drawn.
    p.PassUntil([&] { return tfxkit::PixelAt(p.displaySurface.get(), 10, 10) != 0; }, 50);
    EXPECT_EQ(tfxkit::PixelAt(p.displaySurface.get(), 10, 10), tfxkit::Rgb565(200, 40, 40));
    ClickOk();
    EXPECT_FALSE(p.Running());
    EXPECT_EQ(p.exitCode, 1);
}

// Back (113) and titled (213) return to the screen they came from; the titled
// form shows the caller's title, or the default one for a title of type 0.
TEST_F(userError_f, BackAndTitledReturn) {
    Begin();
    ShowUserErrorBack(1);
    p.Settle();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->m_dwEntryCode, 113u);
    EXPECT_EQ(Popup()->m_pTitle->m_strText, "Not possible");
    EXPECT_STREQ(Popup()->m_pOk->m_pHelpText, "Back to the game");
    std::vector<std::string> rows = Rows();
    EXPECT_GE(rows.size(), 2u);  // the long message wraps
    EXPECT_EQ(Joined(), "Your army has no unit left. Build at least one unit before you leave headquarters.");
    EXPECT_TRUE(ServiceCalls().empty());  // the music goes on
    ClickOk();
    EXPECT_EQ(gpCurrentScreen->m_dwEntryCode, 28u);

    ShowUserErrorTitled(360, InterfaceTextId(1, 360));
    p.Settle();
    EXPECT_EQ(Popup()->m_dwEntryCode, 213u);
    EXPECT_EQ(Popup()->m_pTitle->m_strText, "Headquarters");
    EXPECT_EQ(Joined(), "The headquarters tent: here you build, disband and promote.");
    ClickOk();
    EXPECT_EQ(gpCurrentScreen->m_dwEntryCode, 28u);

    ShowUserErrorTitled(360, objectID_c(0x00012345));
    p.Settle();
    EXPECT_EQ(Popup()->m_pTitle->m_strText, "Explanation");
    EXPECT_STREQ(Popup()->m_pOk->m_pHelpText, "Back");
    EXPECT_TRUE(p.boxes.Boxes().empty());
}

// A popup entered from a continue popup returns where the popup before it
// was to return.
TEST_F(userError_f, ReturnCodeSurvivesAContinuePopup) {
    Begin();
    ShowUserErrorTitled(360, InterfaceTextId(1, 360));
    p.Settle();
    EXPECT_EQ(UserErrorRememberedReturnCode(), 28u);
    SendMessageA(ghMainWnd, WM_USER + 4, 215, 0);
    ShowUserErrorBack(2);
    p.Settle();
    EXPECT_EQ(Popup()->m_dwEntryCode, 113u);
    EXPECT_EQ(Popup()->m_dwReturnCode, 28u);
    ClickOk();
    EXPECT_EQ(gpCurrentScreen->m_dwEntryCode, 28u);
}

// A fatal request that waits, or shows, is never replaced by a later one.
TEST_F(userError_f, PendingFatalWins) {
    Begin();
    ShowUserErrorFatal(6);
    EXPECT_TRUE(ShowUserErrorBack(1));
    EXPECT_TRUE(ShowUserErrorTitled(360, InterfaceTextId(1, 360)));
    EXPECT_EQ(lgoidMessage.GetFullId(), InterfaceTextId(0, 6).GetFullId());
    p.Settle();
    EXPECT_EQ(Popup()->m_dwEntryCode, 13u);
    ShowUserErrorBack(1);
    p.Settle();
    EXPECT_EQ(Popup()->m_dwEntryCode, 13u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"The game data do not match the host's."}));
    ClickOk();
    EXPECT_EQ(p.exitCode, 1);
}

// The scroll buttons move the first shown row by one, never past the ends.
TEST_F(userError_f, Scrolling) {
    Begin();
    ShowUserErrorBack(1);
    p.Settle();
    ListboxClass* list = Popup()->m_pList;
    ASSERT_GE(list->m_lCount, 2);
    EXPECT_EQ(list->m_pFirstShown, list->m_pFirst);
    p.input.Click(560, 280);  // up at the first row
    p.Settle();
    EXPECT_EQ(list->m_pFirstShown, list->m_pFirst);
    for (int i = 0; i < list->m_lCount + 2; ++i) {
        p.input.Click(560, 300);
        p.Settle();
    }
    EXPECT_EQ(list->m_pFirstShown, list->m_pLast);
    p.input.Click(560, 280);
    p.Settle();
    EXPECT_EQ(list->m_pFirstShown, list->m_pLast->m_pPrev);
    EXPECT_EQ(gpCurrentScreen, Popup());
}

// Missing texts show their developer boxes; the popup still shows.
TEST_F(userError_f, MissingTexts) {
    std::string texts = InterfaceTexts();
    for (const char* line : {"ID1000:1=Close this message\r\n", "ID1302:1=Not possible\r\n"}) {
        texts.erase(texts.find(line), std::string(line).size());
    }
    p.folder.Write("Language/Current/XAtext.ini", texts);
    Begin();
    ShowUserErrorBack(99);
    p.Settle();
    ASSERT_NE(Popup(), nullptr);
    std::vector<tfxkit::capturedBox_t> boxes = p.boxes.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Error retrieving IHTI_S10_EXIT_OPTIONS_BUTTON_POPUPTEXT");
    EXPECT_EQ(boxes[0].text, "ScrUserErrorClass::Load()");
    EXPECT_EQ(boxes[1].caption, "Error retrieving lgoidTitle");
    EXPECT_EQ(boxes[1].text, "ScrContinueClass::Load()");
    EXPECT_EQ(boxes[2].caption, "Error retrieving lgoidMessage");
    EXPECT_EQ(Popup()->m_pTitle->m_strText, "");
    EXPECT_EQ(Popup()->m_pList->m_lCount, 0);
    ClickOk();
    EXPECT_EQ(gpCurrentScreen->m_dwEntryCode, 28u);
}

// An equipment file of the wrong size at start-up: one line, no game starts,
// the fatal popup says so, and OK ends the program with exit code 1.
TEST_F(userError_f, DamagedEquipmentFileAtStart) {
    p.folder.Write("GameData/TFXEquip.XC", std::string(100, '\0'));
    stderrCapture_c err(p.folder.File("stderr.txt"));
    ASSERT_EQ(p.Start(), 0);
    EXPECT_EQ(err.Stop(), "TFX: the equipment file " + p.folder.File("GameData/TFXEquip.XC") + " is damaged\n");
    p.Settle();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->m_dwEntryCode, 13u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"The equipment file is damaged."}));
    EXPECT_TRUE(ScreenLogOf("Load").empty());  // screen 28 was never asked for
    p.PassUntil([] { return gbAppActive; });
    ClickOk();
    EXPECT_FALSE(p.Running());
    EXPECT_EQ(p.exitCode, 1);
}
