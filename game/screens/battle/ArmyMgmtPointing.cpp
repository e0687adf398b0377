// The army-management screen's pointing: the hit tests of the tents, plates,
// pictures, badges, cards and promotion slots, what a click, a right click
// and a resting pointer do on each, the information cards and the promotion
// slots.
#include <cctype>
#include <cstdio>
#include <string>

#include "BattleRules.h"
#include "CardPainterClass.h"
#include "EditClass.h"
#include "GameMessages.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "PickPeopleBoxClass.h"
#include "PopupCommon.h"
#include "ScrArmyMgmtClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "UnitBarClass.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "spriteFrame.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace {

// A rectangle in the same coordinates as the pointer position passed to the hit tests. Neighbours
// that share an edge do not both claim it, because the right and bottom edges lie outside.
struct spot_t {
    LONG left, top, right, bottom;
};
// Left and top inside, right and bottom outside.
bool In(const spot_t& r, LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The index plus one is the category number that ArmyCategorySignAt returns. The fifth entry is
// empty: no x is both at least 0 and below 0, so category 5 can never be hit.
constexpr spot_t kSigns[9] = {{264, 129, 282, 182}, {74, 139, 149, 179},  {187, 213, 248, 248},
                              {168, 141, 235, 181}, {0, 0, 0, 0},         {71, 230, 131, 261},
                              {97, 189, 171, 225},  {296, 141, 386, 185}, {265, 190, 399, 252}};
// Entries 0 to 4 belong to the headquarters tent and 5 to 7 to the officers' tent. The index also
// picks the help text as 360 plus the spot, so changing the order changes the texts and what a
// click does.
constexpr spot_t kSpots[8] = {{68, 372, 105, 431},  {137, 387, 216, 435}, {80, 434, 97, 463},   {107, 440, 173, 478},
                              {110, 373, 127, 411}, {655, 179, 685, 204}, {629, 145, 668, 177}, {690, 160, 712, 212}};

quorGetPointer_c Access() { return quorGetPointer_c(); }
// The result can be null, and the callers test it before they use it.
player_c* LocalPlayer() { return Access().Player(gLocalPlayerID, 0); }

// One number serves twice: as the message and, through the group 1 interface text, as its title.
bool Explain(unsigned short id) { return ShowUserErrorTitled(id, InterfaceTextId(1, id)) != 0; }

// The group 1 text of an id in a buffer that outlives the call.
const char* GroupOneText(unsigned short id, const char* operation, const char* lookup) {
    // One buffer serves every caller, so a second call replaces the text behind a pointer returned
    // earlier. Use or copy the text before calling again.
    static std::string buffer;
    buffer = TextOrBox(InterfaceTextId(1, id), operation, lookup);
    return buffer.c_str();
}

// Two empty ids do not count as equal, so an empty card or slot never matches an empty id. Only
// the type and the number are compared, so ids that differ in another part still match.
bool SameId(objectID_c a, objectID_c b) {
    return a.GetType() != 0 && a.GetType() == b.GetType() && a.GetID() == b.GetID();
}

// The size of one frame of a sprite.
void FrameSize(SpriteClass* sprite, LONG& w, LONG& h) {
    // A missing sprite gives 0 by 0. A rectangle built from that size contains no point, so the
    // hit tests need no null check of their own.
    w = h = 0;
    if (sprite == nullptr) return;
    const RECT r = sprite->GetFrameRect();
    w = r.right - r.left;
    h = r.bottom - r.top;
}

}  // namespace

int ArmyCategorySignAt(LONG x, LONG y) {
    for (int i = 0; i < 9; ++i) {
        if (In(kSigns[i], x, y)) return i + 1;
    }
    return -1;
}

int ArmyHQSpotAt(LONG x, LONG y, bool campaign) {
    for (int s = 0; s <= 4; ++s) {
        // Spot 3 exists only in a campaign. Outside one its area gives -1, just like empty ground.
        if (s == 3 && !campaign) continue;
        if (In(kSpots[s], x, y)) return s;
    }
    return -1;
}

