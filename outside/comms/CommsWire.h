// What the networking library's machines say to each other, byte by byte,
// little-endian. Inside a session every ENet packet starts with a kind byte;
// session discovery uses two small datagrams of its own beside ENet's on the
// same sockets. Every decoder checks the kind, the exact size a kind allows
// and the bounds of every field before anything is used, and reports why it
// refused a packet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TFXComms.h"

namespace tfxcomms {

inline constexpr uint16_t kProtocolVersion = 1;
// Players a session may hold at most (the program opens sessions of 2 to 4).
inline constexpr uint32_t kMaxSessionPlayers = 16;
inline constexpr size_t kNameField = kTFXPlayerNameSize;  // player names on the wire, NUL-padded
inline constexpr size_t kSessionNameField = kTFXSessionNameSize;

enum class Kind : uint8_t {
    Hello = 1,    // joiner -> host: version, session id, player name
    Welcome = 2,  // host -> joiner: its player id, the host's
    Refuse = 3,   // host -> joiner: a result code; the link then closes
    Players = 4,  // host -> players: the whole player list, in join order
    Data = 5,     // either way: from, to (0 = everybody), the message
    Left = 6,     // host -> players: a player left the session
};

inline constexpr size_t kHelloSize = 1 + 2 + 4 + kNameField;
inline constexpr size_t kWelcomeSize = 1 + 4 + 4;
inline constexpr size_t kRefuseSize = 1 + 4;
inline constexpr size_t kLeftSize = 1 + 4;
inline constexpr size_t kPlayerEntrySize = 4 + kNameField;
inline constexpr size_t kDataHeaderSize = 1 + 4 + 4;
// The largest packet a session carries: a data packet of the largest message.
inline constexpr size_t kMaxPacketSize = kDataHeaderSize + kTFXMaxMessageSize;

struct PlayerEntry {
    uint32_t id = 0;
    std::string name;
};

struct Packet {
    Kind kind = Kind::Data;
    uint16_t version = 0;              // Hello
    uint32_t session = 0;              // Hello: the session id the joiner found (0: any)
    uint32_t id = 0;                   // Welcome: the joiner's id; Left: who left; Refuse: the code
    uint32_t hostID = 0;               // Welcome
    uint32_t from = 0;                 // Data
    uint32_t to = 0;                   // Data
    std::string name;                  // Hello
    std::vector<PlayerEntry> players;  // Players
    const uint8_t* payload = nullptr;  // Data: points into the decoded bytes
    size_t payloadSize = 0;
};

// Null when the packet is sound; otherwise why it was refused ("truncated",
// "oversized", "unknown kind", ...), for the debug line.
const char* DecodePacket(const uint8_t* bytes, size_t size, Packet& out);

std::vector<uint8_t> EncodeHello(uint32_t session, const std::string& playerName);
std::vector<uint8_t> EncodeWelcome(uint32_t yourID, uint32_t hostID);
std::vector<uint8_t> EncodeRefuse(HRESULT code);
std::vector<uint8_t> EncodePlayers(const std::vector<PlayerEntry>& players);
std::vector<uint8_t> EncodeLeft(uint32_t id);
std::vector<uint8_t> EncodeData(uint32_t from, uint32_t to, const void* message, size_t size);

// ---- Session discovery ---------------------------------------------------
// A probe asks whoever listens on a port for its session; a host answers
// with the session's description. Both carry the prober's nonce, so a stray
// answer is told from a wanted one.
inline constexpr size_t kProbeSize = 4 + 2 + 4;
inline constexpr size_t kAnswerSize = 4 + 2 + 4 + 4 + 1 + 1 + 1 + kSessionNameField;

struct SessionAnswer {
    uint32_t nonce = 0;
    uint32_t session = 0;
    uint8_t maxPlayers = 0;
    uint8_t players = 0;
    bool open = false;
    std::string name;
};

std::vector<uint8_t> EncodeProbe(uint32_t nonce);
std::vector<uint8_t> EncodeAnswer(const SessionAnswer& answer);
// True when the datagram is a probe or an answer at all (so ENet never sees
// it); the decoders then say whether it is a sound one.
bool LooksLikeProbe(const uint8_t* bytes, size_t size);
bool LooksLikeAnswer(const uint8_t* bytes, size_t size);
const char* DecodeProbe(const uint8_t* bytes, size_t size, uint32_t& nonce);
const char* DecodeAnswer(const uint8_t* bytes, size_t size, SessionAnswer& out);

// A debug line of the library ("TFXComms: " and the text).
void Debug(const std::string& line);

// A name as it goes on the wire and into records: at most room - 1
// characters, cut at the first NUL.
std::string BoundedName(const char* text, size_t room);

}  // namespace tfxcomms
