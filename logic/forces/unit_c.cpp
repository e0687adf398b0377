/*
 * Keeps the state of one unit and derives from it what the unit is and can do. Equipment, leader
 * and player are stored as ids and looked up anew for each question, so the queries test for a
 * missing record and fall back to a neutral value. Ranges and profile start from the equipment and
 * then add leader powers and standing orders. Information flags are bits of one word: SetUnitInfo
 * also raises the events that update the display, while StoreInfo changes the bit silently. Damage
 * is another bit word, with the movement points lowest and the fire points directly above them.
 */
#include "unit_c.h"

#include <cstring>

#include "artMapDef_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "refuge_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "settings_c.h"

// The equipment, leader, player and own ids are not listed and rely on their default constructor.
// With statusNone the unit cannot be deployed and its damage counts read as zero until a status is
// set.
unit_c::unit_c()
    : m_unitInfo(0),
      m_command{0, 0},
      m_status(statusNone),
      m_strength(0),
      m_suppression(0),
      m_attributesHit(0),
      m_timesRefitted(0),
      m_ammo(0),
      m_entrenchLevel(0),
      m_combats(0),
      m_location{0, 0},
      m_aiMission(mission0None),
      m_aiFocus{0, 0},
      m_aiActivation(0),
      m_turnActivated(0),
      m_spare1{},
      m_aiStatus(aiStatus0Garrison),
      m_aiBattleGroup(0),
      m_spare2{},
      m_curMove(0),
      m_replacementTurn(0),
      m_maxStrength(0),
      m_reserved{} {}

// ---- The records the unit names.

equipment_c* unit_c::Equipment() const { return quorGetPointer_c().Equip(m_equipId, 0); }
leader_c* unit_c::ActiveLeader() const { return quorGetPointer_c().Leader(m_leaderId, 0); }
player_c* unit_c::Owner() const { return quorGetPointer_c().Player(m_playerId, 1); }

// ---- Checked setters.

signed char unit_c::SetUnitStatus(status_e status) {
    if (status < statusNone || status > kMaxStatus) return 0;
    m_status = status;
    return 1;
}

// The limit is the current maximum, so the maximum must be set first: a new unit has maximum 0 and
// refuses strength 10 until SetMaxStrength(10) has run.
signed char unit_c::SetUnitStrength(unsigned char strength) {
    if (strength > m_maxStrength) return 0;
    m_strength = strength;
    return 1;
}

// Lowering the maximum does not pull the current strength down with it. The limit itself is
// already refused.
signed char unit_c::SetMaxStrength(unsigned char strength) {
    if (strength >= kStrengthLimit) return 0;
    m_maxStrength = strength;
    return 1;
}

// Suppression is checked against strength only at this moment; a later loss of strength does not
// reduce it.
signed char unit_c::SetUnitSuppression(unsigned char suppression) {
    if (suppression > m_strength) return 0;
    m_suppression = suppression;
    return 1;
}

// Writes the field alone. The map's own record of who stands where is not refreshed, which
// DoDeployHere does by calling FillUnitMap.
signed char unit_c::SetUnitLocation(coord_t hex) {
    if (!quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex)) return 0;
    m_location = hex;
    return 1;
}

// An id of type Invalid is accepted and empties the slot; any other must lead to an existing
// record. The player, leader and unit setters follow the same rule.
signed char unit_c::SetUnitEquip(objectID_c equipment) {
    if (equipment.GetType() != Invalid && !quorGetPointer_c().Equip(equipment, 0)) return 0;
    m_equipId = equipment;
    return 1;
}

signed char unit_c::SetUnitPlayer(objectID_c player) {
    if (player.GetType() != Invalid && !quorGetPointer_c().Player(player, 0)) return 0;
    m_playerId = player;
    return 1;
}

// With refugeYN set, a leader missing from the normal lookup is still accepted if the refuge knows
// him.
signed char unit_c::SetUnitLeader(objectID_c leader, signed char refugeYN) {
    if (leader.GetType() != Invalid && !quorGetPointer_c().Leader(leader, 0) &&
        !(refugeYN && quorGetPointer_c().Refuge()->IsValidRefugeLeader(leader)))
        return 0;
    m_leaderId = leader;
    return 1;
}

// It is not enough that the id exists: the lookup must lead back to this very object, so a unit
// cannot take an id that belongs to another.
signed char unit_c::SetUnitUnit(objectID_c unit, signed char refugeYN) {
    if (unit.GetType() != Invalid && quorGetPointer_c().Unit(unit, 1) != this &&
        !(refugeYN && quorGetPointer_c().Refuge()->IsValidRefugeUnit(unit) == this))
        return 0;
    m_ownId = unit;
    return 1;
}

