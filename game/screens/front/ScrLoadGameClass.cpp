// The load-game screen: the two save lists, the preview and the start.
#include "ScrLoadGameClass.h"

#include <cstdio>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EmbossLabelClass.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "MenuPopups.h"
#include "Music.h"
#include "PopupCommon.h"
#include "SavedGames.h"
#include "ScenarioPreview.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "scenInfo_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Keeps one choice, m_strChosen with m_dwChosenMode, across two separate save lists. ScrReset
// clears the choice, disables YES and fills each list from the folder of its mode. ListboxSelected
// records the clicked save, enables YES and reads the save's header for the preview. ButtonPressed
// then sends the name and mode as the load message, or leaves by NO. The mode selects the folder,
// so name and mode must always be set together.
constexpr const char* kOperation = "ScrSaveGameClass::Load()";
constexpr const char* kPreviewOperation = "ScrMissionResultsClass::DisplayScenBreifingInfo()";
constexpr const char* kSerif = "Times New Roman";
constexpr COLORREF kSaveColour = 0x6CA5A5, kChosenColour = 0xA0FFFF;
constexpr COLORREF kHeadingColour = 0xA0FFFF, kPreviewColour = 0x95CECE;

LabelClass* MakeHeading(ScreenClass* screen, const char* name, LONG x, LONG y, const char* text) {
    auto* label = static_cast<LabelClass*>(screen->AddWidget(gpDrawDllMain->MakeLabel(
        name, x, y, 200, 18, 0, 0, kSerif, 100, kHeadingColour, kPopupKey, 0, false, true, true, true, nullptr)));
    if (label != nullptr) label->SetText(text);
    return label;
}

// Both lists get the same widget name and differ only in x, so ListboxSelected has to tell them
// apart by pointer.
ListboxClass* MakeSaveList(ScreenClass* screen, LONG x) {
    return static_cast<ListboxClass*>(screen->AddWidget(
        gpDrawDllMain->MakeListbox(screen, "ListBoxOfSaveGames", x, 137, 227, 368, 0, 0, kSerif, 120, kSaveColour,
                                   kPopupKey, 0, false, true, true, true, 100, false, nullptr)));
}

// The screen's title, a popup-title text.
std::string NameOfTitle() {
    const char* text = SoftTextOf(InterfaceTextId(3, 1));
    // A std::string must not be built from a null pointer, so a missing text becomes an empty
    // title.
    return text != nullptr ? text : "";
}

// The header of a save, read into a fresh scenario object; false when the
// file cannot be opened or its header read.
bool ReadSaveHeader(const std::string& path, scenInfo_c& scenario) {
    if (path.empty()) return false;
    heldFile_c file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // The header is read only if the file opened, and a zero result from LoadScenInfo counts as
    // failure.
    return file.IsOpen() && scenario.LoadScenInfo(file.Get()) != 0;
}

}  // namespace

ScrLoadGameClass::ScrLoadGameClass() : ScreenClass(SC_LoadGame, 400) { Load(); }

ScrLoadGameClass::~ScrLoadGameClass() { ResetScreenWidgets(this); }

