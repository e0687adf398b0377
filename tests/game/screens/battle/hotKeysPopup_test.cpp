// The hot-keys popup in the program: its two columns of paired lines, the
// way back to the system options whatever came before, and its picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "ListboxClass.h"
#include "MainLoop.h"
#include "PopupCommon.h"
#include "ScrHotKeysPopupClass.h"
#include "ShellState.h"
#include "popupFixture.h"

using namespace popupkit;

namespace {

class hotKeysPopup_f : public popupFixture_c {
protected:
    void SetUp() override {
        popupFixture_c::SetUp();
        p.UseScreen(SC_SystemOptions, shellkit::MakeTestScreen<SC_SystemOptions>);
    }
    ScrHotKeysPopupClass* Popup() { return dynamic_cast<ScrHotKeysPopupClass*>(gScreenTable[SC_HotKeysPopup]); }
    static std::vector<std::string> Rows(const ListboxClass* list) {
        std::vector<std::string> rows;
        for (const ListElementClass* i = list->m_pFirst; i != nullptr; i = i->m_pNext) rows.push_back(i->m_pText);
        return rows;
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t at = 0;
        for (size_t cut; (cut = text.find("\\n", at)) != std::string::npos; at = cut + 2)
            lines.push_back(text.substr(at, cut - at));
        lines.push_back(text.substr(at));
        return lines;
    }
};

}  // namespace

// A key on each left line, its meaning on the right line beside it.
TEST_F(hotKeysPopup_f, PairedColumns) {
    Open(SC_HotKeysPopup);
    ASSERT_NE(Popup(), nullptr);
    const std::vector<std::string> keys = Rows(Popup()->m_pKeys), meanings = Rows(Popup()->m_pMeanings);
    EXPECT_EQ(keys, Lines(NameText(400)));
    EXPECT_EQ(meanings, Lines(NameText(401)));
    ASSERT_EQ(keys.size(), meanings.size());
    EXPECT_LE(keys.size(), static_cast<size_t>(kHotKeyLines));
    EXPECT_EQ(keys.front(), "Esc");
}

// YES goes to the system options, whichever screen was current before.
TEST_F(hotKeysPopup_f, BackToSystemOptions) {
    for (uint32_t from : {static_cast<uint32_t>(SC_BattleScreen), static_cast<uint32_t>(SC_SystemOptions)}) {
        Open(from);
        Open(SC_HotKeysPopup);
        Script("click 586 468\nwait-screen 9\n");
        EXPECT_EQ(Current(), static_cast<uint32_t>(SC_SystemOptions)) << from;
    }
}

TEST_F(hotKeysPopup_f, Picture) {
    Open(SC_HotKeysPopup);
    Script("move 700 560\nwait 200\nshot " + ShotPath("hotKeysPopup") + "\n");
    EXPECT_TRUE(std::filesystem::exists(ShotPath("hotKeysPopup")));
}