signed char unit_c::SetAiMission(aiMission_e mission) {
    if (mission < 0 || mission > kMaxAiMission) return 0;
    m_aiMission = mission;
    return 1;
}

signed char unit_c::SetAiActivation(activation_e activation) {
    if (activation < 0 || activation > kMaxActivation) return 0;
    m_aiActivation = activation;
    return 1;
}

signed char unit_c::SetAiFocus(coord_t hex) {
    if (!quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex)) return 0;
    m_aiFocus = hex;
    return 1;
}

// Unlike the other setters, a refusal still changes the unit: a value out of range stores
// aiStatus1Free and returns 0.
signed char unit_c::SetAiUnitStatus(aiStatus_e status) {
    if (status < 0 || status > kMaxAiStatus) {
        m_aiStatus = aiStatus1Free;
        return 0;
    }
    m_aiStatus = status;
    return 1;
}

// The range is checked again on reading because LoadUnit fills the field directly, without the
// setter.
aiStatus_e unit_c::GetAiUnitStatus() const {
    return static_cast<aiStatus_e>((m_aiStatus < 0 || m_aiStatus > kMaxAiStatus) ? aiStatus1Free : m_aiStatus);
}

// The AI status must already be aiStatus3InBattleGroup and the player must be set, since the group
// has to belong to the unit's side.
signed char unit_c::SetAiBattleGroup(unsigned char group) {
    if (group >= kMaxBattleGroups || m_aiStatus != aiStatus3InBattleGroup) return 0;
    const side_e side = GetUnitSide();
    if (!IsSideInRange(side) || quorGetPointer_c().ScenInfo()->GetBattlegroupSide(group) != side) return 0;
    m_aiBattleGroup = group;
    return 1;
}

unsigned char unit_c::GetAiBattleGroup() const { return m_aiBattleGroup < kMaxBattleGroups ? m_aiBattleGroup : 0; }

// The unit's own id is copied too, so both units carry the same one until SetUnitUnit gives the
// copy another. Only the target's reserved block survives, which is why it is set aside before the
// assignment.
void unit_c::CopyUnitObject(const unit_c* from) {
    if (!from || from == this) return;
    uint8_t reserved[sizeof m_reserved];
    std::memcpy(reserved, m_reserved, sizeof reserved);
    *this = *from;
    std::memcpy(m_reserved, reserved, sizeof reserved);
}

// ---- Unit information.

uint32_t unit_c::InfoBit(int info) {
    // Infos 15 and 16 use each other's bits, 17 uses bit 0 and 6 none.
    static constexpr int8_t kBit[kNumUnitInfos] = {1, 2, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15, 0};
    // A zero mask marks an info without a bit. GetUnitInfo then reads 0 and StoreInfo refuses, and
    // the shift below never sees a negative count.
    if (info < 0 || info >= kNumUnitInfos || kBit[info] < 0) return 0;
    return 1u << kBit[info];
}

signed char unit_c::GetUnitInfo(unitInfo_e info) const { return (m_unitInfo & InfoBit(info)) ? 1 : 0; }

signed char unit_c::StoreInfo(unitInfo_e info, signed char on) {
    const uint32_t bit = InfoBit(info);
    if (bit == 0 || (on != 0 && on != 1)) return 0;
    m_unitInfo = on ? (m_unitInfo | bit) : (m_unitInfo & ~bit);
    return 1;
}

// The old value is read before storing, because the equipment event is raised only on a real
// change. The visibility event is raised on every successful call for infoSeen, changed or not.
signed char unit_c::SetUnitInfo(unitInfo_e info, signed char on) {
    const signed char before = GetUnitInfo(info);
    if (!StoreInfo(info, on)) return 0;
    if (info == infoSeen) {
        // The event carries what the viewing side may see, not the flag itself: with hidden units
        // on, the viewer's own unit stays visible even when infoSeen is cleared.
        RaiseGameEvent(BuildSetVisibleState(m_ownId, DisplayUnitYN() != 0));
    } else if ((info == infoMounted || info == infoAirTransported) && before != on) {
        // GetTransportID reads the flags, so this works only after StoreInfo has set the new one.
        RaiseGameEvent(BuildChangeEquip(m_ownId, on ? GetTransportID() : m_equipId));
    }
    return 1;
}

// Mounts or dismounts without the change of equipment being shown.
signed char unit_c::ForceMounted(signed char on) { return StoreInfo(infoMounted, on); }

