// The army-management screen, code 3: the headquarters in which the local
// player builds, disbands, promotes and renames. It shows the unit bar with
// six plates, the available leaders (a row of five badges or a review grid of
// twenty), the equipment of one chosen category, two information cards, the
// free unit slots and, in a multiplayer game, a chat line.
//
// Entered between the battles of a campaign (3), from the battle screen
// during the local player's turn (103) or from deployment (203). Every change
// it makes to the game goes out as a game message, except a leader dismissal.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "SessionScreens.h"
#include "objectID.h"
#include "win/wintypes.h"

class EditClass;
class GdiClass;
class LabelClass;
class ListboxClass;
class SpriteClass;

// The headquarters modes and the state the pointing shares with the screen.
enum hqMode_e : int32_t { hqNormal = 0, hqPromotion = 1, hqDismissal = 2, hqRenaming = 3 };
inline constexpr int kPromotionSlots = 10;
extern int32_t gHQMode;
extern uint8_t gLeaderReview;
extern objectID_c gPromotionSlotLeader[kPromotionSlots];
extern int16_t gPromotionSlotState[kPromotionSlots];

inline constexpr int kArmyEquipSprites = 1000;
inline constexpr LONG kArmyPlates = 6;
inline constexpr int kLeaderRow = 5, kLeaderGrid = 20;

// The screen's fixed places, shared by the drawing and the hit tests.
namespace armyLayout {
inline constexpr LONG kBarX = 29, kBarY = 571;
inline constexpr LONG kCardX[2] = {330, 563}, kCardY = 328;
inline constexpr LONG kEquipY = 297, kEquipTop = 267, kEquipBottom = 327;
inline constexpr LONG kRowX = 544, kRowY = 248, kGridX = 565, kGridY = 300, kBadgePitch = 40, kGridPitch = 67;
// Pictures shown, pitch and first centre x per equipment category 0..9.
inline constexpr LONG kPictures[10] = {4, 5, 4, 4, 4, 4, 4, 4, 3, 3};
inline constexpr LONG kPitch[10] = {80, 65, 80, 80, 80, 80, 80, 80, 110, 110};
inline constexpr LONG kFirstX = 70;
}  // namespace armyLayout

// The hit tests, as screen rectangles with left and top inside, right and
// bottom outside. Each answers an index or -1.
// The category sign (1..9) under the point; sign 5 has no area.
int ArmyCategorySignAt(LONG x, LONG y);
// The headquarters spot (0..4, spot 3 only when campaign) or officers' spot
// (5..7) under the point.
int ArmyHQSpotAt(LONG x, LONG y, bool campaign);
int ArmyOfficersSpotAt(LONG x, LONG y);
// The unit plate (0..5) under the point.
int ArmyPlateAt6(LONG x, LONG y);
// The equipment picture (0..shown-1) of a category under the point.
int ArmyEquipPictureAt(int category, LONG x, LONG y);
// The leader badge (row 0..4, grid 0..19) under the point.
int ArmyLeaderBadgeAt(bool review, LONG x, LONG y);

class ScrArmyMgmtClass : public ScreenClass, public ArmyScreenSession {
public:
    ScrArmyMgmtClass();
    ~ScrArmyMgmtClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    // Pointer 0, then the base leave.
    bool ScrLeave(uint32_t code) override;
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Draw(IDirectDrawSurface4* target) override;
    void ButtonPressed(ButtonClass* button) override;
    void EditKey(EditClass* field, int key) override;
    ListboxClass* ChatList() override { return m_pChatList; }

    // The unit bar re-sorted and scrolled home, the free slots shown.
    void RefreshArmyLists();

    // Cards (k 0 left, 1 right). keep: painted without recording it.
    void ShowEquipCard(int k, objectID_c id, bool keep);
    void ShowLeaderCard(int k, objectID_c id, bool keep);
    void ClearCard(int k);
    void RefreshInfoCards();
    void HoverEquipCard(objectID_c id);
    void HoverLeaderCard(objectID_c id);
    void ClickEquipCard(objectID_c id);
    void ClickLeaderCard(objectID_c id);

    // Promotion slots.
    void InitPromotionSlots();
    void AssignPromotionSlot(objectID_c leader);
    void PromoteSlot(int i);
    void PromoteAll();
    // The help text of the slot element under the point (null for none);
    // a click or right click acts on it.
    const char* PromotionSlotHitTest(LONG x, LONG y, UINT message);

    void DismissLeader(objectID_c leader);
    // "<class> <rank>, <level> <levels>" of a leader; null without one. One
    // buffer shared by every caller.
    static const char* LeaderLine(objectID_c leader);

    // The fields in order.
    int32_t m_lNationality = -1;
    int32_t m_lLatitude = -1;
    int32_t m_lSeason = -1;
    int32_t m_lCategory = 0;
    uint8_t m_bLeaderSortKey = 0;
    SpriteClass* m_pEquipSprites[kArmyEquipSprites] = {};
    uint16_t m_wEquipOffset = 0;
    SpriteClass* m_pTentClosed = nullptr;
    SpriteClass* m_pTentOpen = nullptr;
    SpriteClass* m_pBackground = nullptr;
    SpriteClass* m_pHQTent = nullptr;
    SpriteClass* m_pOfficersTent = nullptr;
    SpriteClass* m_pInfoBox[2] = {nullptr, nullptr};
    SpriteClass* m_pPromotionFlag = nullptr;
    GdiClass* m_pCard[2] = {nullptr, nullptr};
    DWORD m_dwCardTime[2] = {0, 0};
    objectID_c m_CardSubject[2];
    objectID_c m_CardUnit[2];
    int32_t m_lLeaderOffset = 0;
    LabelClass* m_pSlotsLabel = nullptr;
    EditClass* m_pChatEntry = nullptr;
    ListboxClass* m_pChatList = nullptr;

private:
    // Makes the art that depends on the season or the nationality.
    bool MakeSeasonArt();
    bool MakeTents();
    SpriteClass* EquipSprite(objectID_c equipment);
    void SortLeaders();
    void SortEquipment();
    // The leader (or equipment) at a list position; type 0 outside the list.
    objectID_c LeaderAt(int position) const;
    objectID_c EquipAt(int position) const;
    // The card that takes a new subject: the older one.
    int OlderCard() const;
    bool CardShows(objectID_c id) const;
    void PaintCard(int k, objectID_c id, bool leader, bool keep);
    // Orders and exits.
    void Exit();
    void BuildFrom(objectID_c subject);
    void DisbandFromPlate(objectID_c unit);
    void Rename(objectID_c leader);
    void SpotClicked(int spot);
    void SetPointerByMode(bool overSpot);
    // The pointing of one mouse message; the help text collected.
    void Point(UINT message, LONG x, LONG y, const char*& help);
    void OnChatLine(WPARAM sender, const char* text);
};

// Whether the game is a multiplayer game.
bool IsMultiplayerGame();

// The army-management screen object when it exists.
ScrArmyMgmtClass* ArmyMgmtScreen();
