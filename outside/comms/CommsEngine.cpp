/*
 * Runs ENet on one worker thread and shares state with the program's thread under a single lock.
 * Joining and sending queue work in that state and wake the worker, which on each pass takes the
 * work out, carries it out on the ENet host, feeds network events back into the session core and
 * sends what they produced. Session probes and answers share ENet's socket but are caught before
 * ENet parses them. The host is created before the thread starts and freed only after the thread
 * is joined.
 */
#include "CommsEngine.h"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "win/winapi.h"

namespace tfxcomms {

namespace {

// Peers a host keeps: the session's players plus room for joiners being
// refused and links that have not said who they are yet.
constexpr size_t kHostPeers = kMaxSessionPlayers + 8;
// A joiner links to its host alone; the spare slots let a stray link in
// long enough to be closed without taking the one the join needs.
constexpr size_t kClientPeers = 4;
// The worker sleeps this long when nothing happens (arriving packets and the
// program's sends wake it at once; ENet's timers need no finer step), and
// stays awake this long after traffic.
constexpr int kIdleWaitMs = 25;
constexpr uint64_t kStayAwakeMs = 2;

// ENet's intercept callback carries no user pointer, so the worker leaves its engine here before
// it services the host. Being per thread, it keeps several engines in one process from mixing up
// their datagrams.
thread_local CommsEngine* tServing = nullptr;

int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent* /*event*/) {
    return tServing != nullptr ? tServing->Intercept(host) : 0;
}

std::string Describe(const Endpoint& where) { return FormatIPv4(where.address) + ":" + std::to_string(where.port); }

// The limits that keep a peer from making this machine hold more than the
// largest message: ENet refuses a packet, or a fragmented packet's stated
// length, above the largest; and what may wait undelivered per peer is bounded.
void LimitHost(ENetHost* host) {
    host->maximumPacketSize = kMaxPacketSize;
    host->maximumWaitingData = 2 * kMaxPacketSize;
    host->intercept = InterceptDatagram;
}

std::once_flag gEnetOnce;
bool gEnetReady = false;

}  // namespace

bool EnsureNetworkLibrary() {
    // A failed start is remembered too: later calls return false without trying again.
    std::call_once(gEnetOnce, [] { gEnetReady = enet_initialize() == 0; });
    return gEnetReady;
}

uint64_t NowMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The result lies in 1 to 0x7FFFFF00; other draws are thrown away and repeated. The lock is there
// because callers on different threads share one generator.
uint32_t RandomID() {
    static std::mutex lock;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    uint32_t v = 0;
    while (v == 0 || v > 0x7FFFFF00u) v = generator();  // room above for the ids that follow
    return v;
}

CommsEngine::CommsEngine() : nonce_(RandomID()) {}

CommsEngine::~CommsEngine() { Stop(); }

HRESULT CommsEngine::StartClient() {
    if (host_ != nullptr) return DPERR_ALREADYINITIALIZED;
    if (!EnsureNetworkLibrary()) return DPERR_UNAVAILABLE;
    ENetHost* host = enet_host_create(nullptr, kClientPeers, 1, 0, 0);
    if (host == nullptr) return DPERR_UNAVAILABLE;
    return Launch(host);
}

HRESULT CommsEngine::StartHost(const CommsSettings& settings, const std::string& sessionName, int maxPlayers,
                               const std::string& playerName, uint16_t* boundPort) {
    if (host_ != nullptr) return DPERR_ALREADYINITIALIZED;
    if (!EnsureNetworkLibrary()) return DPERR_UNAVAILABLE;
    ENetHost* host = nullptr;
    ENetAddress address{};
    address.host = settings.bindAddress == 0 ? ENET_HOST_ANY : settings.bindAddress;
    // With port 5000 and a count of 3 this tries 5000, 5001 and 5002 and keeps the first that
    // binds.
    for (int i = 0; i < settings.portCount && host == nullptr; ++i) {
        address.port = static_cast<enet_uint16>(settings.port + i);
        host = enet_host_create(&address, kHostPeers, 1, 0, 0);
    }
    if (host == nullptr) {
        Debug("no free port from " + std::to_string(settings.port) + " to " +
              std::to_string(settings.port + settings.portCount - 1) + " to open a session on");
        return DPERR_CANNOTCREATESERVER;
    }
    if (boundPort) *boundPort = address.port;
    {
        // The core is made host before the thread exists, so the worker's first pass already finds
        // a session to answer for.
        std::lock_guard<std::mutex> guard(lock_);
        core_.OpenAsHost(RandomID(), RandomID(), sessionName, maxPlayers, playerName);
        Touch();
    }
    return Launch(host);
}