// ---- What the unit is.

equipClassType_e unit_c::GetUnitEquipClass() const {
    const equipment_c* equipment = Equipment();
    return equipment ? equipment->GetEquipClass() : class0None;
}

signed char unit_c::IsAirUnitYN() const {
    const equipClassType_e c = GetUnitEquipClass();
    return (c == class8Fighter || c == class9Bomber) ? 1 : 0;
}

// SetSightStatus uses this to choose the air or the ground sighting level, so a ground unit being
// flown is spotted as an aircraft.
signed char unit_c::IsAirUnitOrTransportYN() const {
    return (IsAirUnitYN() || GetUnitInfo(infoAirTransported)) ? 1 : 0;
}

signed char unit_c::IsConcentrationUnitYN() const {
    const int c = GetUnitEquipClass();
    return (c >= class1Infantry && c <= class7AntiAir && c != class5Fortification) ? 1 : 0;
}

signed char unit_c::MustICheckLOSYN() const {
    const int c = GetUnitEquipClass();
    return (c == class3Recon || c == class8Fighter || c == class9Bomber) ? 0 : 1;
}

signed char unit_c::IsParatroopYN() const {
    const equipment_c* equipment = Equipment();
    return equipment ? equipment->IsParatroopYN() : 0;
}

signed char unit_c::IsAuxUnitYN() const {
    const leader_c* leader = ActiveLeader();
    return (leader && leader->GetAuxYN()) ? 1 : 0;
}

signed char unit_c::ComputerUnitYN() const {
    const player_c* player = Owner();
    return player ? player->GetComputerYN() : 0;
}

short unit_c::GetMyColor() const {
    const player_c* player = Owner();
    return player ? player->GetMyColor() : 0;
}

side_e unit_c::GetUnitSide() const {
    const player_c* player = Owner();
    return player ? player->GetSide() : sideNone;
}

unsigned char unit_c::WhatLevelIsUnitLeader() const {
    const leader_c* leader = ActiveLeader();
    return leader ? leader->GetActionMax() : 0;
}

// Passing class0None asks only whether leader and unit match, whatever their class.
signed char unit_c::DoesUnitAndLeaderMatchClassYN(equipClassType_e c) const {
    const leader_c* leader = ActiveLeader();
    const equipClassType_e own = GetUnitEquipClass();
    if (!leader || leader->GetEquipClassType() != own) return 0;
    return (c == class0None || own == c) ? 1 : 0;
}

// A leader's power counts only while his class is that of the unit's equipment, and it is
// suspended during air transport. Everything built on this, such as ranges and entrenching,
// changes with that flag.
signed char unit_c::HasLeaderClassPowerYN(leaderClassPower_e power) const {
    if (GetUnitInfo(infoAirTransported)) return 0;
    const leader_c* leader = ActiveLeader();
    if (!leader || leader->GetEquipClassType() != GetUnitEquipClass()) return 0;
    return leader->GetClassPower() == power ? 1 : 0;
}

signed char unit_c::HasLeaderSpecialPowerYN(leaderPowers_e power) const {
    if (GetUnitInfo(infoAirTransported)) return 0;
    const leader_c* leader = ActiveLeader();
    if (!leader || leader->GetEquipClassType() != GetUnitEquipClass()) return 0;
    return leader->GetSpecialPower() == power ? 1 : 0;
}

// The air transport test of the two methods above is left out, so this power also counts while the
// unit is being carried.
signed char unit_c::HasLeaderNightDropPowerYN() const {
    const leader_c* leader = ActiveLeader();
    if (!leader || leader->GetEquipClassType() != GetUnitEquipClass()) return 0;
    return leader->GetSpecialPower() == power33NightDrop ? 1 : 0;
}

// The unit's side plays no part here, unlike in DisplayUnitYN: an unseen unit counts as hidden
// even for its own player.
signed char unit_c::IsUnitHiddenYN() const {
    return (quorGetPointer_c().Settings()->HiddenOnYN() && !GetUnitInfo(infoSeen)) ? 1 : 0;
}

objectID_c unit_c::GetTransportID() const {
    const equipment_c* equipment = Equipment();
    if (!equipment) return objectID_c();
    // Air transport is tested first and wins when the unit is also marked as mounted.
    if (GetUnitInfo(infoAirTransported)) return equipment->GetTransportID(1, GetUnitSide());
    if (GetUnitInfo(infoMounted)) return equipment->GetTransportID(0, GetUnitSide());
    return objectID_c();
}

