// A ground unit taking the hex it ended its move on: the new owner, what the
// display is told, and the triggers that fire the first time a hex is ever
// captured.
#include "entireMap_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

// The conqueror's score for a hex taken the first time.
constexpr int32_t kConquerorVictoryHex = 20;
constexpr int32_t kConquerorOtherHex = 5;

}  // namespace

signed char playMap_c::CaptureHex(objectID_c unitId) {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(unitId, 0);
    if (!unit || unit->IsAirUnitOrTransportYN() || unit->GetUnitStatus() != statusOnMap) return 0;
    entireMap_c* map = access.Map();
    const coord_t hex = unit->GetUnitLocation();
    const side_e side = unit->GetUnitSide();
    // Only a player in the game can hold the hex.
    player_c* owner = access.Player(unit->GetUnitPlayer(), 0);
    if (!owner || !IsSideInRange(side) || !map->IsConquerableHexYN(hex, side)) return 0;

    map->m_scenMap.SetOwnership(hex, unit->GetUnitPlayer(), side);
    CapturedHexCommand captured;
    captured.Country = static_cast<uint32_t>(owner->GetNationality());
    captured.Colour = access.GameInfo()->GetPlayerColor(unit->GetUnitPlayer());
    captured.X = hex.x;
    captured.Y = hex.y;
    RaiseGameEvent(BuildCapturedHex(captured));
    access.GameInfo()->SetUndoYN(0);
    if (map->m_artMap.GetTerrainId(hex) == terrainAirfield) FillAirfieldList();

    if (!CapturedYN(hex)) {
        SetCaptured(hex, 1);
        if (map->m_scenMap.IsBadTriggerYN(hex)) SetBadTriggerHappened(side);
        if (map->m_scenMap.IsGoodTriggerYN(hex)) ExecuteGoodTrigger(unitId);
        // Asked after the reward, which may have given the leader this power.
        if (unit->HasLeaderSpecialPowerYN(power30Conqueror)) {
            vicHex_e status;
            signed char flag;
            map->m_scenMap.GetHexStatus(hex, &status, &flag);
            const bool victoryHex = status == vicSecondary || status == vicPrimary;
            owner->SetScenarioScore(owner->GetScenarioScore() +
                                    (victoryHex ? kConquerorVictoryHex : kConquerorOtherHex));
        }
    }
    access.ScenInfo()->HasTheScenarioEndedYN(nullptr);
    return 1;
}

void playMap_c::SetBadTriggerHappened(side_e side) {
    quorGetPointer_c access;
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
        player_c* player = access.PlayerInSlot(slot);
        if (player && player->GetSide() != side) player->SetBadTriggeredYN(1);
    }
}
