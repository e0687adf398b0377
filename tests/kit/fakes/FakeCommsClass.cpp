// TFXCommsClass as the fake networking library: every operation is recorded
// in FakeComms and answers from its script.
#include "TFXComms.h"
#include "kit/fakes/FakeComms.h"

namespace {

FakeComms& Fake() { return FakeComms::Get(); }

std::string TextOf(const char* s) { return s ? std::string(s) : std::string(); }

LONG Answer(FakeCommsOp op) { return Fake().Answer(op); }

// Copies the bytes, so the record outlives the caller's buffer. A null message gives an empty copy
// whatever the size.
std::vector<uint8_t> BytesOf(const void* message, DWORD size) {
    if (!message) return {};
    const uint8_t* p = static_cast<const uint8_t*>(message);
    return std::vector<uint8_t>(p, p + size);
}

// Points the caller at the fake's own list, with no copy made, so the pointer holds until that
// list is next changed and is not the caller's to free. An empty list gives null and 0. Both
// outputs are filled in even when the answer is a failure, and either may be null.
template <class T>
LONG HandOut(std::vector<T>& list, T** out, int* count, LONG answer) {
    if (out) *out = list.empty() ? nullptr : list.data();
    if (count) *count = static_cast<int>(list.size());
    return answer;
}

}  // namespace

TFXCommsClass::TFXCommsClass(TFXMessageCallback gameMessage, TFXMessageCallback systemMessage)
    : m_pfnGameMessage(gameMessage), m_pfnSystemMessage(systemMessage), m_pImpl(&Fake()) {
    Fake().Note({"TFXCommsClass", {gameMessage ? 1 : 0, systemMessage ? 1 : 0}, {}});
    Fake().Constructed(this);
}

TFXCommsClass::~TFXCommsClass() {
    Fake().Note({"~TFXCommsClass", {}, {}});
    Fake().Destructed(this);
}

LONG TFXCommsClass::Init() {
    Fake().Note({"Init", {}, {}});
    LONG answer = Answer(FakeCommsOp::Init);
    // Set on failure alone: a later success leaves the last number standing.
    if (answer != DP_OK) m_nFailureMessage = Fake().FailureMessage();
    return answer;
}

LONG TFXCommsClass::GetServiceProviders(TFXServiceProvider** providers, int* count) {
    Fake().Note({"GetServiceProviders", {}, {}});
    return HandOut(Fake().Providers(), providers, count, Answer(FakeCommsOp::GetServiceProviders));
}

bool TFXCommsClass::IsLanConnection(const TFXServiceProvider* provider) {
    // -1 stands for a null provider, since 0 is the index of the first one.
    Fake().Note({"IsLanConnection", {provider ? static_cast<int64_t>(provider->dwIndex) : -1}, {}});
    return provider && provider->dwKind == TFX_PROVIDER_IPX;
}

bool TFXCommsClass::IsTcpIpConnection(const TFXServiceProvider* provider) {
    Fake().Note({"IsTcpIpConnection", {provider ? static_cast<int64_t>(provider->dwIndex) : -1}, {}});
    return provider && provider->dwKind == TFX_PROVIDER_TCPIP;
}

LONG TFXCommsClass::InitIpxConnection() {
    Fake().Note({"InitIpxConnection", {}, {}});
    LONG answer = Answer(FakeCommsOp::InitIpxConnection);
    if (answer != DP_OK) m_nFailureMessage = Fake().FailureMessage();
    return answer;
}

LONG TFXCommsClass::InitTcpIpConnection(const char* address, int port) {
    Fake().Note({"InitTcpIpConnection", {port}, {TextOf(address)}});
    LONG answer = Answer(FakeCommsOp::InitTcpIpConnection);
    if (answer != DP_OK) m_nFailureMessage = Fake().FailureMessage();
    return answer;
}

void TFXCommsClass::UnInitConnection() { Fake().Note({"UnInitConnection", {}, {}}); }

LONG TFXCommsClass::StartGettingCurrentSessionsList() {
    Fake().Note({"StartGettingCurrentSessionsList", {}, {}});
    LONG answer = Answer(FakeCommsOp::StartGettingCurrentSessionsList);
    if (answer == DP_OK) m_bEnumerating = 1;
    return answer;
}

LONG TFXCommsClass::StopGettingCurrentSessionsList() {
    Fake().Note({"StopGettingCurrentSessionsList", {}, {}});
    // Cleared whatever the scripted answer, unlike the start, which sets the flag on DP_OK alone.
    m_bEnumerating = 0;
    return Answer(FakeCommsOp::StopGettingCurrentSessionsList);
}

LONG TFXCommsClass::GetCurrentSessionsList(DPSESSIONDESC2** sessions, int* count) {
    Fake().Note({"GetCurrentSessionsList", {}, {}});
    return HandOut(Fake().Sessions(), sessions, count, Answer(FakeCommsOp::GetCurrentSessionsList));
}

LONG TFXCommsClass::OpenSession(const char* sessionName, int maxPlayers, const char* playerName) {
    Fake().Note({"OpenSession", {maxPlayers}, {TextOf(sessionName), TextOf(playerName)}});
    LONG answer = Answer(FakeCommsOp::OpenSession);
    if (answer == DP_OK) {
        m_dwConnected = 1;
        m_dpidSelf = Fake().OwnID();
        // With no players scripted the opener still counts as one; with three scripted the count
        // is 3, so a scripted list has to include the opener.
        m_nSessionPlayers = Fake().Players().empty() ? 1 : static_cast<LONG>(Fake().Players().size());
        // Overwrites what the test scripted as host, so a test that wants another answer from
        // ThisIsTheHost sets it after the session is opened.
        Fake().SetThisIsTheHost(true);
    }
    return answer;
}