int ArmyOfficersSpotAt(LONG x, LONG y) {
    for (int s = 5; s <= 7; ++s) {
        if (In(kSpots[s], x, y)) return s;
    }
    return -1;
}

int ArmyPlateAt6(LONG x, LONG y) {
    // The bounds check comes first, so the division below never sees a negative offset. The result
    // counts visible plates from the left; the caller adds the scroll offset of the unit bar.
    if (!In(spot_t{34, 570, 706, 600}, x, y)) return -1;
    return static_cast<int>((x - 34) / kUnitPlateWidth);
}

int ArmyEquipPictureAt(int category, LONG x, LONG y) {
    using namespace armyLayout;
    // The category indexes both layout tables, so it must be checked before the loop reads them.
    if (category < 0 || category > 9) return -1;
    for (int k = 0; k < kPictures[category]; ++k) {
        // Pictures are placed by their centres, one pitch apart, and each reaches half a pitch to
        // both sides. The halves are whole numbers: with a pitch of 61 a picture covers 30 pixels
        // left of its centre and 30 from the centre on, leaving one column that hits nothing.
        const LONG cx = kFirstX + kPitch[category] * k;
        if (In(spot_t{cx - kPitch[category] / 2, kEquipTop, cx + kPitch[category] / 2, kEquipBottom}, x, y)) return k;
    }
    return -1;
}

// The review shows the leaders as a grid and the normal view as a single row, so the same point
// can mean a different badge in each. The result counts from the first badge shown, and the caller
// adds the list offset.
int ArmyLeaderBadgeAt(bool review, LONG x, LONG y) {
    using namespace armyLayout;
    if (!review) {
        for (int k = 0; k < kLeaderRow; ++k) {
            const LONG left = kRowX + kBadgePitch * k;
            if (In(spot_t{left, kRowY, left + 39, 315}, x, y)) return k;
        }
        return -1;
    }
    for (int k = 0; k < kLeaderGrid; ++k) {
        // The grid is filled row by row, five badges to a row: k = 7 lies in column 2 of row 1,
        // both counted from 0.
        const LONG left = kGridX + kBadgePitch * (k % 5), top = kGridY + kGridPitch * (k / 5);
        if (In(spot_t{left, top, left + 39, top + 67}, x, y)) return k;
    }
    return -1;
}

// ---- Cards ---------------------------------------------------------------------------

int ScrArmyMgmtClass::OlderCard() const { return m_dwCardTime[1] < m_dwCardTime[0] ? 1 : 0; }

// Both the subject and the unit it came from are compared, so a leader already shown through his
// unit's card is not opened a second time.
bool ScrArmyMgmtClass::CardShows(objectID_c id) const {
    for (int k = 0; k < 2; ++k) {
        if (SameId(m_CardSubject[k], id) || SameId(m_CardUnit[k], id)) return true;
    }
    return false;
}

