// The main menu: its picture, lines and version, the lighting of the item
// under the pointer, the clicks and the quick campaign game.
#include "ScrMainMenuClass.h"

#include <cstdio>
#include <string>

#include "DrawDllMainClass.h"
#include "FrontCommon.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "Music.h"
#include "PopupCommon.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "TFXComms.h"
#include "UserError.h"
#include "win/winapi.h"

namespace {

// Works from mouse messages once Load has built the widgets: ItemAt turns the pointer position
// into an item number, MsgProc swaps that item's two labels, and a left click posts a message to
// the main window. Item k has its normal label at index k of m_pLabels and its lit one at k +
// kItems, both in the same row, with one of the pair shown at a time. ScrReset puts the pairs back
// to normal on entry. Screen changes are posted, so the current message is finished before the
// screen goes away.
constexpr const char* kBackgroundArt = "s00_background_Int.bmz";
using front::kKey;
using front::kSerif;
// A COLORREF holds blue, green and red from the high byte down, so 0x6CA5A5 is red A5, green A5,
// blue 6C: a dull yellow, not a blue-green.
constexpr COLORREF kLineInk = 0x6CA5A5;
constexpr COLORREF kLitInk = 0xA0FFFF;
constexpr COLORREF kVersionInk = 0xFFFFFF;
constexpr const char* kVersionText = "v.1.01";
// The column of lines: centred in kColumnWidth pixels from kColumnX, one row
// of kRowHeight pixels per item from kColumnY.
constexpr LONG kColumnX = 328, kColumnWidth = 174, kColumnY = 190, kRowHeight = 20;
// The first item's text (names group); item k has the id after it by k.
constexpr unsigned short kFirstItemText = 50;

// The hot areas, left and top inclusive, right and bottom exclusive.
constexpr RECT kItemAreas[ScrMainMenuClass::kItems] = {
    {91, 267, 255, 418}, {350, 402, 491, 506}, {592, 509, 697, 590}, {645, 416, 785, 486}, {503, 208, 680, 302},
    {584, 23, 734, 188}, {453, 119, 547, 198}, {682, 341, 750, 388}, {0, 0, 1, 1},
};
constexpr uint32_t kNoScreen = 0xFFFFFFFFu;
// Indexed by item number, in step with kItemAreas and the text ids from kFirstItemText. The two
// kNoScreen entries are kQuickCampaignItem (3) and kQuitItem (8), which MsgProc handles before it
// asks TargetOf.
constexpr uint32_t kItemTargets[ScrMainMenuClass::kItems] = {
    SC_Scenario,    SC_Campaign,   SC_SystemOptions, kNoScreen, SC_LoadGame,
    SC_Multiplayer, SC_HighScores, SC_Credits,       kNoScreen,
};

void Show(GraphicClass* widget, bool visible) {
    if (widget != nullptr) widget->m_bVisible = visible;
}

LONG TextWidth(const LabelClass* label) { return label->m_rcCanvas.right - label->m_rcCanvas.left; }
LONG TextHeight(const LabelClass* label) { return label->m_rcCanvas.bottom - label->m_rcCanvas.top; }

}  // namespace

void StartQuickCampaignGame() {
    // The loading screen would build the demonstration game in place of this
    // one while that game is still due.
    gbStartDemoGame = false;
    // The game is set up before the message is posted, so the map-loading screen finds it in
    // place.
    StartBuiltInCampaignGame(ScrMainMenuClass::kQuickGeneral, 0);
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_LoadMap, 0);
}

ScrMainMenuClass::ScrMainMenuClass() : ScreenClass(SC_MainMenu, 400) {
    for (int k = 0; k < kItems; ++k) m_rcItems[k] = kItemAreas[k];
    Load();
}

ScrMainMenuClass::~ScrMainMenuClass() { ResetScreenWidgets(this); }

