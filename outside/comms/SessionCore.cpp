/*
 * Runs one session as a state machine without touching the network or a clock: link events,
 * packets and the time come in as arguments, and the results pile up in queues for sends, closes,
 * delivered messages and debug lines until the caller takes them. The role decides how an event is
 * treated. OpenAsHost makes a host, while StartJoin begins a join that a welcome turns into
 * membership and a refusal, a lost link or a timeout turns into a lost session. StartJoin must
 * come before the host link's PeerConnected, which compares the link with the one stored there.
 * Several steps rely on the order in which packets to the same peer are queued.
 */
#include "SessionCore.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tfxcomms {

namespace {

// Lets one encoded packet be queued for many peers without copying it; it is const because the
// recipients share it.
std::shared_ptr<const std::vector<uint8_t>> Shared(std::vector<uint8_t> bytes) {
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

std::string Hex(uint32_t v) {
    // Room for "0x", eight digits and the closing NUL.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

}  // namespace

// ---- Host ------------------------------------------------------------------

void SessionCore::OpenAsHost(uint32_t sessionID, uint32_t hostID, const std::string& sessionName, int maxPlayers,
                             const std::string& playerName) {
    role_ = Role::Host;
    sessionID_ = sessionID;
    // Seeding the last id with the host's makes the first joiner's id the next number: a host of
    // 0x10 is followed by 0x11.
    ownID_ = hostID_ = lastID_ = hostID;
    sessionName_ = sessionName;
    playerName_ = playerName;
    // The limit counts the host too, so 1 (or anything lower, raised to 1) admits nobody, and 20
    // becomes 16.
    maxPlayers_ = std::clamp(maxPlayers, 1, static_cast<int>(kMaxSessionPlayers));
    open_ = true;
    players_ = {{hostID, playerName}};
    links_.clear();
    waiting_.clear();
}

void SessionCore::PeerConnected(PeerRef peer, uint64_t nowMs) {
    if (role_ != Role::Host) {
        // A joiner links to its host alone; any other link is closed at once.
        if (peer != hostPeer_) {
            Drop("a link from a peer that is not this session's host: closed");
            closes_.push_back(peer);
        } else if (role_ == Role::Joining) {
            // Only a join still in progress says hello; a session id of 0 sent here is accepted by
            // any host.
            SendTo(peer, Shared(EncodeHello(sessionID_, playerName_)));
        }
        return;
    }
    // The link is not a player yet, and its time starts the hello deadline that Tick enforces.
    links_[peer] = Link{false, 0, nowMs};
}

void SessionCore::PeerPacket(PeerRef peer, const uint8_t* bytes, size_t size, uint64_t nowMs) {
    (void)nowMs;
    if (role_ == Role::Host) {
        auto it = links_.find(peer);
        if (it == links_.end()) {
            Drop("a packet on an unknown link");
            return;
        }
        HostPacket(peer, it->second, bytes, size);
    } else if ((role_ == Role::Joining || role_ == Role::Joined) && peer == hostPeer_) {
        JoinerPacket(bytes, size);
    } else {
        Drop("a packet from a peer outside the session");
    }
}

// A link that is no player yet may only say hello, and a player may only send data. The sender,
// then the receiver, are checked before anything is relayed.
void SessionCore::HostPacket(PeerRef peer, Link& link, const uint8_t* bytes, size_t size) {
    Packet packet;
    if (const char* why = DecodePacket(bytes, size, packet)) {
        Drop(std::string("a packet that is ") + why + " (" + std::to_string(size) + " bytes)");
        return;
    }
    if (!link.player) {
        if (packet.kind != Kind::Hello) {
            Drop("a packet before the link said hello");
            return;
        }
        // Admit may refuse the joiner and so erase this link from the map, which leaves the
        // reference dangling; nothing may use it after this call.
        Admit(peer, link, packet);
        return;
    }
    if (packet.kind != Kind::Data) {
        Drop("a packet of a kind a player does not send to the host");
        return;
    }
    // A player speaks only under the id its link was given, so it cannot pass a message off as
    // another player's.
    if (packet.from != link.id) {
        Drop("a message from player " + Hex(link.id) + " that claims to come from " + Hex(packet.from));
        return;
    }
    if (packet.to == link.id) {
        Drop("a message from player " + Hex(link.id) + " to itself");
        return;
    }
    // 0 is tested apart because IsPlayer says no to it, though here it means everybody.
    if (packet.to != 0 && !IsPlayer(packet.to)) {
        Drop("a message to " + Hex(packet.to) + ", who is not in the session");
        return;
    }
    Relay(packet.from, packet.to, packet.payload, packet.payloadSize);
}

void SessionCore::Admit(PeerRef peer, Link& link, const Packet& hello) {
    if (hello.version != kProtocolVersion) {
        Refuse(peer, DPERR_UNSUPPORTED, "another protocol version");
        return;
    }
    if (hello.session != 0 && hello.session != sessionID_) {
        Refuse(peer, DPERR_NOSESSIONS, "a session that is not this one");
        return;
    }
    // The host is in the list, so a maximum of 4 lets in three joiners and refuses the next.
    if (!open_ || players_.size() >= static_cast<size_t>(maxPlayers_)) {
        Refuse(peer, DPERR_NONEWPLAYERS, open_ ? "the session is full" : "the session takes no new players");
        return;
    }
    link.player = true;
    link.id = NextID();
    players_.push_back({link.id, hello.name});
    // The welcome must be queued before the list: a joiner still waiting for its welcome drops a
    // player list. The link is marked and the player added beforehand so that the list reaches the
    // newcomer and names it.
    SendTo(peer, Shared(EncodeWelcome(link.id, hostID_)));
    SendPlayersToAll();
}

// The refusal and the close go into separate queues, so the refusal can arrive only if the sends
// are carried out before the closes. With the link erased here, a later PeerGone for it finds
// nothing and does nothing.
void SessionCore::Refuse(PeerRef peer, HRESULT code, const char* why) {
    Drop(std::string("a join refused: ") + why);
    SendTo(peer, Shared(EncodeRefuse(code)));
    closes_.push_back(peer);
    links_.erase(peer);
}

// With host 1 and joiners 2 and 3, a broadcast from 2 is delivered here and sent to 3; one from
// the host goes to 2 and 3 only; a message from 2 to 1 is delivered here and sent to nobody.
void SessionCore::Relay(uint32_t from, uint32_t to, const uint8_t* message, size_t size) {
    // This machine's queue gets a message to it, and another's broadcast.
    if (to == ownID_ || (to == 0 && from != ownID_)) DeliverMessage(from, message, size);
    if (to == ownID_) return;
    std::shared_ptr<const std::vector<uint8_t>> packet;
    for (const auto& [peer, link] : links_) {
        if (!link.player || link.id == from || (to != 0 && link.id != to)) continue;
        // Encoded at the first matching link and shared by the rest, so a message with no receiver
        // costs no encoding.
        if (!packet) packet = Shared(EncodeData(from, to, message, size));
        SendTo(peer, packet);
    }
}

void SessionCore::PeerGone(PeerRef peer) {
    if (role_ == Role::Host) {
        auto it = links_.find(peer);
        if (it == links_.end()) return;
        // Copied because erasing destroys the entry, and the id is still needed below.
        Link link = it->second;
        links_.erase(it);
        // A link that never became a player was announced to nobody, so its end is not announced
        // either.
        if (!link.player) return;
        players_.erase(
            std::remove_if(players_.begin(), players_.end(), [&](const PlayerEntry& p) { return p.id == link.id; }),
            players_.end());
        DeliverSystem(DPSYS_DESTROYPLAYERORGROUP, link.id);
        std::shared_ptr<const std::vector<uint8_t>> left = Shared(EncodeLeft(link.id));
        for (const auto& [other, l] : links_)
            if (l.player) SendTo(other, left);
        // The notices must be queued before the new list. A joiner accepts a notice only for
        // somebody still in its list; had the list come first, the notice would be dropped and its
        // program never told.
        SendPlayersToAll();
    } else if ((role_ == Role::Joining || role_ == Role::Joined) && peer == hostPeer_) {
        LoseSession("the link to the host is gone");
    }
}

// ---- Joiner ----------------------------------------------------------------

void SessionCore::StartJoin(PeerRef hostPeer, uint32_t session, const std::string& playerName, uint64_t nowMs) {
    role_ = Role::Joining;
    hostPeer_ = hostPeer;
    sessionID_ = session;
    playerName_ = playerName;
    ownID_ = hostID_ = 0;
    players_.clear();
    links_.clear();
    // In a joiner this entry is what Leave goes by to close the link to the host.
    links_[hostPeer] = Link{false, 0, nowMs};
    // The join deadline runs from here, so it covers making the link as well as waiting for the
    // welcome.
    joinSince_ = nowMs;
    waiting_.clear();
    // The hello goes out once the link is up (PeerConnected).
}

void SessionCore::JoinerPacket(const uint8_t* bytes, size_t size) {
    Packet packet;
    if (const char* why = DecodePacket(bytes, size, packet)) {
        Drop(std::string("a packet that is ") + why + " (" + std::to_string(size) + " bytes)");
        return;
    }
    if (role_ == Role::Joining) {
        if (packet.kind == Kind::Refuse) {
            // In a refusal the id field holds the result code.
            LoseSession(("the host refused the join (" + Hex(packet.id) + ")").c_str());
        } else if (packet.kind == Kind::Welcome) {
            if (packet.id == packet.hostID) {
                Drop("a welcome that gives this machine the host's id");
                return;
            }
            // The role must change before the waiting messages are submitted again, or Submit
            // would only put them back in the waiting list.
            role_ = Role::Joined;
            ownID_ = packet.id;
            hostID_ = packet.hostID;
            // A provisional list, so that the host can be addressed at once; its name stays empty
            // until the first full list arrives.
            players_ = {{hostID_, std::string()}, {ownID_, playerName_}};
            std::vector<std::pair<uint32_t, std::vector<uint8_t>>> waiting;
            waiting.swap(waiting_);
            for (auto& [to, message] : waiting) Submit(to, message.data(), message.size());
        } else {
            Drop("a packet before the host's welcome");
        }
        return;
    }
    switch (packet.kind) {
    case Kind::Players: {
        bool hasHost = false, hasSelf = false;
        for (const PlayerEntry& p : packet.players) {
            hasHost = hasHost || p.id == hostID_;
            hasSelf = hasSelf || p.id == ownID_;
        }
        // A list lacking either would make later checks on messages to or from the host or this
        // machine fail, so the old list is kept.
        if (!hasHost || !hasSelf) {
            Drop("a player list without the host or this machine");
            return;
        }
        // The whole list is replaced without a system message; the program hears of a departure
        // through the leaving notice alone.
        players_ = std::move(packet.players);
        break;
    }
    case Kind::Left:
        // The host's own departure shows as a lost link instead, which ends the session.
        if (packet.id == ownID_ || packet.id == hostID_ || !IsPlayer(packet.id)) {
            Drop("a leaving notice for " + Hex(packet.id) + ", who cannot leave that way");
            return;
        }
        players_.erase(
            std::remove_if(players_.begin(), players_.end(), [&](const PlayerEntry& p) { return p.id == packet.id; }),
            players_.end());
        DeliverSystem(DPSYS_DESTROYPLAYERORGROUP, packet.id);
        break;
    case Kind::Data:
        // Messages from every other player come over the host's link, so the sender is checked
        // against the list rather than against the link.
        if (packet.from == ownID_ || !IsPlayer(packet.from)) {
            Drop("a message that claims to come from " + Hex(packet.from));
            return;
        }
        if (packet.to != 0 && packet.to != ownID_) {
            Drop("a message for " + Hex(packet.to) + " delivered to this machine");
            return;
        }
        DeliverMessage(packet.from, packet.payload, packet.payloadSize);
        break;
    default: Drop("a packet of a kind the host does not send in a session"); break;
    }
}

void SessionCore::LoseSession(const char* why) {
    debug_.push_back(std::string("session lost: ") + why);
    // The role is read here before it becomes Lost below: only a machine that was welcomed is told
    // that the host's player is gone, and that comes ahead of the session-lost message.
    if (role_ == Role::Joined) DeliverSystem(DPSYS_DESTROYPLAYERORGROUP, hostID_);
    DeliverSystem(DPSYS_SESSIONLOST, 0);
    if (hostPeer_ != 0) closes_.push_back(hostPeer_);
    role_ = Role::Lost;
    // Forgetting the link keeps its later events from being taken for those of a current host.
    hostPeer_ = 0;
    links_.clear();
    players_.clear();
    waiting_.clear();
}

// ---- Either ----------------------------------------------------------------

bool SessionCore::Tick(uint64_t nowMs) {
    bool expired = false;
    if (role_ == Role::Host) {
        for (auto it = links_.begin(); it != links_.end();) {
            // The times are unsigned, so both must come from the same forward-running clock. A
            // link made at 1000 expires at 4000.
            if (!it->second.player && nowMs - it->second.since >= kHelloDeadlineMs) {
                Drop("a link that did not say hello in time: closed");
                // The peer is queued before the erase, which destroys the entry and returns the
                // next one to visit.
                closes_.push_back(it->first);
                it = links_.erase(it);
                expired = true;
            } else {
                ++it;
            }
        }
    } else if (role_ == Role::Joining && nowMs - joinSince_ >= kJoinDeadlineMs) {
        LoseSession("the host did not welcome this machine in time");
        expired = true;
    }
    return expired;
}

HRESULT SessionCore::Submit(uint32_t to, const void* message, size_t size) {
    if (message == nullptr || size == 0) return DPERR_INVALIDPARAMS;
    if (size > kTFXMaxMessageSize) return DPERR_SENDTOOBIG;
    const uint8_t* bytes = static_cast<const uint8_t*>(message);
    switch (role_) {
    case Role::None: return DPERR_NOCONNECTION;
    case Role::Lost: return DPERR_SESSIONLOST;
    // Copies the message, so the caller may reuse its buffer. The receiver is not checked yet,
    // because the player list is still empty; the replay after the welcome checks it.
    case Role::Joining: waiting_.emplace_back(to, std::vector<uint8_t>(bytes, bytes + size)); return DP_OK;
    case Role::Host:
        if (to != 0 && !IsPlayer(to)) return DPERR_INVALIDPLAYER;
        // Relay also handles a message of the host to itself: it is delivered locally and goes no
        // further.
        Relay(ownID_, to, bytes, size);
        return DP_OK;
    case Role::Joined:
        if (to != 0 && !IsPlayer(to)) return DPERR_INVALIDPLAYER;
        if (to == ownID_) {
            DeliverMessage(ownID_, bytes, size);
            return DP_OK;
        }
        // Everything else goes to the host, even a message for another joiner, and the host passes
        // it on.
        SendTo(hostPeer_, Shared(EncodeData(ownID_, to, bytes, size)));
        return DP_OK;
    }
    // Each named role has returned above; this answers only for a value outside the enum.
    return DPERR_GENERIC;
}

// Queues the closes but sends no farewell: the host learns of a departure from the link ending.
// Messages already delivered stay in their queue for the program to read.
void SessionCore::Leave() {
    for (const auto& [peer, link] : links_) closes_.push_back(peer);
    links_.clear();
    players_.clear();
    waiting_.clear();
    role_ = Role::None;
    hostPeer_ = 0;
    ownID_ = hostID_ = 0;
}

// Hands over the queue and leaves it empty, so each send is given out once; the closes and debug
// lines work alike.
std::vector<SessionCore::Send> SessionCore::TakeSends() { return std::exchange(sends_, {}); }

std::vector<PeerRef> SessionCore::TakeCloses() { return std::exchange(closes_, {}); }

std::vector<std::string> SessionCore::TakeDebugLines() { return std::exchange(debug_, {}); }

void SessionCore::SendTo(PeerRef peer, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    sends_.push_back({peer, std::move(bytes)});
}

// Call this only after the list and the links have been updated, since it encodes the players as
// they stand now.
void SessionCore::SendPlayersToAll() {
    std::shared_ptr<const std::vector<uint8_t>> list = Shared(EncodePlayers(players_));
    for (const auto& [peer, link] : links_)
        if (link.player) SendTo(peer, list);
}

void SessionCore::DeliverMessage(uint32_t from, const uint8_t* message, size_t size) {
    // The bytes are copied because a relayed message still points into the received packet.
    delivered_.push_back({false, from, std::vector<uint8_t>(message, message + size)});
}

void SessionCore::DeliverSystem(uint32_t type, uint32_t playerID) {
    uint8_t bytes[kSystemMessageSize];
    WriteSystemMessage(type, playerID, bytes);
    delivered_.push_back({true, 0, std::vector<uint8_t>(bytes, bytes + sizeof bytes)});
}

void SessionCore::Drop(const std::string& why) { debug_.push_back("dropped " + why); }

bool SessionCore::IsPlayer(uint32_t id) const {
    // 0 is never a player, since as a receiver it stands for everybody.
    return id != 0 && std::any_of(players_.begin(), players_.end(), [&](const PlayerEntry& p) { return p.id == id; });
}

uint32_t SessionCore::NextID() {
    do {
        // Counting on from the last id keeps a departed player's id from being given out again
        // until the counter wraps. After 0xFFFFFFFF comes 0, which is skipped, then 1; ids still
        // in use are skipped too.
        ++lastID_;
    } while (lastID_ == 0 || IsPlayer(lastID_));
    return lastID_;
}

}  // namespace tfxcomms
