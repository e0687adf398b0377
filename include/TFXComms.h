// The outside networking library (TFXComms) as the program sees it: the one
// TFXCommsClass object the program makes at start-up with its two message
// callbacks and deletes at shut-down. The class is concrete: the library that
// is linked (the stand-in in outside/comms, or the recording fake of the test
// kit) defines its operations and keeps its own state behind m_pImpl; the
// fields the program reads directly come first, in their order.
//
// Callbacks run only inside CheckIncomingMsgQueue, on the thread that calls
// it: the game callback once per message from another player, the system
// callback with from 0 for the system messages below.
#pragma once

#include <cstdint>

#include "DirectPlayErrors.h"
#include "win/wintypes.h"

// Result codes are DirectPlay's (DirectPlayErrors.h). Those the program tells
// apart: DPERR_NONEWPLAYERS (0x8877014A) a session that is full or closed to
// newcomers; DPERR_TIMEOUT (0x887700F0) a session that did not answer;
// DPERR_NOTLOBBIED (0x8877042E) a normal start, not by a lobby.

// System messages: a 32-bit type at offset 0; for a leaving player, its id at
// offset 8.
inline constexpr DWORD DPSYS_DESTROYPLAYERORGROUP = 0x0005;
inline constexpr DWORD DPSYS_SESSIONLOST = 0x0031;
inline constexpr DWORD DPSYS_HOST = 0x0101;
inline constexpr DWORD kSystemMessageTypeOffset = 0;
inline constexpr DWORD kSystemMessagePlayerOffset = 8;
inline constexpr DWORD kSystemMessageSize = 12;  // the size the library hands over

namespace commsBytes {
inline DWORD GetU32(const void* at) {
    const uint8_t* p = static_cast<const uint8_t*>(at);
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}
}  // namespace commsBytes

// A system message's type; false when it is shorter than the type word.
inline bool ReadSystemMessageType(const void* message, DWORD size, DWORD& type) {
    if (!message || size < kSystemMessageTypeOffset + 4) return false;
    type = commsBytes::GetU32(static_cast<const uint8_t*>(message) + kSystemMessageTypeOffset);
    return true;
}

// The leaving player of DPSYS_DESTROYPLAYERORGROUP; false for another type or
// a message too short to hold the id.
inline bool ReadLeavingPlayerID(const void* message, DWORD size, DWORD& playerID) {
    DWORD type;
    if (!ReadSystemMessageType(message, size, type) || type != DPSYS_DESTROYPLAYERORGROUP) return false;
    if (size < kSystemMessagePlayerOffset + 4) return false;
    playerID = commsBytes::GetU32(static_cast<const uint8_t*>(message) + kSystemMessagePlayerOffset);
    return true;
}

// The 12 bytes of a system message (the player id 0 for types without one).
inline void WriteSystemMessage(DWORD type, DWORD playerID, uint8_t (&out)[kSystemMessageSize]) {
    for (uint8_t& b : out) b = 0;
    for (int i = 0; i < 4; ++i) {
        out[kSystemMessageTypeOffset + i] = static_cast<uint8_t>(type >> (8 * i));
        out[kSystemMessagePlayerOffset + i] = static_cast<uint8_t>(playerID >> (8 * i));
    }
}

// The flags every send passes.
inline constexpr DWORD kTFXSendFlags = 5;
// The largest message the library carries (the saved-game transfer).
inline constexpr DWORD kTFXMaxMessageSize = 180380;

// from: the sending player's id (0 for a system message); the message is
// valid only during the call.
typedef LONG (*TFXMessageCallback)(DWORD from, void* message, DWORD size);

// A service provider as GetServiceProviders lists it.
enum TFXProviderKind : DWORD { TFX_PROVIDER_IPX = 1, TFX_PROVIDER_TCPIP = 2 };
struct TFXServiceProvider {
    DWORD dwKind;     // TFXProviderKind
    DWORD dwIndex;    // position in the list
    LPCSTR lpszName;  // valid as long as the list
};

