// Picks and orders of the battle screen: what a pick on the 3D view, a click
// on an action button, a unit-bar plate or a console button does. Every order
// that changes the game goes out as a game message; the screen changes only
// the selection, the highlight, the pointer and the console.
#include "BattleRules.h"
#include "ButtonClass.h"
#include "GameMessages.h"
#include "HotKeyLinks.h"
#include "HotKeys.h"
#include "MainLoop.h"
#include "RenderBridge.h"
#include "SavedGames.h"
#include "ScrBattleScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "UnitBarClass.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "hexWorld.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderRecords.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace {

// Text ids of the two refusals (box messages).
constexpr uint32_t kUndeployRefused = 0x21020164;
constexpr uint32_t kDeployRefused = 0x21020144;
// The best move to a hex nobody can reach.
constexpr unsigned char kUnreachable = 0x7F;
// Dice seed of the automatic deployment: the same placement every time.
constexpr uint32_t kAutoDeploySeed = 5;

// These numbers go straight to SetGameCursor, so they must not be renumbered. Two other values are
// passed without a name: 2 from OnActivity, and the active unit's side for an attack with
// predicted losses.
enum gameCursor_e : uint32_t {
    kCursorAirMove = 3,
    kCursorLandMove = 4,
    kCursorDeploy = 5,
    kCursorUndeploy = 6,
    kCursorAirDrop = 7,
    kCursorAirTransport = 8,
    kCursorArrow = 9,
    kCursorSelect = 10,
    kCursorNoMove = 11
};

quorGetPointer_c Access() { return quorGetPointer_c(); }

// Posted, not sent: the request waits in the message queue, and the code after this call still
// runs on the present screen.
void AskFor(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

void Resort() {
    if (gpUnitBar != nullptr) gpUnitBar->Resort();
}

// Compares sides, not players, so units of two players on one side never count as targets for each
// other.
bool SameSide(const unit_c& a, const unit_c& b) { return a.GetUnitSide() == b.GetUnitSide(); }

// The information card of a unit.
void AskForInfoCard(objectID_c unit) {
    // The subject travels in a shared variable, not in the message, so it has to be set before the
    // request is posted.
    gPopupSubjectID = unit;
    AskFor(SC_BattleScrInfobox);
}

// A render event handled on this machine only (a box message, a unit made
// visible).
void LocalEvent(RenderRecord record) { ProcessGameEvent(record.Data(), record.Length()); }

void BoxMessage(uint32_t textId) {
    BoxMessageCommand box;
    box.TextID = objectID_c(textId);
    LocalEvent(BuildBoxMessage(box));
}

// The unit at position k of the local player's sorted list; 0 when none.
objectID_c SortedUnitAt(LONG k) {
    const player_c* local = Access().Player(gLocalPlayerID, 0);
    // The range is checked before the narrowing to unsigned char, so a negative or too large
    // position gives an empty id and cannot wrap round to another unit.
    if (local == nullptr || k < 0 || k >= local->GetNumInSortedUnitList()) return objectID_c();
    return local->GetUnitID(local->GetIdFromSortedUnitList(static_cast<unsigned char>(k)));
}

}  // namespace

// ---- Picks of the 3D view -----------------------------------------------------------

void ScrBattleScreenClass::ProcessRenderUI(const uint8_t* event, uint32_t length) {
    RenderPickRecord pick;
    // A record that cannot be read is dropped without any effect.
    if (ReadRenderPickRecord(event, length, pick)) ProcessRenderUI(pick);
}

bool ScrBattleScreenClass::ProcessRenderUI(const RenderPickRecord& pick) {
    // No pick is acted on while an animation is awaited: the game is in the
    // middle of carrying out an order.
    if (gbWaitingForAnimation) return true;
    // The same screen class serves battle and deployment, and m_dwEntryCode decides which set of
    // rules a pick follows. With any other entry code, or another kind of pick, nothing happens
    // and the result is still true.
    if (pick.Kind == RDC_UNIT) {
        if (m_dwEntryCode == SC_BattleScreen)
            PickUnitInBattle(pick);
        else if (m_dwEntryCode == SC_DeploymentScreen)
            PickUnitInDeployment(pick);
    } else if (pick.Kind == RDC_TERRAIN) {
        int32_t column = -1, row = -1;
        // Column and row start at -1. Unless both come back as 0 or more, the id stays empty and
        // the console has no hex to show.
        WorldToHex(pick.WorldX(), pick.WorldY, column, row);
        const coord_t hex{static_cast<int16_t>(column), static_cast<int16_t>(row)};
        const objectID_c hexId = column >= 0 && row >= 0 ? objectID_c(XA, Map, static_cast<unsigned char>(column),
                                                                      static_cast<unsigned short>(row), idStrObject)
                                                         : objectID_c();
        if (m_dwEntryCode == SC_BattleScreen)
            PickTerrainInBattle(pick, hex, hexId);
        else if (m_dwEntryCode == SC_DeploymentScreen)
            PickTerrainInDeployment(pick, hex, hexId);
    }
    return true;
}