LONG TFXCommsClass::JoinSession(int sessionIndex, const char* playerName) {
    Fake().Note({"JoinSession", {sessionIndex}, {TextOf(playerName)}});
    LONG answer = Answer(FakeCommsOp::JoinSession);
    if (answer == DP_OK) {
        m_dwConnected = 1;
        m_dpidSelf = Fake().OwnID();
        // Taken as scripted, with no minimum of one: joining with an empty player list gives 0.
        m_nSessionPlayers = static_cast<LONG>(Fake().Players().size());
        Fake().SetThisIsTheHost(false);
    }
    return answer;
}

LONG TFXCommsClass::EnumeratePlayers(TFXPlayerRecord** players, int* count) {
    Fake().Note({"EnumeratePlayers", {}, {}});
    return HandOut(Fake().Players(), players, count, Answer(FakeCommsOp::EnumeratePlayers));
}

bool TFXCommsClass::SetAllowNewPlayers() {
    Fake().Note({"SetAllowNewPlayers", {}, {}});
    return true;
}

bool TFXCommsClass::SetNoNewPlayers() {
    Fake().Note({"SetNoNewPlayers", {}, {}});
    return true;
}

bool TFXCommsClass::ThisIsTheHost() {
    Fake().Note({"ThisIsTheHost", {}, {}});
    return Fake().Host();
}

bool TFXCommsClass::ThisIsMe(DWORD playerID) {
    Fake().Note({"ThisIsMe", {playerID}, {}});
    // Id 0 is ruled out first because UnInit sets the own id to 0, and without this check
    // ThisIsMe(0) would be true after it.
    return playerID != 0 && playerID == m_dpidSelf;
}

LONG TFXCommsClass::SendMsgToPlayer(DWORD playerID, void* message, DWORD size, DWORD flags) {
    Fake().Note({"SendMsgToPlayer", {playerID, size, flags}, {}});
    // Recorded before the answer is looked up, so a send scripted to fail is in the record too.
    Fake().RecordSent({false, playerID, flags, BytesOf(message, size)});
    return Answer(FakeCommsOp::SendMsgToPlayer);
}

LONG TFXCommsClass::BroadcastMsg(void* message, DWORD size, DWORD flags) {
    Fake().Note({"BroadcastMsg", {size, flags}, {}});
    Fake().RecordSent({true, 0, flags, BytesOf(message, size)});
    return Answer(FakeCommsOp::BroadcastMsg);
}

LONG TFXCommsClass::CheckIncomingMsgQueue() {
    FakeComms& fake = Fake();
    fake.Note({"CheckIncomingMsgQueue", {static_cast<int64_t>(fake.Queued())}, {}});
    // Only what waited when the poll began; the object may be deleted by a
    // callback, so nothing of it is touched after that.
    size_t waiting = fake.Queued();
    fake.BeginPoll();
    // The count caps the poll: with 3 waiting and a callback that queues one more, 3 are handled
    // and 1 stays. The empty check covers a callback that clears the queue, and the Live check
    // ends the loop once a callback deletes this object or makes a newer one.
    for (size_t i = 0; i < waiting && !fake.Queue().empty() && fake.Live() == this; ++i) {
        // Taken off the queue before the callback runs, since the callback may add to the queue,
        // clear it or poll again.
        FakeIncoming message = std::move(fake.Queue().front());
        fake.Queue().pop_front();
        TFXMessageCallback callback = message.system ? m_pfnSystemMessage : m_pfnGameMessage;
        // Without a callback for its kind the message is dropped and not counted as delivered.
        if (!callback) continue;
        fake.CountDelivered();
        // An empty message reaches the callback as null with size 0.
        callback(message.system ? 0 : message.from, message.bytes.empty() ? nullptr : message.bytes.data(),
                 static_cast<DWORD>(message.bytes.size()));
    }
    fake.EndPoll();
    return fake.Answer(FakeCommsOp::CheckIncomingMsgQueue);
}

LONG TFXCommsClass::ClearIncommingMsgQueue() {
    // Logged before the clear, so the number is how many messages are thrown away.
    Fake().Note({"ClearIncommingMsgQueue", {static_cast<int64_t>(Fake().Queued())}, {}});
    Fake().Queue().clear();
    return Answer(FakeCommsOp::ClearIncommingMsgQueue);
}

LONG TFXCommsClass::LaunchedByLobby() {
    Fake().Note({"LaunchedByLobby", {}, {}});
    return Answer(FakeCommsOp::LaunchedByLobby);
}

LONG TFXCommsClass::FinishLobbyLaunch() {
    Fake().Note({"FinishLobbyLaunch", {}, {}});
    return Answer(FakeCommsOp::FinishLobbyLaunch);
}

LONG TFXCommsClass::UnInit() {
    Fake().Note({"UnInit", {}, {}});
    // The session state goes back to zero even when the scripted answer is a failure; the failure
    // message keeps its number.
    m_dwConnected = 0;
    m_bEnumerating = 0;
    m_nSessionPlayers = 0;
    m_dpidSelf = 0;
    Fake().SetThisIsTheHost(false);
    return Answer(FakeCommsOp::UnInit);
}
