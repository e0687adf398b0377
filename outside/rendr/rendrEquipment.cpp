/*
 * Turns raw equipment records into a table of looks indexed by equipment number, from which
 * queries get copies. Every load clears the table first, so a failed or short file leaves unknown
 * looks instead of stale ones.
 */
#include "rendrEquipment.h"

#include <algorithm>

#include "rendrFile.h"

namespace rendr {

int DisplayValue(int value) {
    if (value <= 0) return 0;
    // Adding 14, half of 28, rounds to the nearest step: 10 gives 214 / 28 = 7, and 28 gives 574 /
    // 28 = 20. Larger values stay at 20.
    int v = (value * 20 + 14) / 28;
    return std::clamp(v, 1, 20);
}

void EquipmentTable::Load(const uint8_t* bytes, size_t size) {
    Clear();
    if (!bytes) return;
    size = std::min(size, kMaxBytes);
    size_t count = std::min(size / kRecordSize, kSlots);
    for (size_t i = 1; i < count; ++i) {
        const uint8_t* r = bytes + i * kRecordSize;
        if (!(r[0] & 1)) continue;
        uint32_t cls = static_cast<uint32_t>(r[12]) | (static_cast<uint32_t>(r[13]) << 8) |
                       (static_cast<uint32_t>(r[14]) << 16) | (static_cast<uint32_t>(r[15]) << 24);
        EquipLook look;
        look.cls = cls >= 1 && cls <= 11 ? static_cast<uint8_t>(cls) : 0;
        look.attack = static_cast<uint8_t>(std::max(DisplayValue(r[18]), DisplayValue(r[19])));
        look.defence = static_cast<uint8_t>(DisplayValue(r[21]));
        look.move = std::min<uint8_t>(r[40], 99);
        look.known = true;
        m_looks[i] = look;
    }
}

bool EquipmentTable::LoadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, kMaxBytes, bytes)) {
        Clear();
        return false;
    }
    Load(bytes.data(), bytes.size());
    return true;
}

EquipLook EquipmentTable::Look(uint32_t equipId) const {
    uint32_t number = (equipId >> 5) & 0x7FF;
    uint32_t type = (equipId >> 24) & 0x1F;
    // The 11-bit number can reach 2047, past the 1000 slots, so it is checked before indexing.
    if (type != 4 || number >= m_looks.size()) return EquipLook{};
    return m_looks[number];
}

}  // namespace rendr