// A left click tries three meanings in a fixed order: attack an enemy, drop the selection when the
// active unit itself is clicked, or select an own unit during the own turn. Right click opens the
// information card, and a resting mouse shows the pointer and the hovered unit.
void ScrBattleScreenClass::PickUnitInBattle(const RenderPickRecord& pick) {
    const unit_c* target = Access().Unit(pick.UnitID(), 0);
    if (target == nullptr) return;
    const objectID_c targetId = target->GetUnitUnit();
    unit_c* active = LocalActiveUnit();
    gamingInfo_c& game = *Access().GameInfo();
    if ((pick.MouseAction & MK_LBUTTON) != 0) {
        // Without a place for the prediction, EstimateAttack serves only as the test whether this
        // attack is possible. An enemy that cannot be attacked falls through to the later cases,
        // none of which selects it.
        if (active != nullptr && !SameSide(*active, *target) &&
            gBattleRules.EstimateAttack(active->GetUnitUnit(), targetId, nullptr)) {
            // The id is copied before the send because the unit behind the active pointer may no
            // longer exist afterwards. From there on the attacker is only looked up by id.
            const objectID_c attacker = active->GetUnitUnit();
            SendUnhighlightTerrain();
            SendAttackUnit(attacker, targetId);
            // The attack was carried out inside the send: the attacker may be
            // gone.
            if (Access().Unit(attacker, 0) == nullptr) {
                Resort();
                SendUnhighlightTerrain();
            } else {
                SendHighlightTerrain();
            }
        } else if (active != nullptr && active->GetUnitUnit().GetID() == targetId.GetID()) {
            // Dropping the selection is a change on this machine's screen, so the active unit is
            // cleared directly and no message goes out.
            game.SetActiveUnitID(objectID_c());
            SendUnhighlightTerrain();
        } else if (target->GetUnitPlayer().GetID() == gLocalPlayerID.GetID() && LocalPlayersTurn()) {
            SendActivateUnit(targetId);
            Resort();
            // Scrolling comes after the new sort, since sorting can move the unit to another place
            // in the bar.
            if (gpUnitBar != nullptr) gpUnitBar->ScrollToUnit(targetId, kConsolePlates);
        }
        UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    } else if ((pick.MouseAction & MK_RBUTTON) != 0) {
        AskForInfoCard(targetId);
        // The pointer and the hovered unit matter only while the mouse still rests. OnActivity
        // clears gbMouseResting when it moves, so a late pick for an old position changes nothing.
        UpdateConsole(targetId, nullptr, nullptr, 0);
    } else if ((pick.MouseAction & UK_MOUSE_WAIT_OVER) != 0 && gbMouseResting != 0) {
        combatPrediction_t prediction;
        if (active == nullptr) {
            SetGameCursor(kCursorArrow, 0, 0);
        } else if (SameSide(*active, *target)) {
            SetGameCursor(kCursorSelect, 0, 0);
        } else if (gBattleRules.EstimateAttack(active->GetUnitUnit(), targetId, &prediction)) {
            // The pointer shows both predicted losses; it is set again
            // whenever either differs, so a second enemy never shows the
            // first one's numbers.
            SetGameCursor(static_cast<uint32_t>(active->GetUnitSide()), prediction.attackerLoss,
                          prediction.defenderLoss);
        }
        UpdateConsole(targetId, nullptr, nullptr, 0);
    }
}

