// The unit bar: a row of plates, one per unit of the local player in the
// order of the player's sorted unit list, from a scroll offset. A plate shows
// the unit's condition by its frame, the equipment picture, the leader's
// badge and action pips, and a low-ammunition flag. The battle console shows
// five plates, the army-management screen six, the army display rows of five.
//
// One object exists, made with the shared screen objects, so its sort keys
// and offset carry over from screen to screen.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "win/wintypes.h"

class IDirectDrawSurface4;
class SpriteClass;
class player_c;
class unit_c;

inline constexpr int kUnitBarPictureCacheSize = 1000;
// Pixels from one plate to the next.
inline constexpr LONG kUnitPlateWidth = 112;

class UnitBarClass {
public:
    // Sort keys 2, 1, 3 and offset 0, then the bar's sprites; a sprite that
    // cannot be made stops the building.
    UnitBarClass();
    // Deletes every cached picture and the bar's sprites.
    ~UnitBarClass();
    UnitBarClass(const UnitBarClass&) = delete;
    UnitBarClass& operator=(const UnitBarClass&) = delete;

    // One plate right; false when the last unit is already shown with
    // `visible` plates.
    bool ScrollRight(LONG visible);
    // One plate left; false at the start.
    bool ScrollLeft();
    // Back to the start; false when already there.
    bool ScrollHome();
    // Mask bit 4 sets key1 to k1, bit 2 key2 to k2, bit 1 key3 to k3; then
    // Resort.
    void SetSortKeys(LONG k1, LONG k2, LONG k3, LONG mask);
    // Sorts the local player's units by the keys and starts from the first;
    // on the battle screen (5 plates) and the army-management screen (6) the
    // unit that stood leftmost is scrolled back into view.
    void Resort();
    // Re-sorts when a unit of the sorted list no longer exists.
    void ValidateUnits();
    // Scrolls so the unit is shown with `visible` plates: two plates of
    // context on its left when it lay left of the window, up to two on its
    // right when it lay right, never past the end of the list. True when the
    // offset changed (or for an id that names no unit); false for an id of
    // type 0, another player's unit, a unit not in the list, or one already
    // shown.
    bool ScrollToUnit(objectID_c unit, LONG visible);
    // Draws `plates` plates from (x, y) rightward onto the target. The two
    // 32-bit arguments are not used. Always true.
    bool Draw(LONG x, LONG y, IDirectDrawSurface4* target, LONG unused1, LONG plates, LONG unused2);
    // The plate picture of a picture index, made on first use from the art
    // named at byte 40 of its equipment picture record; null without one.
    SpriteClass* GetEquipPicture(uint16_t index);

    // The fields in order.
    int32_t m_lKey1 = 2;  // sortCode_e
    int32_t m_lKey2 = 1;  // equipClassType_e: the row of the class preference
    int32_t m_lKey3 = 3;  // sortPriority_e
    int32_t m_lOffset = 0;
    SpriteClass* m_pActionPips = nullptr;
    SpriteClass* m_pPlates = nullptr;
    SpriteClass* m_pLeaderBadges = nullptr;
    SpriteClass* m_pAmmoFlags = nullptr;
    // Placed and drawn by the screens; its frame is key3 after each sort.
    SpriteClass* m_pSortIcon = nullptr;
    SpriteClass* m_pPictures[kUnitBarPictureCacheSize] = {};

private:
    // The local player's record; null when there is none.
    static player_c* LocalPlayer();
    void DrawPlate(IDirectDrawSurface4* target, LONG x, LONG y, const unit_c& unit);
};
