// The unit information card, screen 16: the statistics card of a unit's
// equipment and its leader's panel side by side over a copy of the last
// battle frame. A left click anywhere closes it; a right click on a field of
// either card opens that field's explanation; a resting pointer shows the
// field's help text. The unit is gPopupSubjectID, set by whoever asks for
// the card.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "objectID.h"

class GdiClass;
class SpriteClass;

class ScrBattleScrInfoboxClass : public ScreenClass {
public:
    ScrBattleScrInfoboxClass();
    ~ScrBattleScrInfoboxClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    bool ScrLeave(uint32_t code) override;
    // Left press: back to the home screen. Right press: the explanation of
    // the field under the pointer. The idle notice: its help text. Nothing
    // else is taken; 0.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The interface text of the card field under the screen point: the
    // statistics card first, then the leader panel; an id of type Invalid
    // when neither has one there.
    objectID_c FieldAt(LONG x, LONG y) const;

    GdiClass* m_pBackground = nullptr;  // "BACK"
    SpriteClass* m_pBackplate = nullptr;
    GdiClass* m_pEquipCanvas = nullptr;   // "pIBox" at (178, 139)
    GdiClass* m_pLeaderCanvas = nullptr;  // "pIBox" at (413, 139)
    objectID_c m_Unit;                    // the unit shown
};
