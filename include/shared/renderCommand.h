// The render record: the one format in which the rules library reports what
// the 3D view must show (a game event) and in which the main program hands
// commands to the render engine. A record opens with an 8-byte head, a 32-bit
// code and a 32-bit flags word, and goes on with the code's payload of 32-bit
// little-endian words at fixed offsets. It travels as a pointer to its first
// byte and its length in bytes.
//
// Header-only: the rules library, the main program and the render engine
// stand-in build and read the same bytes without linking to one another. The
// codes and their names are in renderCommandCode.h; the payloads and their
// builders and readers in renderRecords.h.
#pragma once

#include <cstdint>
#include <cstring>

#include "littleEndian.h"
#include "objectID.h"
#include "renderCommandCode.h"

// The head of every record.
struct RenderCommandHeader {
    uint32_t code;   // a RenderCommandCode
    uint32_t flags;  // RDR_FLAG_IMMEDIATE or 0
};

inline constexpr uint32_t kRenderCodeOffset = 0;
inline constexpr uint32_t kRenderFlagsOffset = 4;
inline constexpr uint32_t kRenderHeaderSize = 8;

// Bit 0 of the flags word: apply at once, without animation. No other bit is
// used. The rules library raises every record with flags 0.
inline constexpr uint32_t RDR_FLAG_IMMEDIATE = 1;

namespace renderBytes {

inline uint32_t GetU32(const uint8_t* p) { return littleEndian::DecodeLE(p, 4); }

inline void PutU32(uint8_t* p, uint32_t v) { littleEndian::EncodeLE(p, v, 4); }

// Whether a 4-byte word at offset lies inside length bytes.
inline bool WordFits(uint32_t offset, uint32_t length) { return offset <= length && length - offset >= 4; }

}  // namespace renderBytes

// What the format fixes for each code.
struct RenderCommandInfo {
    uint32_t size;         // the record's bytes; for a record of variable length, the least it can have
    bool variableLength;   // the debug text and the highlight runs
    bool mainProgramOnly;  // handled in the main program and never given to the engine
};

inline constexpr RenderCommandInfo kRenderCommandInfo[kNumRenderCommandCodes] = {
    {8, false, false},   //  0 RDR_NONE: never raised
    {20, false, false},  //  1 RDR_USER_PICK
    {9, true, true},     //  2 RDR_DEBUG_MESSAGE: head + text + NUL
    {32, false, false},  //  3 RDR_DEPLOY
    {8, false, false},   //  4 RDR_PRELOAD
    {52, false, false},  //  5 RDR_MOVE
    {16, false, false},  //  6 RDR_UNIT_ATTACK_UNIT
    {16, false, false},  //  7 RDR_CHANGE_EQUIP
    {16, false, false},  //  8 RDR_SET_VISIBLE_STATE
    {16, false, false},  //  9 RDR_SET_DAMAGE_STATE
    {8, false, true},    // 10 RDR_SHOW_FIGHT
    {52, false, true},   // 11 RDR_MOVE_BACK
    {16, false, false},  // 12 RDR_DESTROY
    {20, false, false},  // 13 RDR_UNMOVE
    {24, false, false},  // 14 RDR_CAPTURED_HEX
    {12, true, false},   // 15 RDR_HIGHLIGHT_TERRAIN: head + run count + runs (raised as a 24-byte request)
    {8, false, false},   // 16 RDR_UNHIGHLIGHT_TERRAIN
    {12, false, false},  // 17 RDR_UNIT_OUT_OF_ACTIONS
    {12, false, false},  // 18 RDR_RESET_UNIT_ACTIONS
    {8, false, false},   // 19 RDR_RESET_ALL_UNIT_ACTIONS
    {16, false, false},  // 20 RDR_CENTER_CAMERA_ON_POINT
    {12, false, false},  // 21 RDR_TOGGLE_STRAT_MAP
    {20, false, true},   // 22 RDR_BOX_MESSAGE
    {12, false, false},  // 23 RDR_REMOVE_UNIT (also raised as 16 bytes)
    {16, false, true},   // 24 RDR_SHOW_ENTRENCHMENT
    {20, false, false},  // 25 RDR_CREATE_KEY_HEX
    {16, false, false},  // 26 RDR_CHANGE_AMMO_STATE
    {12, false, false},  // 27 RDR_TOGGLE_VISIBILITY_SUPPRESSION
    {12, false, false},  // 28 RDR_SET_WEATHER_STATE
    {12, false, false},  // 29 RDR_TOGGLE_SHOW_LODS
    {8, false, false},   // 30 RDR_RESET_CAMERA_ROTATION
    {12, false, false},  // 31 RDR_PARADROP
    {12, false, false},  // 32 RDR_SET_NUM_MOVEMENT_STEPS
    {16, false, false},  // 33 RDR_EXIT_UNIT
    {8, false, false},   // 34 RDR_SET_SEASON
    {20, false, false},  // 35 RDR_CREATE_EXIT_HEX
};