bool ScrMainMenuClass::Load() {
    // A failed Load leaves the remaining label pointers null; Show and ItemAt therefore skip null
    // labels.
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground = front::MakeScreenPicture(*this, kBackgroundArt, false);
    if (m_pBackground == nullptr) return false;
    // One pass makes both sets. For i = 12 the item is 3 and the label is lit, its text id is 53
    // and its row is at 190 + 20 * 3 = 250.
    for (int i = 0; i < 2 * kItems; ++i) {
        const int item = i % kItems;
        const bool lit = i >= kItems;
        const std::string text =
            TextOrBox(InterfaceTextId(1, static_cast<unsigned short>(kFirstItemText + item)),
                      "ScrMainMenuClass::Load()", "Error retrieving IHTI_S00_FIRST_MENU_OPTION_TEXT+(i%9)");
        char name[96];
        // The index keeps the names of an item's two labels apart, since their text is the same. A
        // long text is cut to fit the 96 bytes.
        std::snprintf(name, sizeof name, "MenuLabel_%s_%d", text.c_str(), i);
        LabelClass* label = static_cast<LabelClass*>(
            AddWidget(draw.MakeLabel(name, kColumnX, 0, kColumnWidth, kRowHeight, 0, 0, kSerif, 100,
                                     lit ? kLitInk : kLineInk, kKey, 0, false, true, true, !lit, nullptr)));
        if (label == nullptr) return false;
        label->SetText(text.c_str());
        // Done after SetText because the centring uses the width of the text itself: 100 pixels
        // wide gives 328 + 37 = 365.
        label->m_lX = kColumnX + (kColumnWidth - TextWidth(label)) / 2;
        label->m_lY = kColumnY + kRowHeight * item;
        m_pLabels[i] = label;
    }
    m_pVersion = static_cast<LabelClass*>(AddWidget(draw.MakeLabel(
        "Version", 2, 582, 100, 16, 0, 0, kSerif, 100, kVersionInk, kKey, 0, false, true, true, true, nullptr)));
    if (m_pVersion == nullptr) return false;
    m_pVersion->SetText(kVersionText);
    return true;
}

bool ScrMainMenuClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    SetMousePointer(0);
    SetMusicMenu();
    // The front end plays alone: any network session is left.
    if (gpComms != nullptr) gpComms->UnInit();
    // The click that left the screen also left its line lit, so both the index and the labels are
    // reset here.
    m_iHighlighted = -1;
    for (int k = 0; k < kItems; ++k) {
        Show(m_pLabels[k], true);
        Show(m_pLabels[kItems + k], false);
    }
    return true;
}

int ScrMainMenuClass::ItemAt(LONG x, LONG y) const {
    for (int k = 0; k < kItems; ++k) {
        const RECT& r = m_rcItems[k];
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return k;
    }
    // The label's visibility is not tested, so a lit item, whose normal label is hidden, is still
    // found under the pointer. Unlike the hot areas, all four edges count as inside.
    for (int k = 0; k < kItems; ++k) {
        const LabelClass* label = m_pLabels[k];
        if (label == nullptr) continue;
        if (label->m_lX <= x && x <= label->m_lX + TextWidth(label) && label->m_lY <= y &&
            y <= label->m_lY + TextHeight(label))
            return k;
    }
    return kItems;
}

uint32_t ScrMainMenuClass::TargetOf(int item) { return item >= 0 && item < kItems ? kItemTargets[item] : kNoScreen; }

// Leaves m_iHighlighted as it is; MsgProc sets it right after the call. With -1, nothing is lit
// and nothing changes.
void ScrMainMenuClass::Unlight() {
    if (m_iHighlighted < 0 || m_iHighlighted >= kItems) return;
    Show(m_pLabels[m_iHighlighted], true);
    Show(m_pLabels[kItems + m_iHighlighted], false);
}

LRESULT ScrMainMenuClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN)
        return ScreenClass::MsgProc(window, message, wParam, lParam);
    const int item = ItemAt(static_cast<LONG>(gMouseX), static_cast<LONG>(gMouseY));
    Unlight();
    if (item >= kItems) {
        m_iHighlighted = -1;
        SetMousePointer(0);
        return ScreenClass::MsgProc(window, message, wParam, lParam);
    }
    SetMousePointer(1);
    m_iHighlighted = item;
    Show(m_pLabels[item], false);
    Show(m_pLabels[kItems + item], true);
    if (message == WM_LBUTTONDOWN) {
        SetMousePointer(0);
        if (item == kQuitItem) {
            PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
        } else if (item == kQuickCampaignItem) {
            StartQuickCampaignGame();
        } else {
            PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, TargetOf(item), 0);
        }
    }
    // The base class gets the message after the menu has acted on it, clicks included.
    return ScreenClass::MsgProc(window, message, wParam, lParam);
}
