// TFXCommsClass over ENet: two providers (the local network, which looks
// for sessions at the configured addresses, and TCP/IP, which looks at the
// one address typed), sessions hosted on the first free port of the
// configured range, and every message delivered only inside
// CheckIncomingMsgQueue. See CommsSettings.h for where the ports and
// addresses are set.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CommsEngine.h"
#include "CommsSettings.h"
#include "TFXComms.h"

namespace {

using namespace tfxcomms;

// The fatal user-error message the program shows when the network cannot be
// started (a text of the fatal group).
constexpr BYTE kNetworkFailureMessage = 7;

const char* const kLanProviderName = "Local network";
const char* const kTcpProviderName = "Internet TCP/IP";

// The state behind the void pointer m_pImpl. The engine exists only between a successful start and
// UnInitConnection, so a null engine means there is no connection, and the methods test it before
// they use it.
struct CommsImpl {
    bool initialised = false;
    CommsSettings settings;
    // Filled by StartConnection and cleared by UnInitConnection. It stays empty for a TCP/IP
    // connection with no address and for a lobby join, so an enumeration then has nowhere to ask.
    std::vector<Endpoint> targets;  // where an enumeration asks
    std::unique_ptr<CommsEngine> engine;
    std::vector<TFXServiceProvider> providers;
    // The arrays handed out, valid until the next call that hands one out.
    std::vector<DPSESSIONDESC2> sessionArray;
    // Kept in step with sessionArray, entry for entry, because JoinSession takes an index into the
    // list the program was last given and needs the endpoint and session identifier that
    // DPSESSIONDESC2 is not given here.
    std::vector<FoundSession> sessionsHandedOut;
    std::vector<TFXPlayerRecord> playerArray;
    // False once the object is deleted, so a poll whose callback deleted it
    // touches nothing more; the clear count ends a poll's batch when a
    // callback clears the queue or leaves the session.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Raised by UnInitConnection when it drops an engine and by ClearIncommingMsgQueue. Only a
    // change during a poll matters, not the value itself.
    uint64_t clears = 0;
    uint64_t polledVersion = 0;  // the engine's version at the last poll
    bool lobbied = false;
    LobbyLaunch lobby;
};

CommsImpl& Impl(void* p) { return *static_cast<CommsImpl*>(p); }

std::vector<Endpoint> RangeAt(uint32_t address, const CommsSettings& settings, int port) {
    std::vector<Endpoint> out;
    if (port > 0) {
        out.push_back({address, static_cast<uint16_t>(port)});
        return out;
    }
    for (int i = 0; i < settings.portCount; ++i) out.push_back({address, static_cast<uint16_t>(settings.port + i)});
    return out;
}

// Fills the whole field with zeros before copying, so no old bytes stay behind the text. The
// closing zero depends on BoundedName returning fewer than room bytes.
void CopyText(char* to, size_t room, const std::string& text) {
    std::string bounded = BoundedName(text.c_str(), room);
    std::memset(to, 0, room);
    std::memcpy(to, bounded.data(), bounded.size());
}

}  // namespace

TFXCommsClass::TFXCommsClass(TFXMessageCallback gameMessage, TFXMessageCallback systemMessage)
    : m_pfnGameMessage(gameMessage), m_pfnSystemMessage(systemMessage), m_pImpl(new CommsImpl) {
    CommsImpl& impl = Impl(m_pImpl);
    // The provider list is set here and not changed afterwards, so the pointer that
    // GetServiceProviders hands out stays good for the life of the object, unlike the session and
    // player arrays.
    impl.providers = {{TFX_PROVIDER_IPX, 0, kLanProviderName}, {TFX_PROVIDER_TCPIP, 1, kTcpProviderName}};
}

// The flag is lowered first, while impl still exists. A poll further up the stack holds its own
// share of the flag and reads it after the callback returns, when impl is already gone.
TFXCommsClass::~TFXCommsClass() {
    CommsImpl* impl = static_cast<CommsImpl*>(m_pImpl);
    *impl->alive = false;
    impl->engine.reset();
    delete impl;
}

