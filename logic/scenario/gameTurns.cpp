// The turn sequence: which player moves, what happens to its units when its
// turn starts and ends, the turn and calendar advance, the active unit and
// the one-step undo of a move.
#include "entireMap_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// The unit as it stood before the move that may be taken back.
unit_c gUndoRecord;

// The interface text shown when an air unit without ammunition and without
// an airfield leaves the map at the end of its player's turn.
const objectID_c kNoAirfieldMessage(XA, Interface, 2, 14, idStrName);

}  // namespace

// Tries each slot once, in a circle from the start slot. With fromFirstYN 0 and slot 1 active, the
// scan runs 2, 3 and so on, wraps to 0 and reaches slot 1 last; without a valid active player it
// starts at 0. When no slot qualifies, the active player, side and unit stay as they were.
signed char gamingInfo_c::FindActivePlayer(signed char fromFirstYN) {
    quorGetPointer_c access;
    int start;
    if (fromFirstYN) {
        start = access.ScenInfo()->GetFirstPlayerSlot();
    } else {
        const bool isPlayer = m_activePlayer.GetType() == Player && m_activePlayer.GetID() < kMaxPlayers;
        start = isPlayer ? (m_activePlayer.GetID() + 1) % kMaxPlayers : 0;
    }
    for (int i = 0; i < kMaxPlayers; ++i) {
        const int slot = (start + i) % kMaxPlayers;
        const player_c* player = access.PlayerInSlot(slot, 1);
        if (!player->GetActive() || player->GetHadTurn() || player->GetDefeatedYN()) continue;
        m_activePlayer = quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot));
        m_activeSide = player->GetSide();
        // Also clears the undo flag, so the new player cannot take back the previous player's
        // move.
        SetActiveUnitID(objectID_c());
        return 1;
    }
    return 0;
}

// Expects m_activePlayer and m_gameTurn to be set already. Returns 0, with nothing changed, when
// the active id names no player.
signed char gamingInfo_c::StartPlayerTurn() {
    quorGetPointer_c access;
    player_c* player = access.Player(m_activePlayer, 0);
    if (!player) return 0;
    playMap_c& play = access.Map()->m_playMap;
    play.FillAirfieldList();
    m_wasReinforcementsYN = 0;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        unit_c* unit = access.Unit(player->GetUnitID(i), 0);
        if (!unit) continue;
        // The test is "due or overdue": a unit due on turn 5 that stays a reinforcement is tried
        // again on turn 6 and later.
        if (unit->GetUnitStatus() == statusReinforcement && m_gameTurn >= unit->m_replacementTurn) {
            if (unit->DeployReinforcement() && unit->GetUnitStatus() == statusOnMap) m_wasReinforcementsYN = 1;
        }
        // The status is read again because the deployment above may have changed it; a unit that
        // has just arrived gets its start-of-turn flags at once.
        if (unit->GetUnitStatus() == statusOnMap) unit->StartTurnUnitFlags();
    }
    play.InitSighting();
    return 1;
}

// Ends the active player's turn, then picks and starts the next one. A result of 0 means that no
// player is left to move in this game turn. A defeated player's units are passed over.
signed char gamingInfo_c::NextPlayer() {
    quorGetPointer_c access;
    playMap_c& play = access.Map()->m_playMap;
    play.FillAirfieldList();
    player_c* player = access.Player(m_activePlayer, 0);
    if (player && !player->GetDefeatedYN()) {
        const side_e side = player->GetSide();
        const bool hasAirfield = play.IsThereAFriendlyAirfieldYN(side) != 0;
        // Must come before FindActivePlayer below, whose scan ends at the current slot and could
        // otherwise choose the same player again.
        player->SetHadTurn(1);
        for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
            unit_c* unit = access.Unit(player->GetUnitID(i), 0);
            if (!unit || unit->GetUnitStatus() != statusOnMap) continue;
            // hasAirfield was worked out once for the whole side before the loop. A unit meeting
            // all four conditions skips the end-of-turn actions, whether or not Undeploy succeeds.
            if (unit->IsAirUnitYN() && unit->m_ammo == 0 && !hasAirfield && access.Settings()->SupplyOnYN()) {
                if (unit->Undeploy(deploy3ByRules) && IsSideInRange(side) && side == GetViewingSide()) {
                    BoxMessageCommand box;
                    box.TextID = kNoAirfieldMessage;
                    box.PictureID = unit->GetUnitUnit();
                    RaiseGameEvent(BuildBoxMessage(box));
                }
                continue;
            }
            // What is left of the turn goes on reserve fire, resupply and
            // digging in, each while the unit's orders still allow it.
            if (unit->GetUnitAmmo() > 0 && unit->HowManyActions(cmd8ReserveFire)) unit->DoAction(cmd8ReserveFire);
            if (unit->HowManyActions(cmd7Resupply)) unit->DoAction(cmd7Resupply);
            if (unit->HowManyActions(cmd5Entrench)) unit->DoAnEntrench();
            unit->EndTurnUnitFlags();
        }
    }
    if (!FindActivePlayer(0)) return 0;
    StartPlayerTurn();
    return 1;
}