// Takes a unit back on a left click and keeps it selected, so that it can be placed elsewhere with
// the next click on the terrain. A unit that may not be taken back leads to a message box, and
// nothing changes.
void ScrBattleScreenClass::PickUnitInDeployment(const RenderPickRecord& pick) {
    const unit_c* unit = Access().Unit(pick.UnitID(), 0);
    if (unit == nullptr) return;
    const objectID_c unitId = unit->GetUnitUnit();
    // Only a unit placed by a set-up or reinforcement deployment this turn
    // may be taken back.
    const bool takeBack = unit->GetUnitStatus() == statusOnMap && unit->GetUnitInfo(infoDeployedThisTurn) != 0;
    if ((pick.MouseAction & MK_LBUTTON) != 0) {
        if (takeBack) {
            SendUndeployUnit(unitId, DeploymentKindOfTurn());
            // Asked after the unit was taken back: Done stays usable only while at least one
            // deployed unit remains.
            SetButtonUsable(m_pDone, HasDeployedUnit());
            Resort();
            // Must come before the next terrain pick, because PickTerrainInDeployment places the
            // active unit and ignores a click without one.
            Access().GameInfo()->SetActiveUnitID(unitId);
            SendDeployHighlight(unitId, false);
        } else {
            BoxMessage(kUndeployRefused);
        }
        UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    } else if ((pick.MouseAction & MK_RBUTTON) != 0) {
        UpdateConsole(unitId, nullptr, nullptr, 0);
        AskForInfoCard(unitId);
    } else if ((pick.MouseAction & UK_MOUSE_WAIT_OVER) != 0 && gbMouseResting != 0) {
        if (takeBack) SetGameCursor(kCursorUndeploy, 0, 0);
        UpdateConsole(unitId, nullptr, nullptr, 0);
    }
}

void ScrBattleScreenClass::PickTerrainInBattle(const RenderPickRecord& pick, coord_t hex, objectID_c hexId) {
    moveMedium_e medium = mediumGround;
    // One call gives both the best move and the way of travelling. The value 0x7F means that the
    // hex cannot be reached; the medium is read only for reachable hexes.
    const unsigned char best = Access().Map()->m_playMap.ReturnBestMove(hex, &medium);
    const bool reachable = best != kUnreachable;
    unit_c* active = LocalActiveUnit();
    if ((pick.MouseAction & MK_LBUTTON) != 0) {
        if (reachable && active != nullptr) {
            // As with an attack, the id is kept because the pointer must not be used after the
            // move was sent.
            const objectID_c mover = active->GetUnitUnit();
            SendUnhighlightTerrain();
            SendMoveUnit(mover, hex);
            // The move was carried out inside the send: the unit may be gone
            // or have left the map through an exit.
            const unit_c* after = Access().Unit(mover, 0);
            // The null test comes first, since the status can be read only from a unit that still
            // exists. In either case the unit bar is sorted again and the highlight removed.
            if (after == nullptr || after->GetUnitStatus() == statusExited) {
                Resort();
                SendUnhighlightTerrain();
            }
        }
        UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    } else if ((pick.MouseAction & MK_RBUTTON) != 0) {
        return;
    } else if ((pick.MouseAction & UK_MOUSE_WAIT_OVER) != 0 && gbMouseResting != 0) {
        uint32_t cursor = kCursorArrow;
        if (reachable && active != nullptr) {
            // An air unit has its own pointer whatever the medium. For other units ground travel
            // gives the land pointer, and any other medium means being carried: a drop for
            // paratroops, otherwise air transport. Without an active unit the arrow stays.
            if (active->IsAirUnitYN())
                cursor = kCursorAirMove;
            else if (medium == mediumGround)
                cursor = kCursorLandMove;
            else
                cursor = active->IsParatroopYN() ? kCursorAirDrop : kCursorAirTransport;
        } else if (!reachable && active != nullptr) {
            cursor = kCursorNoMove;
        }
        SetGameCursor(cursor, 0, 0);
        UpdateConsole(hexId, nullptr, nullptr, 0);
    }
}

