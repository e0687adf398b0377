// The campaign screen, screen 5: where a campaign game is set up. The player
// picks a campaign by its commander's picture and reads its description,
// sets the difficulty with eight options for the human player, eight for the
// computer player and seven campaign options (or one of five star presets),
// sees the difficulty rating they make, names the general and confirms.
// Confirming sends the screen's set-up record as the game-start message,
// whose handling prepares the campaign's first scenario, and then asks for
// the map-loading screen.
#pragma once

#include <cstdint>
#include <string>

#include "GameSetupRecord.h"
#include "ScreenClass.h"

class ButtonClass;
class EditClass;
class EmbossLabelClass;
class LabelClass;
class ListboxClass;
class SpriteClass;

inline constexpr int kCampaigns = 4;
inline constexpr int kCampaignOptions = 7;
inline constexpr int kPlayerOptions = 8;
inline constexpr int kOptionRows = 2;  // row 0 the human player, row 1 the computer
inline constexpr int kStarPresets = 5;

// The difficulty rating of a set of option values: 100 and, for every
// option, (value - 1) times its weight, the computer row's counted against.
int CampaignRating(const int (&human)[kPlayerOptions], const int (&computer)[kPlayerOptions],
                   const int (&campaign)[kCampaignOptions]);

class ScrCampaignClass : public ScreenClass {
public:
    ScrCampaignClass();
    ~ScrCampaignClass() override;

    bool Load() override;
    // Back from an explanation or the continue popup the settings stay;
    // every other entry starts on campaign 0 with its preset and its name.
    bool ScrReset(uint32_t code) override;
    // One last frame without the pointer, then the base leave.
    bool ScrLeave(uint32_t code) override;
    // A left click on the first campaign's picture chooses it; a right click
    // on an option opens its explanation.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ButtonPressed(ButtonClass* button) override;
    void EditKey(EditClass* entry, int key) override;

    // Campaign n (0..3): its picture, file, preset, name, description and a
    // new campaign history for it.
    void SelectCampaign(int n);
    // The rating of the option buttons' states into the campaign history and
    // the rating label.
    void UpdateRating();
    // The name in the edit field is one a general may have.
    bool IsValidGeneralName() const;

    // ---- Read by the tests.
    int CampaignOption(int j) const;
    int PlayerOption(int row, int k) const;
    int Rating() const;
    const GameSetupRecord& Setup() const { return m_setup; }

    SpriteClass* m_pPictures[kCampaigns] = {};
    ButtonClass* m_pCampaignOptions[kCampaignOptions] = {};
    ButtonClass* m_pPlayerOptions[kOptionRows][kPlayerOptions] = {};
    ButtonClass* m_pStars[kStarPresets] = {};
    ButtonClass* m_pScrollUp = nullptr;
    ButtonClass* m_pScrollDown = nullptr;
    ButtonClass* m_pNo = nullptr;
    ButtonClass* m_pYes = nullptr;
    EditClass* m_pName = nullptr;
    LabelClass* m_pNameLabel = nullptr;  // measures the name that centres the edit field
    LabelClass* m_pRating = nullptr;
    ListboxClass* m_pDescription = nullptr;

private:
    void SetOptionStates(const int (&human)[kPlayerOptions], const int (&computer)[kPlayerOptions], const int* campaign,
                         int campaignCount);
    void ShowName(const std::string& name);
    void SetYesUsable(bool usable);
    void ScrollDescription(bool up);
    void Confirm();

    SpriteClass* m_pBackground = nullptr;
    EmbossLabelClass* m_pTitle = nullptr;
    GameSetupRecord m_setup;  // the screen's own record, kept for the program's life
    int m_rating = 0;
};