bool ScrLoadGameClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    auto* background = static_cast<SpriteClass*>(
        AddWidget(draw.MakeSprite("s01_background_Int.bmz", "s01_background_Int.bmz", 0, 0, 0, 0, 1, 1, nullptr, 0,
                                  60000, 0, 0, 0, 0, false, 0, true, true, nullptr)));
    if (background == nullptr) return false;
    // The title is given the background's surface, so the background has to be made first.
    auto* title = static_cast<EmbossLabelClass*>(
        AddWidget(draw.MakeEmbossLabel("OptPopEmbossLbl", 30, 22, 630, 128, 0, 0, "Times New Roman Bold", 400,
                                       kPopupTitleColour, kPopupKey, background->m_pSurface, true, nullptr)));
    if (title == nullptr) return false;
    title->SetText(NameOfTitle().c_str());
    if (MakeHeading(this, "LoadCampaignsLbl", 43, 100, NameText(100).c_str()) == nullptr ||
        MakeHeading(this, "LoadScenariosLbl", 320, 100, NameText(101).c_str()) == nullptr) {
        return false;
    }
    m_pCampaignSaves = MakeSaveList(this, 43);
    m_pSingleSaves = MakeSaveList(this, 320);
    if (m_pCampaignSaves == nullptr || m_pSingleSaves == nullptr) return false;
    // ScrReset, ListboxSelected and ButtonPressed work on these listboxes, so each name list is
    // tied to its own widget here.
    m_Campaign.m_pList = m_pCampaignSaves;
    m_Single.m_pList = m_pSingleSaves;
    // Buttons 0 and 1 belong to the campaign list, 2 and 3 to the single list; even ones scroll
    // up, odd ones down. Button 2, for example, is the up arrow at x 528, y 530. ButtonPressed
    // decodes the index the same way, so the order must match.
    const LONG scrollX[4] = {251, 251, 528, 528};
    for (int i = 0; i < 4; ++i) {
        m_pScroll[i] = MakePopupButton(this, i % 2 == 0 ? kScrollUpArt : kScrollDownArt, scrollX[i],
                                       i % 2 == 0 ? 530 : 549, 20, 16, nullptr);
        if (m_pScroll[i] == nullptr) return false;
    }
    m_pScenarioName = MakeHeading(this, "ScenariosLbl", 578, 132, "");
    if (m_pScenarioName == nullptr) return false;
    m_pPreview = static_cast<ListboxClass*>(
        AddWidget(draw.MakeListbox(this, "MYLISTBOX", 578, 155, 200, 300, 0, 0, kSerif, 100, kPreviewColour, kPopupKey,
                                   0, false, true, true, true, 100, false, nullptr)));
    if (m_pPreview == nullptr) return false;
    m_pYes = MakePopupButton(this, kYesArt, 712, 556, 28, 28, SoftTextOf(InterfaceTextId(1, 102)));
    if (m_pYes == nullptr) return false;
    const std::string noHelp =
        TextOrBox(InterfaceTextId(1, 0), kOperation, "Error retrieving IHTI_QUIT_BUTTON_POPUPTEXT");
    // NO is not kept in a member; ButtonPressed recognises it by its art file.
    return MakePopupButton(this, kNoArt, 752, 556, 28, 28, noHelp.empty() ? nullptr : noHelp.c_str()) != nullptr;
}

bool ScrLoadGameClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // Mode 0 stands for no choice, and ButtonPressed sends nothing while it holds.
    m_dwChosenMode = 0;
    SetMusicMenu();
    OutputDebugStringA("ScrLoadGameClass::ScrReset top\n");
    m_pYes->m_bEnabled = false;
    m_pYes->Update(false);
    m_strChosen.clear();
    // Each list is paired with its mode, so its names come from the same folder that
    // ListboxSelected later uses to build the path.
    for (auto [saves, mode] :
         {std::pair{&m_Campaign, gameSetup::kModeCampaign}, std::pair{&m_Single, gameSetup::kModeSingle}}) {
        OutputDebugStringA("ScrLoadGameClass::ScrReset top of loop\n");
        saves->Fill(SaveFolderOfMode(mode), kListedSaveNameMax, kSaveColour);
        saves->m_pList->Update();
    }
    OutputDebugStringA("ScrLoadGameClass::ScrReset out of loop\n");
    // Null empties the preview, which may still show a save from an earlier visit.
    ShowPreview(nullptr);
    OutputDebugStringA("ScrLoadGameClass::ScrReset bottom\n");
    return true;
}

bool ScrLoadGameClass::ScrLeave(uint32_t code) {
    m_Campaign.ForgetNames();
    m_Single.ForgetNames();
    m_strChosen.clear();
    PresentOverlay(false);
    return ScreenClass::ScrLeave(code);
}