// Takes ownership of the host and frees it on failure. Other methods read a non-null host_ as
// "started", so a failed thread start has to put host_ and wakeFd_ back.
HRESULT CommsEngine::Launch(ENetHost* host) {
    LimitHost(host);
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        enet_host_destroy(host);
        return DPERR_UNAVAILABLE;
    }
    host_ = host;
    stop_ = false;
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (...) {
        enet_host_destroy(host_);
        host_ = nullptr;
        close(wakeFd_);
        wakeFd_ = -1;
        return DPERR_UNAVAILABLE;
    }
    return DP_OK;
}

void CommsEngine::Stop() {
    if (host_ == nullptr) return;
    {
        // Leave and stop_ change under one lock, so the pass that sees stop_ also takes the core's
        // parting messages. The lock is released before the join, because the worker needs it to
        // finish.
        std::lock_guard<std::mutex> guard(lock_);
        core_.Leave();
        stop_ = true;
    }
    Wake();
    if (worker_.joinable()) worker_.join();
    enet_host_destroy(host_);
    host_ = nullptr;
    peers_.clear();
    close(wakeFd_);
    wakeFd_ = -1;
    std::lock_guard<std::mutex> guard(lock_);
    // A fresh core drops undelivered messages along with the old session. version_ and nextRef_
    // keep counting, so a poller notices the change and a later link does not get an old name.
    core_ = SessionCore();
    Touch();
    commands_.clear();
    enumerating_ = false;
    found_.clear();
}

void CommsEngine::SetEnumerating(bool on, const std::vector<Endpoint>& targets) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        enumerating_ = on;
        targets_ = targets;
        nextProbeMs_ = 0;  // ask at once
    }
    Wake();
}

std::vector<FoundSession> CommsEngine::Sessions() {
    std::vector<FoundSession> out;
    uint64_t now = NowMs();
    std::lock_guard<std::mutex> guard(lock_);
    for (const auto& [where, found] : found_)
        if (now - found.lastSeenMs <= kSessionFreshMs) out.push_back(found);
    std::sort(out.begin(), out.end(), [](const FoundSession& a, const FoundSession& b) { return a.order < b.order; });
    return out;
}

// DP_OK means only that the attempt was queued: the worker makes the link on a later pass, and its
// success or failure reaches the core after that.
HRESULT CommsEngine::Join(const Endpoint& where, uint32_t session, const std::string& playerName) {
    if (host_ == nullptr) return DPERR_UNINITIALIZED;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (core_.InSession()) return DPERR_ALREADYINITIALIZED;
        // The link gets its name before it exists. The core and the command share it, so the
        // connect or loss reported later can be matched to this join.
        PeerRef ref = nextRef_++;
        enumerating_ = false;
        core_.StartJoin(ref, session, playerName, NowMs());
        commands_.push_back({where, session, ref});
        Touch();
    }
    Wake();
    return DP_OK;
}

HRESULT CommsEngine::Submit(uint32_t to, const void* message, size_t size) {
    HRESULT result;
    {
        std::lock_guard<std::mutex> guard(lock_);
        result = core_.Submit(to, message, size);
        Touch();
    }
    if (result == DP_OK) Wake();
    return result;
}

void CommsEngine::SetOpen(bool open) {
    std::lock_guard<std::mutex> guard(lock_);
    core_.SetOpen(open);
    Touch();
}

