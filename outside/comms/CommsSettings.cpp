/*
 * Turns text into network settings and launch requests. ReadCommsSettings takes values from one
 * section of a settings file and meets a bad one with a debug line and a usable fallback, while
 * ParseLobbyLaunch refuses the whole text over one bad part. Both rest on strict number and
 * address parsers that must match the entire text and leave the result variable alone on failure.
 */
#include "CommsSettings.h"

#include <cstring>

#include "CommsWire.h"
#include "win/winapi.h"

namespace tfxcomms {

namespace {

constexpr const char* kSection = "Network";
constexpr long kLobbyMaxPlayers = 4;  // the program plays sessions of 2 to 4

std::string ReadText(const char* file, const char* key) {
    char buffer[1024];
    GetPrivateProfileStringA(kSection, key, "", buffer, sizeof buffer, file);
    return buffer;
}

// A whole decimal number within [low, high]; false for anything else.
bool ParseNumber(const std::string& text, long low, long high, long& value) {
    // Nine digits at most, so v stays within 999999999 and cannot overflow a 32-bit long. No sign
    // or space is allowed, so "-1" and " 5" fail.
    if (text.empty() || text.size() > 9) return false;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    value = v;
    return true;
}

// Cuts at the first parts - 1 separators and leaves the rest whole in the last piece: "a:b:c" with
// parts 2 gives "a" and "b:c". Even empty text gives one piece.
std::vector<std::string> Split(const std::string& text, char separator, size_t parts) {
    std::vector<std::string> out;
    size_t at = 0;
    while (out.size() + 1 < parts) {
        size_t next = text.find(separator, at);
        if (next == std::string::npos) break;
        out.push_back(text.substr(at, next - at));
        at = next + 1;
    }
    out.push_back(text.substr(at));
    return out;
}

}  // namespace

bool ParseIPv4(const std::string& text, uint32_t& address) {
    // Allowing a fifth piece makes text with a dot too many fail the count below.
    std::vector<std::string> parts = Split(text, '.', 5);
    if (parts.size() != 4) return false;
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) {
        long v = 0;
        if (!ParseNumber(parts[i], 0, 255, v)) return false;
        if (parts[i].size() > 1 && parts[i][0] == '0') return false;  // no leading zeros
        bytes[i] = static_cast<uint8_t>(v);
    }
    std::memcpy(&address, bytes, 4);  // network byte order in memory, as ENet keeps it
    return true;
}

std::string FormatIPv4(uint32_t address) {
    uint8_t bytes[4];
    std::memcpy(bytes, &address, 4);
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
           std::to_string(bytes[3]);
}

std::vector<uint32_t> ParseAddressList(const std::string& text, std::vector<std::string>& bad) {
    std::vector<uint32_t> out;
    std::string word;
    auto finish = [&]() {
        // Separators in a row, such as a comma and a space, end an empty word, which is skipped.
        if (word.empty()) return;
        uint32_t address = 0;
        if (ParseIPv4(word, address))
            out.push_back(address);
        else
            bad.push_back(word);
        word.clear();
    };
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t' || c == ';')
            finish();
        else
            word.push_back(c);
    }
    // The last word has no separator after it to end it.
    finish();
    return out;
}

CommsSettings ReadCommsSettings(const char* file) {
    CommsSettings settings;
    long value = 0;
    std::string port = ReadText(file, "Port");
    if (!port.empty()) {
        if (ParseNumber(port, 1, 65535, value))
            settings.port = static_cast<uint16_t>(value);
        else
            Debug("Port \"" + port + "\" is not a port number; using " + std::to_string(kDefaultPort));
    }
    std::string count = ReadText(file, "Ports");
    if (!count.empty()) {
        if (ParseNumber(count, 1, kMaxPortCount, value))
            settings.portCount = static_cast<int>(value);
        else
            Debug("Ports \"" + count + "\" is not 1 to " + std::to_string(kMaxPortCount) + "; using " +
                  std::to_string(kDefaultPortCount));
    }
    // Port 65530 with 10 ports would end at 65539, so the count becomes 65536 - 65530 = 6 and the
    // range ends at 65535.
    if (settings.port + settings.portCount - 1 > 65535) settings.portCount = 65536 - settings.port;

    std::vector<std::string> bad;
    std::string lan = ReadText(file, "LanAddresses");
    settings.lanAddresses = ParseAddressList(lan, bad);
    for (const std::string& word : bad) Debug("LanAddresses: \"" + word + "\" is not an IPv4 address; skipped");
    if (settings.lanAddresses.empty()) {
        uint32_t loopback = 0;
        ParseIPv4("127.0.0.1", loopback);
        settings.lanAddresses.push_back(loopback);
    }

    std::string bind = ReadText(file, "BindAddress");
    if (!bind.empty() && !ParseIPv4(bind, settings.bindAddress)) {
        Debug("BindAddress \"" + bind + "\" is not an IPv4 address; listening on every interface");
        settings.bindAddress = 0;
    }
    return settings;
}

// Takes "host:session:players:name" or "join:address:port:name". A colon in the player's name is
// kept, since the fourth piece is the rest of the text, but one in the session name would shift
// the pieces. out is written only on success.
bool ParseLobbyLaunch(const std::string& text, LobbyLaunch& out) {
    std::vector<std::string> parts = Split(text, ':', 4);
    if (parts.size() != 4 || parts[3].empty()) return false;
    LobbyLaunch launch;
    launch.playerName = parts[3];
    long value = 0;
    if (parts[0] == "host") {
        if (parts[1].empty() || !ParseNumber(parts[2], 2, kLobbyMaxPlayers, value)) return false;
        launch.host = true;
        launch.sessionName = parts[1];
        launch.maxPlayers = static_cast<int>(value);
    } else if (parts[0] == "join") {
        // Port 0 is let through here, while the settings file must give 1 or more.
        if (!ParseIPv4(parts[1], launch.address) || !ParseNumber(parts[2], 0, 65535, value)) return false;
        launch.port = static_cast<uint16_t>(value);
    } else {
        return false;
    }
    out = launch;
    return true;
}

}  // namespace tfxcomms
