// The load-game screen, screen 1: the campaign saves and the single-battle
// saves side by side. Choosing a save shows its scenario, date, weather,
// objectives and length, read from the save file itself; YES starts the
// saved game; NO goes back to the demonstration game behind the main menu.
// The lists are read from the save folders on every entry, so saves written
// meanwhile appear.
#pragma once

#include <cstdint>
#include <string>

#include "SaveNameList.h"
#include "ScreenClass.h"

class ButtonClass;
class LabelClass;
class ListboxClass;
class scenInfo_c;

// The longest save name the screen lists (a save is started by its first 14
// characters).
inline constexpr size_t kListedSaveNameMax = 50;

class ScrLoadGameClass : public ScreenClass {
public:
    ScrLoadGameClass();
    ~ScrLoadGameClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    bool ScrLeave(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;
    void ListboxSelected(ListboxClass* list) override;

    // The chosen save: its game mode (0 none, 3 campaign, 1 single battle)
    // and name.
    uint32_t m_dwChosenMode = 0;
    std::string m_strChosen;

    ListboxClass* m_pCampaignSaves = nullptr;  // "ListBoxOfSaveGames", left
    ListboxClass* m_pSingleSaves = nullptr;    // "ListBoxOfSaveGames", right
    ListboxClass* m_pPreview = nullptr;        // "MYLISTBOX"
    LabelClass* m_pScenarioName = nullptr;     // "ScenariosLbl"
    ButtonClass* m_pYes = nullptr;
    ButtonClass* m_pScroll[4] = {};  // campaign up, down; single up, down

private:
    // The preview of a scenario header; an unreadable save shows none.
    void ShowPreview(const scenInfo_c* scenario);

    saveNameList_c m_Campaign;
    saveNameList_c m_Single;
};