inline bool IsRenderCommandCode(uint32_t code) { return code < kNumRenderCommandCodes; }

// The size of a code's record (the least size for the two of variable
// length); 0 for a value that is not a code.
inline uint32_t RenderCommandSize(uint32_t code) {
    return IsRenderCommandCode(code) ? kRenderCommandInfo[code].size : 0;
}

inline bool RenderCommandHasVariableLength(uint32_t code) {
    return IsRenderCommandCode(code) && kRenderCommandInfo[code].variableLength;
}

inline bool RenderCommandIsMainProgramOnly(uint32_t code) {
    return IsRenderCommandCode(code) && kRenderCommandInfo[code].mainProgramOnly;
}

// Reads the head; false when there is no record or it is shorter than a head.
inline bool ReadRenderHeader(const void* record, uint32_t length, RenderCommandHeader& out) {
    if (!record || length < kRenderHeaderSize) return false;
    const uint8_t* p = static_cast<const uint8_t*>(record);
    out.code = renderBytes::GetU32(p + kRenderCodeOffset);
    out.flags = renderBytes::GetU32(p + kRenderFlagsOffset);
    return true;
}

// Whether the record is at least as long as its code's size. A value that is
// not a code needs only the head, so that it can be traced and dropped.
inline bool RenderRecordIsComplete(const void* record, uint32_t length) {
    RenderCommandHeader head;
    if (!ReadRenderHeader(record, length, head)) return false;
    return !IsRenderCommandCode(head.code) || length >= RenderCommandSize(head.code);
}

// The offset of the place a record names, as a pair of words (column and row
// as raised, world x and y once converted); 0 when the code names no place.
inline uint32_t RenderPositionOffset(uint32_t code) {
    switch (code) {
    case RDR_DEPLOY: return 16;
    case RDR_UNMOVE: return 12;
    case RDR_CAPTURED_HEX: return 16;
    case RDR_CENTER_CAMERA_ON_POINT: return 8;
    case RDR_CREATE_KEY_HEX: return 8;
    case RDR_CREATE_EXIT_HEX: return 8;
    default: return 0;
    }
}

// A record of fixed size built on the sender's stack: zero-filled, opened by
// its code and flags. The builders of renderRecords.h make these; the record
// is handed on as Data() and Length().
class RenderRecord {
public:
    // The largest record of fixed size (RDR_MOVE).
    static constexpr uint32_t kCapacity = 52;

    RenderRecord() = default;
    // length is clamped to the head at least and kCapacity at most.
    RenderRecord(uint32_t code, uint32_t length, uint32_t flags = 0)
        : m_length(length < kRenderHeaderSize ? kRenderHeaderSize : (length > kCapacity ? kCapacity : length)) {
        SetWord(kRenderCodeOffset, code);
        SetWord(kRenderFlagsOffset, flags);
    }

