// The rules of one session, apart from the network: who is in it, what each
// packet from a peer may do, what the host relays and what reaches this
// machine's queue. The engine feeds it the peers' packets and link events
// and carries out what it asks (packets to send, links to close); every
// packet that breaks the rules is dropped with a debug line and changes
// nothing.
//
// The session is a star: every player but the host is linked to the host
// only. The host gives each joiner a non-zero id, keeps the player list (in
// join order, the host first) and relays each message: a broadcast to every
// player but its sender, a message to one player to that player alone.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommsWire.h"

namespace tfxcomms {

// The engine's name for one link to a peer; 0 is none.
using PeerRef = uint64_t;

// A message for this machine's callbacks: a game message from a player, or
// a system message (from 0).
struct Incoming {
    bool system = false;
    uint32_t from = 0;
    std::vector<uint8_t> bytes;
};

// How long a new link may take to say who it is, and a joiner to be
// welcomed, before the link is given up.
inline constexpr uint64_t kHelloDeadlineMs = 3000;
inline constexpr uint64_t kJoinDeadlineMs = 5000;

class SessionCore {
public:
    enum class Role { None, Host, Joining, Joined, Lost };

    struct Send {
        PeerRef peer;
        std::shared_ptr<const std::vector<uint8_t>> bytes;
    };

    // ---- Host ----
    void OpenAsHost(uint32_t sessionID, uint32_t hostID, const std::string& sessionName, int maxPlayers,
                    const std::string& playerName);
    void PeerConnected(PeerRef peer, uint64_t nowMs);
    void PeerPacket(PeerRef peer, const uint8_t* bytes, size_t size, uint64_t nowMs);
    void PeerGone(PeerRef peer);
    void SetOpen(bool open) { open_ = open; }

    // ---- Joiner ----
    // The link to the host is being made; `session` is the id the joiner
    // found (0 when joining by address alone). The joiner says hello when
    // the link is up (PeerConnected with the host's link).
    void StartJoin(PeerRef hostPeer, uint32_t session, const std::string& playerName, uint64_t nowMs);

    // ---- Either ----
    // Expires links that did not say who they are and a join that was not
    // welcomed in time; true when it did.
    bool Tick(uint64_t nowMs);
    // A message of this machine's program: to 0 for everybody but this
    // machine, else to that player (this machine's own id: to its own queue).
    // Sends made while joining wait for the welcome.
    HRESULT Submit(uint32_t to, const void* message, size_t size);
    // Leaves the session: every link is closed.
    void Leave();

    Role GetRole() const { return role_; }
    bool InSession() const { return role_ == Role::Host || role_ == Role::Joining || role_ == Role::Joined; }
    uint32_t OwnID() const { return ownID_; }
    uint32_t HostID() const { return hostID_; }
    uint32_t SessionID() const { return sessionID_; }
    const std::string& SessionName() const { return sessionName_; }
    int MaxPlayers() const { return maxPlayers_; }
    bool Open() const { return open_; }
    const std::vector<PlayerEntry>& Players() const { return players_; }

    // What the engine is to carry out, taken in order (debug lines without
    // the library's prefix).
    std::vector<Send> TakeSends();
    std::vector<PeerRef> TakeCloses();
    std::deque<Incoming>& Delivered() { return delivered_; }
    std::vector<std::string> TakeDebugLines();

private:
    struct Link {
        bool player = false;  // said hello and was let in
        uint32_t id = 0;
        uint64_t since = 0;
    };

    void HostPacket(PeerRef peer, Link& link, const uint8_t* bytes, size_t size);
    void Admit(PeerRef peer, Link& link, const Packet& hello);
    void Refuse(PeerRef peer, HRESULT code, const char* why);
    void Relay(uint32_t from, uint32_t to, const uint8_t* message, size_t size);
    void JoinerPacket(const uint8_t* bytes, size_t size);
    void LoseSession(const char* why);
    void SendTo(PeerRef peer, std::shared_ptr<const std::vector<uint8_t>> bytes);
    void SendPlayersToAll();
    void DeliverMessage(uint32_t from, const uint8_t* message, size_t size);
    void DeliverSystem(uint32_t type, uint32_t playerID);
    void Drop(const std::string& why);
    bool IsPlayer(uint32_t id) const;
    PeerRef PeerOf(uint32_t id) const;
    uint32_t NextID();

    Role role_ = Role::None;
    uint32_t sessionID_ = 0;
    uint32_t ownID_ = 0;
    uint32_t hostID_ = 0;
    uint32_t lastID_ = 0;
    std::string sessionName_;
    std::string playerName_;
    int maxPlayers_ = 0;
    bool open_ = true;
    std::vector<PlayerEntry> players_;
    std::map<PeerRef, Link> links_;  // host: every link; joiner: the host's
    PeerRef hostPeer_ = 0;
    uint64_t joinSince_ = 0;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> waiting_;  // sends made while joining

    std::vector<Send> sends_;
    std::vector<PeerRef> closes_;
    std::deque<Incoming> delivered_;
    std::vector<std::string> debug_;
};

}  // namespace tfxcomms
