// Where the networking library listens and looks for sessions. Read from the
// [Network] section of "TFXComms.ini" in the user's configuration folder (the
// folder of the preferences); a missing file, key or unreadable value gives
// the default:
//   Port=26400              the first port of the range sessions are opened on
//   Ports=4                 how many ports the range has (1 to 32)
//   LanAddresses=127.0.0.1  where the local-network provider asks for
//                           sessions: IPv4 addresses separated by commas or
//                           blanks (a subnet's broadcast address works too)
//   BindAddress=            the address a hosted session listens on (empty:
//                           every interface)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tfxcomms {

inline constexpr uint16_t kDefaultPort = 26400;
inline constexpr int kDefaultPortCount = 4;
inline constexpr int kMaxPortCount = 32;
inline constexpr const char* kSettingsFile = "TFXComms.ini";

struct CommsSettings {
    uint16_t port = kDefaultPort;
    int portCount = kDefaultPortCount;
    std::vector<uint32_t> lanAddresses;  // ENet host order (network byte order in memory)
    uint32_t bindAddress = 0;            // 0: every interface
};

// The settings of the file (named as for GetPrivateProfileStringA); each
// value that cannot be read is reported with a debug line and defaulted.
CommsSettings ReadCommsSettings(const char* file = kSettingsFile);

// A dotted IPv4 address ("a.b.c.d", each 0..255, nothing else); false
// otherwise. No name is looked up, so this never waits on the network.
bool ParseIPv4(const std::string& text, uint32_t& address);
// The addresses of a list separated by commas or blanks; a word that is not
// an address is named in `bad`.
std::vector<uint32_t> ParseAddressList(const std::string& text, std::vector<std::string>& bad);
std::string FormatIPv4(uint32_t address);

// "host:<session name>:<max players>:<player name>" or
// "join:<address>:<port>:<player name>" (port 0: the first of the range),
// the lobby's instructions in TFX_LOBBY.
struct LobbyLaunch {
    bool host = false;
    std::string sessionName;  // host
    int maxPlayers = 0;       // host
    uint32_t address = 0;     // join
    uint16_t port = 0;        // join
    std::string playerName;
};
bool ParseLobbyLaunch(const std::string& text, LobbyLaunch& out);

}  // namespace tfxcomms