    uint8_t* Data() { return m_bytes; }
    const uint8_t* Data() const { return m_bytes; }
    uint32_t Length() const { return m_length; }

    uint32_t Code() const { return Word(kRenderCodeOffset); }
    uint32_t Flags() const { return Word(kRenderFlagsOffset); }
    void SetFlags(uint32_t flags) { SetWord(kRenderFlagsOffset, flags); }

    // A word at a byte offset; false (and nothing written) outside the record.
    bool SetWord(uint32_t offset, uint32_t value) {
        if (!renderBytes::WordFits(offset, m_length)) return false;
        renderBytes::PutU32(m_bytes + offset, value);
        return true;
    }
    bool SetInt(uint32_t offset, int32_t value) { return SetWord(offset, static_cast<uint32_t>(value)); }
    bool SetId(uint32_t offset, objectID_c id) { return SetWord(offset, id.GetFullId()); }
    // A u8 field: the low byte of its word, the other three bytes 0.
    bool SetByte(uint32_t offset, uint32_t value) { return SetWord(offset, value & 0xFFu); }

    // 0 outside the record.
    uint32_t Word(uint32_t offset) const {
        return renderBytes::WordFits(offset, m_length) ? renderBytes::GetU32(m_bytes + offset) : 0;
    }

private:
    uint8_t m_bytes[kCapacity] = {};
    uint32_t m_length = 0;
};

// Reads and changes the words of a record handed in as bytes and a length,
// never outside that length: the game-event handler completes records in place
// (hex to world point, colour, flags) before it passes them on.
class RenderRecordView {
public:
    RenderRecordView(uint8_t* record, uint32_t length) : m_bytes(record), m_length(record ? length : 0) {}

    // A view that holds at least the head.
    bool IsValid() const { return m_bytes && m_length >= kRenderHeaderSize; }
    uint32_t Length() const { return m_length; }
    uint8_t* Data() const { return m_bytes; }

    // Code and flags are 0 for a view without a head.
    uint32_t Code() const { return IsValid() ? renderBytes::GetU32(m_bytes + kRenderCodeOffset) : 0; }
    uint32_t Flags() const { return IsValid() ? renderBytes::GetU32(m_bytes + kRenderFlagsOffset) : 0; }
    bool SetFlags(uint32_t flags) { return IsValid() && SetWord(kRenderFlagsOffset, flags); }

    bool Word(uint32_t offset, uint32_t& value) const {
        if (!m_bytes || !renderBytes::WordFits(offset, m_length)) return false;
        value = renderBytes::GetU32(m_bytes + offset);
        return true;
    }
    bool Int(uint32_t offset, int32_t& value) const {
        uint32_t w;
        if (!Word(offset, w)) return false;
        value = static_cast<int32_t>(w);
        return true;
    }
    bool SetWord(uint32_t offset, uint32_t value) {
        if (!m_bytes || !renderBytes::WordFits(offset, m_length)) return false;
        renderBytes::PutU32(m_bytes + offset, value);
        return true;
    }
    bool SetInt(uint32_t offset, int32_t value) { return SetWord(offset, static_cast<uint32_t>(value)); }
    bool SetByte(uint32_t offset, uint32_t value) { return SetWord(offset, value & 0xFFu); }

    // The place the record names (RenderPositionOffset); false for a code
    // that names none or a record too short to hold it.
    bool Position(int32_t& a, int32_t& b) const {
        uint32_t at = RenderPositionOffset(Code());
        int32_t x, y;
        if (!IsValid() || at == 0 || !Int(at, x) || !Int(at + 4, y)) return false;
        a = x;
        b = y;
        return true;
    }
    bool SetPosition(int32_t a, int32_t b) {
        uint32_t at = RenderPositionOffset(Code());
        if (!IsValid() || at == 0 || !renderBytes::WordFits(at + 4, m_length)) return false;
        SetInt(at, a);
        SetInt(at + 4, b);
        return true;
    }

private:
    uint8_t* m_bytes;
    uint32_t m_length;
};
