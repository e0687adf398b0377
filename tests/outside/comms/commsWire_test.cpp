// The packets and datagrams the library's machines exchange: every kind
// round-trips, and every malformed one is refused with its reason.
#include "CommsWire.h"

#include <gtest/gtest.h>

using namespace tfxcomms;

// DecodePacket returns null for success and otherwise the reason as text. One Packet serves all
// the decodes, so after each the test looks only at fields that the kind just decoded fills in.
TEST(CommsWire, EveryKindRoundTrips) {
    Packet p;
    std::vector<uint8_t> hello = EncodeHello(0xABCDEF01u, std::string(80, 'n'));
    ASSERT_EQ(hello.size(), kHelloSize);
    ASSERT_EQ(DecodePacket(hello.data(), hello.size(), p), nullptr);
    EXPECT_EQ(p.kind, Kind::Hello);
    EXPECT_EQ(p.version, kProtocolVersion);
    EXPECT_EQ(p.session, 0xABCDEF01u);
    EXPECT_EQ(p.name, std::string(kNameField - 1, 'n'));  // cut to the field, NUL kept

    std::vector<uint8_t> welcome = EncodeWelcome(7, 3);
    ASSERT_EQ(DecodePacket(welcome.data(), welcome.size(), p), nullptr);
    EXPECT_EQ(p.kind, Kind::Welcome);
    EXPECT_EQ(p.id, 7u);
    EXPECT_EQ(p.hostID, 3u);

    std::vector<uint8_t> players = EncodePlayers({{3, "Host"}, {7, "Guest"}});
    // Two bytes, the kind and the player count, come before the entries, and each entry has a
    // fixed size however short the name is.
    ASSERT_EQ(players.size(), 2 + 2 * kPlayerEntrySize);
    ASSERT_EQ(DecodePacket(players.data(), players.size(), p), nullptr);
    ASSERT_EQ(p.players.size(), 2u);
    EXPECT_EQ(p.players[1].id, 7u);
    EXPECT_EQ(p.players[1].name, "Guest");

    std::vector<uint8_t> data = EncodeData(7, 0, "abc", 3);
    ASSERT_EQ(DecodePacket(data.data(), data.size(), p), nullptr);
    EXPECT_EQ(p.from, 7u);
    EXPECT_EQ(p.to, 0u);
    ASSERT_EQ(p.payloadSize, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.payload), 3), "abc");

    // The largest message allowed must fill the largest packet exactly. If either limit or the
    // data header changes, the other limit has to follow.
    std::vector<uint8_t> most(kTFXMaxMessageSize, 0x5A);
    std::vector<uint8_t> largest = EncodeData(7, 3, most.data(), most.size());
    EXPECT_EQ(largest.size(), kMaxPacketSize);
    ASSERT_EQ(DecodePacket(largest.data(), largest.size(), p), nullptr);
    EXPECT_EQ(p.payloadSize, kTFXMaxMessageSize);

    // A refusal carries its result code in the same id field that other kinds use for a player.
    // DPERR codes are negative as HRESULT, so the unsigned value is cast back before comparing.
    std::vector<uint8_t> left = EncodeLeft(7), refuse = EncodeRefuse(DPERR_NONEWPLAYERS);
    ASSERT_EQ(DecodePacket(left.data(), left.size(), p), nullptr);
    EXPECT_EQ(p.id, 7u);
    ASSERT_EQ(DecodePacket(refuse.data(), refuse.size(), p), nullptr);
    EXPECT_EQ(static_cast<HRESULT>(p.id), DPERR_NONEWPLAYERS);
}

TEST(CommsWire, MalformedPacketsAreRefusedWithTheirReason) {
    // Both helpers take the vector by value, so the packet passed in stays whole and can be used
    // for several cases.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    auto grow = [](std::vector<uint8_t> b) {
        b.push_back(0);
        return b;
    };
    std::vector<uint8_t> players = EncodePlayers({{3, "H"}});
    std::vector<uint8_t> twice = EncodePlayers({{3, "H"}, {3, "H"}});
    // The length is right for 17 entries, so only the count is at fault. Every byte is 1, which
    // also makes all the ids equal; expecting "too many players" means the count must be checked
    // before the search for duplicates.
    std::vector<uint8_t> tooMany(2 + 17 * kPlayerEntrySize, 1);
    tooMany[0] = static_cast<uint8_t>(Kind::Players);
    tooMany[1] = 17;
    // One byte over the limit, with a valid kind so that the length is what gets refused.
    std::vector<uint8_t> oversized(kMaxPacketSize + 1, 0);
    oversized[0] = static_cast<uint8_t>(Kind::Data);
    struct Case {
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {{}, "truncated"},
        {{0}, "unknown kind"},
        {{77, 1, 2, 3}, "unknown kind"},
        {cut(EncodeHello(1, "a"), kHelloSize - 1), "truncated"},
        {grow(EncodeHello(1, "a")), "oversized"},
        {cut(EncodeWelcome(1, 2), 5), "truncated"},
        {EncodeWelcome(0, 2), "a player id of 0"},
        {EncodeLeft(0), "a player id of 0"},
        {cut(players, players.size() - 1), "truncated"},
        {grow(players), "oversized"},
        {twice, "a player listed twice"},
        {tooMany, "too many players"},
        {EncodePlayers({{0, "zero"}}), "a player id of 0"},
        {EncodeData(1, 0, "", 0), "truncated"},  // a message of no bytes
        {oversized, "oversized"},
    };
    for (const Case& c : cases) {
        Packet p;
        const char* why = DecodePacket(c.bytes.data(), c.bytes.size(), p);
        // Stops here if a malformed packet was accepted, since there would be no reason to
        // compare.
        ASSERT_NE(why, nullptr) << c.why;
        EXPECT_STREQ(why, c.why);
    }
}