// Draws card k from a unit or directly from a leader or piece of equipment. With keep false the
// card remembers its subject and time; with keep true only the picture changes, and
// RefreshInfoCards can later bring back the remembered one. An id of another type, or one whose
// record is not found, leaves the card as it was.
void ScrArmyMgmtClass::PaintCard(int k, objectID_c id, bool leader, bool keep) {
    if (k < 0 || k > 1 || m_pCard[k] == nullptr || m_pCard[k]->m_pSurface == nullptr) return;
    quorGetPointer_c access;
    objectID_c subject, unit;
    if (id.GetType() == Unit) {
        const unit_c* u = access.Unit(id, 0);
        if (u == nullptr) return;
        subject = leader ? u->GetUnitLeader() : u->GetUnitEquip();
        unit = id;
    } else if (id.GetType() == (leader ? Leader : Equip)) {
        // The lookup only proves that the record exists. The unit id stays empty here, which marks
        // the card as not opened through a unit.
        if ((leader ? static_cast<const void*>(access.Leader(id, 0)) : access.Equip(id, 0)) == nullptr) return;
        subject = id;
    } else {
        return;
    }
    // The time decides which card OlderCard gives up next. Recording it for a passing pointer
    // would make a hover count as a deliberate opening.
    if (!keep) {
        m_dwCardTime[k] = timeGetTime();
        m_CardSubject[k] = subject;
        m_CardUnit[k] = unit;
    }
    // The order matters: the old picture is wiped, the box is drawn as background, then the
    // details go on top.
    EmptyCanvas(m_pCard[k]);
    if (m_pInfoBox[k] != nullptr) {
        // The box is drawn into the card's own surface, so its position must be that surface's
        // corner and not a place on the screen.
        m_pInfoBox[k]->m_lX = 0;
        m_pInfoBox[k]->m_lY = 0;
        m_pInfoBox[k]->draw(m_pCard[k]->m_pSurface);
    }
    // The null element and zero coordinates ask for drawing alone. Point calls the same two
    // painter methods with an element and the pointer position for its hit test.
    if (gpCardPainter != nullptr) {
        if (leader)
            gpCardPainter->DisplayLeaderOnInfobox(m_pCard[k]->m_pSurface, id, 0, 0, nullptr, 0, 0);
        else
            gpCardPainter->DrawUnitStatsCard(m_pCard[k]->m_pSurface, id, 0, 0, nullptr, 0, 0);
    }
    m_pCard[k]->m_bVisible = true;
}

void ScrArmyMgmtClass::ShowEquipCard(int k, objectID_c id, bool keep) { PaintCard(k, id, false, keep); }
void ScrArmyMgmtClass::ShowLeaderCard(int k, objectID_c id, bool keep) { PaintCard(k, id, true, keep); }

// The time is left alone. A caller that wants this card to be reused first must also set its time
// to 0, as Point does after a click.
void ScrArmyMgmtClass::ClearCard(int k) {
    if (k < 0 || k > 1) return;
    if (m_pCard[k] != nullptr) m_pCard[k]->m_bVisible = false;
    m_CardSubject[k] = objectID_c();
    m_CardUnit[k] = objectID_c();
}

// Repaints both cards from what they remember, which undoes pictures drawn by the hover methods. A
// card without a subject is hidden, even if a hover has just made it visible.
void ScrArmyMgmtClass::RefreshInfoCards() {
    for (int k = 0; k < 2; ++k) {
        if (m_CardSubject[k].GetType() == 0) {
            if (m_pCard[k] != nullptr) m_pCard[k]->m_bVisible = false;
            continue;
        }
        // The unit comes first, so the card is painted from the unit again, while the type of the
        // remembered subject decides whether the leader or the equipment side is shown.
        const objectID_c id = m_CardUnit[k].GetType() != 0 ? m_CardUnit[k] : m_CardSubject[k];
        PaintCard(k, id, m_CardSubject[k].GetType() == Leader, true);
    }
}

// A click replaces the older card and is remembered. With times 5000 and 0 that is card 1; equal
// times give card 0. A subject already on a card changes nothing.
void ScrArmyMgmtClass::ClickEquipCard(objectID_c id) {
    if (gLeaderReview || CardShows(id)) return;
    ShowEquipCard(OlderCard(), id, false);
}
void ScrArmyMgmtClass::ClickLeaderCard(objectID_c id) {
    if (gLeaderReview || CardShows(id)) return;
    ShowLeaderCard(OlderCard(), id, false);
}
void ScrArmyMgmtClass::HoverEquipCard(objectID_c id) {
    if (gLeaderReview || CardShows(id)) return;
    // In promotion mode the area of card 0 holds the promotion slots, so only card 1 may be
    // painted. The last argument keeps the remembered card for the next refresh.
    ShowEquipCard(gHQMode == hqPromotion ? 1 : OlderCard(), id, true);
}
void ScrArmyMgmtClass::HoverLeaderCard(objectID_c id) {
    if (gLeaderReview || CardShows(id)) return;
    ShowLeaderCard(gHQMode == hqPromotion ? 1 : OlderCard(), id, true);
}

// ---- Promotion slots ----------------------------------------------------------------