// A player of the session as EnumeratePlayers lists it: 68 bytes, the id at
// 0 and the NUL-terminated name at 8.
inline constexpr DWORD kTFXPlayerNameSize = 60;
struct TFXPlayerRecord {
    DWORD dpID;
    DWORD dwFlags;
    char szName[kTFXPlayerNameSize];
};
static_assert(sizeof(TFXPlayerRecord) == 68, "a player record is 68 bytes");

// An open session as GetCurrentSessionsList lists it. The name is always
// NUL-terminated within its array.
inline constexpr DWORD kTFXSessionNameSize = 64;
struct DPSESSIONDESC2 {
    DWORD dwSize;
    DWORD dwMaxPlayers;
    DWORD dwCurrentPlayers;
    char szSessionName[kTFXSessionNameSize];
};

class TFXCommsClass {
public:
    TFXCommsClass(TFXMessageCallback gameMessage, TFXMessageCallback systemMessage);
    ~TFXCommsClass();
    TFXCommsClass(const TFXCommsClass&) = delete;
    TFXCommsClass& operator=(const TFXCommsClass&) = delete;

    // Non-zero: failure; m_nFailureMessage then names a message for the
    // fatal user-error popup (0 none).
    LONG Init();
    // The providers, in the library's array (valid until the next call).
    LONG GetServiceProviders(TFXServiceProvider** providers, int* count);
    bool IsLanConnection(const TFXServiceProvider* provider);
    bool IsTcpIpConnection(const TFXServiceProvider* provider);
    LONG InitIpxConnection();
    LONG InitTcpIpConnection(const char* address, int port);
    void UnInitConnection();
    LONG StartGettingCurrentSessionsList();
    LONG StopGettingCurrentSessionsList();
    // The open sessions found, in the library's array (valid until the next call).
    LONG GetCurrentSessionsList(DPSESSIONDESC2** sessions, int* count);
    // 0: this machine hosts the new session.
    LONG OpenSession(const char* sessionName, int maxPlayers, const char* playerName);
    // DPERR_NONEWPLAYERS (full or closed) or DPERR_TIMEOUT (the session no
    // longer answers) when refused.
    LONG JoinSession(int sessionIndex, const char* playerName);
    // Every player of the session, in the library's array (valid until the next call).
    LONG EnumeratePlayers(TFXPlayerRecord** players, int* count);
    bool SetAllowNewPlayers();
    bool SetNoNewPlayers();
    bool ThisIsTheHost();
    bool ThisIsMe(DWORD playerID);
    // Reliable and ordered; flags is kTFXSendFlags. A broadcast does not come
    // back to the sender.
    LONG SendMsgToPlayer(DWORD playerID, void* message, DWORD size, DWORD flags);
    LONG BroadcastMsg(void* message, DWORD size, DWORD flags);
    // Hands every queued message to the callbacks before it returns.
    LONG CheckIncomingMsgQueue();
    // Drops every queued message.
    LONG ClearIncommingMsgQueue();
    // 0: a lobby launched the program; DPERR_NOTLOBBIED: a normal start;
    // anything else: the program exits.
    LONG LaunchedByLobby();
    // >= 0: in the lobby's session.
    LONG FinishLobbyLaunch();
    // Leaves the session and the connection.
    LONG UnInit();

    // Read directly by the program, in this order.
    DWORD m_dpidSelf = 0;        // own player id: the sender of messages applied locally
    BYTE m_bEnumerating = 0;     // the session enumeration is running
    LONG m_nSessionPlayers = 0;  // players in the session
    BYTE m_nFailureMessage = 0;  // message number for the fatal user-error popup, 0 none
    DWORD m_dwConnected = 0;     // non-zero while in a session

private:
    TFXMessageCallback m_pfnGameMessage;
    TFXMessageCallback m_pfnSystemMessage;
    void* m_pImpl = nullptr;  // the linked library's own state
};
