/*
 * Turns object ids into pointers to entries of the global game tables, and hands out the single
 * global objects. An id's type, string and number are checked before a table is indexed; entries
 * not in use then come back as null unless anyYN is set. The methods here work on gameState only,
 * so every instance gives the same answers. The same tables are searched for free slots and
 * cleared by InitEverything.
 */
#include "quorGetPointer_c.h"

#include "gameState.h"

using namespace gameState;

namespace {

// The slot number of an id of the given type and string 0 inside a table of
// count slots, or -1.
int SlotOf(objectID_c id, idType_e type, int count) {
    // Type and string must both match, so the id of leader 3 can never reach unit 3.
    if (id.GetType() != type || id.GetString() != idStrObject) return -1;
    const int slot = id.GetID();
    return slot < count ? slot : -1;
}

}  // namespace

// A unit counts as in use when its status is not statusNone. anyYN lifts only that test: an id of
// the wrong type or beyond the table still gives null.
unit_c* quorGetPointer_c::Unit(objectID_c id, signed char anyYN) const {
    const int slot = SlotOf(id, ::Unit, kMaxUnits);
    if (slot < 0) return nullptr;
    unit_c* unit = &gUnits[slot];
    return (anyYN || unit->GetUnitStatus() != statusNone) ? unit : nullptr;
}

leader_c* quorGetPointer_c::Leader(objectID_c id, signed char anyYN) const {
    const int slot = SlotOf(id, ::Leader, kMaxLeaders);
    if (slot < 0) return nullptr;
    leader_c* leader = &gLeaders[slot];
    return (anyYN || leader->GetActiveYN()) ? leader : nullptr;
}

player_c* quorGetPointer_c::Player(objectID_c id, signed char anyYN) const {
    const int slot = SlotOf(id, ::Player, kMaxPlayers);
    if (slot < 0) return nullptr;
    player_c* player = &gPlayers[slot];
    return (anyYN || player->GetActive()) ? player : nullptr;
}

player_c* quorGetPointer_c::PlayerInSlot(int slot, signed char anyYN) const {
    // Tested before the cast: as an unsigned short, 65536 would become 0 and pass for the first
    // player.
    if (slot < 0 || slot >= kMaxPlayers) return nullptr;
    return Player(PlayerId(static_cast<unsigned short>(slot)), anyYN);
}

equipment_c* quorGetPointer_c::Equip(objectID_c id, signed char anyYN) const {
    const int slot = SlotOf(id, ::Equip, kMaxEquipment);
    if (slot < 0) return nullptr;
    equipment_c* equipment = &gEquipment[slot];
    return (anyYN || equipment->IsActiveYN()) ? equipment : nullptr;
}

entireMap_c* quorGetPointer_c::Map() const { return &gMap; }
settings_c* quorGetPointer_c::Settings() const { return &gSettings; }
gamingInfo_c* quorGetPointer_c::GameInfo() const { return &gGameInfo; }
movePathInfo_t* quorGetPointer_c::MovePath() const { return &gMovePath; }
random_c* quorGetPointer_c::Random() const { return &gRandom; }
scenInfo_c* quorGetPointer_c::ScenInfo() const { return &gScenInfo; }
combat_c* quorGetPointer_c::Combat() const { return &gCombat; }
refuge_c* quorGetPointer_c::Refuge() const { return &gRefuge; }
campaign_c* quorGetPointer_c::Campaign() const { return &gCampaign; }
campaignHistory_c* quorGetPointer_c::CampaignHistory() const { return &gCampaignHistory; }
tfai_c* quorGetPointer_c::TfAi() const { return &gTfAi; }
highScore_c* quorGetPointer_c::HighScore() const { return &gHighScore; }

void quorGetPointer_c::SetCallback(gameEventCallback_t callback) const { gCallback = callback; }
gameEventCallback_t quorGetPointer_c::GetCallback() const { return gCallback; }

objectID_c quorGetPointer_c::FindEmptyLeaderSlot() const {
    for (unsigned short slot = 0; slot < kMaxLeaders; ++slot) {
        if (gLeaders[slot].GetActiveYN()) continue;
        // The leader is reset before its id goes out, so nothing of the slot's former holder is
        // left to InitLeader's fields.
        gLeaders[slot].InitLeader();
        return LeaderId(slot);
    }
    return objectID_c();
}

// Unlike the leader search this changes nothing: until the caller gives the unit a status, a
// second call returns the same slot.
objectID_c quorGetPointer_c::FindEmptyUnitSlot() const {
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot)
        if (gUnits[slot].GetUnitStatus() == statusNone) return UnitId(slot);
    return objectID_c();
}

void quorGetPointer_c::InitEverything() const {
    gMap.m_scenMap.InitScenMap();
    gMap.m_playMap.ClearPlayMapFlags();
    for (leader_c& leader : gLeaders) leader.InitLeader();
    for (player_c& player : gPlayers) player.InitPlayer();
    // Only the status is cleared here, which is enough to make Unit and FindEmptyUnitSlot treat
    // the slot as free.
    for (unit_c& unit : gUnits) unit.SetUnitStatus(statusNone);
    gScenInfo.InitScenInfo();
    // Comes after the units lose their status, so that no unit of the earlier game still counts as
    // in use when the map is filled.
    gMap.m_playMap.FillUnitMap();
}