void ScrArmyMgmtClass::InitPromotionSlots() {
    const campaignHistory_c* history = Access().CampaignHistory();
    const int n = history != nullptr ? history->HowManyPromotions() : 0;
    for (int i = 0; i < kPromotionSlots; ++i) {
        gPromotionSlotLeader[i] = objectID_c();
        gPromotionSlotState[i] = static_cast<int16_t>(i < n ? 0 : -1);
    }
}

// Puts a leader into the first open, empty slot. A leader who already holds a slot is ignored, so
// he cannot take two, and when no slot is free nothing happens.
void ScrArmyMgmtClass::AssignPromotionSlot(objectID_c leader) {
    if (leader.GetType() == 0) return;
    for (const objectID_c& held : gPromotionSlotLeader) {
        if (SameId(held, leader)) return;
    }
    for (int i = 0; i < kPromotionSlots; ++i) {
        if (gPromotionSlotLeader[i].GetType() != 0 || gPromotionSlotState[i] < 0) continue;
        gPromotionSlotLeader[i] = leader;
        const player_c* local = LocalPlayer();
        // State 1 marks a leader who holds the slot but may not be promoted. He stays visible
        // there, and a click on his flag then explains instead of promoting.
        if (local == nullptr || !local->CanIPromoteThisLeaderYN(leader)) gPromotionSlotState[i] = 1;
        return;
    }
}

// Only the index is checked here. The callers make sure that the slot holds a leader and has state
// 0.
void ScrArmyMgmtClass::PromoteSlot(int i) {
    if (i < 0 || i >= kPromotionSlots) return;
    // The leader's id must be sent before the slot is cleared below, because the slot is where the
    // id is kept. The history is read after the send, and with no promotion left the mode returns
    // to normal.
    SendPromoteLeader(gLocalPlayerID, gPromotionSlotLeader[i]);
    const campaignHistory_c* history = Access().CampaignHistory();
    if (history == nullptr || history->HowManyPromotions() == 0) gHQMode = hqNormal;
    // A used slot is closed rather than emptied, so AssignPromotionSlot will not fill it again.
    gPromotionSlotState[i] = -1;
    gPromotionSlotLeader[i] = objectID_c();
    SortLeaders();
    RefreshArmyLists();
    if (gHQMode != hqPromotion) return;
    // One promotion can change what is allowed for the others, so leaders still waiting are
    // checked again. The step only goes from 0 to 1; a slot marked 1 is not reopened here.
    const player_c* local = LocalPlayer();
    for (int j = 0; j < kPromotionSlots; ++j) {
        if (gPromotionSlotLeader[j].GetType() != 0 && gPromotionSlotState[j] == 0 &&
            (local == nullptr || !local->CanIPromoteThisLeaderYN(gPromotionSlotLeader[j])))
            gPromotionSlotState[j] = 1;
    }
}

void ScrArmyMgmtClass::PromoteAll() {
    // The mode is tested on each pass because PromoteSlot can end promotion mode. It can also set
    // later slots to 1, and those are then skipped.
    for (int i = 0; i < kPromotionSlots && gHQMode != hqNormal; ++i) {
        if (gPromotionSlotLeader[i].GetType() != 0 && gPromotionSlotState[i] == 0) PromoteSlot(i);
    }
}

