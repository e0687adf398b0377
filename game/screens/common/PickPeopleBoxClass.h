// The chat recipients box, shared by every screen: while the local player
// types a chat line in a multiplayer game it lists the names of the other
// players of the session, who will read the line. The box is drawn into its
// own 164 x 62 surface (art for two or three names, then the name labels)
// and shown where the screen asks.
#pragma once

#include "GdiClass.h"
#include "LabelClass.h"
#include "SpriteClass.h"
#include "TFXComms.h"
#include "win/wintypes.h"

// What the box reads of one player row of the game set-up: whether it takes
// part, the networking library's id of the machine that plays it, and its
// name (a field of kPickPeopleNameSize bytes; read up to its NUL or its end).
struct PickPeopleRow {
    bool bActive = false;
    DWORD dpID = 0;
    const char* name = nullptr;
};
inline constexpr int kPickPeopleRows = 4;
inline constexpr int kPickPeopleNameSize = 20;
inline constexpr int kPickPeopleLabels = 3;

class PickPeopleBoxClass {
public:
    // Makes the widgets in order; one that cannot be made stops the building
    // and the rest stay null.
    PickPeopleBoxClass();
    ~PickPeopleBoxClass();
    PickPeopleBoxClass(const PickPeopleBoxClass&) = delete;
    PickPeopleBoxClass& operator=(const PickPeopleBoxClass&) = delete;

    // Places the box at (x, y) of the target and draws it there.
    bool Show(LONG x, LONG y, IDirectDrawSurface4* target);
    // Lists the other players: every active row but this machine's own (the
    // row whose id ThisIsMe names), at most three; then draws the box with
    // the art for that many names and makes it visible.
    void Fill(const PickPeopleRow (&rows)[kPickPeopleRows], TFXCommsClass* comms);
    // Hides the box and its names.
    void Hide();

    // The widgets, in the order they are made.
    GdiClass* m_pBoxSurface = nullptr;                                           // "PickPeopleSurface"
    SpriteClass* m_pTwoNamesArt = nullptr;                                       // "PickPeopleBox2.bmz"
    SpriteClass* m_pThreeNamesArt = nullptr;                                     // "PickPeopleBox3.bmz"
    LabelClass* m_pNameLabels[kPickPeopleLabels] = {nullptr, nullptr, nullptr};  // "PickPlayerNameLabel"
};
