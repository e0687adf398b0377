/*
 * Keeps the answers a test scripts and the log of what the networking object was asked, in one
 * process-wide instance. The setters fill lists that the object hands straight out as pointers, so
 * the lists own the memory, and a later setter or Reset makes earlier pointers stale. Queued
 * messages wait here until a poll takes them off the front.
 */
#include "kit/fakes/FakeComms.h"

#include <cstring>

namespace {

// Cuts the name to room - 1 characters and fills the rest with zeros, so the field is terminated:
// with room 8, "IPX" gives 3 characters and 5 zeros. Room must be at least 1, as room - 1 is
// unsigned.
void CopyName(char* to, size_t room, const std::string& name) {
    size_t n = name.size() < room - 1 ? name.size() : room - 1;
    std::memcpy(to, name.data(), n);
    std::memset(to + n, 0, room - n);
}

}  // namespace

FakeComms& FakeComms::Get() {
    static FakeComms comms;
    return comms;
}

void FakeComms::Reset() {
    for (LONG& a : m_answers) a = DP_OK;
    // Has to follow the loop, which would otherwise overwrite it with DP_OK.
    m_answers[static_cast<int>(FakeCommsOp::LaunchedByLobby)] = DPERR_NOTLOBBIED;
    m_ownID = 1;
    m_host = false;
    m_failureMessage = 0;
    SetProviders({{TFX_PROVIDER_IPX, "IPX"}, {TFX_PROVIDER_TCPIP, "TCP/IP"}});
    m_sessions.clear();
    m_players.clear();
    m_queue.clear();
    m_inPoll = 0;
    m_made = 0;
    m_deleted = 0;
    m_calls.clear();
    m_sent.clear();
    m_polls = 0;
    m_delivered = 0;
}

void FakeComms::SetAnswer(FakeCommsOp op, LONG answer) {
    if (op != FakeCommsOp::Count) m_answers[static_cast<int>(op)] = answer;
}

LONG FakeComms::Answer(FakeCommsOp op) const {
    return op == FakeCommsOp::Count ? DP_OK : m_answers[static_cast<int>(op)];
}

void FakeComms::SetProviders(const std::vector<std::pair<TFXProviderKind, std::string>>& providers) {
    m_providerNames.clear();
    m_providers.clear();
    // All names go in before any c_str() is taken: a growing vector moves its strings, and a short
    // string's characters can move with it.
    for (const auto& p : providers) m_providerNames.push_back(p.second);
    for (size_t i = 0; i < providers.size(); ++i)
        m_providers.push_back({providers[i].first, static_cast<DWORD>(i), m_providerNames[i].c_str()});
}

void FakeComms::SetSessions(const std::vector<std::string>& names, DWORD maxPlayers) {
    m_sessions.clear();
    for (const std::string& name : names) {
        DPSESSIONDESC2 s{};
        s.dwSize = sizeof s;
        s.dwMaxPlayers = maxPlayers;
        s.dwCurrentPlayers = 1;
        CopyName(s.szSessionName, sizeof s.szSessionName, name);
        m_sessions.push_back(s);
    }
}

void FakeComms::SetPlayers(const std::vector<std::pair<DWORD, std::string>>& players) {
    m_players.clear();
    for (const auto& p : players) {
        TFXPlayerRecord r{};
        r.dpID = p.first;
        CopyName(r.szName, sizeof r.szName, p.second);
        m_players.push_back(r);
    }
    if (m_live) m_live->m_nSessionPlayers = static_cast<LONG>(m_players.size());
}

void FakeComms::QueueMessage(DWORD from, const std::vector<uint8_t>& bytes) { m_queue.push_back({false, from, bytes}); }

void FakeComms::QueueSystemMessage(const std::vector<uint8_t>& bytes) { m_queue.push_back({true, 0, bytes}); }

void FakeComms::QueueSystemMessage(DWORD type, DWORD playerID) {
    uint8_t bytes[kSystemMessageSize];
    WriteSystemMessage(type, playerID, bytes);
    QueueSystemMessage(std::vector<uint8_t>(bytes, bytes + sizeof bytes));
}

void FakeComms::Constructed(TFXCommsClass* object) {
    m_live = object;
    ++m_made;
}

void FakeComms::Destructed(TFXCommsClass* object) {
    // Deleting an older object while a newer one exists must not clear the newer one's place.
    if (m_live == object) m_live = nullptr;
    ++m_deleted;
}
