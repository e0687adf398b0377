// The in-game options popup in the program: what it offers in each kind of
// game, where each button leads, the way back after the system options, and
// its picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "ButtonClass.h"
#include "GameSetupRecord.h"
#include "MainLoop.h"
#include "ScrOptionPopupClass.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "gamingInfo_c.h"
#include "popupFixture.h"
#include "quorGetPointer_c.h"

using namespace popupkit;

namespace {

class optionPopup_f : public popupFixture_c {
protected:
    void SetUp() override {
        popupFixture_c::SetUp();
        SetScreenFactory(SC_OptionPopup, BuiltInScreenFactory(SC_OptionPopup));
        p.UseScreen(SC_SystemOptions, shellkit::MakeTestScreen<SC_SystemOptions>);
    }
    ScrOptionPopupClass* Popup() { return dynamic_cast<ScrOptionPopupClass*>(gScreenTable[SC_OptionPopup]); }
    // "1101101": which of the seven options are usable, in their order.
    std::string Usable() {
        std::string mask;
        for (ButtonClass* b : Popup()->m_pOptions) mask += b->m_bEnabled ? '1' : '0';
        return mask;
    }
};

}  // namespace

// Alone, with and without an autosave; in a network game on the host and on
// a client.
TEST_F(optionPopup_f, OfferedOptions) {
    struct case_t {
        const char* what;
        bool network, host, autosave;
        const char* usable;  // quick save, load, save, objectives, options, restart, quit
    };
    const case_t cases[] = {
        {"alone", false, false, false, "1111101"},
        {"alone with an autosave", false, false, true, "1111111"},
        {"network host", true, true, true, "1011101"},
        {"network client", true, false, true, "0001101"},
    };
    for (const case_t& c : cases) {
        quorGetPointer_c().GameInfo()->SetMultiPlayerYN(c.network ? 1 : 0);
        p.comms.SetThisIsTheHost(c.host);
        const std::string autosave = p.folder.File("Saves/SingleScen/AutoSave.ato");
        if (c.autosave)
            p.folder.Write("Saves/SingleScen/AutoSave.ato", "x");
        else
            std::filesystem::remove(autosave);
        Open(SC_BattleScreen);
        Open(SC_OptionPopup);
        EXPECT_EQ(Usable(), c.usable) << c.what;
    }
}

// Each button's way on; quick save writes the quick save and stays.
TEST_F(optionPopup_f, WhereEachLeads) {
    Open(SC_OptionPopup);
    struct case_t {
        int option;  // -1: OK
        uint32_t asked;
    };
    const case_t cases[] = {{optionSave, SC_SaveGame}, {optionObjectives, SC_BetweenTurns},
                            {optionLoad, 415},         {optionSystemOptions, SC_SystemOptions},
                            {optionQuit, 215},         {-1, SC_BattleScreen}};
    for (const case_t& c : cases) {
        ButtonClass* button = c.option >= 0 ? Popup()->m_pOptions[c.option]
                                            : static_cast<ButtonClass*>(Popup()->FindWidget("sXX_btn3_YES_Int.bmz"));
        Popup()->ButtonPressed(button);
        EXPECT_EQ(TakePosted(), (std::vector<std::pair<UINT, WPARAM>>{{WM_TFX_SWITCH_SCREEN, c.asked}})) << c.option;
    }
    Popup()->ButtonPressed(Popup()->m_pOptions[optionQuickSave]);
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_TRUE(p.folder.Exists("Saves/SingleScen/QuickSave.sav"));
}

// Restart: the game starts again from its autosave (the record as every
// machine receives it, applied here).
TEST_F(optionPopup_f, RestartFromTheAutosave) {
    std::array<uint8_t, gameSetup::kRecordSize> record = EncodeGameSetupRecord(MakeCampaignGameSetup(1, 77));
    std::copy(record.begin(), record.end(), gGameSetup.begin());
    p.folder.Write("Saves/Campaign/AutoSave.ato", "x");
    quorGetPointer_c().GameInfo()->SetCampaignYN(1);
    Open(SC_OptionPopup);
    ASSERT_TRUE(Popup()->m_pOptions[optionRestart]->m_bEnabled);
    Popup()->ButtonPressed(Popup()->m_pOptions[optionRestart]);
    const GameSetupRecord setup = CurrentGameSetup();
    char file[gameSetup::block::kFileNameChars + 1];
    GetSetupFileName(setup.block, file);
    EXPECT_EQ(std::string(file), "AutoSave");
    EXPECT_EQ(setup.block.gameMode, gameSetup::kModeCampaign);
    EXPECT_EQ(setup.block.save, 1u);
    EXPECT_EQ(setup.seed, 0u);
    EXPECT_EQ(setup.rows[0].active, 0u);
    EXPECT_EQ(TakePosted(), (std::vector<std::pair<UINT, WPARAM>>{{WM_TFX_SWITCH_SCREEN, SC_LoadMap}}));
}

// Opened from army management, the popup goes back there, also after a
// visit to the system options; clicked in the program.
TEST_F(optionPopup_f, BackAfterSystemOptions) {
    Open(SC_ArmyMgmt);
    Open(SC_OptionPopup);
    Script("click 427 175\nwait-screen 9\n");
    Open(SC_OptionPopup);
    Script("click 527 364\nwait-screen 3\n");
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_ArmyMgmt));
}

// The popup over the tinted battle.
TEST_F(optionPopup_f, Picture) {
    Open(SC_OptionPopup);
    Script("move 700 560\nwait 200\nshot " + ShotPath("optionPopup") + "\n");
    EXPECT_TRUE(std::filesystem::exists(ShotPath("optionPopup")));
}
