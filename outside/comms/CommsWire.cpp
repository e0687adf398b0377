/*
 * Turns session messages and discovery datagrams into bytes and back. An Encode function fills a
 * Writer whose reserved size comes from the same constants the decoder checks, and the decoder
 * walks a Reader over the fields in the same order, so a change to one side's layout needs the
 * same change on the other and in the size constants. Decoding tests the size before it reads any
 * field and the values afterwards. A refusal comes back as a static text, and a null return means
 * the output may be used.
 */
#include "CommsWire.h"

#include <cstring>

#include "win/winapi.h"

namespace tfxcomms {

namespace {

constexpr uint8_t kProbeMagic[4] = {'T', 'F', 'X', 'Q'};
constexpr uint8_t kAnswerMagic[4] = {'T', 'F', 'X', 'A'};

class Writer {
public:
    explicit Writer(size_t reserve) { bytes_.reserve(reserve); }
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) {
        // Low byte first, whatever the machine's own byte order: 26400 (0x6720) goes out as 0x20,
        // 0x67.
        for (int i = 0; i < 2; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Raw(const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    // The name, NUL-padded to the field; always at least one NUL.
    void Name(const std::string& name, size_t field) {
        // With a field of 8, a name of 3 characters gets 5 NULs, and one of 8 or more is cut to 7
        // and gets one.
        size_t n = name.size() < field ? name.size() : field - 1;
        Raw(name.data(), n);
        bytes_.insert(bytes_.end(), field - n, 0);
    }
    // Moves the buffer out, so this is the last call on a Writer.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Reads within the bytes given; every read is bounded by the caller's size
// checks, and a read past the end would give zeros, never touch memory.
class Reader {
public:
    Reader(const uint8_t* bytes, size_t size) : p_(bytes), size_(size) {}
    // The position moves only on a successful read, so once the end is reached it stays there and
    // later reads give 0 as well.
    uint8_t U8() { return at_ + 1 <= size_ ? p_[at_++] : 0; }
    uint16_t U16() {
        uint16_t v = 0;
        for (int i = 0; i < 2; ++i) v |= static_cast<uint16_t>(U8() << (8 * i));
        return v;
    }
    uint32_t U32() {
        uint32_t v = 0;
        // The byte is widened to uint32_t before the shift; as an int, a byte of 0x80 or more
        // shifted by 24 would run into the sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
        return v;
    }
    // The field's text up to its first NUL, at most field - 1 characters
    // (as every record that holds a name keeps room for its end).
    std::string Name(size_t field) {
        // A field that does not fit wholly gives a room of 0: the loop below then reads nothing,
        // the name is empty and the position stays put.
        size_t room = at_ + field <= size_ ? field : 0;
        size_t n = 0;
        while (n + 1 < room && p_[at_ + n] != 0) ++n;
        std::string name(reinterpret_cast<const char*>(p_ + at_), n);
        // Skips the whole field, not just the text, because the next field starts at a fixed
        // offset.
        at_ += room;
        return name;
    }
    size_t At() const { return at_; }

private:
    const uint8_t* p_;
    size_t size_;
    size_t at_ = 0;
};

// Null when the size matches, so callers can assign the result and test it in one condition.
const char* CheckExact(size_t size, size_t wanted) {
    if (size < wanted) return "truncated";
    if (size > wanted) return "oversized";
    return nullptr;
}

}  // namespace

void Debug(const std::string& line) { OutputDebugStringA(("TFXComms: " + line + "\n").c_str()); }

// The room counts the closing NUL: a room of 8 keeps 7 characters of a longer text. The last byte
// of the room is never read, so a full buffer without a NUL is not overrun. Null text or no room
// gives an empty name.
std::string BoundedName(const char* text, size_t room) {
    if (text == nullptr || room == 0) return std::string();
    size_t n = 0;
    while (n + 1 < room && text[n] != 0) ++n;
    return std::string(text, n);
}

// Clears the output first and sets its kind only at the very end, so after a refusal it may hold
// some fields of the refused packet and must not be used.
const char* DecodePacket(const uint8_t* bytes, size_t size, Packet& out) {
    if (bytes == nullptr || size < 1) return "truncated";
    Reader r(bytes, size);
    out = Packet();
    uint8_t kind = r.U8();
    const char* why = nullptr;
    switch (kind) {
    case static_cast<uint8_t>(Kind::Hello):
        if ((why = CheckExact(size, kHelloSize))) return why;
        out.version = r.U16();
        out.session = r.U32();
        out.name = r.Name(kNameField);
        break;
    case static_cast<uint8_t>(Kind::Welcome):
        if ((why = CheckExact(size, kWelcomeSize))) return why;
        out.id = r.U32();
        out.hostID = r.U32();
        if (out.id == 0 || out.hostID == 0) return "a player id of 0";
        break;
    case static_cast<uint8_t>(Kind::Refuse):
        if ((why = CheckExact(size, kRefuseSize))) return why;
        // Here the field carries a result code, not a player, so 0 is not refused as it is for the
        // other kinds.
        out.id = r.U32();
        break;
    case static_cast<uint8_t>(Kind::Left):
        if ((why = CheckExact(size, kLeftSize))) return why;
        out.id = r.U32();
        if (out.id == 0) return "a player id of 0";
        break;
    case static_cast<uint8_t>(Kind::Players): {
        if (size < 2) return "truncated";
        // The count is peeked at straight from the bytes, because the exact size of this kind
        // depends on it; the reader steps over it once the limit has been checked.
        uint8_t count = bytes[1];
        if (count > kMaxSessionPlayers) return "too many players";
        r.U8();
        if ((why = CheckExact(size, 2 + count * kPlayerEntrySize))) return why;
        for (uint8_t i = 0; i < count; ++i) {
            PlayerEntry entry;
            entry.id = r.U32();
            entry.name = r.Name(kNameField);
            if (entry.id == 0) return "a player id of 0";
            // Comparing each entry with all earlier ones is cheap here: 16 players need at most
            // 120 comparisons.
            for (const PlayerEntry& seen : out.players)
                if (seen.id == entry.id) return "a player listed twice";
            out.players.push_back(std::move(entry));
        }
        break;
    }
    case static_cast<uint8_t>(Kind::Data):
        // The header is 9 bytes, so a message of no bytes is refused and the smallest data packet
        // has 10.
        if (size <= kDataHeaderSize) return "truncated";
        if (size > kMaxPacketSize) return "oversized";
        out.from = r.U32();
        out.to = r.U32();
        // Not a copy: the payload is valid only as long as the caller's bytes are.
        out.payload = bytes + kDataHeaderSize;
        out.payloadSize = size - kDataHeaderSize;
        break;
    default: return "unknown kind";
    }
    out.kind = static_cast<Kind>(kind);
    return nullptr;
}

std::vector<uint8_t> EncodeHello(uint32_t session, const std::string& playerName) {
    Writer w(kHelloSize);
    w.U8(static_cast<uint8_t>(Kind::Hello));
    w.U16(kProtocolVersion);
    w.U32(session);
    w.Name(playerName, kNameField);
    return w.Take();
}

std::vector<uint8_t> EncodeWelcome(uint32_t yourID, uint32_t hostID) {
    Writer w(kWelcomeSize);
    w.U8(static_cast<uint8_t>(Kind::Welcome));
    w.U32(yourID);
    w.U32(hostID);
    return w.Take();
}

std::vector<uint8_t> EncodeRefuse(HRESULT code) {
    Writer w(kRefuseSize);
    w.U8(static_cast<uint8_t>(Kind::Refuse));
    // The cast keeps the bit pattern of the signed code, which the joiner reads back as an
    // unsigned number.
    w.U32(static_cast<uint32_t>(code));
    return w.Take();
}

std::vector<uint8_t> EncodePlayers(const std::vector<PlayerEntry>& players) {
    // Players beyond the limit are left off the end; a longer list would be refused by the decoder
    // as a whole.
    size_t count = players.size() < kMaxSessionPlayers ? players.size() : kMaxSessionPlayers;
    Writer w(2 + count * kPlayerEntrySize);
    w.U8(static_cast<uint8_t>(Kind::Players));
    w.U8(static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; ++i) {
        w.U32(players[i].id);
        w.Name(players[i].name, kNameField);
    }
    return w.Take();
}

std::vector<uint8_t> EncodeLeft(uint32_t id) {
    Writer w(kLeftSize);
    w.U8(static_cast<uint8_t>(Kind::Left));
    w.U32(id);
    return w.Take();
}

std::vector<uint8_t> EncodeData(uint32_t from, uint32_t to, const void* message, size_t size) {
    Writer w(kDataHeaderSize + size);
    w.U8(static_cast<uint8_t>(Kind::Data));
    w.U32(from);
    w.U32(to);
    w.Raw(message, size);
    return w.Take();
}

std::vector<uint8_t> EncodeProbe(uint32_t nonce) {
    Writer w(kProbeSize);
    w.Raw(kProbeMagic, 4);
    w.U16(kProtocolVersion);
    w.U32(nonce);
    return w.Take();
}

std::vector<uint8_t> EncodeAnswer(const SessionAnswer& answer) {
    Writer w(kAnswerSize);
    w.Raw(kAnswerMagic, 4);
    w.U16(kProtocolVersion);
    w.U32(answer.nonce);
    w.U32(answer.session);
    w.U8(answer.maxPlayers);
    w.U8(answer.players);
    w.U8(answer.open ? 1 : 0);
    w.Name(answer.name, kSessionNameField);
    return w.Take();
}

bool LooksLikeProbe(const uint8_t* bytes, size_t size) {
    // The size is tested before the comparison, so a shorter datagram is not read past its end.
    // Only the four magic bytes count here: a probe of the wrong size or version still gives true.
    return bytes != nullptr && size >= 4 && std::memcmp(bytes, kProbeMagic, 4) == 0;
}

bool LooksLikeAnswer(const uint8_t* bytes, size_t size) {
    return bytes != nullptr && size >= 4 && std::memcmp(bytes, kAnswerMagic, 4) == 0;
}

const char* DecodeProbe(const uint8_t* bytes, size_t size, uint32_t& nonce) {
    if (!LooksLikeProbe(bytes, size)) return "not a probe";
    if (const char* why = CheckExact(size, kProbeSize)) return why;
    Reader r(bytes + 4, size - 4);
    // The nonce is written only after this test, so a refused probe leaves the caller's value
    // alone.
    if (r.U16() != kProtocolVersion) return "another protocol version";
    nonce = r.U32();
    return nullptr;
}

const char* DecodeAnswer(const uint8_t* bytes, size_t size, SessionAnswer& out) {
    if (!LooksLikeAnswer(bytes, size)) return "not an answer";
    if (const char* why = CheckExact(size, kAnswerSize)) return why;
    Reader r(bytes + 4, size - 4);
    if (r.U16() != kProtocolVersion) return "another protocol version";
    out.nonce = r.U32();
    out.session = r.U32();
    out.maxPlayers = r.U8();
    out.players = r.U8();
    uint8_t open = r.U8();
    out.name = r.Name(kSessionNameField);
    if (out.session == 0) return "a session id of 0";
    // Players may equal the maximum, which is a full session: 4 of 4 passes, 5 of 4 is refused.
    // These checks come after the fields are stored, so a refused answer can leave the output
    // partly changed.
    if (out.maxPlayers == 0 || out.maxPlayers > kMaxSessionPlayers || out.players > out.maxPlayers)
        return "player counts out of range";
    if (open > 1) return "an open flag out of range";
    out.open = open == 1;
    return nullptr;
}

}  // namespace tfxcomms
