// The packed 32-bit id of every game object and text, hex positions and sides.
// Header-only: the rules library, the text library and the main program share
// these operations without linking to one another.
#pragma once

#include <cstdint>

#include "fileHandle.h"
#include "littleEndian.h"

enum idOwner_e : uint8_t { Other = 0, XA = 1, XK = 2, XC = 3, XD = 4, XE = 5, XF = 6, XG = 7 };

enum idType_e : uint8_t {
    Invalid = 0,
    Interface = 1,
    Leader = 2,
    Player = 3,
    Equip = 4,
    Scenario = 5,
    Unit = 6,
    Map = 7,
    Feature = 8,
    Campaign = 9,
    Cinematic = 10,
    Unused21 = 11,
    Unused20,
    Unused19,
    Unused18,
    Unused17,
    Unused16,
    Unused15,
    Unused14,
    Unused13,
    Unused12,
    Unused11,
    Unused10,
    Unused09,
    Unused08,
    Unused07,
    Unused06,
    Unused05,
    Unused04,
    Unused03,
    Unused02,
    Unused01 = 31
};

enum idString_e : uint8_t { idStrObject = 0, idStrName = 1, idStrSecond = 2 };

enum idUnusedBits_e : uint8_t { idUnusedNone = 0 };

// The names of the type and owner values; the text sources use the type names
// as the names of their sections.
inline constexpr const char* const kIdTypeNames[32] = {
    "Invalid",  "Interface", "Leader",    "Player",   "Equip",    "Scenario", "Unit",     "Map",
    "Feature",  "Campaign",  "Cinematic", "Unused21", "Unused20", "Unused19", "Unused18", "Unused17",
    "Unused16", "Unused15",  "Unused14",  "Unused13", "Unused12", "Unused11", "Unused10", "Unused09",
    "Unused08", "Unused07",  "Unused06",  "Unused05", "Unused04", "Unused03", "Unused02", "Unused01"};
inline constexpr const char* const kIdOwnerNames[8] = {"Other", "XA", "XK", "XC", "XD", "XE", "XF", "XG"};

inline const char* IdTypeName(unsigned type) { return kIdTypeNames[type & 31]; }
inline const char* IdOwnerName(unsigned owner) { return kIdOwnerNames[owner & 7]; }

union objectID_t {
    uint32_t raw;
};

class objectID_c {
public:
    objectID_c() : m_id(0) {}
    objectID_c(idOwner_e owner, idType_e type, unsigned char group, unsigned short id, idString_e str)
        : m_id(Pack(owner, type, group, id, str)) {}
    explicit objectID_c(uint32_t raw) : m_id(raw) {}
    objectID_c(objectID_t raw) : m_id(raw.raw) {}

    void SetIdByParts(idOwner_e owner, idType_e type, unsigned char group, unsigned short id, idString_e str) {
        m_id = Pack(owner, type, group, id, str) | (m_id & 3u);
    }

    idOwner_e GetOwner() const { return static_cast<idOwner_e>((m_id >> 29) & 7u); }
    idType_e GetType() const { return static_cast<idType_e>((m_id >> 24) & 31u); }
    unsigned char GetGroup() const { return static_cast<unsigned char>((m_id >> 16) & 0xFFu); }
    unsigned short GetID() const { return static_cast<unsigned short>((m_id >> 5) & 0x7FFu); }
    idString_e GetString() const { return static_cast<idString_e>((m_id >> 2) & 7u); }
    unsigned GetUnused() const { return m_id & 3u; }

    void SetID(unsigned short id) { m_id = (m_id & ~(0x7FFu << 5)) | ((id & 0x7FFu) << 5); }
    void SetString(unsigned short str) { m_id = (m_id & ~(7u << 2)) | ((str & 7u) << 2); }
    void SetGroup(unsigned char group) { m_id = (m_id & ~(0xFFu << 16)) | (static_cast<uint32_t>(group) << 16); }
    void SetFullId(uint32_t raw) { m_id = raw; }
    void CopyFullId(objectID_c other) { m_id = other.m_id; }
    uint32_t GetFullId() const { return m_id; }

    bool operator==(const objectID_c& other) const { return m_id == other.m_id; }
    bool operator!=(const objectID_c& other) const { return m_id != other.m_id; }

    // Four little-endian bytes from or to an open file handle; 1 only when
    // exactly four bytes moved.
    signed char LoadObjectId(void* file) {
        fileHandle_c* f = AsFileHandle(file);
        unsigned char b[4];
        if (!f || f->ReadBytes(b, 4) != 4) return 0;
        m_id = littleEndian::DecodeLE(b, 4);
        return 1;
    }
    signed char SaveObjectId(void* file) const {
        fileHandle_c* f = AsFileHandle(file);
        unsigned char b[4];
        littleEndian::EncodeLE(b, m_id, 4);
        return (f && f->WriteBytes(b, 4) == 4) ? 1 : 0;
    }

private:
    static uint32_t Pack(unsigned owner, unsigned type, unsigned group, unsigned id, unsigned str) {
        return ((owner & 7u) << 29) | ((type & 31u) << 24) | ((group & 0xFFu) << 16) | ((id & 0x7FFu) << 5) |
               ((str & 7u) << 2);
    }
    uint32_t m_id;
};

// A hex position: column in the low half, row in the high half of one word.
struct coord_t {
    int16_t x;
    int16_t y;
};

inline bool operator==(coord_t a, coord_t b) { return a.x == b.x && a.y == b.y; }

static_assert(sizeof(objectID_c) == 4 && sizeof(coord_t) == 4);

enum side_e : signed char { sideNone = -1, side0 = 0, side1 = 1 };
