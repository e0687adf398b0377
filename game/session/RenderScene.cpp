// What the render engine shows of the map beside the moves and fights: the
// highlight of the active unit, the deployment highlight, and a unit placed
// in the scene with its state while a map is built.
#include "HotKeys.h"
#include "Preferences.h"
#include "RenderBridge.h"
#include "RenderBridgeDetail.h"
#include "ShellState.h"
#include "combat_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "hexWorld.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "unit_c.h"

using namespace renderBridge;

namespace {

// The mark of every hex for which test gives it, in column and row order;
// false when a hex could not be added.
template <typename Test>
bool MarkHexes(HighlightRunRecord& record, Test test) {
    for (int32_t column = 0; column < hexWorld::kColumns; ++column) {
        for (int32_t row = 0; row < hexWorld::RowsInColumn(column); ++row) {
            uint32_t marks = test(coord_t{static_cast<int16_t>(column), static_cast<int16_t>(row)});
            if (marks != 0 && !record.AddHex(column, row, marks)) return false;
        }
    }
    return true;
}

}  // namespace

// The highlight of the active unit, on the local player's turn only.
int32_t SendActiveUnitHighlight() {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    unit_c* active = access.Unit(game->GetActiveUnit());
    if (!IsLocalPlayer(game->GetActivePlayer()) || game->GetGameTurn() == 0 || active == nullptr ||
        !IsLocalPlayersUnit(*active)) {
        return 1;
    }
    HighlightRunRecord record;
    if (!MarkHexes(record, [active](coord_t hex) { return ActiveUnitHexMarks(*active, hex); })) return 0;
    gShowHexGrid = false;
    AddRenderCommand(record.Data(), record.Length());
    return 1;
}

bool SendDeployHighlight(objectID_c unitId, bool centreCamera) {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(unitId);
    if (unit == nullptr) return false;
    access.Map()->m_playMap.FillAirfieldList();
    deployWhen_e when = access.GameInfo()->GetGameTurn() == 0 ? deploy1SetUp : deploy2DuringPlay;
    bool centred = !centreCamera;
    HighlightRunRecord record;
    bool ok = MarkHexes(record, [&](coord_t hex) -> uint32_t {
        if (!unit->CanIDeployHereYN(hex, when)) return 0;
        if (!centred) {
            Raise(BuildCenterCamera(hex.x, hex.y));
            centred = true;
        }
        return HEX_MARK_DEPLOY;
    });
    if (!ok) return false;
    return AddRenderCommand(record.Data(), record.Length());
}

bool PlaceUnitInScene(uint32_t unitIndex) {
    if (unitIndex >= static_cast<uint32_t>(kMaxUnits)) return true;
    quorGetPointer_c access;
    objectID_c id = quorGetPointer_c::UnitId(static_cast<unsigned short>(unitIndex));
    unit_c* unit = access.Unit(id);
    if (unit == nullptr || unit->GetUnitStatus() != statusOnMap) return true;
    DeployCommand deploy;
    deploy.UnitID = id;
    deploy.EquipID = unit->GetUnitEquip();
    if (!HexToWorld(unit->GetUnitLocation().x, unit->GetUnitLocation().y, deploy.X, deploy.Y)) return false;
    deploy.Side = unit->GetUnitSide();
    deploy.Colour = unit->GetMyColor();
    Execute(BuildDeploy(deploy, RDR_FLAG_IMMEDIATE));
    if (unit->DisplayUnitYN()) Execute(BuildSetVisibleState(id, true, RDR_FLAG_IMMEDIATE));
    if (unit->GetUnitStrength() < unit->GetMaxStrength()) {
        SendDamageState(id, static_cast<double>(unit->GetUnitStrength()) / unit->GetMaxStrength(), true);
    }
    const bool local = IsLocalPlayersUnit(*unit);
    if (local && unit->HowManyActions(cmd2Generic) == 0) Execute(BuildUnitOutOfActions(id, RDR_FLAG_IMMEDIATE));
    // Low ammunition is below 3 half rounds.
    if (local && unit->GetUnitAmmo() <= 2) {
        Execute(BuildChangeAmmoState(id, unit->GetUnitAmmo() == 0 ? kAmmoNone : kAmmoLow, RDR_FLAG_IMMEDIATE));
    }
    if (unit->GetUnitInfo(infoMounted)) Execute(BuildChangeEquip(id, unit->GetTransportID(), RDR_FLAG_IMMEDIATE));
    return true;
}
