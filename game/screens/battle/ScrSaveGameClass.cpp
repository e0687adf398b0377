// The save-game popup: naming, listing, writing and deleting saves.
#include "ScrSaveGameClass.h"

#include <cstring>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "MenuPopups.h"
#include "PopupCommon.h"
#include "SavedGames.h"
#include "ScrContinueClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "win/winapi.h"

namespace {

// Lets the player name, list, overwrite and delete saves. A fresh entry through ScrReset refills
// the list and empties the name; after that, typing and list picks both set the name, and
// IsValidSaveName decides whether OK is usable. Saving goes through SaveAndReturn to the home
// screen, while cancel goes to m_dwReturnCode. m_Saves links list items to save names, which is
// how a pick or a deletion finds its file.
constexpr const char* kDeleteArt = "s21_btn3_delete_Int.bmz";
// The list's colours: a save, and the chosen save.
constexpr COLORREF kSaveColour = 0x6CA5A5, kChosenColour = 0xA0FFFF;
// The characters no save name may hold.
constexpr const char kRefused[] = ".=][{}?*<>:\"\\/|+";

const char* HelpOf(unsigned short id) { return SoftTextOf(InterfaceTextId(1, id)); }

}  // namespace

ScrSaveGameClass::ScrSaveGameClass() : ScreenClass(SC_SaveGame, 400) { Load(); }

ScrSaveGameClass::~ScrSaveGameClass() { ResetScreenWidgets(this); }

bool ScrSaveGameClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground = MakeBackdropCanvas(this);
    if (m_pBackground == nullptr) return false;
    SpriteClass* plate = MakePopupPicture(this, kMenuPlateArt, kMenuPlateX, kMenuPlateY);
    if (plate == nullptr || MakeMenuPopupTitle(this, plate, 320, 21, "ScrSaveGameClass::Load()") == nullptr) {
        return false;
    }
    if (AddWidget(draw.MakeSprite("s21_save_window_Int.bmz", "s21_save_window_Int.bmz", 204, 130, 0, 0, 1, 1, nullptr,
                                  0, 60000, 0, 0, 0, 0, false, 0, true, true, nullptr)) == nullptr) {
        return false;
    }
    m_pName = static_cast<EditClass*>(
        AddWidget(draw.MakeEdit(this, "SaveGameNameEntry", 223, 149, 212, 22, 0, 0, "Times New Roman", 120,
                                kChosenColour, 0, 12850, 0x78C8C8, 0, false, true, true, true, nullptr)));
    if (m_pName == nullptr) return false;
    m_pList = static_cast<ListboxClass*>(
        AddWidget(draw.MakeListbox(this, "ListBoxOfSaveGames", 223, 204, 212, 161, 0, 0, "Times New Roman", 120,
                                   kSaveColour, 0, 0, false, true, true, true, 100, false, nullptr)));
    if (m_pList == nullptr) return false;
    // Fill is given no list of its own, so this must be set before the first ScrReset fills the
    // saves.
    m_Saves.m_pList = m_pList;
    m_pScrollUp = MakePopupButton(this, kScrollUpArt, 456, 328, 20, 16, nullptr);
    m_pScrollDown = MakePopupButton(this, kScrollDownArt, 456, 348, 20, 16, nullptr);
    m_pDelete = MakePopupButton(this, kDeleteArt, 495, 350, 28, 28, HelpOf(1901));
    m_pOk = MakePopupButton(this, kYesArt, 529, 350, 28, 28, HelpOf(1900));
    return m_pScrollUp != nullptr && m_pScrollDown != nullptr && m_pDelete != nullptr && m_pOk != nullptr &&
           MakePopupButton(this, kNoArt, 563, 350, 28, 28, HelpOf(0)) != nullptr;
}