void ScrBattleScreenClass::PickTerrainInDeployment(const RenderPickRecord& pick, coord_t hex, objectID_c hexId) {
    gamingInfo_c& game = *Access().GameInfo();
    unit_c* active = LocalActiveUnit();
    const deployWhen_e when = DeploymentKindOfTurn();
    if ((pick.MouseAction & MK_LBUTTON) != 0) {
        // Only a unit still waiting to be placed reacts to the click. Selecting a unit already on
        // the map, as a click on its plate does, cannot move it from here.
        if (active != nullptr && active->GetUnitStatus() == statusReady) {
            const objectID_c unitId = active->GetUnitUnit();
            // The selection is cleared before the check. It then passes to the next unit after a
            // placement, or back to the same unit when the hex is refused.
            game.SetActiveUnitID(objectID_c());
            if (active->CanIDeployHereYN(hex, when)) {
                SendDeployUnit(unitId, hex, when);
                // One unit has just been placed, so Done can be enabled without asking
                // HasDeployedUnit.
                SetButtonUsable(m_pDone, true);
                LocalEvent(BuildSetVisibleState(unitId, true));
                Resort();
                // The next unit to place is the one shown first in the bar.
                const objectID_c next = SortedUnitAt(gpUnitBar != nullptr ? gpUnitBar->m_lOffset : 0);
                if (next.GetType() != Invalid) {
                    game.SetActiveUnitID(next);
                    SendDeployHighlight(next, false);
                } else {
                    SendUnhighlightTerrain();
                }
            } else {
                BoxMessage(kDeployRefused);
                game.SetActiveUnitID(unitId);
            }
        }
        UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    } else if ((pick.MouseAction & MK_RBUTTON) != 0) {
        return;
    } else if ((pick.MouseAction & UK_MOUSE_WAIT_OVER) != 0 && gbMouseResting != 0) {
        // Over a hex where the unit may not be placed the pointer is left as it is; only the
        // console changes.
        if (active != nullptr && active->CanIDeployHereYN(hex, when)) SetGameCursor(kCursorDeploy, 0, 0);
        UpdateConsole(hexId, nullptr, nullptr, 0);
    }
}

// ---- The mouse on the console -------------------------------------------------------

bool ScrBattleScreenClass::ClickActionButton(LONG x, LONG y) {
    const int32_t button = ActionButtonAtConsolePoint(x, y);
    // False means the click was not used: no action cell under it, not the local player's turn, no
    // active unit, or a button that cannot be pressed. Callers can then try other uses of the same
    // click.
    if (button < 0 || !LocalPlayersTurn()) return false;
    unit_c* active = LocalActiveUnit();
    if (active == nullptr) return false;
    commandActionList_e command = cmd47None;
    const int32_t state = gBattleRules.CommandButtonState(*active, button, &command);
    if (state != 1 && state != 2) return false;
    const objectID_c unitId = active->GetUnitUnit();
    // State 2: the command is the undo of the unit's last order.
    SendUnitAction(unitId, command, state == 2);
    // Activates the unit again by its id after the order was sent; the old pointer is not used any
    // more.
    SendActivateUnit(unitId);
    UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    return true;
}

bool ScrBattleScreenClass::ClickPlate(LONG x, LONG y, bool right) {
    if (x < kPlateStripLeft || x >= kPlateStripRight || y < kPlateStripTop || y >= kConsoleHeight) return false;
    // Outside the own turn the plates are closed, except in turn 0, the initial deployment, when
    // they answer at any time.
    if (!LocalPlayersTurn() && Access().GameInfo()->GetGameTurn() != 0) return false;
    const LONG plate = (x - kPlateStripLeft) / kUnitPlateWidth;
    // The plate number counts from the left edge of the strip, and the scroll offset makes it a
    // position in the sorted list. With the bar scrolled by 3, the third plate (number 2) is
    // position 5. Empty plates give an Invalid id and are not taken as a click.
    const objectID_c unit = SortedUnitAt((gpUnitBar != nullptr ? gpUnitBar->m_lOffset : 0) + plate);
    if (unit.GetType() == Invalid) return false;
    if (right) {
        AskForInfoCard(unit);
    } else if (m_dwEntryCode == SC_BattleScreen) {
        CenterCameraOnUnit(unit);
        // A click on a plate is turned into a left pick of that unit, so selecting, and dropping
        // the selection, follow the same rules as in the view. During an awaited animation that
        // pick is ignored, but the camera has already moved.
        RenderPickRecord pick;
        pick.Kind = RDC_UNIT;
        pick.MouseAction = MK_LBUTTON;
        pick.Subject = unit.GetFullId();
        ProcessRenderUI(pick);
    } else if (m_dwEntryCode == SC_DeploymentScreen) {
        SendDeployHighlight(unit, false);
        const unit_c* record = Access().Unit(unit, 0);
        // The camera moves only for a unit that is on the map; one still waiting to be placed has
        // no hex to go to.
        if (record != nullptr && record->GetUnitStatus() == statusOnMap) CenterCameraOnUnit(unit);
        Access().GameInfo()->SetActiveUnitID(unit);
    }
    return true;
}

// ---- Console buttons ------------------------------------------------------------------