std::deque<Incoming> CommsEngine::TakeIncoming() {
    std::deque<Incoming> out;
    std::lock_guard<std::mutex> guard(lock_);
    out.swap(core_.Delivered());
    return out;
}

void CommsEngine::ClearIncoming() {
    std::lock_guard<std::mutex> guard(lock_);
    core_.Delivered().clear();
    Touch();
}

SessionSnapshot CommsEngine::Snapshot() {
    std::lock_guard<std::mutex> guard(lock_);
    return {core_.GetRole(), core_.OwnID(), core_.HostID(), core_.Players()};
}

// ---- The worker --------------------------------------------------------------

bool CommsEngine::InTransit() const {
    for (size_t i = 0; i < host_->peerCount; ++i) {
        const ENetPeer& peer = host_->peers[i];
        if (peer.state == ENET_PEER_STATE_CONNECTED &&
            (peer.reliableDataInTransit > 0 || !enet_list_empty(&peer.outgoingCommands)))
            return true;
    }
    return false;
}

// Each pass moves the core's output into locals under the lock and does the ENet work with the
// lock released. HandleEvent and Intercept take lock_ themselves and it is not recursive, so
// holding it across enet_host_service would deadlock the worker.
void CommsEngine::Run() {
    tServing = this;
    uint64_t lastBusyMs = 0;
    for (;;) {
        uint64_t now = NowMs();
        std::vector<Command> commands;
        std::vector<SessionCore::Send> sends;
        std::vector<PeerRef> closes;
        std::vector<std::string> debug;
        bool stopping;
        {
            std::lock_guard<std::mutex> guard(lock_);
            stopping = stop_;
            if (core_.Tick(now)) Touch();
            commands.swap(commands_);
            sends = core_.TakeSends();
            closes = core_.TakeCloses();
            debug = core_.TakeDebugLines();
        }
        CarryOut(commands, sends, closes, debug);
        if (stopping) {
            enet_host_flush(host_);  // the goodbyes just queued
            break;
        }

        bool busy = !sends.empty();
        ENetEvent event;
        int got;
        while ((got = enet_host_service(host_, &event, 0)) > 0) {
            HandleEvent(event, NowMs());
            busy = true;
        }
        if (got < 0) Debug("the network socket failed; trying again");
        SendProbes(NowMs());
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Takes what the events above produced, so replies leave in this pass instead of after
            // the next sleep.
            sends = core_.TakeSends();
            closes = core_.TakeCloses();
            debug = core_.TakeDebugLines();
        }
        // CarryOut does not empty the list, and a second run over it would connect again.
        commands.clear();
        busy = busy || !sends.empty();
        CarryOut(commands, sends, closes, debug);
        enet_host_flush(host_);
        // Right after traffic, and while sent data waits for its
        // acknowledgement, the worker keeps looking instead of sleeping: the
        // answer of a peer is taken the moment it comes, not when the thread
        // is woken again.
        uint64_t after = NowMs();
        if (busy || InTransit()) lastBusyMs = after;
        // Traffic at 1000 ms gives a zero timeout at 1001 (1 < 2) and 25 ms from 1002 on, unless
        // data is still in transit, which moves lastBusyMs forward on each pass.
        WaitForWork(after - lastBusyMs < kStayAwakeMs ? 0 : kIdleWaitMs);
    }
    // Tell every peer once that this machine leaves; a peer that misses it
    // times the link out.
    for (size_t i = 0; i < host_->peerCount; ++i) {
        ENetPeer* peer = &host_->peers[i];
        if (peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(peer, 0);
    }
    enet_host_flush(host_);
    tServing = nullptr;
}