// Handles the pointer over the slots and returns a help text, or null after a click or right click
// and where there is nothing to say. The flag promotes or explains; the badge takes the leader out
// or opens his card.
const char* ScrArmyMgmtClass::PromotionSlotHitTest(LONG x, LONG y, UINT message) {
    LONG flagW = 0, flagH = 0, badgeW = 0, badgeH = 0;
    FrameSize(m_pPromotionFlag, flagW, flagH);
    FrameSize(gpCardPainter != nullptr ? gpCardPainter->m_pLeaderBadge : nullptr, badgeW, badgeH);
    const bool click = message == WM_LBUTTONDOWN, right = message == WM_RBUTTONDOWN;
    const char* operation = "ScrArmyMgmtClass::PromotionSlotHitTest()";
    for (int i = 0; i < kPromotionSlots; ++i) {
        // Slots 0 to 4 form the lower row and later ones the upper row. The badge sits 13 to the
        // left of its flag and 62 above it: slot 7 has its flag at 438, 421 and its badge at 425,
        // 359.
        const LONG column = 35 * (i % 5), flagY = i < 5 ? 517 : 421;
        const spot_t flag{368 + column, flagY, 368 + column + flagW, flagY + flagH};
        const spot_t badge{355 + column, flagY - 62, 355 + column + badgeW, flagY - 62 + badgeH};
        const bool held = gPromotionSlotLeader[i].GetType() != 0;
        const int16_t state = gPromotionSlotState[i];
        if (In(flag, x, y)) {
            if (held) {
                const unsigned short text = state == 0 ? 397 : 396;
                if (click) {
                    if (state == 0)
                        PromoteSlot(i);
                    else
                        Explain(396);
                } else if (right) {
                    Explain(text);
                }
                return click || right ? nullptr : GroupOneText(text, operation, "Error retrieving oidHelpText");
            }
            // A closed slot without a leader gives neither help nor a message. An open empty one
            // is explained with text 398.
            if (state == -1) return nullptr;
            if (click || right) {
                Explain(398);
                return nullptr;
            }
            return GroupOneText(398, operation, "Error retrieving oidHelpText");
        }
        if (held && In(badge, x, y)) {
            if (click) {
                // Taking the leader out also resets the state to 0. A slot left at 1 would show
                // the wrong state for the next leader, since AssignPromotionSlot sets 1 but never
                // sets 0.
                gPromotionSlotLeader[i] = objectID_c();
                gPromotionSlotState[i] = 0;
            } else if (right) {
                // Leader review is switched off before his card is opened, and the card goes to
                // place 1 because the slots occupy place 0.
                gLeaderReview = 0;
                ShowLeaderCard(1, gPromotionSlotLeader[i], false);
            } else {
                return LeaderLine(gPromotionSlotLeader[i]);
            }
            return nullptr;
        }
    }
    return nullptr;
}

// ---- Leaders -------------------------------------------------------------------------

void ScrArmyMgmtClass::DismissLeader(objectID_c leader) {
    player_c* local = LocalPlayer();
    if (local == nullptr || leader.GetType() == 0) return;
    // The dismissal comes before the sort, so the order is worked out after the change.
    local->DismissAvailLeader(leader);
    SortLeaders();
}

// Builds a line such as "kind rank, 4 levels" for a leader whose action maximum is 4, with the
// words taken from the interface texts. The pointer stays valid until the next call. Without a
// local player or leader record the result is null.
const char* ScrArmyMgmtClass::LeaderLine(objectID_c leader) {
    static std::string buffer;
    const leader_c* l = Access().Leader(leader, 0);
    if (LocalPlayer() == nullptr || l == nullptr) return nullptr;
    const char* operation = "ScrArmyMgmtClass::LeaderLine()";
    const std::string kind = TextOrBox(InterfaceTextId(1, static_cast<unsigned short>(l->GetEquipClassType() + 10)),
                                       operation, "Error retrieving oidHelpText");
    const std::string rank = TextOrBox(InterfaceTextId(1, 344), operation, "Error retrieving oidHelpText");
    const std::string levels = TextOrBox(InterfaceTextId(1, 73), operation, "Error retrieving oidHelpText");
    buffer = kind + " " + rank + ", " + std::to_string(l->GetActionMax()) + " " + levels;
    return buffer.c_str();
}

// ---- Pointing ------------------------------------------------------------------------

void ScrArmyMgmtClass::SetPointerByMode(bool overSpot) {
    static constexpr int kByMode[4] = {kPointerArrow, kPointerPromote, kPointerCancel, kPointerRename};
    // The mode number indexes the table, so a mode outside 0 to 3 falls back to the arrow. The
    // order of the table must follow the mode numbers.
    int pointer = gHQMode >= 0 && gHQMode <= 3 ? kByMode[gHQMode] : kPointerArrow;
    if (gHQMode == hqNormal && overSpot) pointer = kPointerSelect;
    // Point runs on every mouse message, so the pointer is set only when it really changes.
    if (pointer != gPointerIndex) SetMousePointer(pointer);
}