void ScrLoadGameClass::ListboxSelected(ListboxClass* list) {
    // The preview is a listbox of this screen too; a selection in any list but the two save lists
    // is ignored.
    saveNameList_c* clicked = list == m_pCampaignSaves ? &m_Campaign : list == m_pSingleSaves ? &m_Single : nullptr;
    if (clicked == nullptr) return;
    saveNameList_c& other = clicked == &m_Campaign ? m_Single : m_Campaign;
    const std::string* name = clicked->Highlight(kSaveColour, kChosenColour);
    // Without a name, the earlier choice, the YES button and the preview stay as they were.
    if (name == nullptr) return;
    m_strChosen = *name;
    m_dwChosenMode = clicked == &m_Campaign ? gameSetup::kModeCampaign : gameSetup::kModeSingle;
    m_pYes->m_bEnabled = true;
    m_pYes->Update(false);
    // The other list's current row goes back to the plain colour, so only one save across both
    // lists looks chosen.
    if (other.m_pList->m_pCurrent != nullptr) other.m_pList->m_pCurrent->m_crText = kSaveColour;
    other.m_pList->Update();

    scenInfo_c scenario;
    const bool read = ReadSaveHeader(SavePathOf(SaveFolderOfMode(m_dwChosenMode), m_strChosen), scenario);
    // A header that cannot be read only empties the preview; the choice stands and YES stays
    // enabled.
    ShowPreview(read ? &scenario : nullptr);
}

void ScrLoadGameClass::ShowPreview(const scenInfo_c* scenario) {
    // Lines are appended below, so the previous save's lines must go first.
    m_pPreview->Clear();
    if (scenario == nullptr) {
        m_pPreview->Update();
        m_pScenarioName->SetText("");
        return;
    }
    m_pScenarioName->SetText(TextOrBox(scenario->GetName(), kPreviewOperation, "Error retrieving oidScenName").c_str());
    AddScenarioLine(m_pPreview, "");
    AddScenarioLine(m_pPreview, ScenarioLongDate(*scenario));
    AddScenarioLine(m_pPreview, "");
    // The sky value is an offset into consecutive texts: sky 0 gives text 2010, sky 2 gives 2012.
    AddScenarioLine(m_pPreview, NameText(static_cast<unsigned short>(2010 + scenario->GetSky())));
    AddScenarioLine(m_pPreview, "");
    AddScenarioLine(m_pPreview, " ");
    AddScenarioLine(m_pPreview, NameText(1822));
    AddScenarioLine(m_pPreview,
                    TextOrBox(scenario->GetObjectives(), kPreviewOperation, "Error retrieving oidScenObjectives"));
    AddScenarioLine(m_pPreview, "");
    char turns[128];
    // snprintf cuts a longer text to fit the buffer and still terminates it.
    std::snprintf(turns, sizeof turns, "%s %d", NameText(1824).c_str(), static_cast<int>(scenario->GetTotalTurns()));
    AddScenarioLine(m_pPreview, turns);
    m_pPreview->Update();
}

void ScrLoadGameClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    // The scroll buttons are matched by pointer because the two up arrows share one art file, as
    // do the two down arrows. Index 3, for example, scrolls the single list down.
    for (int i = 0; i < 4; ++i) {
        if (button == m_pScroll[i]) {
            ScrollListOneRow(i < 2 ? m_pCampaignSaves : m_pSingleSaves, i % 2 == 0);
            return;
        }
    }
    const std::string& art = button->m_strArtFile;
    if (art == kYesArt) {
        if (m_dwChosenMode != 0 && !m_strChosen.empty()) SendLoadGameMessage(m_strChosen.c_str(), m_dwChosenMode);
    } else if (art == kNoArt) {
        // The flag is set before the switch is posted, so it already holds when the request for
        // the map-loading screen is handled.
        gbStartDemoGame = true;
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_LoadMap, 0);
    }
}
