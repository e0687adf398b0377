// The payload offsets of the game messages and a message under construction,
// shared by the senders and the receive handler.
#pragma once

#include <cstdint>
#include <vector>

#include "GameMessages.h"
#include "littleEndian.h"
#include "objectID.h"

namespace gameMessage {

inline constexpr uint32_t Id = 0, Sequence = 4;

namespace move {
inline constexpr uint32_t Unit = 8, Column = 12, Row = 14, Seed = 16;
}
namespace chat {
inline constexpr uint32_t Text = 8;
}
namespace attack {
inline constexpr uint32_t Attacker = 8, Target = 12, Seed = 16;
}
namespace action {
inline constexpr uint32_t Unit = 8, Action = 12, AutoTakeback = 16, Seed = 20;
}
namespace endTurn {
inline constexpr uint32_t Player = 8, Seed = 12;
}
namespace requestPlayerData {
inline constexpr uint32_t DpID = 8, Slot = 12;
}
namespace forceResult {
inline constexpr uint32_t Side = 8, Result = 12, Seed = 16;
}
namespace cheat {
inline constexpr uint32_t Player = 8, Mode = 12;
}
namespace unitOnly {  // 13 activate
inline constexpr uint32_t Unit = 8;
}
namespace playerOnly {  // 14, 17, 18, 21, 22
inline constexpr uint32_t Player = 8;
}
namespace deploy {
inline constexpr uint32_t Unit = 8, Column = 12, Row = 14, When = 16;
}
namespace undeploy {
inline constexpr uint32_t Unit = 8, When = 12;
}
namespace playerAndId {  // 19 build (equipment or leader), 20 disband (unit), 23 promote (leader, seed)
inline constexpr uint32_t Player = 8, Id = 12, Seed = 16;
}
namespace bigSave {
inline constexpr uint32_t Target = 8, Name = 12, Data = kBigSaveDataOffset;
}
namespace requestBigSave {
inline constexpr uint32_t Requester = 8, Name = 12;
}

inline uint32_t Get32(const uint8_t* m, uint32_t at) { return littleEndian::DecodeLE(m + at, 4); }
inline int16_t GetI16(const uint8_t* m, uint32_t at) { return static_cast<int16_t>(littleEndian::DecodeLE(m + at, 2)); }
inline objectID_c GetId(const uint8_t* m, uint32_t at) { return objectID_c(Get32(m, at)); }

// A message of one id and size, zero-filled, its id written.
class builder_c {
public:
    builder_c(uint32_t id, uint32_t size) : m_bytes(size, 0) { Put32(Id, id); }

    void Put32(uint32_t at, uint32_t v) { littleEndian::EncodeLE(m_bytes.data() + at, v, 4); }
    void PutId(uint32_t at, objectID_c id) { Put32(at, id.GetFullId()); }
    void PutHex(uint32_t at, coord_t hex) {
        littleEndian::EncodeLE(m_bytes.data() + at, static_cast<uint16_t>(hex.x), 2);
        littleEndian::EncodeLE(m_bytes.data() + at + 2, static_cast<uint16_t>(hex.y), 2);
    }
    void Put8(uint32_t at, uint8_t v) { m_bytes[at] = v; }
    // At most limit characters of text; the bytes after them stay 0.
    void PutText(uint32_t at, const char* text, uint32_t limit) {
        for (uint32_t i = 0; text != nullptr && i < limit && text[i] != '\0'; ++i) {
            m_bytes[at + i] = static_cast<uint8_t>(text[i]);
        }
    }

    uint8_t* Data() { return m_bytes.data(); }
    DWORD Size() const { return static_cast<DWORD>(m_bytes.size()); }

    // Broadcast and applied here; or to one player.
    LONG Broadcast() { return BroadcastGameMessage(Data(), Size()); }
    LONG SendTo(DWORD target) { return SendGameMessageTo(Data(), Size(), target); }

private:
    std::vector<uint8_t> m_bytes;
};

// The current seed of the random generator, as messages carry it.
uint32_t CurrentSeed();

}  // namespace gameMessage