// With 10 turns in total, turn 10 is still played; the next call makes the counter 11, settles the
// scenario and leaves date and weather alone.
signed char gamingInfo_c::NextTurn() {
    quorGetPointer_c access;
    scenInfo_c* scenario = access.ScenInfo();
    ++m_gameTurn;
    if (m_gameTurn > scenario->GetTotalTurns()) {
        SetScenOverYN(1);
        return 0;
    }
    // The date moves first because AlterWeather picks its table row by month. It also reads the
    // turn counter raised above, and on turn 1 only sets up the weather.
    scenario->ChangeDate(1);
    scenario->AlterWeather();
    // Without this reset FindActivePlayer would pass over everyone who moved last turn.
    for (int slot = 0; slot < kMaxPlayers; ++slot) access.PlayerInSlot(slot, 1)->SetHadTurn(0);
    if (!FindActivePlayer(1)) return 0;
    StartPlayerTurn();
    return 1;
}

signed char gamingInfo_c::IsOkayActiveUnitYN(objectID_c id) const {
    const unit_c* unit = quorGetPointer_c().Unit(id, 0);
    if (!unit || unit->GetUnitStatus() != statusOnMap) return 0;
    const side_e side = unit->GetUnitSide();
    // The sideNone test matters while no player is active: m_activeSide is then sideNone too and
    // would match a unit without a side. Sides are compared, not players, so a unit of another
    // player on the same side passes.
    return (side != sideNone && side == m_activeSide) ? 1 : 0;
}

// An Invalid id deselects the active unit. A refused id leaves the present selection and its undo
// record in force.
signed char gamingInfo_c::ActivateUnit(objectID_c id) {
    if (id.GetType() == Invalid) return SetActiveUnitID(objectID_c());
    if (!IsOkayActiveUnitYN(id)) return 0;
    SetActiveUnitID(id);
    unit_c* unit = quorGetPointer_c().Unit(id, 0);
    unit->SetUnitInfo(infoSentry, 0);
    unit->HowManyActions(cmd2Generic);
    quorGetPointer_c().Map()->m_playMap.FillMoveMaps(id, objectID_c());
    return 1;
}

// Takes the first roster entry that passes the check, whether or not that unit can still act.
signed char gamingInfo_c::FindActiveUnit() {
    const player_c* player = quorGetPointer_c().Player(m_activePlayer, 0);
    if (!player) return 0;
    for (int i = 0; i < kPlayerUnitSlots; ++i) {
        const objectID_c id = player->m_roster[i];
        if (IsOkayActiveUnitYN(id)) return ActivateUnit(id);
    }
    return 0;
}

// Has to run before the move changes the unit. There is a single record without a check on its
// owner; it fits the active unit only because SetActiveUnitID clears m_undoYN at every selection.
signed char gamingInfo_c::FillAbortRecord() {
    const unit_c* unit = quorGetPointer_c().Unit(m_activeUnit, 0);
    if (!unit) return 0;
    gUndoRecord.CopyUnitObject(unit);
    m_undoYN = 1;
    return 1;
}

signed char gamingInfo_c::DoAbort() {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(m_activeUnit, 0);
    if (!m_undoYN || !unit) return 0;
    // Read before the copy below overwrites it; the comparison at the end needs both states.
    const signed char mountedBefore = unit->GetUnitInfo(infoMounted);
    unit->CopyUnitObject(&gUndoRecord);
    // The maps were filled for the unit as it stood after the move, so they are built again from
    // the restored one.
    access.Map()->m_playMap.FillMoveMaps(m_activeUnit, objectID_c());
    m_undoYN = 0;
    UnmoveCommand unmove;
    unmove.UnitID = unit->GetUnitUnit();
    // Taken after the restore, so the event carries the position the unit returns to.
    unmove.X = unit->GetUnitLocation().x;
    unmove.Y = unit->GetUnitLocation().y;
    RaiseGameEvent(BuildUnmove(unmove));
    const signed char mountedAfter = unit->GetUnitInfo(infoMounted);
    if (mountedAfter != mountedBefore) {
        // The display is told of the change of picture.
        unit->ForceMounted(mountedBefore);
        // ForceMounted was given the state from before the undo, so the restored state is written
        // last.
        unit->SetUnitInfo(infoMounted, mountedAfter);
    }
    return 1;
}
