// The unit-record reader on any bytes; the record read is then put into the
// unit table and every operation that takes a stored value as an index or a
// range runs on it: the unit index, derived values, attribute damage,
// sighting and destruction.
#include <cstddef>
#include <cstdint>

#include "kit/rules/memoryFile.h"
#include "logic/fuzzState.h"
#include "playMap_c.h"
#include "player_c.h"
#include "unit_c.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzState();
    quorGetPointer_c access;
    unit_c& slot = *access.Unit(quorGetPointer_c::UnitId(0), 1);
    const player_c players[2] = {*access.Player(quorGetPointer_c::PlayerId(0), 1),
                                 *access.Player(quorGetPointer_c::PlayerId(1), 1)};
    memoryFile_c file(data, size);
    unit_c unit;
    unsigned sum = static_cast<unsigned>(unit.LoadUnit(&file));
    slot = unit;
    playMap_c& map = access.Map()->m_playMap;
    map.FillUnitMap();
    sum += static_cast<unsigned>(slot.GetUnitSide()) + slot.GetUnitEquipClass();
    sum += slot.GetEquipFireRange(mediumGround) + slot.GetEquipFireRange(mediumAir) + slot.GetUnitSpotRange();
    sum += slot.GetUnitProfile() + slot.GetUnitEquipRarity() + slot.DetermineMaxStrength() + slot.GetCurAmmo();
    for (int attr = -1; attr <= 2; ++attr) sum += slot.GetNumDamagedAttribute(attr) + slot.GetNumOkayAttribute(attr);
    sum += slot.GetPercentageOfAttributesDamaged() + slot.GetAiUnitStatus() + slot.GetAiBattleGroup();
    unsigned short hits = slot.GetUnitAttributesHit();
    sum += static_cast<unsigned>(slot.FixAttribute(&hits, 1));
    for (int info = -1; info <= 18; ++info)
        sum += static_cast<unsigned>(slot.GetUnitInfo(static_cast<unitInfo_e>(info)));
    sum += static_cast<unsigned>(slot.SetSightStatus(0, 0) + slot.DisplayUnitYN());
    slot.DoUnitSpotting(slot.GetUnitLocation());
    slot.FillCurAmmo();
    sum += map.CountAdjacentEnemy(slot.GetUnitLocation(), mediumGround, side0);
    map.InitSighting();
    slot.DestroyUnit(static_cast<signed char>(size & 1));
    memoryFile_c out;
    sum += static_cast<unsigned>(unit.SaveUnit(&out));
    // Put back what the operations changed.
    slot = unit_c();
    *access.Player(quorGetPointer_c::PlayerId(0), 1) = players[0];
    *access.Player(quorGetPointer_c::PlayerId(1), 1) = players[1];
    for (int s = 0; s < kMaxUnits; ++s)
        access.Leader(quorGetPointer_c::LeaderId(static_cast<unsigned short>(s)), 1)->SetActive(1);
    map.FillUnitMap();
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