// ---- Ammunition.

unsigned short unit_c::GetModifiedMaxAmmo() const {
    const equipment_c* equipment = Equipment();
    unsigned short ammo = equipment ? equipment->GetMaxAmmo() : 0;
    if (HasLeaderSpecialPowerYN(power31ExtraAmmunition)) ammo = static_cast<unsigned short>(ammo + 4);
    return ammo;
}

void unit_c::FillCurAmmo() {
    const quorGetPointer_c access;
    const side_e side = GetUnitSide();
    // Ammunition is counted in half rounds, so below 3 means one round or less. The test needs the
    // old amount and must stay ahead of the assignment.
    if (GetUnitEquipClass() != class1Infantry && access.GetCallback() && m_ammo < 3 && IsSideInRange(side) &&
        side == access.GameInfo()->GetViewingSide())
        RaiseGameEvent(BuildChangeAmmoState(m_ownId, kAmmoFull));
    // Half rounds in one byte: a large maximum is held at 255.
    const unsigned full = 2u * GetModifiedMaxAmmo();
    m_ammo = static_cast<uint8_t>(full > 255 ? 255 : full);
}

// ---- Derived values.

namespace {

unsigned char Clamp8(int value) { return static_cast<unsigned char>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

}  // namespace

unsigned char unit_c::GetEquipSpotRange() const {
    const equipment_c* equipment = Equipment();
    return equipment ? equipment->GetSpottingRange() : 0;
}

unsigned char unit_c::GetUnitSpotRange() const {
    int range = GetEquipSpotRange();
    // Equipment without sight stays blind, whatever its leader or orders would add. Otherwise the
    // bonuses add up: base 2 with Scouting and Patrol gives 6.
    if (range == 0) return 0;
    if (HasLeaderClassPowerYN(classPower3Scouting)) range += 2;
    if (HasLeaderClassPowerYN(classPower7KeenEye)) range += 1;
    if (HasLeaderSpecialPowerYN(power13ExtraSpotting)) range += 1;
    if (CommandEffectOnYN(cmd12Patrol)) range += 2;
    if (CommandEffectOnYN(cmd37EagleEye)) range += 4;
    return Clamp8(range);
}

// The early returns come before the bonuses, so no leader or order changes the range of a carried
// unit, of an aircraft against ground, or of anti-air against ground.
unsigned char unit_c::GetEquipFireRange(moveMedium_e medium) const {
    if (GetUnitInfo(infoMounted) || GetUnitInfo(infoAirTransported)) return 1;
    const bool atGround = medium != mediumAir;
    if (atGround && IsAirUnitYN()) return 0;
    if (atGround && GetUnitEquipClass() == class7AntiAir) return 2;
    const equipment_c* equipment = Equipment();
    int range = equipment ? equipment->GetFiringRange() : 0;
    if (range < 1) range = 1;
    // The special power helps only equipment of range 1, while the class power below adds to any
    // range. With both, range 1 becomes 3.
    if (range < 2 && HasLeaderSpecialPowerYN(power26LongerRange)) range += 1;
    if (CommandEffectOnYN(cmd33CarefulPosition)) range += 1;
    // Early warning counts only while the unit's side is not the active one.
    if (!atGround && CommandEffectOnYN(cmd35EarlyWarning) &&
        GetUnitSide() != quorGetPointer_c().GameInfo()->GetActiveSide())
        range += 1;
    if (HasLeaderClassPowerYN(classPower6LongerRange)) range += 1;
    return Clamp8(range);
}

// A higher profile makes a unit harder to see: SetSightStatus works with 8 minus this value, down
// to 0.
unsigned char unit_c::GetUnitProfile() const {
    const equipment_c* equipment = Equipment();
    int profile = equipment ? equipment->GetProfile() : 4;
    if (HasLeaderSpecialPowerYN(power19LargerProfile)) profile += 2;
    if (CommandEffectOnYN(cmd13Camouflage)) profile += 2;
    return Clamp8(profile);
}

// The result is the number of the first kit in the player's table that holds this equipment.
// kNumKits stands for not found, and also for a unit without player or equipment or of a class
// outside the table.
unsigned char unit_c::GetUnitEquipRarity() const {
    const player_c* player = Owner();
    const int c = GetUnitEquipClass();
    if (!player || !IsTableClassInRange(c) || m_equipId.GetFullId() == 0) return kNumKits;
    for (int kit = 0; kit < kNumKits; ++kit) {
        const objectID_c entry = player->GetKitID(static_cast<kit_e>(kit), c);
        if (entry.GetType() == Equip && entry.GetID() == m_equipId.GetID()) return static_cast<unsigned char>(kit);
    }
    return kNumKits;
}

// Equipment found in no kit falls under the default of 10. Kit 0 with both bonuses comes to 15 + 2
// + 2 = 19 before the cap, which keeps the result within what SetMaxStrength accepts. The current
// strength is left alone.
unsigned char unit_c::DetermineMaxStrength() {
    int strength;
    switch (GetUnitEquipRarity()) {
    case 0: strength = 15; break;
    case 1: strength = 12; break;
    case 4: strength = 8; break;
    default: strength = 10; break;
    }
    const player_c* player = Owner();
    if (player && quorGetPointer_c().GameInfo()->GetDifficultyModifier(modifier7UnitStrength,
                                                                       player->WhatPlayerAmI()) == adjustHarder)
        strength += 2;
    if (HasLeaderSpecialPowerYN(power6ExtraStrength)) strength += 2;
    if (strength > kStrengthLimit - 1) strength = kStrengthLimit - 1;
    m_maxStrength = static_cast<uint8_t>(strength);
    return m_maxStrength;
}

// ---- Attribute damage.

unsigned char unit_c::CountDamaged(uint32_t hits, int attr) const {
    if (m_status == statusNone || (attr != attribMove && attr != attribFire)) return 0;
    const equipment_c* equipment = Equipment();
    if (!equipment) return 0;
    // The ranges are built in 32 bits and clipped to the 16 bits of the word.
    const uint32_t first = attr == attribMove ? 0u : equipment->GetAttribute(attribMove);
    // With 3 movement and 2 fire points, movement owns bits 0 to 2 and fire bits 3 and 4, masks
    // 0x07 and 0x18. Hits of 0x0A then count as one of each.
    const uint32_t count = equipment->GetAttribute(attr);
    if (first >= 16) return 0;
    const uint32_t width = count > 16 - first ? 16 - first : count;
    const uint32_t mask = ((width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u)) << first) & 0xFFFFu;
    uint32_t damaged = hits & mask;
    unsigned char n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per damaged point.
    for (; damaged; damaged &= damaged - 1) ++n;
    return n;
}

