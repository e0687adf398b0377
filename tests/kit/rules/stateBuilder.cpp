/*
 * Writes test state directly into the game tables reached through quorGetPointer_c. The static
 * accessors turn a slot number into an ID and return the live entry, so a change takes effect at
 * once and there is no final build step. Setters return the builder for chaining and write just
 * their own fields, so a test that needs a known state calls ResetAll first. Later calls win over
 * earlier ones for the same slot or hex.
 */
#include "kit/rules/stateBuilder.h"

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "combat_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "highScore_c.h"
#include "leader_c.h"
#include "movePathInfo_t.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// A temporary is enough, because separate quorGetPointer_c objects reach the same tables.
quorGetPointer_c Access() { return quorGetPointer_c(); }

}  // namespace

artMapDef_c& stateBuilder_c::ArtMap() { return Access().Map()->m_artMap; }
// The result is dereferenced at once, so the number must name an existing entry; the same holds
// for the three accessors below.
equipment_c& stateBuilder_c::EquipmentAt(int number) {
    return *Access().Equip(quorGetPointer_c::EquipId(static_cast<unsigned short>(number)), 1);
}
leader_c& stateBuilder_c::LeaderAt(int slot) {
    return *Access().Leader(quorGetPointer_c::LeaderId(static_cast<unsigned short>(slot)), 1);
}
player_c& stateBuilder_c::PlayerAt(int slot) {
    return *Access().Player(quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot)), 1);
}
unit_c& stateBuilder_c::UnitAt(int slot) {
    return *Access().Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)), 1);
}

// Puts default objects in place of the old ones, entry by entry for the arrays. State that is
// newly added to the hash has to be cleared here too, or what one test leaves behind changes the
// hash in the next. References taken earlier from the accessors stay usable, since entries are
// assigned in place.
stateBuilder_c& stateBuilder_c::ResetAll() {
    quorGetPointer_c access;
    entireMap_c* map = access.Map();
    map->m_artMap = artMapDef_c();
    for (scenarioHex_c& cell : map->m_scenMap.m_hexes) cell = scenarioHex_c();
    for (playHex_c& cell : map->m_playMap.m_hexes) cell = playHex_c();
    for (int i = 0; i < kMaxEquipment; ++i) EquipmentAt(i) = equipment_c();
    *access.Settings() = settings_c();
    for (int i = 0; i < kMaxLeaders; ++i) LeaderAt(i) = leader_c();
    for (int i = 0; i < kMaxPlayers; ++i) PlayerAt(i) = player_c();
    for (int i = 0; i < kMaxUnits; ++i) UnitAt(i) = unit_c();
    *access.GameInfo() = gamingInfo_c();
    *access.MovePath() = movePathInfo_t{};
    *access.Random() = random_c();
    *access.ScenInfo() = scenInfo_c();
    *access.CampaignHistory() = campaignHistory_c();
    access.Campaign()->InitCampaign();
    access.HighScore()->InitHighScores();
    *access.Refuge() = refuge_c();
    // This value is set through a function of its own, so it needs its own reset.
    SetMultiPlayerTurn0(0);
    access.GameInfo()->InitEquipSeen(nullptr);
    return *this;
}

// Covers the whole hex array, whatever width and height are set, and leaves roads as they are.
stateBuilder_c& stateBuilder_c::FlatMap(int32_t terrain, int16_t elevation) {
    for (mapHexInfo_c& cell : ArtMap().m_hexes) {
        cell.m_terrain = static_cast<terrainID_e>(terrain);
        cell.m_elevation = elevation;
    }
    // Comes after the writes, so that the change is announced when the new cells are in place.
    NoteArtMapChanged();
    return *this;
}

stateBuilder_c& stateBuilder_c::MapSize(uint16_t width, uint16_t height) {
    ArtMap().m_width = width;
    ArtMap().m_height = height;
    NoteArtMapChanged();
    return *this;
}

stateBuilder_c& stateBuilder_c::Terrain(int x, int y, int32_t terrain) {
    // Where Cell gives null the call changes no hex and reports nothing, so a wrong coordinate in
    // a test shows up only in its results.
    if (mapHexInfo_c* cell = ArtMap().Cell(x, y)) cell->m_terrain = static_cast<terrainID_e>(terrain);
    NoteArtMapChanged();
    return *this;
}

stateBuilder_c& stateBuilder_c::Elevation(int x, int y, int16_t elevation) {
    if (mapHexInfo_c* cell = ArtMap().Cell(x, y)) cell->m_elevation = elevation;
    NoteArtMapChanged();
    return *this;
}

stateBuilder_c& stateBuilder_c::Road(int x, int y, uint8_t bits) {
    // Replaces the whole byte: bits to be combined must be passed in one call.
    if (mapHexInfo_c* cell = ArtMap().Cell(x, y)) cell->m_road = bits;
    return *this;
}

