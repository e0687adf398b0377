// The equipment-file reader on any bytes, then the equipment operations that
// use the values read as table indices.
#include <cstddef>
#include <cstdint>

#include "equipment_c.h"
#include "kit/rules/memoryFile.h"
#include "quorGetPointer_c.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quorGetPointer_c access;
    memoryFile_c file(data, size);
    const uint32_t count = equipment_c::LoadEquipmentTable(&file);
    unsigned sum = count;
    // An empty table skips the loop, and a large one is cut at 40 entries to bound the work for
    // each input.
    for (unsigned short i = 0; i < count && i < 40; ++i) {
        equipment_c* e = access.Equip(quorGetPointer_c::EquipId(i), 1);
        for (signed char air : {0, 1})
            for (side_e side : {sideNone, side0, side1}) {
                sum += e->GetTransportID(air, side).GetFullId();
                // The copy takes the change, so all six pairs of air and side start from the entry
                // as loaded.
                equipment_c scratch = *e;
                sum += static_cast<unsigned>(scratch.CopyTransportEquip(air, side));
            }
        // The inner call's result becomes the outer index: an attribute 0 of 7 asks for attribute
        // 7.
        sum += e->GetDisplayAttack() + e->GetDisplayAirDefense() + e->GetAttribute(e->GetAttribute(0));
        memoryFile_c out;
        sum += static_cast<unsigned>(e->SaveEquipRecord(&out));
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
