// The unit bar: scrolling, sorting and drawing the plates of the local
// player's units.
#include "UnitBarClass.h"

#include "DataFiles.h"
#include "DrawDllMainClass.h"
#include "ScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "spriteFrame.h"
#include "unit_c.h"
#include "win/fileutil.h"

namespace {

// Plate frames.
enum : LONG { kPlateEmpty = 5, kPlateSpent = 5, kPlateUndeployed = 4, kPlateActive = 6 };

// The plates of the screens that keep the leftmost unit in view after a
// sort.
constexpr LONG kBattlePlates = 5;
constexpr LONG kArmyMgmtPlates = 6;

quorGetPointer_c Access() { return quorGetPointer_c(); }

// The caller must have checked gpDrawLibrary. The sprite is not added to any screen's widgets; the
// bar owns it and deletes it.
SpriteClass* BarSprite(const char* art, LONG columns, LONG rows, bool keyed) {
    return static_cast<SpriteClass*>(gpDrawLibrary->MakeSprite(art, art, 0, 0, 0, 0, columns, rows, nullptr, 0, 0, 0, 0,
                                                               0, 0, keyed, 0, true, true, nullptr));
}

// Draws nothing for a null sprite or a frame outside its grid, so callers may pass a missing
// picture or a computed frame unchecked. One sprite serves many plates, so frame and position are
// set again before each draw.
void DrawFrame(SpriteClass* sprite, LONG frame, IDirectDrawSurface4* target, LONG x, LONG y) {
    if (PlaceFrame(sprite, frame, x, y)) sprite->draw(target);
}

// The unit at position k of the player's sorted list, or null.
unit_c* SortedUnit(const player_c& player, LONG k) {
    // The sorted list holds slot numbers, not unit ids: position gives slot, slot gives id, id
    // gives the record. The position is cut to a byte, so it must stay below 256.
    const unsigned short slot = player.GetIdFromSortedUnitList(static_cast<unsigned char>(k));
    return Access().Unit(player.GetUnitID(slot), 0);
}

// Frame by the share of strength left: 0 from 3/4 on, 1 from 1/2, 2 from 1/4,
// else 3.
LONG StrengthFrame(const unit_c& unit) {
    // Avoids a division by zero; such a unit gets the weakest frame.
    if (unit.GetMaxStrength() == 0) return 3;
    // The cast keeps the fraction: strength 7 of 10 gives 0.7 and frame 1, where integer division
    // would give 0 and frame 3.
    const double ratio = static_cast<double>(unit.GetUnitStrength()) / unit.GetMaxStrength();
    return ratio >= 0.75 ? 0 : ratio >= 0.5 ? 1 : ratio >= 0.25 ? 2 : 3;
}

}  // namespace

// Sprites left null by an early return are skipped when drawing, so the bar still works without
// them.
UnitBarClass::UnitBarClass() {
    if (gpDrawLibrary == nullptr) return;
    if (!(m_pActionPips = BarSprite("s26_bar_Ldr_levels_Int_ssp.bmz", 2, 1, false))) return;
    if (!(m_pPlates = BarSprite("s26_bar_plates_Int_ssp.bmz", 1, 7, true))) return;
    if (!(m_pLeaderBadges = BarSprite("s26_bar_officers_Int_ssp.bmz", 9, 5, true))) return;
    if (!(m_pAmmoFlags = BarSprite("s26_bar_ammoflags_Int_ssp.bmz", 2, 1, true))) return;
    m_pSortIcon = BarSprite("s26_Ico_sortby_Int_ssp.bmz", 4, 1, true);
}

// Unused cache entries are null, and deleting null does nothing.
UnitBarClass::~UnitBarClass() {
    for (SpriteClass* picture : m_pPictures) delete picture;
    delete m_pActionPips;
    delete m_pPlates;
    delete m_pLeaderBadges;
    delete m_pAmmoFlags;
    delete m_pSortIcon;
}

player_c* UnitBarClass::LocalPlayer() { return Access().Player(gLocalPlayerID, 0); }