// Runs one mouse message through all areas in a fixed order. The stages do not exclude each other,
// so where areas overlap several can act, and the last one to set the help text wins. The text
// pointers lead to static buffers, because the caller uses them after this method returns.
void ScrArmyMgmtClass::Point(UINT message, LONG x, LONG y, const char*& help) {
    const bool click = message == WM_LBUTTONDOWN, right = message == WM_RBUTTONDOWN;
    const bool hover = message == WM_TFX_ACTIVITY;
    const char* operation = "ScrArmyMgmtClass::MsgProc()";
    player_c* local = LocalPlayer();
    bool overSpot = false;
    int clickedSpot = -1;

    // 1. The category tent.
    if (m_pTentClosed != nullptr && m_pTentClosed->InHotRect(x, y)) {
        // The two tent pictures are swapped on every message, plain mouse moves included, so the
        // open tent follows the pointer.
        m_pTentClosed->m_bVisible = false;
        if (m_pTentOpen != nullptr) m_pTentOpen->m_bVisible = true;
        const int sign = ArmyCategorySignAt(x, y);
        if (sign > 0) {
            overSpot = true;
            if (click) {
                m_lCategory = sign;
                // The offset belonged to the old category's list. The new one has to start at its
                // first picture.
                m_wEquipOffset = 0;
                if (local != nullptr) local->SortPlayerEquipment(static_cast<equipClassType_e>(sign));
            } else if (hover) {
                help = GroupOneText(static_cast<unsigned short>(sign + 10), operation, "Error retrieving oidHelpText");
            }
        }
    } else {
        if (m_pTentClosed != nullptr) m_pTentClosed->m_bVisible = true;
        if (m_pTentOpen != nullptr) m_pTentOpen->m_bVisible = false;
    }

    // 2. The headquarters tent inside, then the officers' tent.
    const bool campaign = Access().GameInfo()->GetCampaignYN() != 0;
    for (SpriteClass* tent : {m_pHQTent, m_pOfficersTent}) {
        if (tent == nullptr) continue;
        // The tent is visible only while the pointer is on it, and its spots are tested only then.
        tent->m_bVisible = tent->InHotRect(x, y);
        if (!tent->m_bVisible) continue;
        const int spot = tent == m_pHQTent ? ArmyHQSpotAt(x, y, campaign) : ArmyOfficersSpotAt(x, y);
        if (spot < 0) continue;
        overSpot = true;
        const unsigned short text = static_cast<unsigned short>(360 + spot);
        if (hover)
            help = GroupOneText(text, operation, "Error retrieving oidHelpText");
        else if (right)
            Explain(text);
        else if (click)
            clickedSpot = spot;
    }

    // 3. The unit plates.
    if ((click || right) && local != nullptr && gpUnitBar != nullptr) {
        const int k = ArmyPlateAt6(x, y);
        // The plate number becomes a place in the sorted unit list by adding the bar's offset:
        // plate 2 at offset 5 is place 7. Plates past the end of the list are ignored.
        const int position = k >= 0 ? gpUnitBar->m_lOffset + k : -1;
        if (k >= 0 && position < local->GetNumInSortedUnitList()) {
            const objectID_c unitId =
                local->GetUnitID(local->GetIdFromSortedUnitList(static_cast<unsigned char>(position)));
            const unit_c* unit = Access().Unit(unitId, 0);
            if (unit != nullptr && right) {
                // The right click chooses cards by view: promotion has only card 1 free, the
                // normal view shows equipment and leader side by side, and the review shows the
                // leader alone in card 0.
                if (gHQMode == hqPromotion) {
                    gLeaderReview = 0;
                    ShowLeaderCard(1, unitId, false);
                } else if (!gLeaderReview) {
                    ShowEquipCard(0, unitId, false);
                    ShowLeaderCard(1, unitId, false);
                } else {
                    ShowLeaderCard(0, unitId, false);
                }
            } else if (unit != nullptr) {
                if (gHQMode == hqNormal || gHQMode == hqDismissal) {
                    // Only a unit with the status statusReady is disbanded; for others the player
                    // gets message 2. Normal and dismissal mode act alike on plates.
                    if (unit->GetUnitStatus() == statusReady)
                        DisbandFromPlate(unitId);
                    else
                        ShowUserErrorBack(2);
                } else if (gHQMode == hqPromotion) {
                    AssignPromotionSlot(unit->GetUnitLeader());
                } else {
                    Rename(unit->GetUnitLeader());
                }
            }
        }
    }

    // 4. The cards.
    for (int k = 0; k < 2; ++k) {
        GdiClass* card = m_pCard[k];
        if (card == nullptr || !card->InHotRect(x, y)) continue;
        // In promotion mode this area belongs to the slots whether or not card 0 is visible, so
        // the normal card handling is skipped.
        if (gHQMode == hqPromotion && k == 0) {
            if (const char* text = PromotionSlotHitTest(x, y, message)) help = text;
            continue;
        }
        if (!card->m_bVisible || m_CardSubject[k].GetType() == 0 || !(click || right || hover)) continue;
        if (click) {
            ClearCard(k);
            // Time 0 makes the closed card the older one. With times 9000 and 7000 card 1 would be
            // replaced next; after card 0 is closed, its place is filled first.
            m_dwCardTime[k] = 0;
            continue;
        }
        if (gpCardPainter == nullptr) continue;
        const objectID_c subject = m_CardUnit[k].GetType() != 0 ? m_CardUnit[k] : m_CardSubject[k];
        // The painter gets the card's place on the screen because x and y are screen positions
        // too. During a review both cards are tested at the first card's place.
        const LONG cardX = k == 0 || gLeaderReview ? armyLayout::kCardX[0] : armyLayout::kCardX[1];
        objectID_c element;
        if (m_CardSubject[k].GetType() == Leader)
            gpCardPainter->DisplayLeaderOnInfobox(card->m_pSurface, subject, cardX, armyLayout::kCardY, &element, x, y);
        else
            gpCardPainter->DrawUnitStatsCard(card->m_pSurface, subject, cardX, armyLayout::kCardY, &element, x, y);
        // Only an interface text counts as a hit. Hovering shows it as help, and a right click
        // opens it as a message.
        if (element.GetType() != Interface) continue;
        if (hover) {
            static std::string buffer;
            buffer = TextOrBox(element, operation, "Error retrieving oidResult");
            help = buffer.c_str();
        } else {
            ShowUserErrorTitled(element.GetID(), InterfaceTextId(1, element.GetID()));
        }
    }

    // 5. The equipment pictures.
    if (click || right || hover) {
        const int k = ArmyEquipPictureAt(m_lCategory, x, y);
        // The picture number is counted from the scroll offset. With no picture hit the position
        // is -1, and nothing below runs unless EquipAt returns an id with a type.
        const int position = k >= 0 ? m_wEquipOffset + k : -1;
        const objectID_c equipment = EquipAt(position);
        if (equipment.GetType() != 0) {
            if (click) {
                // Choosing equipment leaves promotion, dismissal or rename mode before the
                // building starts.
                gHQMode = hqNormal;
                BuildFrom(equipment);
            } else if (right) {
                if (gHQMode == hqPromotion) {
                    ShowEquipCard(1, equipment, false);
                    gLeaderReview = 0;
                } else if (!gLeaderReview) {
                    ClickEquipCard(equipment);
                } else {
                    ShowEquipCard(0, equipment, false);
                }
            } else {
                static std::string buffer;
                const std::string name = TextOrBox(objectID_c(XA, Equip, 0, equipment.GetID(), idStrName), operation,
                                                   "Error retrieving oidEquip.GetID(), TS_Name");
                // The help reads like "name (3)", where the number is how many the list holds at
                // this position. Without a local player it is 0.
                buffer = name + " (" +
                         std::to_string(local != nullptr
                                            ? local->HowManyOfEquipFromList(static_cast<unsigned short>(position))
                                            : 0) +
                         ")";
                help = buffer.c_str();
                HoverEquipCard(equipment);
            }
        }
    }

    // 6. The leader badges.
    if (click || right || hover) {
        // The same test serves both views, so the review flag must match what is on the screen.
        // The list offset turns the badge into a place in the leader list.
        const int k = ArmyLeaderBadgeAt(gLeaderReview != 0, x, y);
        const objectID_c leader = k >= 0 ? LeaderAt(m_lLeaderOffset + k) : objectID_c();
        if (leader.GetType() != 0) {
            if (click) {
                // The mode decides what a click on a leader means: build from him, give him a
                // slot, dismiss him or, in the remaining mode, rename him.
                switch (gHQMode) {
                case hqNormal: BuildFrom(leader); break;
                case hqPromotion: AssignPromotionSlot(leader); break;
                case hqDismissal: DismissLeader(leader); break;
                default: Rename(leader); break;
                }
            } else if (right) {
                if (gHQMode != hqPromotion) {
                    if (!gLeaderReview)
                        ClickLeaderCard(leader);
                    else
                        ShowLeaderCard(0, leader, false);
                } else if (!gLeaderReview) {
                    ShowLeaderCard(1, leader, false);
                }
            } else {
                // A null line leaves the help text of an earlier stage in place.
                if (const char* line = LeaderLine(leader)) help = line;
                HoverLeaderCard(leader);
            }
        }
    }

    // 7. The slots label.
    if (m_pSlotsLabel != nullptr && m_pSlotsLabel->InHotRect(x, y)) {
        if (right)
            Explain(358);
        else if (hover && m_pSlotsLabel->m_pHelpText != nullptr)
            help = m_pSlotsLabel->m_pHelpText;
    }

    // 8. A spot clicked.
    if (clickedSpot >= 0)
        SpotClicked(clickedSpot);
    else
        SetPointerByMode(overSpot);
}

