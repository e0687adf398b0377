// The library's settings file, addresses typed by people, and the lobby's
// launch instructions.
#include "CommsSettings.h"

#include <gtest/gtest.h>

#include "kit/platform/Captures.h"
#include "kit/platform/TempFolder.h"

using namespace tfxcomms;

namespace {

// EXPECT is used because gtest's ASSERT macros need a function returning void. A bad address
// therefore marks the test as failed, but the helper still returns.
uint32_t Ip(const char* text) {
    uint32_t a = 0;
    EXPECT_TRUE(ParseIPv4(text, a)) << text;
    return a;
}

}  // namespace

// Leading zeros, spaces, missing parts and host names are all refused. That leaves one spelling
// for each address, which is why formatting a parsed address must give back exactly the text that
// went in.
TEST(CommsSettings, AddressesAreFourPlainNumbers) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"127.0.0.1", true}, {"0.0.0.0", true},    {"255.255.255.255", true}, {"1.2.3.4", true},
                 {"1.2.03.4", false}, {"256.1.1.1", false}, {"1.2.3.4 ", false},       {" 1.2.3.4", false},
                 {"1.2.3", false},    {"1.2.3.4.5", false}, {"a.b.c.d", false},        {"", false},
                 {"1..3.4", false},   {"-1.2.3.4", false},  {"localhost", false},      {"99999999999.1.1.1", false}};
    for (const Case& c : cases) {
        uint32_t a = 0;
        EXPECT_EQ(ParseIPv4(c.text, a), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(FormatIPv4(a), c.text);
        }
    }
    // ENet keeps the address in network byte order.
    const uint32_t loopback = Ip("127.0.0.1");
    // Looks at the first byte in memory instead of the number's value, so the check holds whatever
    // the machine's own byte order.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&loopback)[0], 127);
}

TEST(CommsSettings, AMissingFileGivesTheDefaults) {
    tfxkit::tempFolder_c folder;
    CommsSettings s = ReadCommsSettings(folder.File("none.ini").c_str());
    EXPECT_EQ(s.port, kDefaultPort);
    EXPECT_EQ(s.portCount, kDefaultPortCount);
    EXPECT_EQ(s.lanAddresses, (std::vector<uint32_t>{Ip("127.0.0.1")}));
    EXPECT_EQ(s.bindAddress, 0u);
}

TEST(CommsSettings, ValuesAreReadAndBadOnesDefaultedWithALine) {
    tfxkit::tempFolder_c folder;
    // The list mixes a comma followed by a space with a bare semicolon; both separate addresses,
    // and the order in the file is kept.
    folder.Write("good.ini",
                 "[Network]\r\nPort=30000\r\nPorts=8\r\nLanAddresses=192.168.1.255, 10.0.0.2;127.0.0.1\r\n"
                 "BindAddress=127.0.0.1\r\n");
    CommsSettings good = ReadCommsSettings(folder.File("good.ini").c_str());
    EXPECT_EQ(good.port, 30000);
    EXPECT_EQ(good.portCount, 8);
    EXPECT_EQ(good.lanAddresses, (std::vector<uint32_t>{Ip("192.168.1.255"), Ip("10.0.0.2"), Ip("127.0.0.1")}));
    EXPECT_EQ(good.bindAddress, Ip("127.0.0.1"));

    tfxkit::debugCapture_c lines;
    folder.Write("bad.ini",
                 "[Network]\r\nPort=70000\r\nPorts=0\r\nLanAddresses=nowhere, 10.1.1.1\r\nBindAddress=x\r\n");
    CommsSettings bad = ReadCommsSettings(folder.File("bad.ini").c_str());
    EXPECT_EQ(bad.port, kDefaultPort);
    EXPECT_EQ(bad.portCount, kDefaultPortCount);
    EXPECT_EQ(bad.lanAddresses, (std::vector<uint32_t>{Ip("10.1.1.1")}));
    EXPECT_EQ(bad.bindAddress, 0u);
    EXPECT_TRUE(lines.Saw("Port \"70000\""));
    EXPECT_TRUE(lines.Saw("Ports \"0\""));
    EXPECT_TRUE(lines.Saw("\"nowhere\" is not an IPv4 address"));
    EXPECT_TRUE(lines.Saw("BindAddress \"x\""));

    // The range never runs past the last port.
    folder.Write("top.ini", "[Network]\r\nPort=65534\r\nPorts=8\r\n");
    // Eight ports from 65534 would run to 65541, but ports end at 65535, so only 65534 and 65535
    // remain.
    EXPECT_EQ(ReadCommsSettings(folder.File("top.ini").c_str()).portCount, 2);
}

// The forms are host:session:players:name and join:address:port:name. The player's name comes last
// and takes the rest of the text, so it may hold colons, as "Ben:with colon" does. Port 0 is
// accepted when joining.
TEST(CommsSettings, LobbyLaunchInstructions) {
    LobbyLaunch l;
    ASSERT_TRUE(ParseLobbyLaunch("host:Big Game:3:Anna", l));
    EXPECT_TRUE(l.host);
    EXPECT_EQ(l.sessionName, "Big Game");
    EXPECT_EQ(l.maxPlayers, 3);
    EXPECT_EQ(l.playerName, "Anna");
    ASSERT_TRUE(ParseLobbyLaunch("join:127.0.0.1:0:Ben:with colon", l));
    EXPECT_FALSE(l.host);
    EXPECT_EQ(l.address, Ip("127.0.0.1"));
    EXPECT_EQ(l.port, 0);
    EXPECT_EQ(l.playerName, "Ben:with colon");
    // Covers missing fields, player counts of 5 and 1, empty names, a host name where an address
    // belongs, a port above 65535 and an unknown verb. Only the return value is checked, since l
    // still holds results from earlier calls.
    for (const char* bad : {"", "host", "host:G:5:A", "host:G:1:A", "host::2:A", "host:G:2:", "join:host:0:A",
                            "join:1.2.3.4:70000:A", "watch:1.2.3.4:0:A"})
        EXPECT_FALSE(ParseLobbyLaunch(bad, l)) << bad;
}