stateBuilder_c& stateBuilder_c::Player(int slot, side_e side, bool computer, int32_t nationality,
                                       uint16_t leaderQuality) {
    player_c& p = PlayerAt(slot);
    // Assigned, not added: a second call for the slot drops other flags, and computer = false
    // turns a computer player back into a human one.
    p.m_flags = static_cast<uint8_t>(player_c::flagActive | player_c::flagStanceAttack |
                                     (computer ? player_c::flagComputer : 0));
    p.m_side = side;
    p.m_nationality = static_cast<countries_e>(nationality);
    p.m_leaderQuality = leaderQuality;
    return *this;
}

stateBuilder_c& stateBuilder_c::Equipment(int number, int32_t equipClass, int32_t moveMode, int32_t nation) {
    equipment_c& e = EquipmentAt(number);
    // Added to the flags already there, so a flag such as flagTargetUnit survives another call.
    e.m_flags |= equipment_c::flagActive;
    e.m_class = static_cast<equipClassType_e>(equipClass);
    e.m_moveMode = static_cast<moveMode_e>(moveMode);
    e.m_nation = static_cast<countries_e>(nation);
    return *this;
}

stateBuilder_c& stateBuilder_c::Leader(int slot, int32_t equipClass, uint8_t level, int32_t nationality) {
    leader_c& l = LeaderAt(slot);
    l.m_flags |= leader_c::flagActive;
    l.m_class = static_cast<equipClassType_e>(equipClass);
    l.m_level = level;
    // Experience follows the level at 100 points each, so level 3 gets 300; even level 255 gives
    // 25500, which fits in 16 bits.
    l.m_experience = static_cast<uint16_t>(100 * level);
    l.m_nationality = static_cast<countries_e>(nationality);
    return *this;
}

// Strength and ammunition keep their old values, which are the defaults after ResetAll; a test
// that needs them sets them through UnitAt. The player's roster is not touched either.
stateBuilder_c& stateBuilder_c::Unit(int slot, int equipNumber, int leaderSlot, int playerSlot, coord_t hex,
                                     status_e status) {
    unit_c& u = UnitAt(slot);
    u.m_status = status;
    u.m_equipId = quorGetPointer_c::EquipId(static_cast<unsigned short>(equipNumber));
    // A negative slot, such as -1, gives a default ID, meaning no leader; the player below works
    // the same way.
    u.m_leaderId = leaderSlot >= 0 ? quorGetPointer_c::LeaderId(static_cast<unsigned short>(leaderSlot)) : objectID_c();
    u.m_playerId = playerSlot >= 0 ? quorGetPointer_c::PlayerId(static_cast<unsigned short>(playerSlot)) : objectID_c();
    // The unit's own ID is made from its slot, so the two agree.
    u.m_ownId = quorGetPointer_c::UnitId(static_cast<unsigned short>(slot));
    u.m_location = hex;
    return *this;
}

// Sets the present and the original owner alike, so the hex looks held by that player from the
// start. A negative player slot gives a default ID, while the side is still recorded.
stateBuilder_c& stateBuilder_c::Owner(int x, int y, int playerSlot, side_e side) {
    if (scenarioHex_c* cell = Access().Map()->m_scenMap.Cell(x, y)) {
        const objectID_c owner =
            playerSlot >= 0 ? quorGetPointer_c::PlayerId(static_cast<unsigned short>(playerSlot)) : objectID_c();
        cell->m_owner = owner;
        cell->m_originalOwner = owner;
        // The side is one bit for each owner: side0 clears both bits and another side sets both.
        const uint16_t sideBits = side == side0 ? 0 : (scenarioHex_c::bitOwnerSide | scenarioHex_c::bitOriginalSide);
        // The mask removes the two side bits and keeps the others. The arithmetic is done in int,
        // hence the cast back to 16 bits.
        cell->m_bits = static_cast<uint16_t>(
            (cell->m_bits & ~(scenarioHex_c::bitOwnerSide | scenarioHex_c::bitOriginalSide)) | sideBits);
    }
    return *this;
}

stateBuilder_c& stateBuilder_c::Seed(uint32_t seed) {
    // Call this after ResetAll, which puts a new random_c in place and would drop the seed.
    Access().Random()->SetSeed(seed);
    return *this;
}

stateBuilder_c& stateBuilder_c::CampaignGame(bool on) {
    Access().GameInfo()->m_campaignYN = on ? 1 : 0;
    return *this;
}

stateBuilder_c& stateBuilder_c::Modifier(int modifier, int playerSlot, difficultyAdjustment_e level) {
    // The modifier is the first index and the player slot the second; both must lie within the
    // array.
    Access().GameInfo()->m_modifiers[modifier][playerSlot] = level;
    return *this;
}