void ScrBattleScreenClass::ButtonPressed(ButtonClass* button) {
    // Buttons are told apart by the name of their art file, not by pointer. A button whose art is
    // not listed below does nothing, so a new picture name must be added to consoleArt as well.
    if (button == nullptr) return;
    const std::string& art = button->m_strArtFile;
    const gamingInfo_c& game = *Access().GameInfo();
    if (art == consoleArt::EndTurn) {
        // Does not end the turn; it asks for the ContinueYN screen. The turn itself ends through
        // EndTurn.
        AskFor(100 + SC_ContinueYN);
    } else if (art == consoleArt::Done) {
        // Only in turn 0 does Done also tell the game that this player's initial deployment is
        // over. Later it just goes back to the battle screen.
        if (game.GetGameTurn() == 0) SendEndInitDeploy(gLocalPlayerID);
        AskFor(SC_BattleScreen);
    } else if (art == consoleArt::Map) {
        AskFor(SC_StratMap);
    } else if (art == consoleArt::LoadSave) {
        AskFor(SC_OptionPopup);
    } else if (art == consoleArt::Deploy) {
        // One button works both ways, depending on the screen it is pressed on.
        AskFor(m_dwEntryCode == SC_DeploymentScreen ? SC_BattleScreen : SC_DeploymentScreen);
    } else if (art == consoleArt::AutoDeploy) {
        // Placed on this machine only, so never in a network game, and only
        // for the player at this machine.
        if (game.GetMultiPlayerYN() != 0) return;
        random_c& dice = *Access().Random();
        // Seeding and resetting enclose the placement, so the fixed seed is in force only for this
        // one call. Nothing may return between the two.
        dice.SetSeed(kAutoDeploySeed);
        gBattleRules.AutoDeployPlayerUnits(gLocalPlayerID);
        dice.ResetSeed();
        SendUnhighlightTerrain();
        SetButtonUsable(m_pDone, true);
    } else if (art == consoleArt::ScrollLeft) {
        if (gpUnitBar != nullptr) gpUnitBar->ScrollLeft();
    } else if (art == consoleArt::ScrollRight) {
        if (gpUnitBar != nullptr) gpUnitBar->ScrollRight(kConsolePlates);
    } else if (art == consoleArt::ArmyDisplay) {
        if (LocalPlayersTurn() && !gbWaitingForAnimation) AskFor(SC_ViewAllUnits);
    } else if (art == consoleArt::Sort) {
        // The third sort key runs 0, 1, 2, 3 and back to 0. The same value picks the frame of the
        // sort icon, so the picture follows the order.
        if (gpUnitBar != nullptr) gpUnitBar->SetSortKeys(0, 0, (gpUnitBar->m_lKey3 + 1) % 4, 1);
    } else if (art == consoleArt::Headquarters) {
        HotKeyArmyMgmt();
    } else if (art == consoleArt::Cancel) {
        SendAbortAction();
    }
}

void SendAbortAction() {
    const ScrBattleScreenClass* screen = BattleScreen();
    // During deployment there is no order to abort, so nothing is sent. When there is no battle
    // screen at all, the abort still goes out for the active unit.
    if (screen != nullptr && screen->m_dwEntryCode == SC_DeploymentScreen) return;
    SendUnitAction(Access().GameInfo()->GetActiveUnit(), cmd10Abort, false);
}

void SetBattleScreenNewTurn() {
    OutputDebugStringA("SetBattleScreenNewTurn: the next entry of the battle screen starts the turn\n");
    // Only leaves a mark on the screen object. Without a battle screen the call has no effect.
    if (ScrBattleScreenClass* screen = BattleScreen()) screen->m_bNewTurn = 1;
}

void EndBattleScreenTurn() {
    OutputDebugStringA("EndBattleScreenTurn: the local player's turn ends\n");
    if (ScrBattleScreenClass* screen = BattleScreen()) screen->EndTurn();
}

void ScrBattleScreenClass::EndTurn() {
    // The turn timer is stopped first, so it does not go on running into the next player's turn.
    // Clearing m_dwTimerID makes a second call skip this step.
    if (m_dwTimerID != 0) {
        KillTimer(ghMainWnd, kTurnTimerId);
        m_dwTimerID = 0;
    }
    // Saved before the end of turn is sent, because the send may carry the game on past the state
    // to be kept. Network games are not saved here.
    if (Access().GameInfo()->GetMultiPlayerYN() == 0) SaveLastTurn();
    SendEndTurn(gLocalPlayerID);
}