namespace {

// The fields the program reads, brought in step with the session.
void Sync(TFXCommsClass& self, CommsImpl& impl) {
    if (!impl.engine) {
        self.m_dpidSelf = 0;
        self.m_nSessionPlayers = 0;
        self.m_dwConnected = 0;
        return;
    }
    SessionSnapshot s = impl.engine->Snapshot();
    bool inSession = s.role == SessionCore::Role::Host || s.role == SessionCore::Role::Joining ||
                     s.role == SessionCore::Role::Joined;
    self.m_dpidSelf = inSession ? s.ownID : 0;
    self.m_nSessionPlayers = inSession ? static_cast<LONG>(s.players.size()) : 0;
    self.m_dwConnected = inSession ? 1 : 0;
}

}  // namespace

LONG TFXCommsClass::Init() {
    CommsImpl& impl = Impl(m_pImpl);
    if (!EnsureNetworkLibrary()) {
        m_nFailureMessage = kNetworkFailureMessage;
        Debug("ENet could not be initialised");
        return DPERR_UNAVAILABLE;
    }
    // The settings are read once per object; later calls keep them. If the network library fails
    // above, initialised is left as it was, so a later call can try again.
    if (!impl.initialised) {
        impl.settings = ReadCommsSettings();
        impl.initialised = true;
    }
    m_nFailureMessage = 0;
    return DP_OK;
}

LONG TFXCommsClass::GetServiceProviders(TFXServiceProvider** providers, int* count) {
    CommsImpl& impl = Impl(m_pImpl);
    if (providers) *providers = impl.providers.data();
    if (count) *count = static_cast<int>(impl.providers.size());
    return DP_OK;
}

bool TFXCommsClass::IsLanConnection(const TFXServiceProvider* provider) {
    return provider != nullptr && provider->dwKind == TFX_PROVIDER_IPX;
}

bool TFXCommsClass::IsTcpIpConnection(const TFXServiceProvider* provider) {
    return provider != nullptr && provider->dwKind == TFX_PROVIDER_TCPIP;
}

namespace {

// Takes the targets by value because UnInitConnection, called first, clears impl.targets. The new
// targets are stored only once the client has started, so a failed start leaves no engine and no
// targets.
LONG StartConnection(TFXCommsClass& self, CommsImpl& impl, std::vector<Endpoint> targets) {
    self.UnInitConnection();
    if (!impl.initialised) self.Init();
    impl.engine = std::make_unique<CommsEngine>();
    HRESULT result = impl.engine->StartClient();
    if (result != DP_OK) {
        impl.engine.reset();
        self.m_nFailureMessage = kNetworkFailureMessage;
        Debug("the network could not be started");
        return result;
    }
    impl.targets = std::move(targets);
    self.m_nFailureMessage = 0;
    return DP_OK;
}

}  // namespace

// Init must come before the loop, since the addresses and the port range come from the settings.
// Each address is asked on every configured port: two addresses and a portCount of 3 make six
// endpoints.
LONG TFXCommsClass::InitIpxConnection() {
    CommsImpl& impl = Impl(m_pImpl);
    if (!impl.initialised) Init();
    std::vector<Endpoint> targets;
    for (uint32_t address : impl.settings.lanAddresses) {
        std::vector<Endpoint> range = RangeAt(address, impl.settings, 0);
        targets.insert(targets.end(), range.begin(), range.end());
    }
    return StartConnection(*this, impl, std::move(targets));
}

// The old connection is dropped before the arguments are checked, so even a refused port or
// address leaves the object unconnected. Port 0 means the configured range, and a port given with
// an empty address is not used.
LONG TFXCommsClass::InitTcpIpConnection(const char* address, int port) {
    CommsImpl& impl = Impl(m_pImpl);
    UnInitConnection();
    if (!impl.initialised) Init();
    std::string text = address ? address : "";
    std::vector<Endpoint> targets;
    if (port < 0 || port > 65535) {
        Debug("port " + std::to_string(port) + " is not a port number");
        // A mistyped port or address is reported by the return value alone. Clearing the failure
        // number keeps the fatal network message for cases where the network itself would not
        // start.
        m_nFailureMessage = 0;
        return DPERR_INVALIDPARAMS;
    }
    if (!text.empty()) {
        uint32_t host = 0;
        if (!ParseIPv4(text, host)) {
            Debug("\"" + text + "\" is not an IPv4 address");
            m_nFailureMessage = 0;
            return DPERR_INVALIDPARAMS;
        }
        targets = RangeAt(host, impl.settings, port);
    }
    // An empty address is for hosting: nowhere to ask for sessions.
    return StartConnection(*this, impl, std::move(targets));
}

