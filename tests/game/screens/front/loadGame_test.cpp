// The load-game screen in the program on the sample data: the two save lists
// read from their folders on every entry, the choice with its preview read
// from the save itself, the start of the chosen game, the way back to the
// demonstration game, and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ButtonClass.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "SavedGames.h"
#include "ScrLoadGameClass.h"
#include "ShellState.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"
#include "scenInfo_c.h"

using namespace resultskit;

namespace {

class loadGame_f : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        SetScreenFactory(SC_LoadGame, BuiltInScreenFactory(SC_LoadGame));
    }
    void TearDown() override {
        gbStartDemoGame = true;
        resultsFixture_c::TearDown();
    }
    ScrLoadGameClass* Load() { return dynamic_cast<ScrLoadGameClass*>(gScreenTable[SC_LoadGame]); }
    void Put(const std::string& folder, const std::string& leaf) { p.folder.Write(folder + "/" + leaf, "x"); }
    // The game in progress saved under that name as a campaign or single game.
    void SaveAs(const char* name, bool campaign) {
        SetCampaign(campaign);
        ASSERT_TRUE(SaveGameFile(name, "sav"));
    }
    static std::vector<std::string> Sorted(const ListboxClass* list) {
        std::vector<std::string> rows = Rows(list);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // A click on row n of a list, through the program's input path.
    void ClickRow(const ListboxClass* list, int n) {
        const int x = list->m_lX + 40, y = list->m_lY + list->m_lRowHeight * n + list->m_lRowHeight / 2;
        p.input.Move(x, y);
        p.Settle();
        p.input.Click(x, y, 0);
        p.Pass();
        p.Pass();
        p.Pass();
    }
    static int RowOf(const ListboxClass* list, const std::string& text) {
        int n = 0;
        for (const ListElementClass* i = list->m_pFirst; i != nullptr; i = i->m_pNext, ++n) {
            if (text == i->m_pText) return n;
        }
        return -1;
    }
    static std::string Text(objectID_c id) {
        const char* text = gpStringTable->SoftGetText(id);
        return text != nullptr ? text : "";
    }
};

}  // namespace

// Empty folders: two empty lists and YES unusable; NO starts the
// demonstration game again through the map loader.
TEST_F(loadGame_f, EmptyFoldersAndNo) {
    Open(SC_LoadGame);
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(Rows(Load()->m_pCampaignSaves).empty());
    EXPECT_TRUE(Rows(Load()->m_pSingleSaves).empty());
    EXPECT_FALSE(Load()->m_pYes->m_bEnabled);
    Click(Load()->m_pYes);
    EXPECT_TRUE(TakeSwitches().empty());
    gbStartDemoGame = false;
    Click(Load()->FindWidget("sXX_btn3_NO_Int.bmz"));
    EXPECT_TRUE(gbStartDemoGame);
    EXPECT_EQ(TakeSwitches(), (std::vector<uint32_t>{SC_LoadMap}));
}

// Each list shows its own folder: names cut at ".sav", 1 to 50 characters;
// a name with ".sav" only in other letters, an empty name and the other
// files are not listed; a save written meanwhile shows on the next entry.
TEST_F(loadGame_f, ListsBothFolders) {
    SaveAs("Into Kursk", true);
    const std::string fifty(50, 'n'), fiftyOne(51, 'n');
    for (std::string leaf : {std::string("Ready.sav"), fifty + ".sav", fiftyOne + ".sav", std::string(".sav"),
                             std::string("Loud.SAV"), std::string("Ready.as"), std::string("AutoSave.ato")})
        Put("Saves/SingleScen", leaf);
    Put("Saves/Multiplayer", "Net.sav");
    Open(SC_LoadGame);
    EXPECT_EQ(Sorted(Load()->m_pCampaignSaves), (std::vector<std::string>{"Into Kursk"}));
    const std::vector<std::string> single = Rows(Load()->m_pSingleSaves);
    EXPECT_EQ(single.size(), 2u);
    EXPECT_NE(std::find(single.begin(), single.end(), "Ready"), single.end());
    EXPECT_EQ(RowOf(Load()->m_pSingleSaves, "Loud"), -1);

    Open(SC_MainMenu);
    SaveAs("Second", true);
    Open(SC_LoadGame);
    EXPECT_EQ(Sorted(Load()->m_pCampaignSaves), (std::vector<std::string>{"Into Kursk", "Second"}));
}