TEST(CommsWire, NamesWithoutAnEndStopAtTheirField) {
    std::vector<uint8_t> hello = EncodeHello(1, "x");
    // Starting at byte 7 leaves the fields ahead of the name intact, so the packet still decodes.
    // The name must then end at its field's limit, not where a NUL happens to be found.
    for (size_t i = 7; i < hello.size(); ++i) hello[i] = 'A';  // no NUL anywhere in the name
    Packet p;
    ASSERT_EQ(DecodePacket(hello.data(), hello.size(), p), nullptr);
    EXPECT_EQ(p.name, std::string(kNameField - 1, 'A'));
    // The second argument is the field's size including the NUL, so 4 leaves room for three
    // characters. A null pointer gives an empty name.
    EXPECT_EQ(BoundedName("abcdef", 4), "abc");
    EXPECT_EQ(BoundedName(nullptr, 10), "");
}

TEST(CommsWire, ProbesAndAnswersRoundTripAndRefuseNonsense) {
    uint32_t nonce = 0;
    std::vector<uint8_t> probe = EncodeProbe(42);
    ASSERT_TRUE(LooksLikeProbe(probe.data(), probe.size()));
    ASSERT_EQ(DecodeProbe(probe.data(), probe.size(), nonce), nullptr);
    EXPECT_EQ(nonce, 42u);
    // The version starts at byte 4. A probe from another version gets a reason of its own, so it
    // can be told apart from a damaged datagram.
    probe[4] = 9;  // another version
    EXPECT_STREQ(DecodeProbe(probe.data(), probe.size(), nonce), "another protocol version");

    // The player limit comes before the current count in this initializer: 4 is maxPlayers and 2
    // is players.
    SessionAnswer a{42, 77, 4, 2, true, "Kursk"};
    std::vector<uint8_t> answer = EncodeAnswer(a);
    ASSERT_EQ(answer.size(), kAnswerSize);
    SessionAnswer b;
    ASSERT_EQ(DecodeAnswer(answer.data(), answer.size(), b), nullptr);
    EXPECT_EQ(b.session, 77u);
    EXPECT_EQ(b.players, 2u);
    EXPECT_EQ(b.maxPlayers, 4u);
    EXPECT_TRUE(b.open);
    EXPECT_EQ(b.name, "Kursk");

    // The encoder writes these values without complaint, so the decoder has to catch them: no
    // session id, a limit of 0, 3 players where 2 fit, and a limit of 17.
    struct Case {
        SessionAnswer answer;
        const char* why;
    } cases[] = {{{1, 0, 4, 1, true, "x"}, "a session id of 0"},
                 {{1, 5, 0, 0, true, "x"}, "player counts out of range"},
                 {{1, 5, 2, 3, true, "x"}, "player counts out of range"},
                 {{1, 5, 17, 1, true, "x"}, "player counts out of range"}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = EncodeAnswer(c.answer);
        EXPECT_STREQ(DecodeAnswer(bytes.data(), bytes.size(), b), c.why);
    }
    // The sum adds up what lies ahead of the flag and gives byte 16; it must change if the layout
    // does. The flag may only be 0 or 1.
    answer[4 + 2 + 4 + 4 + 2] = 2;  // the open flag
    EXPECT_STREQ(DecodeAnswer(answer.data(), answer.size(), b), "an open flag out of range");
    // The flag is still wrong here, so expecting "truncated" means the length must be checked
    // before any field.
    answer.pop_back();
    EXPECT_STREQ(DecodeAnswer(answer.data(), answer.size(), b), "truncated");
    // A probe must not pass for an answer, and three bytes are too few to be recognised as a
    // probe.
    EXPECT_FALSE(LooksLikeAnswer(probe.data(), probe.size()));
    EXPECT_FALSE(LooksLikeProbe(answer.data(), 3));
}