// May be called with nothing connected. Every array handed out earlier is emptied here, so
// pointers from GetCurrentSessionsList and EnumeratePlayers must not be used afterwards. The final
// Sync finds no engine and zeroes the public fields.
void TFXCommsClass::UnInitConnection() {
    CommsImpl& impl = Impl(m_pImpl);
    if (impl.engine) {
        impl.engine->Stop();
        impl.engine.reset();
        // Lets a poll that is running further up the stack see that its batch belongs to a
        // connection that has ended.
        ++impl.clears;
    }
    impl.polledVersion = 0;  // a new engine counts afresh
    impl.targets.clear();
    impl.sessionArray.clear();
    impl.sessionsHandedOut.clear();
    impl.playerArray.clear();
    m_bEnumerating = 0;
    Sync(*this, impl);
}

LONG TFXCommsClass::StartGettingCurrentSessionsList() {
    CommsImpl& impl = Impl(m_pImpl);
    if (!impl.engine) return DPERR_UNINITIALIZED;
    // Enumeration starts only from the idle role. A host, a player joining or joined, and one
    // whose session was lost are all refused until the connection is started again.
    if (impl.engine->Snapshot().role != SessionCore::Role::None) return DPERR_ACTIVEPLAYERS;
    impl.engine->SetEnumerating(true, impl.targets);
    m_bEnumerating = 1;
    return DP_OK;
}

LONG TFXCommsClass::StopGettingCurrentSessionsList() {
    CommsImpl& impl = Impl(m_pImpl);
    if (impl.engine) impl.engine->SetEnumerating(false, impl.targets);
    m_bEnumerating = 0;
    return DP_OK;
}

// Rebuilds both lists on each call, so indexes from an earlier call no longer apply to
// JoinSession. With no engine the caller gets a null array, a count of 0 and DPERR_UNINITIALIZED.
LONG TFXCommsClass::GetCurrentSessionsList(DPSESSIONDESC2** sessions, int* count) {
    CommsImpl& impl = Impl(m_pImpl);
    impl.sessionArray.clear();
    impl.sessionsHandedOut.clear();
    if (impl.engine) impl.sessionsHandedOut = impl.engine->Sessions();
    for (const FoundSession& found : impl.sessionsHandedOut) {
        DPSESSIONDESC2 d{};
        d.dwSize = sizeof d;
        d.dwMaxPlayers = found.answer.maxPlayers;
        d.dwCurrentPlayers = found.answer.players;
        CopyText(d.szSessionName, sizeof d.szSessionName, found.answer.name);
        impl.sessionArray.push_back(d);
    }
    // The pointer is taken only after the loop, because push_back may move the array while it
    // grows.
    if (sessions) *sessions = impl.sessionArray.empty() ? nullptr : impl.sessionArray.data();
    if (count) *count = static_cast<int>(impl.sessionArray.size());
    return impl.engine ? DP_OK : DPERR_UNINITIALIZED;
}

LONG TFXCommsClass::OpenSession(const char* sessionName, int maxPlayers, const char* playerName) {
    CommsImpl& impl = Impl(m_pImpl);
    // Checked before anything is torn down, so a bad player count leaves the present connection as
    // it was.
    if (maxPlayers < 1 || maxPlayers > static_cast<int>(kMaxSessionPlayers)) return DPERR_INVALIDPARAMS;
    if (!impl.initialised) Init();
    // Hosting always begins with a fresh engine. Any enumeration or session in progress ends here,
    // and it stays ended even if StartHost then fails.
    UnInitConnection();
    impl.engine = std::make_unique<CommsEngine>();
    uint16_t port = 0;
    HRESULT result = impl.engine->StartHost(impl.settings, BoundedName(sessionName, kTFXSessionNameSize), maxPlayers,
                                            BoundedName(playerName, kTFXPlayerNameSize), &port);
    if (result != DP_OK) {
        impl.engine.reset();
        Sync(*this, impl);
        return result;
    }
    Debug("session \"" + BoundedName(sessionName, kTFXSessionNameSize) + "\" open on port " + std::to_string(port));
    Sync(*this, impl);
    return DP_OK;
}