bool UnitBarClass::ScrollRight(LONG visible) {
    const player_c* player = LocalPlayer();
    const LONG n = player != nullptr ? player->GetNumInSortedUnitList() : 0;
    // With 9 units and 5 plates, offset 3 may still move to 4; there 4 + 5 reaches 9 and scrolling
    // stops. Without a player the count is 0 and nothing moves.
    if (m_lOffset + visible >= n) return false;
    ++m_lOffset;
    return true;
}

bool UnitBarClass::ScrollLeft() {
    if (m_lOffset < 1) return false;
    --m_lOffset;
    return true;
}

bool UnitBarClass::ScrollHome() {
    if (m_lOffset < 1) return false;
    m_lOffset = 0;
    return true;
}

// A mask of 5 sets key1 and key3 and keeps key2. The sort runs even when no key changes.
void UnitBarClass::SetSortKeys(LONG k1, LONG k2, LONG k3, LONG mask) {
    if (mask & 4) m_lKey1 = k1;
    if (mask & 2) m_lKey2 = k2;
    if (mask & 1) m_lKey3 = k3;
    Resort();
}

void UnitBarClass::Resort() {
    // Done before the player test, so the icon follows key3 even when there is nothing to sort.
    if (m_pSortIcon != nullptr) m_pSortIcon->SetSequence(m_lKey3);
    player_c* player = LocalPlayer();
    if (player == nullptr) return;
    // The id must be taken before sorting, because afterwards the same offset may hold a different
    // unit.
    const unit_c* leftmost = SortedUnit(*player, m_lOffset);
    const objectID_c remembered = leftmost != nullptr ? leftmost->GetUnitUnit() : objectID_c();
    player->SortPlayerUnits(static_cast<sortCode_e>(m_lKey1), static_cast<equipClassType_e>(m_lKey2),
                            static_cast<sortPriority_e>(m_lKey3));
    m_lOffset = 0;
    // Other screens stay at the start of the newly sorted list.
    if (leftmost == nullptr || gpCurrentScreen == nullptr) return;
    const uint32_t screen = ScreenIndex(gpCurrentScreen->GetEntryCode());
    if (screen == SC_BattleScreen)
        ScrollToUnit(remembered, kBattlePlates);
    else if (screen == SC_ArmyMgmt)
        ScrollToUnit(remembered, kArmyMgmtPlates);
}

void UnitBarClass::ValidateUnits() {
    const player_c* player = LocalPlayer();
    if (player == nullptr) return;
    for (LONG k = 0; k < player->GetNumInSortedUnitList(); ++k) {
        if (SortedUnit(*player, k) == nullptr) {
            // Stops at the first missing unit, since the sort rearranges the very list being
            // walked.
            Resort();
            return;
        }
    }
}

bool UnitBarClass::ScrollToUnit(objectID_c unitId, LONG visible) {
    if (unitId.GetType() == Invalid) return false;
    const unit_c* unit = Access().Unit(unitId, 0);
    if (unit == nullptr) return true;
    const player_c* player = LocalPlayer();
    if (player == nullptr || unit->GetUnitPlayer().GetID() != gLocalPlayerID.GetID()) return false;
    const LONG n = player->GetNumInSortedUnitList();
    // When the whole list fits, the window returns to the start before the unit is even looked up
    // in the list.
    if (n <= visible) {
        const bool moved = m_lOffset != 0;
        m_lOffset = 0;
        return moved;
    }
    const LONG p = player->FindSortedUnitID(unitId);
    // The slot count is the search's answer for a unit that is not in the list.
    if (p == kPlayerUnitSlots) return false;
    if (p < m_lOffset) {
        // The unit then stands third from the left when the list allows.
        m_lOffset = p - 2 > 0 ? p - 2 : 0;
        return true;
    }
    if (p <= m_lOffset + visible - 1) return false;
    // The unit on the rightmost plate, then up to two plates of context on
    // its right, never past the end of the list.
    m_lOffset = p - visible + 1;
    for (int step = 0; step < 2 && m_lOffset + visible < n; ++step) ++m_lOffset;
    return true;
}

