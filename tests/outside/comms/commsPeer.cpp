// A small program around one TFXCommsClass, for tests that run several
// programs on the loopback address. It reads one command a line on standard
// input and answers on standard output, one line each; between commands it
// polls the library as the game's main loop does, and writes a line for
// every message the callbacks receive:
//   msg <from> <size> <hash>      a game message
//   sys <type> <player id>        a system message
// Commands and their answers:
//   lan | tcp <address> <port>    ok <code>
//   open <session> <max> <name>   ok <code> <own id>
//   enum | stopenum               ok <code>
//   sessions                      sessions <count> [<name>/<current>/<max>]...
//   join <index> <name>           ok <code>
//   players                       players <code> <self> <host 0|1> <count> [<id>=<name>]...
//   send <to> <size> <seed>       ok <code>   (a message of commsPayload.h)
//   bcast <size> <seed>           ok <code>
//   close | allow                 ok <0|1>   (no new players / new players again)
//   quit                          leaves the session and ends the program
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "TFXComms.h"
#include "commsPayload.h"

namespace {

LONG OnGame(DWORD from, void* message, DWORD size) {
    std::printf("msg %u %u %s\n", from, size, commstest::Hash(message, size).c_str());
    std::fflush(stdout);
    return 0;
}

LONG OnSystem(DWORD from, void* message, DWORD size) {
    DWORD type = 0, player = 0;
    ReadSystemMessageType(message, size, type);
    ReadLeavingPlayerID(message, size, player);
    std::printf("sys %u %u%s\n", type, player, from != 0 ? " (not from 0)" : "");
    std::fflush(stdout);
    return 0;
}

void Answer(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Code(LONG code) { return std::to_string(static_cast<int32_t>(code)); }

// Runs one command; false when the program is to end.
bool Run(TFXCommsClass& comms, const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "lan") {
        Answer("ok " + Code(comms.InitIpxConnection()));
    } else if (verb == "tcp") {
        std::string address;
        int port = 0;
        in >> address >> port;
        Answer("ok " + Code(comms.InitTcpIpConnection(address == "-" ? "" : address.c_str(), port)));
    } else if (verb == "open") {
        std::string session, name;
        int max = 0;
        in >> session >> max >> name;
        LONG code = comms.OpenSession(session.c_str(), max, name.c_str());
        Answer("ok " + Code(code) + " " + std::to_string(comms.m_dpidSelf));
    } else if (verb == "enum") {
        Answer("ok " + Code(comms.StartGettingCurrentSessionsList()));
    } else if (verb == "stopenum") {
        Answer("ok " + Code(comms.StopGettingCurrentSessionsList()));
    } else if (verb == "sessions") {
        DPSESSIONDESC2* sessions = nullptr;
        int count = 0;
        comms.GetCurrentSessionsList(&sessions, &count);
        std::string out = "sessions " + std::to_string(count);
        for (int i = 0; i < count; ++i)
            out += " " + std::string(sessions[i].szSessionName) + "/" + std::to_string(sessions[i].dwCurrentPlayers) +
                   "/" + std::to_string(sessions[i].dwMaxPlayers);
        Answer(out);
    } else if (verb == "join") {
        int index = 0;
        std::string name;
        in >> index >> name;
        Answer("ok " + Code(comms.JoinSession(index, name.c_str())));
    } else if (verb == "players") {
        TFXPlayerRecord* players = nullptr;
        int count = 0;
        LONG code = comms.EnumeratePlayers(&players, &count);
        std::string out = "players " + Code(code) + " " + std::to_string(comms.m_dpidSelf) + " " +
                          (comms.ThisIsTheHost() ? "1" : "0") + " " + std::to_string(count);
        for (int i = 0; i < count; ++i) {
            out += " " + std::to_string(players[i].dpID) + "=" + players[i].szName;
            if (comms.ThisIsMe(players[i].dpID)) out += "*";
        }
        Answer(out);
    } else if (verb == "send" || verb == "bcast") {
        DWORD to = 0;
        uint32_t size = 0, seed = 0;
        if (verb == "send") in >> to;
        in >> size >> seed;
        std::vector<uint8_t> bytes = commstest::Payload(size, seed);
        LONG code = verb == "send" ? comms.SendMsgToPlayer(to, bytes.data(), size, kTFXSendFlags)
                                   : comms.BroadcastMsg(bytes.data(), size, kTFXSendFlags);
        Answer("ok " + Code(code));
    } else if (verb == "close") {
        Answer(std::string("ok ") + (comms.SetNoNewPlayers() ? "1" : "0"));
    } else if (verb == "allow") {
        Answer(std::string("ok ") + (comms.SetAllowNewPlayers() ? "1" : "0"));
    } else if (verb == "quit") {
        comms.UnInit();
        return false;
    } else if (!verb.empty()) {
        Answer("unknown " + verb);
    }
    return true;
}

}  // namespace

int main() {
    TFXCommsClass comms(OnGame, OnSystem);
    if (comms.Init() != DP_OK) {
        Answer("init failed");
        return 1;
    }
    Answer("ready");
    std::string pending;
    for (;;) {
        comms.CheckIncomingMsgQueue();
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 2) <= 0) continue;
        char buffer[4096];
        ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) break;  // the test has gone: leave as a closed program does
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!Run(comms, line)) return 0;
        }
    }
    comms.UnInit();
    return 0;
}
