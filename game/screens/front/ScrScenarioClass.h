// The single-battle screen, screen 2. It lists the single battles of the
// game-data folder ("SPS*Scen.scn"), shows the chosen battle's name,
// description, length and the two nations, lets the player set eight
// difficulty options for each of the two players, and starts the battle by
// broadcasting a game-setup record of mode 1 (the message handling then asks
// for the map-loading screen).
//
// Choosing a battle loads it into the rules library at once, so that its
// texts and players can be shown; the game state holds it until a game
// starts or another battle is chosen.
//
// In scenario check mode (off at start; switched on only by a developer,
// through gbScenarioCheckMode) building the list also checks every scenario
// file of the folder and appends what it finds to "XEOut.txt" of the current
// folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameSetupRecord.h"
#include "ScreenClass.h"

class ButtonClass;
class EmbossLabelClass;
class LabelClass;
class ListboxClass;
class ListElementClass;
class SpriteClass;

// The scenario check's switch: cleared at start, set by no operation of the
// program.
extern uint8_t gbScenarioCheckMode;
// The report of the scenario check.
inline constexpr const char* kScenarioCheckReport = "XEOut.txt";

// The names of the scenario files of the game-data folder that match the
// pattern "<prefix>*Scen.scn" (letter case ignored, as the file search of the
// platform ignores it), sorted.
std::vector<std::string> FindScenarioFiles(const std::string& prefix);
// The base name of a found file: the name cut at its first "Scen.scn" (in
// these letters); empty for a name without it and for a name holding "Base"
// (such a file is neither listed nor checked).
std::string ScenarioBaseName(const std::string& fileName);
// Checks one scenario: loads it fully and appends its findings to the report
// (a newline and a zero byte, the base name, then each finding on the same
// line).
void CheckScenario(const std::string& baseName);

inline constexpr int kScenarioPlayerRows = 2;
inline constexpr int kScenarioOptions = gameSetup::row::kModifiers;

class ScrScenarioClass : public ScreenClass {
public:
    ScrScenarioClass();
    ~ScrScenarioClass() override;

    bool Load() override;
    // Every entry but the return from a popup plays the front-end music and
    // rebuilds the list.
    bool ScrReset(uint32_t code) override;
    // One last frame without the pointer, then the base leave.
    bool ScrLeave(uint32_t code) override;
    // A right click on a shown option button opens its explanation.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The widgets, then the flag of each active player row.
    bool Draw(IDirectDrawSurface4* target) override;
    void ButtonPressed(ButtonClass* button) override;
    void ListboxSelected(ListboxClass* list) override;

    // Empties the choice and lists the single battles again (checking every
    // scenario in check mode).
    void BuildScenarioList();
    // The chosen battle's texts and the two player rows from the loaded
    // scenario.
    void InitGameDataFromScenInfo();
    // YES: the record of the chosen battle broadcast; nothing without one.
    void StartChosenScenario();

    // ---- Read by the tests.
    const GameDataBlock& Block() const { return m_block; }
    const SessionPlayerRow& Row(int r) const { return m_rows[r]; }
    // The base name of a list item ("" for none).
    std::string ItemBaseName(const ListElementClass* item) const;

    SpriteClass* m_pBackground = nullptr;
    EmbossLabelClass* m_pTitle = nullptr;
    LabelClass* m_pPlayerLabels[kScenarioPlayerRows] = {};
    LabelClass* m_pNumberLabels[kScenarioPlayerRows] = {};
    SpriteClass* m_pFlags = nullptr;  // drawn by Draw only
    ButtonClass* m_pOptions[kScenarioPlayerRows][kScenarioOptions] = {};
    ListboxClass* m_pScenarios = nullptr;
    ButtonClass* m_pScrollUp = nullptr;
    ButtonClass* m_pScrollDown = nullptr;
    LabelClass* m_pChosen = nullptr;
    ListboxClass* m_pDescription = nullptr;
    ButtonClass* m_pNo = nullptr;
    ButtonClass* m_pYes = nullptr;

private:
    void SetOptionButtonsShown(bool shown);

    GameDataBlock m_block;
    SessionPlayerRow m_rows[kScenarioPlayerRows];
    // The base names of the list items, by the item's user value.
    std::vector<std::string> m_itemNames;
};