// The bar keeps ownership of the returned sprite. A failed load leaves the entry null, so the next
// call tries again.
SpriteClass* UnitBarClass::GetEquipPicture(uint16_t index) {
    if (index >= kUnitBarPictureCacheSize || gpDrawLibrary == nullptr) return nullptr;
    if (m_pPictures[index] == nullptr) {
        // The record of the table (none beyond its count), a name that stays
        // in the art folder.
        const char* name = gEquipPictureTable.Name(index, EquipPictureTableClass::kUnitBarPicture);
        if (!IsPlainFileName(name)) return nullptr;
        m_pPictures[index] = BarSprite(name, 1, 1, true);
    }
    return m_pPictures[index];
}

bool UnitBarClass::Draw(LONG x, LONG y, IDirectDrawSurface4* target, LONG, LONG plates, LONG) {
    const player_c* player = LocalPlayer();
    // Needs a game in progress: the record is used without a null test.
    const gamingInfo_c& game = *Access().GameInfo();
    // On another player's turn (after the deployment turn 0) every plate is
    // empty.
    const bool othersTurn = game.GetActivePlayer().GetID() != gLocalPlayerID.GetID() && game.GetGameTurn() > 0;
    const LONG n = player == nullptr || othersTurn ? 0 : player->GetNumInSortedUnitList();
    // Runs right to left, so whatever a plate draws beyond its own width lies over its right
    // neighbour.
    for (LONG i = plates - 1; i >= 0; --i) {
        const LONG k = m_lOffset + i, px = x + kUnitPlateWidth * i;
        // The count is 0 without a player, so the comparison also keeps the null player from being
        // used.
        const unit_c* unit = k < n ? SortedUnit(*player, k) : nullptr;
        if (unit == nullptr)
            DrawFrame(m_pPlates, kPlateEmpty, target, px, y);
        else
            DrawPlate(target, px, y, *unit);
    }
    return true;
}

void UnitBarClass::DrawPlate(IDirectDrawSurface4* target, LONG x, LONG y, const unit_c& unit) {
    const objectID_c unitId = unit.GetUnitUnit();
    const objectID_c active = Access().GameInfo()->GetActiveUnit();
    const unsigned actionsLeft = unit.HowManyActions(cmd2Generic);
    LONG frame;
    // The order of these tests is the precedence: the active unit keeps its own frame even with no
    // actions left, and strength shows only for a deployed unit that can still act.
    if (active.GetType() == Unit && active.GetID() == unitId.GetID())
        frame = kPlateActive;
    else if (unit.GetUnitStatus() == statusReady)
        frame = kPlateUndeployed;
    else if (actionsLeft == 0)
        frame = kPlateSpent;
    else
        frame = StrengthFrame(unit);
    DrawFrame(m_pPlates, frame, target, x, y);

    const objectID_c equipment = unit.GetUnitEquip();
    if (equipment.GetType() == Equip) DrawFrame(GetEquipPicture(equipment.GetID()), 0, target, x + 8, y + 2);

    if (const leader_c* leader = Access().Leader(unit.GetUnitLeader(), 0)) {
        // Nationality and class both count from 1 in a grid nine wide: 1 and 1 give frame 0, 2 and
        // 3 give 18 + 3 - 10 = 11, and 5 and 9 give the last frame, 44.
        DrawFrame(m_pLeaderBadges, leader->GetNationatility() * 9 + leader->GetEquipClassType() - 10, target, x + 70,
                  y);
        // Columns of five pips, 4 pixels apart each way.
        const unsigned pips = leader->GetActionMax() < leader_c::kLevels ? leader->GetActionMax() : leader_c::kLevels;
        // Actions left use frame 0 and spent ones frame 1. The seventh pip (j = 6) stands in the
        // second column, second row, at x + 97, y + 7.
        for (unsigned j = 0; j < pips; ++j)
            DrawFrame(m_pActionPips, j < actionsLeft ? 0 : 1, target, x + 93 + 4 * static_cast<LONG>(j / 5),
                      y + 3 + 4 * static_cast<LONG>(j % 5));
    }

    const unsigned ammo = unit.GetCurAmmo();
    // One round left shows frame 0 and none shows frame 1. The flag also needs both an equipment
    // and a leader id.
    if (ammo <= 1 && equipment.GetType() == Equip && unit.GetUnitLeader().GetType() == Leader)
        DrawFrame(m_pAmmoFlags, 1 - static_cast<LONG>(ammo), target, x + 5, y + 1);
}