LONG TFXCommsClass::JoinSession(int sessionIndex, const char* playerName) {
    CommsImpl& impl = Impl(m_pImpl);
    if (!impl.engine) return DPERR_UNINITIALIZED;
    if (sessionIndex < 0 || static_cast<size_t>(sessionIndex) >= impl.sessionsHandedOut.size())
        return DPERR_INVALIDPARAMS;
    // A copy, compared below with a newly fetched list. The index is good only for the list handed
    // out, since the engine's own list may have changed order or length since then.
    const FoundSession chosen = impl.sessionsHandedOut[static_cast<size_t>(sessionIndex)];
    // The session as it answered last: gone quiet, full or closed is refused now.
    const FoundSession* latest = nullptr;
    // Held in a local because latest points into it. A match needs both the endpoint and the
    // session identifier, so a different session now answering at the same endpoint is not joined
    // by mistake.
    std::vector<FoundSession> now = impl.engine->Sessions();
    for (const FoundSession& found : now)
        if (found.where == chosen.where && found.answer.session == chosen.answer.session) latest = &found;
    if (latest == nullptr) return DPERR_TIMEOUT;
    // The answer may already be out of date, so this only saves a pointless attempt. With 4
    // players of at most 4 the join is refused here; with 3 of 4 it goes on to the engine.
    if (!latest->answer.open || latest->answer.players >= latest->answer.maxPlayers) return DPERR_NONEWPLAYERS;
    HRESULT result =
        impl.engine->Join(chosen.where, chosen.answer.session, BoundedName(playerName, kTFXPlayerNameSize));
    if (result == DP_OK) m_bEnumerating = 0;
    Sync(*this, impl);
    return result;
}

// The result tells three cases apart: DP_OK with the players while hosting, joining or joined,
// DPERR_SESSIONLOST after a loss, and DPERR_NOCONNECTION otherwise. In the last two the array is
// null and the count 0.
LONG TFXCommsClass::EnumeratePlayers(TFXPlayerRecord** players, int* count) {
    CommsImpl& impl = Impl(m_pImpl);
    impl.playerArray.clear();
    HRESULT result = DPERR_NOCONNECTION;
    if (impl.engine) {
        SessionSnapshot s = impl.engine->Snapshot();
        if (s.role == SessionCore::Role::Lost) result = DPERR_SESSIONLOST;
        if (s.role == SessionCore::Role::Host || s.role == SessionCore::Role::Joining ||
            s.role == SessionCore::Role::Joined) {
            result = DP_OK;
            for (const PlayerEntry& p : s.players) {
                TFXPlayerRecord r{};
                r.dpID = p.id;
                CopyText(r.szName, sizeof r.szName, p.name);
                impl.playerArray.push_back(r);
            }
        }
    }
    if (players) *players = impl.playerArray.empty() ? nullptr : impl.playerArray.data();
    if (count) *count = static_cast<int>(impl.playerArray.size());
    Sync(*this, impl);
    return result;
}

bool TFXCommsClass::SetAllowNewPlayers() {
    // This test also proves that the engine exists, so the next line may use it without a check of
    // its own.
    if (!ThisIsTheHost()) return false;
    Impl(m_pImpl).engine->SetOpen(true);
    return true;
}

bool TFXCommsClass::SetNoNewPlayers() {
    if (!ThisIsTheHost()) return false;
    Impl(m_pImpl).engine->SetOpen(false);
    return true;
}

bool TFXCommsClass::ThisIsTheHost() {
    CommsImpl& impl = Impl(m_pImpl);
    return impl.engine && impl.engine->Snapshot().role == SessionCore::Role::Host;
}

bool TFXCommsClass::ThisIsMe(DWORD playerID) {
    CommsImpl& impl = Impl(m_pImpl);
    // Id 0 is what m_dpidSelf holds outside a session, so it must not match a snapshot whose own
    // id is still 0.
    if (playerID == 0 || !impl.engine) return false;
    SessionSnapshot s = impl.engine->Snapshot();
    return s.role != SessionCore::Role::Lost && s.ownID == playerID;
}

LONG TFXCommsClass::SendMsgToPlayer(DWORD playerID, void* message, DWORD size, DWORD flags) {
    (void)flags;  // every message goes reliably and in order
    CommsImpl& impl = Impl(m_pImpl);
    if (!impl.engine) return DPERR_NOCONNECTION;
    // Id 0 is how BroadcastMsg addresses everyone. Without this test, a message meant for one
    // unset player id would go to the whole session.
    if (playerID == 0) return DPERR_INVALIDPLAYER;
    return impl.engine->Submit(playerID, message, size);
}

LONG TFXCommsClass::BroadcastMsg(void* message, DWORD size, DWORD flags) {
    (void)flags;
    CommsImpl& impl = Impl(m_pImpl);
    if (!impl.engine) return DPERR_NOCONNECTION;
    return impl.engine->Submit(0, message, size);
}

