// The networking library's receive path: whatever peers send at a session
// (packets on each kind of link, link losses, time passing) and whatever
// datagrams reach the discovery decoders. The input is a list of records,
// each an operation byte, a 16-bit little-endian length and that many bytes.
// A session of a host, two joined players and one link that has not said
// hello stands ready; after every record the session must still hold.
#include <cstdint>
#include <cstdlib>

#include "CommsWire.h"
#include "SessionCore.h"

using namespace tfxcomms;

namespace {

constexpr uint32_t kSession = 4242;
constexpr uint32_t kHostID = 100;

void Check(bool ok) {
    if (!ok) std::abort();
}

// Every message handed to the program is whole and from someone.
void CheckDelivered(SessionCore& core) {
    for (const Incoming& in : core.Delivered()) {
        Check(!in.bytes.empty() && in.bytes.size() <= kTFXMaxMessageSize);
        Check(in.system ? in.from == 0 && in.bytes.size() == kSystemMessageSize : in.from != 0);
    }
    core.Delivered().clear();
    Check(core.Players().size() <= kMaxSessionPlayers);
    for (const PlayerEntry& p : core.Players()) Check(p.id != 0 && p.name.size() < kNameField);
    for (const SessionCore::Send& s : core.TakeSends()) Check(s.bytes && s.bytes->size() <= kMaxPacketSize);
    core.TakeCloses();
    core.TakeDebugLines();
}

void Deliver(SessionCore& to, PeerRef link, const std::vector<uint8_t>& bytes) {
    to.PeerPacket(link, bytes.data(), bytes.size(), 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SessionCore host;
    host.OpenAsHost(kSession, kHostID, "Game", 4, "Host");
    SessionCore joiner;
    joiner.StartJoin(1, kSession, "Joiner", 0);
    for (PeerRef link : {1, 2, 3}) host.PeerConnected(link, 0);
    joiner.PeerConnected(1, 0);
    Deliver(host, 1, EncodeHello(kSession, "A"));
    Deliver(host, 2, EncodeHello(kSession, "B"));
    // The joiner is link 1's player: it takes what the host sent that link.
    for (const SessionCore::Send& s : host.TakeSends())
        if (s.peer == 1) Deliver(joiner, 1, *s.bytes);
    Check(host.Players().size() == 3 && joiner.GetRole() == SessionCore::Role::Joined);
    CheckDelivered(host);
    CheckDelivered(joiner);

    uint64_t now = 0;
    size_t at = 0;
    while (at + 3 <= size) {
        uint8_t op = data[at];
        size_t length = data[at + 1] | (static_cast<size_t>(data[at + 2]) << 8);
        at += 3;
        if (length > size - at) length = size - at;
        std::vector<uint8_t> bytes(data + at, data + at + length);
        at += length;
        switch (op % 8) {
        case 0: Deliver(host, 1, bytes); break;
        case 1: Deliver(host, 2, bytes); break;
        case 2: Deliver(host, 3, bytes); break;
        case 3: Deliver(joiner, 1, bytes); break;
        case 4: Deliver(joiner, 7, bytes); break;
        case 5: {
            uint32_t nonce;
            SessionAnswer answer;
            if (DecodeProbe(bytes.data(), bytes.size(), nonce) == nullptr) Check(bytes.size() == kProbeSize);
            if (DecodeAnswer(bytes.data(), bytes.size(), answer) == nullptr)
                Check(answer.session != 0 && answer.players <= answer.maxPlayers &&
                      answer.name.size() < kSessionNameField);
            break;
        }
        case 6: host.PeerGone(bytes.empty() ? 1 : 1 + bytes[0] % 4); break;
        default:
            now += bytes.empty() ? 100 : bytes[0] * 100u;
            host.Tick(now);
            joiner.Tick(now);
            break;
        }
        Packet packet;
        if (DecodePacket(bytes.data(), bytes.size(), packet) == nullptr && packet.kind == Kind::Data)
            Check(packet.payloadSize >= 1 && packet.payloadSize <= kTFXMaxMessageSize);
        CheckDelivered(host);
        CheckDelivered(joiner);
        Check(host.GetRole() == SessionCore::Role::Host && !host.Players().empty() && host.Players()[0].id == kHostID);
    }
    return 0;
}
