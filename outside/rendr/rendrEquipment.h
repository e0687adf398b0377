// What a counter shows of an equipment: its class (the symbol) and its
// attack, defence and movement (the numbers along the bottom), read from the
// game's equipment file "TFXEquip.XC" in the game-data folder: 64-byte
// records, record i for equipment number i (record 0 unused); at offset 0 the
// flags (bit 0 active), 12 the class (1..11), 18 and 19 the soft and hard
// attack, 21 the ground defence, 40 the maximum move. Without the file every
// counter shows its side's colour and a plain frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rendr {

struct EquipLook {
    uint8_t cls = 0;  // 0 unknown, else 1..11
    uint8_t attack = 0, defence = 0, move = 0;
    bool known = false;
};

class EquipmentTable {
public:
    static constexpr size_t kSlots = 1000;
    static constexpr size_t kRecordSize = 64;
    static constexpr size_t kMaxBytes = 64000;

    // Reads the records from a file's bytes; records past the end or past
    // slot 999 are left out, as are inactive ones.
    void Load(const uint8_t* bytes, size_t size);
    bool LoadFile(const std::string& path);
    void Clear() { m_looks.assign(kSlots, EquipLook{}); }

    // The look of an equipment id (its number field); unknown for any other.
    EquipLook Look(uint32_t equipId) const;
    // Whether the class flies (fighters, bombers, air transport).
    static bool IsAirClass(int cls) { return cls == 8 || cls == 9 || cls == 11; }

private:
    std::vector<EquipLook> m_looks = std::vector<EquipLook>(kSlots);
};

// The 0..20 scale of the game's information card for soft and hard attack
// and ground defence.
int DisplayValue(int value);

}  // namespace rendr
