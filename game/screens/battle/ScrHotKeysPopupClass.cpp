// The hot-keys popup: the two columns and the way back.
#include "ScrHotKeysPopupClass.h"

#include "ButtonClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "MenuPopups.h"
#include "PopupCommon.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "win/winapi.h"

namespace {

// Builds a popup of two text columns over a frozen copy of the display. The constructor runs Load
// once to make the widgets, and each ScrReset afterwards only renews the backdrop. Both columns
// come from one helper that fixes their top, height and line limit and varies the name, place,
// width and text, because a key and its meaning pair up only by standing on the same line.
ListboxClass* MakeColumn(ScreenClass* screen, const char* name, LONG x, LONG width, unsigned short textId) {
    ListboxClass* list = MakePopupList(screen, name, x, 92, width, 300, 100, kHotKeyLines);
    if (list == nullptr) return nullptr;
    list->MultiAddWordsLast(NameText(textId).c_str());
    list->Update();
    return list;
}

}  // namespace

ScrHotKeysPopupClass::ScrHotKeysPopupClass() : ScreenClass(SC_HotKeysPopup, 400) { Load(); }

ScrHotKeysPopupClass::~ScrHotKeysPopupClass() { ResetScreenWidgets(this); }

bool ScrHotKeysPopupClass::Load() {
    m_pBackground = MakeBackdropCanvas(this);
    if (m_pBackground == nullptr) return false;
    SpriteClass* plate = MakePopupPicture(this, "s04_background_Int.bmz", kMenuPlateX, kMenuPlateY);
    if (plate == nullptr || MakeMenuPopupTitle(this, plate, 200, 4, "ScrHotKeysPopupClass::Load()") == nullptr) {
        return false;
    }
    m_pKeys = MakeColumn(this, "MessageListbox1", 364, 80, 400);
    m_pMeanings = MakeColumn(this, "MessageListbox2", 449, 175, 401);
    // The button is not kept in a member; ButtonPressed knows it again by its art name, so both
    // places must use kYesArt.
    return m_pKeys != nullptr && m_pMeanings != nullptr &&
           MakePopupButton(this, kYesArt, 572, 454, 28, 28, SoftTextOf(InterfaceTextId(1, 6))) != nullptr;
}

bool ScrHotKeysPopupClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    FreezeDisplayInto(m_pBackground, false);
    return true;
}

void ScrHotKeysPopupClass::ButtonPressed(ButtonClass* button) {
    if (button != nullptr && button->m_strArtFile == kYesArt) {
        // The switch is posted, not sent, so this handler returns before the main window deals
        // with it.
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_SystemOptions, 0);
    }
}
