/*
 * Starts the peer program in a temporary folder, with pipes for its input and output, and turns
 * its output lines into answers and events. The constructor writes the settings, forks and waits
 * for "ready"; after that, tests send commands and read replies. ReadSome sorts complete lines
 * into two queues, so a message that arrives while a command is pending isn't taken for its
 * answer. No thread reads in the background: output is collected just inside the calls that wait
 * for it.
 */
#include "peerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace commstest {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped to 0 because poll takes a negative timeout as no limit. Less than a millisecond left
// also gives 0, which ends the waiting loops.
int Remaining(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool IsEvent(const std::string& line) { return line.rfind("msg ", 0) == 0 || line.rfind("sys ", 0) == 0; }

}  // namespace

uint16_t FreePortRange(int count) {
    std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(getpid()));
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Bases run from 20000 to 59999, so a range of up to 5537 ports stays below 65536.
        uint16_t base = static_cast<uint16_t>(20000 + random() % 40000);
        std::vector<int> sockets;
        bool free = true;
        // The sockets stay bound until the whole range has been tried. One whose bind failed is
        // stored as well, so that it gets closed too.
        for (int i = 0; i < count && free; ++i) {
            int s = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(base + i));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            free = s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            if (s >= 0) sockets.push_back(s);
        }
        for (int s : sockets) close(s);
        if (free) return base;
    }
    throw std::runtime_error("no free range of UDP ports on the loopback address");
}

std::string UniqueSessionName() {
    // The process id separates test programs, the counter separates calls within one: Test812x0,
    // then Test812x1.
    static std::atomic<int> counter{0};
    return "Test" + std::to_string(getpid()) + "x" + std::to_string(counter++);
}

PeerProcess::PeerProcess(uint16_t port, int ports) {
    // The program in a folder of its own, as an installed copy would be.
    std::string program = folder_.File("commsPeer");
    std::filesystem::copy_file(COMMS_PEER_PATH, program);
    folder_.Write("config/tfx/TFXComms.ini", "[Network]\r\nPort=" + std::to_string(port) +
                                                 "\r\nPorts=" + std::to_string(ports) +
                                                 "\r\nLanAddresses=127.0.0.1\r\nBindAddress=127.0.0.1\r\n");
    std::vector<std::string> env;
    // Inherited values of these three are left out; with two entries of one name, getenv would
    // find the earlier, inherited one.
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        if (entry.rfind("XDG_CONFIG_HOME=", 0) == 0 || entry.rfind("TFX_DEBUG=", 0) == 0 ||
            entry.rfind("TFX_LOBBY=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("XDG_CONFIG_HOME=" + folder_.File("config"));
    env.push_back("TFX_DEBUG=1");
    std::vector<char*> envp;
    // envp points into the strings of env, so env must not change between here and execve.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string log = folder_.File("debug.txt");
    std::string dir = folder_.Path();
    char* argv[] = {program.data(), nullptr};

    int in[2], out[2];
    // dup2 clears the close-on-exec flag on its copies, so the child keeps its standard streams
    // while the original pipe ends close at execve.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (pid_ < 0) throw std::runtime_error("fork failed");
    // The empty command writes nothing and just takes the first answer line. A child that could
    // not start gives an empty answer.
    if (Ask("", 20000) != "ready") throw std::runtime_error("the peer program did not start");
}

// Checks about every 10 ms, up to 300 times, whether the program has quit, and kills it after
// roughly 3 seconds. Once Kill has run, only the pipes are left to close.
PeerProcess::~PeerProcess() {
    if (pid_ > 0) {
        static const char quit[] = "quit\n";
        ssize_t written = write(toChild_, quit, sizeof quit - 1);
        (void)written;
        for (int i = 0; i < 300; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            usleep(10000);
        }
        if (pid_ > 0) Kill();
    }
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
}

// waitpid collects the ended child, and pid_ = -1 makes later calls and the destructor skip it.
// The pipes stay open, so output already written can still be read.
void PeerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// True means that bytes came, not that a line is complete. What follows the last newline waits in
// partial_: "ok 0\nmsg 5" stores "ok 0" and keeps "msg 5" for the next read.
bool PeerProcess::ReadSome(int timeoutMs) {
    pollfd p{fromChild_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[8192];
    ssize_t got = read(fromChild_, buffer, sizeof buffer);
    if (got <= 0) return false;
    partial_.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        (IsEvent(line) ? events_ : answers_).push_back(line);
    }
    return true;
}

std::string PeerProcess::Ask(const std::string& command, int timeoutMs) {
    if (!command.empty()) {
        std::string line = command + "\n";
        if (write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return std::string();
    }
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (answers_.empty() && Remaining(deadline) > 0) ReadSome(Remaining(deadline));
    if (answers_.empty()) return std::string();
    std::string answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
}

long PeerProcess::AskCode(const std::string& command) {
    std::istringstream in(Ask(command));
    std::string ok;
    long code = 0x7FFFFFFF;
    in >> ok >> code;
    return ok == "ok" ? code : 0x7FFFFFFF;
}

// Events are searched from the start and stay in the list, so a line read before this call counts
// too.
bool PeerProcess::WaitForEvent(const std::string& line, int timeoutMs) {
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (const std::string& seen : events_)
            if (seen == line) return true;
        if (Remaining(deadline) == 0) return false;
        ReadSome(Remaining(deadline));
    }
}

std::vector<std::string> PeerProcess::Events() {
    while (ReadSome(0)) {
    }
    return events_;
}

void PeerProcess::Settle(int ms) {
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (Remaining(deadline) > 0) ReadSome(Remaining(deadline));
}

std::string PeerProcess::DebugLog() const { return folder_.Read("debug.txt"); }

uint32_t OwnIDOf(const std::string& playersAnswer) {
    std::istringstream in(playersAnswer);
    std::string word;
    long code = 0;
    uint32_t self = 0;
    in >> word >> code >> self;
    return self;
}

// Skips five fields, then cuts each entry at '=': "ok 0 7 7 2 7=A 9=B" gives 7 and 9.
std::vector<uint32_t> PlayerIDsOf(const std::string& playersAnswer) {
    std::istringstream in(playersAnswer);
    std::string word;
    long code = 0;
    uint32_t self = 0;
    int host = 0, count = 0;
    in >> word >> code >> self >> host >> count;
    std::vector<uint32_t> ids;
    while (in >> word) ids.push_back(static_cast<uint32_t>(std::stoul(word.substr(0, word.find('=')))));
    return ids;
}

}  // namespace commstest
