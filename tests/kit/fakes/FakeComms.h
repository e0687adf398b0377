// The script and the record behind every TFXCommsClass a test makes when it
// links the fakes in place of TFXComms (the class's operations are defined in
// FakeCommsClass.cpp). The program makes the object itself, so the script
// lives here, for the whole process, and is read as the object is used.
//
// Incoming messages and system messages wait in one queue, in the order the
// test queued them, and reach the object's callbacks only inside
// CheckIncomingMsgQueue: each poll hands over the messages queued when it
// began; a message queued by a callback waits for the next poll.
//
// Besides answering, the fake keeps the fields the program reads in step with
// its answers: a session enumeration started or stopped sets the enumeration
// flag; a session opened or joined sets the connected flag, the own id and
// (opened only) the host; UnInit leaves them all; a failed Init names the
// scripted failure message.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "TFXComms.h"
#include "kit/fakes/FakeCall.h"

enum class FakeCommsOp {
    Init,
    GetServiceProviders,
    InitIpxConnection,
    InitTcpIpConnection,
    StartGettingCurrentSessionsList,
    StopGettingCurrentSessionsList,
    GetCurrentSessionsList,
    OpenSession,
    JoinSession,
    EnumeratePlayers,
    SendMsgToPlayer,
    BroadcastMsg,
    CheckIncomingMsgQueue,
    ClearIncommingMsgQueue,
    LaunchedByLobby,
    FinishLobbyLaunch,
    UnInit,
    Count
};

struct FakeSentMessage {
    bool broadcast = false;
    DWORD to = 0;  // 0 for a broadcast
    DWORD flags = 0;
    std::vector<uint8_t> bytes;
};

struct FakeIncoming {
    bool system = false;
    DWORD from = 0;  // 0 for a system message
    std::vector<uint8_t> bytes;
};

class FakeComms {
public:
    static FakeComms& Get();

    // Back to the defaults: every answer DP_OK but LaunchedByLobby
    // (DPERR_NOTLOBBIED), one IPX and one TCP/IP provider, no sessions, no
    // players, own id 1 once in a session, nothing queued or recorded. The
    // object that exists stays the live one.
    void Reset();

    // The object made last and not yet deleted, or null.
    TFXCommsClass* Live() const { return m_live; }
    int Made() const { return m_made; }
    int Deleted() const { return m_deleted; }

    // ---- Script ----
    void SetAnswer(FakeCommsOp op, LONG answer);
    LONG Answer(FakeCommsOp op) const;
    void SetOwnID(DWORD id) { m_ownID = id; }
    void SetThisIsTheHost(bool host) { m_host = host; }
    void SetFailureMessage(BYTE number) { m_failureMessage = number; }
    void SetProviders(const std::vector<std::pair<TFXProviderKind, std::string>>& providers);
    void SetSessions(const std::vector<std::string>& names, DWORD maxPlayers = 4);
    // Also the live object's session player count.
    void SetPlayers(const std::vector<std::pair<DWORD, std::string>>& players);

    void QueueMessage(DWORD from, const std::vector<uint8_t>& bytes);
    void QueueSystemMessage(const std::vector<uint8_t>& bytes);
    // A 12-byte system message of that type (the player id at offset 8).
    void QueueSystemMessage(DWORD type, DWORD playerID = 0);
    size_t Queued() const { return m_queue.size(); }
    // True only while CheckIncomingMsgQueue hands messages to the callbacks.
    bool InPoll() const { return m_inPoll > 0; }

    // ---- Record ----
    const std::vector<FakeCall>& Calls() const { return m_calls; }
    std::vector<std::string> CallNames() const { return FakeCallNames(m_calls); }
    const std::vector<FakeSentMessage>& Sent() const { return m_sent; }
    int Polls() const { return m_polls; }
    int Delivered() const { return m_delivered; }

    // ---- Used by the fake's TFXCommsClass ----
    void Note(FakeCall call) { m_calls.push_back(std::move(call)); }
    void Constructed(TFXCommsClass* object);
    void Destructed(TFXCommsClass* object);
    void RecordSent(FakeSentMessage message) { m_sent.push_back(std::move(message)); }
    bool Host() const { return m_host; }
    DWORD OwnID() const { return m_ownID; }
    BYTE FailureMessage() const { return m_failureMessage; }
    std::vector<TFXServiceProvider>& Providers() { return m_providers; }
    std::vector<DPSESSIONDESC2>& Sessions() { return m_sessions; }
    std::vector<TFXPlayerRecord>& Players() { return m_players; }
    std::deque<FakeIncoming>& Queue() { return m_queue; }
    void BeginPoll() { ++m_inPoll, ++m_polls; }
    void EndPoll() { --m_inPoll; }
    void CountDelivered() { ++m_delivered; }

private:
    FakeComms() { Reset(); }

    LONG m_answers[static_cast<int>(FakeCommsOp::Count)] = {};
    DWORD m_ownID = 1;
    bool m_host = false;
    BYTE m_failureMessage = 0;
    std::vector<std::string> m_providerNames;
    std::vector<TFXServiceProvider> m_providers;
    std::vector<DPSESSIONDESC2> m_sessions;
    std::vector<TFXPlayerRecord> m_players;
    std::deque<FakeIncoming> m_queue;
    int m_inPoll = 0;
    TFXCommsClass* m_live = nullptr;
    int m_made = 0;
    int m_deleted = 0;
    std::vector<FakeCall> m_calls;
    std::vector<FakeSentMessage> m_sent;
    int m_polls = 0;
    int m_delivered = 0;
};