LONG TFXCommsClass::CheckIncomingMsgQueue() {
    CommsImpl& impl = Impl(m_pImpl);
    if (!impl.engine) return DP_OK;
    // The version is read before the messages are taken. Anything that arrives between the two
    // steps is either in this batch or makes the next poll see a different version; the other
    // order could leave a message waiting unnoticed.
    uint64_t version = impl.engine->Version();
    if (version == impl.polledVersion) return DP_OK;  // nothing new since the last poll
    impl.polledVersion = version;
    // What waited when the poll began; what a callback causes waits for the
    // next poll.
    std::deque<Incoming> batch = impl.engine->TakeIncoming();
    // Brings the fields up to date before the first callback, so a handler that reads m_dpidSelf
    // or m_nSessionPlayers sees the present session.
    Sync(*this, impl);
    // These are copied to locals because a callback may delete the object. After that neither impl
    // nor a member may be read, but this share keeps the flag itself alive.
    std::shared_ptr<bool> alive = impl.alive;
    uint64_t clears = impl.clears;
    TFXMessageCallback game = m_pfnGameMessage;
    TFXMessageCallback system = m_pfnSystemMessage;
    while (!batch.empty()) {
        Incoming message = std::move(batch.front());
        batch.pop_front();
        TFXMessageCallback callback = message.system ? system : game;
        if (callback == nullptr) continue;
        // A zero byte follows the message, beyond its size, so a text read
        // up to its end can never run past what arrived.
        DWORD size = static_cast<DWORD>(message.bytes.size());
        // The size was taken before this byte was added: a 3-byte message is passed as size 3 in a
        // 4-byte buffer. The buffer lasts only for the callback, so a handler that needs the data
        // later must copy it.
        message.bytes.push_back(0);
        callback(message.system ? 0 : message.from, message.bytes.data(), size);
        if (!*alive) return DP_OK;  // the callback deleted the object
        // The rest of the batch has already left the engine, so ClearIncoming cannot reach it.
        // Stopping here is what drops it.
        if (impl.clears != clears) break;
    }
    // Callbacks may have opened, joined or left a session, so the fields are refreshed again.
    Sync(*this, impl);
    return DP_OK;
}

LONG TFXCommsClass::ClearIncommingMsgQueue() {
    CommsImpl& impl = Impl(m_pImpl);
    if (impl.engine) impl.engine->ClearIncoming();
    ++impl.clears;
    return DP_OK;
}

LONG TFXCommsClass::LaunchedByLobby() {
    CommsImpl& impl = Impl(m_pImpl);
    const char* text = std::getenv("TFX_LOBBY");
    if (text == nullptr || text[0] == '\0') return DPERR_NOTLOBBIED;
    if (!ParseLobbyLaunch(text, impl.lobby)) {
        Debug(std::string("TFX_LOBBY \"") + text +
              "\" is neither host:<session>:<max players>:<name> nor join:<address>:<port>:<name>");
        return DPERR_INVALIDPARAMS;
    }
    // Only remembers the launch; FinishLobbyLaunch does the connecting. The flag is not cleared
    // afterwards, so the launch can be finished again.
    impl.lobbied = true;
    return DP_OK;
}

LONG TFXCommsClass::FinishLobbyLaunch() {
    CommsImpl& impl = Impl(m_pImpl);
    if (!impl.lobbied) return DPERR_NOTLOBBIED;
    if (!impl.initialised) Init();
    if (impl.lobby.host)
        return OpenSession(impl.lobby.sessionName.c_str(), impl.lobby.maxPlayers, impl.lobby.playerName.c_str());
    LONG result = StartConnection(*this, impl, {});
    if (result != DP_OK) return result;
    // A port of 0 in the lobby text falls back to the first port of the configured range. The rest
    // of the range is not tried.
    Endpoint where{impl.lobby.address, impl.lobby.port != 0 ? impl.lobby.port : impl.settings.port};
    // No enumeration has taken place, so there is no session identifier to pass, and 0 stands in
    // its place.
    result = impl.engine->Join(where, 0, BoundedName(impl.lobby.playerName.c_str(), kTFXPlayerNameSize));
    Sync(*this, impl);
    return result;
}

// Ends the connection but keeps the settings already read and any lobby launch.
LONG TFXCommsClass::UnInit() {
    UnInitConnection();
    m_nFailureMessage = 0;
    return DP_OK;
}
