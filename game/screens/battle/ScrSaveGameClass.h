// The save-game popup, screen 21: the player types a name for the game in
// progress, or picks a listed save to write over it or to delete it. The
// list shows the saves of the current kind of game (multiplayer, campaign or
// single scenario); OK writes the save into that folder and goes back to the
// home screen. Opened from the in-game options, by Ctrl+S, and by the
// campaign's save question at the end of a scenario (915), after which the
// game goes on to the next area of operations.
#pragma once

#include <cstdint>
#include <string>

#include "SaveNameList.h"
#include "ScreenClass.h"

class ButtonClass;
class EditClass;
class GdiClass;
class ListboxClass;
class SpriteClass;

// The longest save name the popup takes.
inline constexpr size_t kSaveNameMax = 14;

class ScrSaveGameClass : public ScreenClass {
public:
    ScrSaveGameClass();
    ~ScrSaveGameClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;
    void ListboxSelected(ListboxClass* list) override;
    void EditKey(EditClass* entry, int key) override;

    // 1 to 14 characters, none of . = ] [ { } ? * < > : " \ / | +.
    static bool IsValidSaveName(const std::string& name);
    // Writes the save of that name, then goes back to the home screen
    // whatever the save's result; the result.
    bool SaveAndReturn(const std::string& name);

    GdiClass* m_pBackground = nullptr;  // "BACK"
    ListboxClass* m_pList = nullptr;    // "ListBoxOfSaveGames"
    ButtonClass* m_pOk = nullptr;
    ButtonClass* m_pDelete = nullptr;
    EditClass* m_pName = nullptr;  // "SaveGameNameEntry"
    ButtonClass* m_pScrollUp = nullptr;
    ButtonClass* m_pScrollDown = nullptr;

private:
    void SetUsable(ButtonClass* button, bool usable);

    // The names stay with their items while the screen is away, so that a
    // return from a message shows the same list and still knows each save.
    saveNameList_c m_Saves;
    std::string m_Folder;         // the folder the list shows
    uint32_t m_dwRemembered = 0;  // where cancel goes back to
};