// Choosing a campaign save shows its scenario from the file itself; choosing
// a single save then takes the highlight from the campaign list; YES starts
// the chosen save in its mode on every machine.
TEST_F(loadGame_f, ChoosePreviewAndStart) {
    SaveAs("Kursk", true);
    const scenInfo_c saved = *quorGetPointer_c().ScenInfo();
    SaveAs("Orel", false);
    quorGetPointer_c().ScenInfo()->SetTotalTurns(3);  // the preview reads the file, not the game
    Open(SC_LoadGame);
    ScrLoadGameClass& screen = *Load();
    ClickRow(screen.m_pCampaignSaves, 0);
    EXPECT_EQ(screen.m_dwChosenMode, 3u);
    EXPECT_EQ(screen.m_strChosen, "Kursk");
    EXPECT_TRUE(screen.m_pYes->m_bEnabled);
    EXPECT_EQ(screen.m_pCampaignSaves->m_pFirst->m_crText, 0xA0FFFFu);
    const std::string name = Text(saved.GetName());
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(std::string(screen.m_pScenarioName->m_strText), name);
    std::string preview;
    for (const std::string& row : Rows(screen.m_pPreview)) preview += row + "|";
    EXPECT_NE(preview.find(Text(InterfaceTextId(1, static_cast<unsigned short>(2010 + saved.GetSky())))),
              std::string::npos)
        << preview;
    EXPECT_NE(preview.find(Text(InterfaceTextId(1, 1822))), std::string::npos) << preview;
    EXPECT_NE(preview.find(Text(InterfaceTextId(1, 1824)) + " " + std::to_string(saved.GetTotalTurns())),
              std::string::npos)
        << preview;
    EXPECT_NE(preview.find(std::to_string(saved.GetYear() + 1900)), std::string::npos) << preview;

    ClickRow(screen.m_pSingleSaves, 0);
    EXPECT_EQ(screen.m_dwChosenMode, 1u);
    EXPECT_EQ(screen.m_pCampaignSaves->m_pFirst->m_crText, 0x6CA5A5u);
    EXPECT_EQ(screen.m_pSingleSaves->m_pFirst->m_crText, 0xA0FFFFu);
    TakeSwitches();
    Click(screen.m_pYes);
    const GameSetupRecord setup = CurrentGameSetup();
    char file[gameSetup::block::kFileNameChars + 1];
    GetSetupFileName(setup.block, file);
    EXPECT_EQ(std::string(file), "Orel");
    EXPECT_EQ(setup.block.gameMode, 1u);
    EXPECT_EQ(setup.block.save, 1u);
    EXPECT_EQ(TakeSwitches(), (std::vector<uint32_t>{SC_LoadMap}));
    // What the map loader then does with the record: the saved game back.
    quorGetPointer_c().ScenInfo()->SetTotalTurns(3);
    EXPECT_TRUE(LoadGameOrScenario(file, true, setup.block.gameMode));
    EXPECT_EQ(quorGetPointer_c().ScenInfo()->GetTotalTurns(), saved.GetTotalTurns());
}

// A save that cannot be read shows no preview (not the last one's) and can
// still be chosen; a long name is started by its first 14 characters.
TEST_F(loadGame_f, UnreadableAndLongNames) {
    SaveAs("Good", false);
    Put("Saves/SingleScen", "Broken save with a long name.sav");
    Open(SC_LoadGame);
    ScrLoadGameClass& screen = *Load();
    ClickRow(screen.m_pSingleSaves, RowOf(screen.m_pSingleSaves, "Good"));
    EXPECT_FALSE(Rows(screen.m_pPreview).empty());
    ClickRow(screen.m_pSingleSaves, RowOf(screen.m_pSingleSaves, "Broken save with a long name"));
    EXPECT_TRUE(Rows(screen.m_pPreview).empty());
    EXPECT_EQ(std::string(screen.m_pScenarioName->m_strText), "");
    EXPECT_TRUE(screen.m_pYes->m_bEnabled);
    Click(screen.m_pYes);
    char file[gameSetup::block::kFileNameChars + 1];
    GetSetupFileName(CurrentGameSetup().block, file);
    EXPECT_EQ(std::string(file), "Broken save wi");
}

// The screen with a campaign save chosen.
TEST_F(loadGame_f, Picture) {
    SaveAs("Into Kursk", true);
    SaveAs("Second day", true);
    SaveAs("Orel", false);
    Open(SC_LoadGame);
    ClickRow(Load()->m_pCampaignSaves, 0);
    EXPECT_TRUE(std::filesystem::exists(Shot("loadGame")));
}