bool ScrSaveGameClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    const uint32_t from = m_dwReturnCode;
    // The remainder drops the variant: 415 % 100 is 15, the continue popup. 915 gives 15 too but
    // is a fresh entry, not a return, hence the exception. On a real return the remembered code is
    // put back, or cancel would lead to the message again.
    if (from % 100 == SC_UserError || (from % 100 == SC_ContinueYN && from != kContinueSaveCampaign)) {
        // Back from a message: everything stays as it was.
        m_dwReturnCode = m_dwRemembered;
        m_pName->m_bFocus = true;
        return true;
    }
    // SaveAndReturn goes to the home screen, so changing it here makes a save after the campaign
    // question lead on to the next area of operations.
    if (from == kContinueSaveCampaign) gHomeScreenCode = SC_CineAreaOfOp;
    m_dwRemembered = from;
    // The name is about to be emptied and no save is chosen yet, so neither button has anything to
    // work on.
    SetUsable(m_pOk, false);
    SetUsable(m_pDelete, false);
    FreezeDisplayInto(m_pBackground, false);
    // Kept in a member so that a deletion later builds its path from the same folder the list was
    // filled from.
    m_Folder = SaveFolderOfCurrentGame();
    m_Saves.Fill(m_Folder, kSaveNameMax, kSaveColour);
    m_pList->Update();
    m_pName->SetText("");
    m_pName->m_bFocus = true;
    return true;
}

bool ScrSaveGameClass::IsValidSaveName(const std::string& name) {
    if (name.empty() || name.size() > kSaveNameMax) return false;
    // The null character needs its own search because kRefused ends at its terminator. A name
    // holding one would be cut short when passed on as a C string.
    return name.find_first_of(kRefused) == std::string::npos && name.find('\0') == std::string::npos;
}

// Does not check the name: EditKey calls it only while OK is usable, and ButtonPressed checks the
// name first.
bool ScrSaveGameClass::SaveAndReturn(const std::string& name) {
    const bool saved = SaveGameFile(name.c_str(), "sav");
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, gHomeScreenCode, 0);
    return saved;
}

void ScrSaveGameClass::SetUsable(ButtonClass* button, bool usable) {
    button->m_bEnabled = usable;
    button->Update(false);
}

void ScrSaveGameClass::EditKey(EditClass* entry, int key) {
    if (entry != m_pName) return;
    std::string name = entry->m_strText.substr(0, 260);
    // Enter, as line feed or carriage return, relies on the OK state left by the last key or list
    // pick.
    if (key == 10 || key == 13) {
        if (m_pOk->m_bEnabled) SaveAndReturn(name);
        return;
    }
    // A fifteenth character is cut off and the entry rewritten, so the check below judges the same
    // text the player sees.
    if (name.size() >= kSaveNameMax) {
        name.resize(kSaveNameMax);
        entry->SetText(name.c_str());
    }
    // Typing "Map:" turns OK off because of the colon; removing the colon turns it on again.
    SetUsable(m_pOk, IsValidSaveName(name));
}

void ScrSaveGameClass::ListboxSelected(ListboxClass* list) {
    if (list != m_pList) return;
    const std::string* name = m_Saves.Highlight(kSaveColour, kChosenColour);
    // Without a chosen save, the typed name and both buttons stay as they are.
    if (name == nullptr) return;
    m_pName->SetText(name->c_str());
    SetUsable(m_pOk, IsValidSaveName(*name));
    // Only a list pick makes delete usable; typing the name of an existing save does not.
    SetUsable(m_pDelete, true);
}

void ScrSaveGameClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    if (button == m_pScrollUp || button == m_pScrollDown) {
        ScrollListOneRow(m_pList, button == m_pScrollUp);
        return;
    }
    const std::string& art = button->m_strArtFile;
    if (art == kYesArt) {
        const std::string name = m_pName->m_strText;
        if (IsValidSaveName(name)) SaveAndReturn(name);
    } else if (art == kNoArt) {
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, m_dwReturnCode, 0);
    } else if (art == kDeleteArt) {
        ListElementClass* item = m_pList->m_pCurrent;
        const std::string* name = m_Saves.NameOf(item);
        if (name == nullptr) return;
        const std::string path = SavePathOf(m_Folder, *name);
        // If the file cannot be deleted, the method stops here and the item stays in the list.
        if (path.empty() || !DeleteFileA(path.c_str())) return;
        m_Saves.Remove(item);
        m_pList->Update();
        // The chosen item is gone, so delete waits for another pick. The name stays in the entry
        // and can still be saved under.
        SetUsable(m_pDelete, false);
    }
}