unsigned char unit_c::GetNumDamagedAttribute(int attr) const { return CountDamaged(m_attributesHit, attr); }

unsigned char unit_c::GetNumDamagedAttributeCombat(unsigned short hits, int attr) const {
    return CountDamaged(hits, attr);
}

unsigned char unit_c::GetNumOkayAttributeCombat(unsigned short hits, int attr) const {
    if (m_status == statusNone || (attr != attribMove && attr != attribFire)) return 0;
    const equipment_c* equipment = Equipment();
    if (!equipment) return 0;
    // Points that do not fit in the 16 bits cannot be marked as hit and count as okay.
    const int okay = equipment->GetAttribute(attr) - CountDamaged(hits, attr);
    return static_cast<unsigned char>(okay > 0 ? okay : 0);
}

unsigned char unit_c::GetNumOkayAttribute(int attr) const { return GetNumOkayAttributeCombat(m_attributesHit, attr); }

// Clears all damage of the attribute at once, in the caller's word and not in the unit. It returns
// 1 only if there was something to repair.
signed char unit_c::FixAttribute(unsigned short* hits, int attr) const {
    // A count above zero also proves that the equipment exists and that the range starts below bit
    // 16. The lines below rely on this and test neither again. Their mask must stay the same as
    // the one in CountDamaged.
    if (!hits || CountDamaged(*hits, attr) == 0) return 0;
    const equipment_c* equipment = Equipment();
    const uint32_t first = attr == attribMove ? 0u : equipment->GetAttribute(attribMove);
    const uint32_t count = equipment->GetAttribute(attr);
    const uint32_t width = count > 16 - first ? 16 - first : count;
    const uint32_t mask = (((1u << width) - 1u) << first) & 0xFFFFu;
    *hits = static_cast<unsigned short>(*hits & ~mask);
    return 1;
}

unsigned char unit_c::GetPercentageOfAttributesDamaged() const {
    const equipment_c* equipment = Equipment();
    if (!equipment) return 0;
    const unsigned points = equipment->GetAttribute(attribMove) + equipment->GetAttribute(attribFire);
    if (points == 0) return 0;
    const unsigned damaged = GetNumDamagedAttribute(attribMove) + GetNumDamagedAttribute(attribFire);
    // Rounds down: 1 of 8 points gives 12.
    return static_cast<unsigned char>(100u * damaged / points);
}