void CommsEngine::HandleEvent(ENetEvent& event, uint64_t now) {
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
        // The data field holds the link's number, not a real pointer. ENet reuses its peer slots
        // for new links, so the core is given a number that counts up instead of the peer.
        PeerRef ref = static_cast<PeerRef>(reinterpret_cast<uintptr_t>(event.peer->data));
        if (ref == 0 || peers_.find(ref) == peers_.end()) {  // a link from outside (a joiner's own has its name)
            ref = nextRef_++;
            event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(ref));
            peers_[ref] = event.peer;
        }
        TuneLink(event.peer);
        std::lock_guard<std::mutex> guard(lock_);
        core_.PeerConnected(ref, now);
        Touch();
        break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
        PeerRef ref = static_cast<PeerRef>(reinterpret_cast<uintptr_t>(event.peer->data));
        {
            std::lock_guard<std::mutex> guard(lock_);
            // A received packet belongs to this code and is destroyed right below, so its bytes
            // are good only during this call.
            core_.PeerPacket(ref, event.packet->data, event.packet->dataLength, now);
            Touch();
        }
        enet_packet_destroy(event.packet);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        PeerRef ref = static_cast<PeerRef>(reinterpret_cast<uintptr_t>(event.peer->data));
        event.peer->data = nullptr;
        if (ref != 0) {
            peers_.erase(ref);
            std::lock_guard<std::mutex> guard(lock_);
            core_.PeerGone(ref);
            Touch();
        }
        break;
    }
    default: break;
    }
}

// The order matters: links are made first, so a message for a new one finds its peer; then
// messages are queued; closes come last and wait for queued packets, so a parting message still
// goes out. Call it on the worker without lock_ held, since a failed connect takes it.
void CommsEngine::CarryOut(std::vector<Command>& commands, std::vector<SessionCore::Send>& sends,
                           std::vector<PeerRef>& closes, std::vector<std::string>& debug) {
    for (const std::string& line : debug) Debug(line);
    for (const Command& command : commands) {
        ENetAddress address{};
        address.host = command.connectTo.address;
        address.port = command.connectTo.port;
        ENetPeer* peer = enet_host_connect(host_, &address, 1, command.session);
        // ENet returns null when no peer slot is free, for one. No event will follow for this
        // link, so its loss is reported to the core here.
        if (peer == nullptr) {
            Debug("no link could be made to " + Describe(command.connectTo));
            std::lock_guard<std::mutex> guard(lock_);
            core_.PeerGone(command.ref);
            Touch();
            continue;
        }
        peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(command.ref));
        peers_[command.ref] = peer;
        TuneLink(peer);
    }
    // One ENet packet per distinct message, shared by every peer it goes to.
    std::map<const std::vector<uint8_t>*, ENetPacket*> made;
    for (const SessionCore::Send& send : sends) {
        auto it = peers_.find(send.peer);
        if (it == peers_.end()) continue;
        // Keyed by the address of the bytes, not their content; two equal messages stored apart
        // get a packet each.
        ENetPacket*& packet = made[send.bytes.get()];
        if (packet == nullptr)
            packet = enet_packet_create(send.bytes->data(), send.bytes->size(), ENET_PACKET_FLAG_RELIABLE);
        if (packet == nullptr || enet_peer_send(it->second, 0, packet) < 0)
            Debug("a packet could not be queued for " + Describe({it->second->address.host, it->second->address.port}));
    }
    // A successful enet_peer_send adds a reference, and ENet frees the packet after its last use.
    // With no reference no peer took it, so it is freed here, before the flush lets ENet release
    // the others.
    for (auto& [bytes, packet] : made)
        if (packet != nullptr && packet->referenceCount == 0) enet_packet_destroy(packet);
    for (PeerRef ref : closes) {
        auto it = peers_.find(ref);
        if (it != peers_.end()) enet_peer_disconnect_later(it->second, 0);
    }
}

// Called on each pass but sends once per interval: after a round at 1000 ms the next is due at
// 1400. Probes leave through ENet's own socket, so the answers come back through Intercept.
void CommsEngine::SendProbes(uint64_t now) {
    std::vector<Endpoint> targets;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!enumerating_ || now < nextProbeMs_) return;
        nextProbeMs_ = now + kProbeIntervalMs;
        targets = targets_;
    }
    std::vector<uint8_t> probe = EncodeProbe(nonce_);
    ENetBuffer buffer;
    buffer.data = probe.data();
    buffer.dataLength = probe.size();
    for (const Endpoint& target : targets) {
        ENetAddress address{};
        address.host = target.address;
        address.port = target.port;
        enet_socket_send(host_->socket, &address, &buffer, 1);
    }
}

