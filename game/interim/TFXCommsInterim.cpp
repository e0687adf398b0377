// Linked into the program only while the network library has no sources of
// its own: a network library that is never in a session and was never
// launched by a lobby.
#include "TFXComms.h"

// Both callbacks are only stored. No method below calls them, so a caller gets no game or system
// message through this class.
TFXCommsClass::TFXCommsClass(TFXMessageCallback gameMessage, TFXMessageCallback systemMessage)
    : m_pfnGameMessage(gameMessage), m_pfnSystemMessage(systemMessage) {}
TFXCommsClass::~TFXCommsClass() = default;

LONG TFXCommsClass::Init() { return DP_OK; }
// The answer is success with an empty list, not an error. Either out pointer may be null, and a
// caller that loops up to the count never touches the null list.
LONG TFXCommsClass::GetServiceProviders(TFXServiceProvider** providers, int* count) {
    if (providers != nullptr) *providers = nullptr;
    if (count != nullptr) *count = 0;
    return DP_OK;
}
bool TFXCommsClass::IsLanConnection(const TFXServiceProvider*) { return false; }
bool TFXCommsClass::IsTcpIpConnection(const TFXServiceProvider*) { return false; }
// A connection fails here although Init succeeds, so a caller has to check this result as well.
LONG TFXCommsClass::InitIpxConnection() { return DPERR_NOSESSIONS; }
LONG TFXCommsClass::InitTcpIpConnection(const char*, int) { return DPERR_NOSESSIONS; }
void TFXCommsClass::UnInitConnection() {}
LONG TFXCommsClass::StartGettingCurrentSessionsList() { return DP_OK; }
LONG TFXCommsClass::StopGettingCurrentSessionsList() { return DP_OK; }
// Starting and stopping the search both succeed, yet the list stays empty: the pointer is set to
// null and the count to 0.
LONG TFXCommsClass::GetCurrentSessionsList(DPSESSIONDESC2** sessions, int* count) {
    if (sessions != nullptr) *sessions = nullptr;
    if (count != nullptr) *count = 0;
    return DP_OK;
}
LONG TFXCommsClass::OpenSession(const char*, int, const char*) { return DPERR_NOSESSIONS; }
LONG TFXCommsClass::JoinSession(int, const char*) { return DPERR_NOSESSIONS; }
LONG TFXCommsClass::EnumeratePlayers(TFXPlayerRecord** players, int* count) {
    if (players != nullptr) *players = nullptr;
    if (count != nullptr) *count = 0;
    return DP_OK;
}
bool TFXCommsClass::SetAllowNewPlayers() { return false; }
bool TFXCommsClass::SetNoNewPlayers() { return false; }
bool TFXCommsClass::ThisIsTheHost() { return false; }
// This is a real comparison, unlike the fixed answers around it, so its result depends on the
// value m_dpidSelf holds.
bool TFXCommsClass::ThisIsMe(DWORD playerID) { return playerID == m_dpidSelf; }
// The message is dropped and success is reported. The buffer is neither read nor kept.
LONG TFXCommsClass::SendMsgToPlayer(DWORD, void*, DWORD, DWORD) { return DP_OK; }
LONG TFXCommsClass::BroadcastMsg(void*, DWORD, DWORD) { return DP_OK; }
LONG TFXCommsClass::CheckIncomingMsgQueue() { return DP_OK; }
LONG TFXCommsClass::ClearIncommingMsgQueue() { return DP_OK; }
LONG TFXCommsClass::LaunchedByLobby() { return DPERR_NOTLOBBIED; }
LONG TFXCommsClass::FinishLobbyLaunch() { return DPERR_NOTLOBBIED; }
LONG TFXCommsClass::UnInit() { return DP_OK; }
