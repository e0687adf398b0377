// The save-game popup in the program: the name rules, the list of the save
// folder of the current kind of game, typing, saving, picking, deleting, the
// returns from a message, the campaign's save question, and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ButtonClass.h"
#include "EditClass.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "SavedGames.h"
#include "ScrSaveGameClass.h"
#include "ShellState.h"
#include "gamingInfo_c.h"
#include "popupFixture.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

using namespace popupkit;

namespace {

class saveGamePopup_f : public popupFixture_c {
protected:
    void SetUp() override {
        popupFixture_c::SetUp();
        SetScreenFactory(SC_SaveGame, BuiltInScreenFactory(SC_SaveGame));
    }
    ScrSaveGameClass* Popup() { return dynamic_cast<ScrSaveGameClass*>(gpCurrentScreen); }
    // A file of that name in a save folder (relative to the program folder).
    void Put(const std::string& folder, const std::string& leaf) { p.folder.Write(folder + "/" + leaf, "x"); }
    bool Has(const std::string& folder, const std::string& leaf) { return p.folder.Exists(folder + "/" + leaf); }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (ListElementClass* i = Popup()->m_pList->m_pFirst; i != nullptr; i = i->m_pNext)
            names.push_back(i->m_pText);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Entry() { return Popup()->m_pName->m_strText; }
    bool OkUsable() { return Popup()->m_pOk->m_bEnabled; }
    bool DeleteUsable() { return Popup()->m_pDelete->m_bEnabled; }
    // A click on the list's first row, through the program's input path.
    void PickFirstRow() { Script("click 260 212\nwait 20\n"); }
};

}  // namespace

TEST(saveName, Rules) {
    const std::pair<const char*, bool> cases[] = {
        {"A", true},
        {"Kursk day 3", true},
        {"12345678901234", true},
        {"123456789012345", false},
        {"", false},
        {"my.save", false},
        {"a=b", false},
        {"a]", false},
        {"a[", false},
        {"a{", false},
        {"a}", false},
        {"what?", false},
        {"all*", false},
        {"a<b", false},
        {"a>b", false},
        {"C:", false},
        {"say\"hi\"", false},
        {"..\\up", false},
        {"../up", false},
        {"a|b", false},
        {"a+b", false},
        {"-_ !#()&", true},
    };
    for (auto [name, valid] : cases) EXPECT_EQ(ScrSaveGameClass::IsValidSaveName(name), valid) << name;
}

// The single-scenario folder listed (names of 1 to 14 characters only, the
// other folders not); the entry empty; OK and delete unusable.
TEST_F(saveGamePopup_f, ListsTheFolderOfTheGame) {
    for (const char* leaf : {"Alpha.sav", "Bravo.sav", "FifteenLetters1.sav", ".sav", "Alpha.as", "AutoSave.ato"})
        Put("Saves/SingleScen", leaf);
    Put("Saves/Campaign", "Elsewhere.sav");
    Open(SC_SaveGame);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(Entry(), "");
    EXPECT_FALSE(OkUsable());
    EXPECT_FALSE(DeleteUsable());
    EXPECT_EQ(Popup()->GetReturnCode(), static_cast<uint32_t>(SC_BattleScreen));
}

// Typing: a refused character keeps OK unusable and Enter does nothing; a
// fifteenth character is cut off and the name tested again; Enter with a
// good name saves into the folder and goes back to the home screen.
TEST_F(saveGamePopup_f, TypingAndSaving) {
    Open(SC_SaveGame);
    Script("type ab.c\n");
    EXPECT_EQ(Entry(), "ab.c");
    EXPECT_FALSE(OkUsable());
    Script("key RETURN\nwait 20\n");
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_SaveGame));
    for (int i = 0; i < 4; ++i) Script("key BACK\n");
    Script("type Kursk/2\n");
    EXPECT_FALSE(OkUsable());
    Script("key BACK\nkey BACK\ntype _second_day_x\n");
    EXPECT_EQ(Entry(), "Kursk_second_d");  // cut back to 14
    EXPECT_TRUE(OkUsable());
    Script("key RETURN\nwait-screen 26\n");
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    EXPECT_TRUE(Has("Saves/SingleScen", "Kursk_second_d.sav"));
    EXPECT_FALSE(Has("Saves/Campaign", "Kursk_second_d.sav"));
    // The save reads back as the game it was.
    quorGetPointer_c().GameInfo()->SetGameTurn(kTurn + 2);
    EXPECT_TRUE(LoadGameOrScenario("Kursk_second_d", true, gameSetup::kModeSingle));
    EXPECT_EQ(quorGetPointer_c().GameInfo()->GetGameTurn(), kTurn);
}