// Handles chat and keys first, then passes mouse and activity messages through Point before the
// base class sees them. Other messages go straight to the base class.
LRESULT ScrArmyMgmtClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TFX_CHAT: OnChatLine(wParam, reinterpret_cast<const char*>(lParam)); return 0;
    case WM_CHAR:
    case WM_KEYDOWN:
        if (IsMultiplayerGame() && m_pChatEntry != nullptr) {
            // The mask keeps the value within 0 to 255, since isprint is undefined for other
            // values except EOF.
            const bool printable = message == WM_CHAR && std::isprint(static_cast<int>(wParam & 0xFF)) != 0;
            if (printable && gpPickPeopleBox != nullptr) {
                PickPeopleRow rows[kPickPeopleRows];
                ChatRecipientRows(rows);
                gpPickPeopleBox->Fill(rows, gpComms);
            } else if (message == WM_KEYDOWN &&
                       ((wParam == VK_BACK && m_pChatEntry->m_strText.size() <= 1) || wParam == VK_RETURN) &&
                       gpPickPeopleBox != nullptr) {
                gpPickPeopleBox->Hide();
            }
            m_pChatEntry->Predraw();
        }
        return ScreenClass::MsgProc(window, message, wParam, lParam);
    case WM_TFX_ACTIVITY:
        // An activity message with wParam 0 ends the hover: the help label is hidden and the cards
        // go back to what they remember.
        if (wParam == 0) {
            const LRESULT answer = ScreenClass::MsgProc(window, message, wParam, lParam);
            if (gpHelpLabel != nullptr) gpHelpLabel->m_bVisible = false;
            RefreshInfoCards();
            return answer;
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: break;
    default: return ScreenClass::MsgProc(window, message, wParam, lParam);
    }
    const char* help = nullptr;
    Point(message, static_cast<LONG>(gMouseX), static_cast<LONG>(gMouseY), help);
    const LRESULT answer = ScreenClass::MsgProc(window, message, wParam, lParam);
    // Help is shown only after the base class has finished, and only for an activity message. On
    // clicks and moves the text that Point found is dropped.
    if (message == WM_TFX_ACTIVITY && help != nullptr && *help != '\0' && gpHelpLabel != nullptr)
        ShowHelpAtPointer(help);
    return answer;
}
