// The network side of one TFXCommsClass: an ENet host and the worker thread
// that alone touches it. The worker receives, acknowledges and relays at
// once, whatever the program's own thread is doing, and asks for sessions
// while an enumeration runs; what arrives for this machine waits in the
// session's queue until the program's thread takes it. Calls from the
// program's thread only take a lock for a moment and wake the worker, so
// none of them waits on the network.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CommsSettings.h"
#include "SessionCore.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace tfxcomms {

// Links that go quiet are given up after at most this long, so a peer whose
// program died or whose link dropped is reported as leaving within 5 s.
inline constexpr uint32_t kPingIntervalMs = 500;
inline constexpr uint32_t kLinkTimeoutMinimumMs = 2000;
inline constexpr uint32_t kLinkTimeoutMaximumMs = 3000;
// How often an enumeration asks, and how long an answer keeps a session listed.
inline constexpr uint64_t kProbeIntervalMs = 400;
inline constexpr uint64_t kSessionFreshMs = 2000;
inline constexpr size_t kMaxFoundSessions = 32;

struct Endpoint {
    uint32_t address = 0;  // as ENet keeps it
    uint16_t port = 0;
    bool operator<(const Endpoint& o) const { return address != o.address ? address < o.address : port < o.port; }
    bool operator==(const Endpoint& o) const { return address == o.address && port == o.port; }
};

struct FoundSession {
    Endpoint where;
    SessionAnswer answer;
    uint64_t lastSeenMs = 0;
    uint64_t order = 0;  // when first seen, for a stable list
};

struct SessionSnapshot {
    SessionCore::Role role = SessionCore::Role::None;
    uint32_t ownID = 0;
    uint32_t hostID = 0;
    std::vector<PlayerEntry> players;
};

class CommsEngine {
public:
    CommsEngine();
    ~CommsEngine();
    CommsEngine(const CommsEngine&) = delete;
    CommsEngine& operator=(const CommsEngine&) = delete;

    // A host on no fixed port, for asking for sessions and joining one.
    HRESULT StartClient();
    // A session hosted on the first free port of the range; the port taken
    // in *boundPort.
    HRESULT StartHost(const CommsSettings& settings, const std::string& sessionName, int maxPlayers,
                      const std::string& playerName, uint16_t* boundPort = nullptr);
    // Leaves the session (every link told), stops the worker, frees the host.
    void Stop();

    // Sessions are asked for at every target while on.
    void SetEnumerating(bool on, const std::vector<Endpoint>& targets);
    // The sessions that answered lately, in the order first seen.
    std::vector<FoundSession> Sessions();

    // Joins the session at the endpoint (session 0: whichever is there).
    HRESULT Join(const Endpoint& where, uint32_t session, const std::string& playerName);
    HRESULT Submit(uint32_t to, const void* message, size_t size);
    void SetOpen(bool open);

    std::deque<Incoming> TakeIncoming();
    void ClearIncoming();
    SessionSnapshot Snapshot();
    // Changes whenever the session or its queue may have; read without a
    // lock, so a poll with nothing new costs nothing.
    uint64_t Version() const { return version_.load(std::memory_order_acquire); }

    // The worker's intercept of raw datagrams (discovery).
    int Intercept(_ENetHost* host);

private:
    struct Command {
        Endpoint connectTo;
        uint32_t session = 0;
        PeerRef ref = 0;
    };

    HRESULT Launch(_ENetHost* host);
    void Run();
    void HandleEvent(_ENetEvent& event, uint64_t now);
    void CarryOut(std::vector<Command>& commands, std::vector<SessionCore::Send>& sends, std::vector<PeerRef>& closes,
                  std::vector<std::string>& debug);
    void SendProbes(uint64_t now);
    void Wake();
    void WaitForWork(int timeoutMs);
    void TuneLink(_ENetPeer* peer);
    // Some link has sent data not yet acknowledged, or data still to send.
    bool InTransit() const;

    _ENetHost* host_ = nullptr;
    int wakeFd_ = -1;
    std::thread worker_;
    uint32_t nonce_ = 0;

    // Worker only: the links by their names.
    std::map<PeerRef, _ENetPeer*> peers_;

    std::mutex lock_;  // guards everything below
    bool stop_ = false;
    SessionCore core_;
    std::vector<Command> commands_;
    bool enumerating_ = false;
    std::vector<Endpoint> targets_;
    uint64_t nextProbeMs_ = 0;
    std::map<Endpoint, FoundSession> found_;
    uint64_t foundOrder_ = 0;
    std::atomic<PeerRef> nextRef_{1};
    std::atomic<uint64_t> version_{1};

    void Touch() { version_.fetch_add(1, std::memory_order_release); }
};

// ENet is started once per process; false when it cannot be.
bool EnsureNetworkLibrary();
uint64_t NowMs();
// A non-zero random number.
uint32_t RandomID();

}  // namespace tfxcomms