// ENet calls this from enet_host_service for a datagram it has not parsed yet. Returning 1 means
// the datagram is used up, also when it was a malformed probe or answer; 0 leaves it to ENet.
int CommsEngine::Intercept(ENetHost* host) {
    const uint8_t* bytes = host->receivedData;
    size_t size = host->receivedDataLength;
    Endpoint from{host->receivedAddress.host, host->receivedAddress.port};
    if (LooksLikeProbe(bytes, size)) {
        SessionAnswer answer;
        const char* why = DecodeProbe(bytes, size, answer.nonce);
        if (why) {
            Debug(std::string("dropped a session probe that is ") + why);
            return 1;
        }
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (core_.GetRole() != SessionCore::Role::Host) return 1;
            answer.session = core_.SessionID();
            answer.maxPlayers = static_cast<uint8_t>(core_.MaxPlayers());
            answer.players = static_cast<uint8_t>(core_.Players().size());
            answer.open = core_.Open();
            answer.name = core_.SessionName();
        }
        std::vector<uint8_t> reply = EncodeAnswer(answer);
        ENetBuffer buffer;
        buffer.data = reply.data();
        buffer.dataLength = reply.size();
        enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
        return 1;
    }
    if (LooksLikeAnswer(bytes, size)) {
        SessionAnswer answer;
        const char* why = DecodeAnswer(bytes, size, answer);
        if (!why && answer.nonce != nonce_) why = "not an answer to this machine's probe";
        if (why) {
            Debug(std::string("dropped a session answer from ") + Describe(from) + " that is " + why);
            return 1;
        }
        std::lock_guard<std::mutex> guard(lock_);
        if (!enumerating_) return 1;
        auto it = found_.find(from);
        if (it == found_.end()) {
            uint64_t now = NowMs();
            // Only a full table is cleaned, and only until a place is free: entries silent for
            // more than 2000 ms go, fresh ones stay. If all 32 are fresh, the new session is not
            // listed.
            for (auto old = found_.begin(); found_.size() >= kMaxFoundSessions && old != found_.end();)
                old = now - old->second.lastSeenMs > kSessionFreshMs ? found_.erase(old) : std::next(old);
            if (found_.size() >= kMaxFoundSessions) return 1;
            it = found_.emplace(from, FoundSession{from, answer, 0, foundOrder_++}).first;
        } else if (it->second.answer.session != answer.session) {
            it->second.order = foundOrder_++;  // another session on that port now
        }
        it->second.answer = answer;
        it->second.lastSeenMs = NowMs();
        return 1;
    }
    return 0;
}

// A quiet link is pinged after 500 ms, and a ping that stays unacknowledged for about 3000 ms ends
// it, so a dead peer is noticed after roughly 3.5 s.
void CommsEngine::TuneLink(ENetPeer* peer) {
    enet_peer_ping_interval(peer, kPingIntervalMs);
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, kLinkTimeoutMinimumMs, kLinkTimeoutMaximumMs);
}

void CommsEngine::Wake() {
    if (wakeFd_ < 0) return;
    uint64_t one = 1;
    // The counter stays set until it is read, so a wake sent while the worker is busy makes its
    // next poll return at once; several wakes merge into one.
    ssize_t written = write(wakeFd_, &one, sizeof one);
    (void)written;  // a full counter already wakes the worker
}

void CommsEngine::WaitForWork(int timeoutMs) {
    pollfd fds[2] = {{host_->socket, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // Only the wake counter is emptied here; left set, it would make each later poll return at
    // once. A readable socket is left for enet_host_service on the next pass.
    if (poll(fds, 2, timeoutMs) > 0 && (fds[1].revents & POLLIN)) {
        uint64_t count;
        ssize_t got = read(wakeFd_, &count, sizeof count);
        (void)got;
    }
}

}  // namespace tfxcomms