// OK clicked with a valid name writes over a save of the same name; cancel
// goes back without saving.
TEST_F(saveGamePopup_f, OkAndCancel) {
    Put("Saves/SingleScen", "Old.sav");
    Open(SC_SaveGame);
    Script("type Old\nclick 543 364\nwait-screen 26\n");
    EXPECT_GT(std::filesystem::file_size(p.folder.File("Saves/SingleScen/Old.sav")), 1000u);
    Open(SC_SaveGame);
    Script("type Never\nclick 577 364\nwait-screen 26\n");
    EXPECT_FALSE(Has("Saves/SingleScen", "Never.sav"));
}

// Picking a save puts its name in the entry and makes delete usable; delete
// removes the file and the row; a file that will not go keeps its row.
TEST_F(saveGamePopup_f, PickAndDelete) {
    Put("Saves/SingleScen", "Only.sav");
    Open(SC_SaveGame);
    PickFirstRow();
    EXPECT_EQ(Entry(), "Only");
    EXPECT_TRUE(OkUsable());
    EXPECT_TRUE(DeleteUsable());
    EXPECT_EQ(Popup()->m_pList->m_pCurrent->m_crText, 0xA0FFFFu);
    std::filesystem::remove(p.folder.File("Saves/SingleScen/Only.sav"));
    Script("click 509 364\nwait 20\n");  // already gone: the row stays
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Only"}));
    Put("Saves/SingleScen", "Only.sav");
    Script("click 509 364\nwait 20\n");
    EXPECT_FALSE(Has("Saves/SingleScen", "Only.sav"));
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(DeleteUsable());
}

// In a multiplayer game the list and the delete are the multiplayer folder's.
TEST_F(saveGamePopup_f, MultiplayerFolder) {
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(1);
    Put("Saves/Multiplayer", "Net.sav");
    Put("Saves/SingleScen", "Net.sav");
    Open(SC_SaveGame);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Net"}));
    PickFirstRow();
    Script("click 509 364\nwait 20\n");
    EXPECT_FALSE(Has("Saves/Multiplayer", "Net.sav"));
    EXPECT_TRUE(Has("Saves/SingleScen", "Net.sav"));
}

// Back from a message (here the continue popup) the list, the typed name and
// the way back stay; the campaign's save question (915) leads on to the
// area-of-operations video after saving.
TEST_F(saveGamePopup_f, ReturnsAndCampaignQuestion) {
    Put("Saves/SingleScen", "Kept.sav");
    Open(SC_SaveGame);
    Script("type Half\n");
    Open(115);
    Put("Saves/SingleScen", "Later.sav");
    Open(SC_SaveGame);
    EXPECT_EQ(Entry(), "Half");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(Popup()->GetReturnCode(), static_cast<uint32_t>(SC_BattleScreen));
    Script("click 577 364\nwait-screen 26\n");

    quorGetPointer_c().GameInfo()->SetCampaignYN(1);
    Open(915);
    Open(SC_SaveGame);
    EXPECT_EQ(gHomeScreenCode, static_cast<uint32_t>(SC_CineAreaOfOp));
    Script("type Step\nkey RETURN\nwait-screen 31\n");
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_CineAreaOfOp));
    EXPECT_TRUE(Has("Saves/Campaign", "Step.sav"));
}

// The popup over the frozen battle, with a listed save picked.
TEST_F(saveGamePopup_f, Picture) {
    for (const char* leaf : {"Kharkov.sav", "Prokhorovka.sav", "Orel bridge.sav"}) Put("Saves/SingleScen", leaf);
    Open(SC_SaveGame);
    PickFirstRow();
    Script("move 700 560\nwait 200\nshot " + ShotPath("saveGame") + "\n");
    EXPECT_TRUE(std::filesystem::exists(ShotPath("saveGame")));
}
