// The rules of a session, without a network: a host core and joiner cores
// wired together in memory, so every relay, refusal and leaving notice can
// be checked exactly.
#include "SessionCore.h"

#include <gtest/gtest.h>

#include <map>

using namespace tfxcomms;

namespace {

// A delivered message in a form that can be compared and printed, so a test can check a whole
// queue, order included, in one EXPECT_EQ.
struct Received {
    bool system;
    uint32_t from;
    std::string text;
    bool operator==(const Received& o) const { return system == o.system && from == o.from && text == o.text; }
};

std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << (r.system ? "sys " : "msg ") << r.from << " " << r.text;
}

// The expected form of a system message: sender 0 and the bytes WriteSystemMessage produces. The
// length is passed explicitly because the bytes may contain zeros, which would otherwise end the
// string early.
Received Sys(uint32_t type, uint32_t player) {
    uint8_t bytes[kSystemMessageSize];
    WriteSystemMessage(type, player, bytes);
    return {true, 0, std::string(reinterpret_cast<char*>(bytes), sizeof bytes)};
}

// One host and joiners; the joiner with link i reaches the host as peer i.
class Star {
public:
    Star(int maxPlayers) { host.OpenAsHost(777, 1000, "Game", maxPlayers, "Host"); }

    // A new joiner; its index.
    size_t Join(const std::string& name, uint32_t session = 777) {
        joiners.emplace_back();
        // Taken after emplace_back, so links start at 1: joiners[0] has link 1. Run and the tests
        // rely on this offset of one.
        PeerRef link = joiners.size();
        joiners.back().StartJoin(link, session, name, now);
        host.PeerConnected(link, now);
        joiners.back().PeerConnected(link, now);
        // Carries the whole handshake, so on return the joiner has been either accepted or
        // refused.
        Run();
        return joiners.size() - 1;
    }
    // Carries every packet and closed link until nothing moves.
    void Run() {
        for (bool moved = true; moved;) {
            moved = false;
            // The host's packets go before its closed links, so a refusal reaches the joiner
            // before PeerGone does. Joiners' packets come last, and what the host sends in reply
            // waits for the next pass. Tests that compare message order depend on this sequence.
            for (auto& send : host.TakeSends()) {
                moved = true;
                size_t i = send.peer - 1;
                if (i < joiners.size() && !closed[send.peer])
                    joiners[i].PeerPacket(send.peer, send.bytes->data(), send.bytes->size(), now);
            }
            for (PeerRef peer : host.TakeCloses()) {
                moved = true;
                closed[peer] = true;
                if (peer - 1 < joiners.size()) joiners[peer - 1].PeerGone(peer);
            }
            for (size_t i = 0; i < joiners.size(); ++i) {
                PeerRef link = i + 1;
                for (auto& send : joiners[i].TakeSends()) {
                    moved = true;
                    if (!closed[link]) host.PeerPacket(link, send.bytes->data(), send.bytes->size(), now);
                }
                for (PeerRef peer : joiners[i].TakeCloses()) {
                    moved = true;
                    // The host hears of a closed link once; if it closed the link itself, it isn't
                    // told at all.
                    if (!closed[peer]) {
                        closed[peer] = true;
                        host.PeerGone(peer);
                    }
                }
            }
        }
    }
    // A raw packet from a joiner's link to the host.
    void Inject(size_t joiner, const std::vector<uint8_t>& bytes) {
        host.PeerPacket(joiner + 1, bytes.data(), bytes.size(), now);
        Run();
    }
    // Empties the queue as well, so a second call returns just what was delivered since the first.
    std::vector<Received> Take(SessionCore& core) {
        std::vector<Received> out;
        for (Incoming& in : core.Delivered())
            out.push_back({in.system, in.from, std::string(in.bytes.begin(), in.bytes.end())});
        core.Delivered().clear();
        return out;
    }
    bool HasDebug(SessionCore& core, const std::string& part) {
        for (const std::string& line : core.TakeDebugLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // The same time goes into each call, and nothing here advances it or calls Tick. Deadlines are
    // tested on cores without a Star.
    uint64_t now = 10000;
    SessionCore host;
    // A deque keeps its elements in place when it grows at the end, so references to a joiner stay
    // valid after another Join.
    std::deque<SessionCore> joiners;
    // Looking up a link that isn't in the map yet adds it as false, which means open.
    std::map<PeerRef, bool> closed;
};

std::vector<uint32_t> Ids(const SessionCore& core) {
    std::vector<uint32_t> ids;
    for (const PlayerEntry& p : core.Players()) ids.push_back(p.id);
    return ids;
}

}  // namespace

TEST(SessionCore, JoinersGetDistinctNonZeroIdsAndTheSameListInJoinOrder) {
    // The limit counts the host, so 4 leaves room for exactly these three joiners.
    Star star(4);
    for (const char* name : {"A", "B", "C"}) star.Join(name);
    std::vector<uint32_t> ids = Ids(star.host);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], 1000u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(star.joiners[i].GetRole(), SessionCore::Role::Joined);
        EXPECT_EQ(star.joiners[i].OwnID(), ids[i + 1]);
        EXPECT_EQ(star.joiners[i].HostID(), 1000u);
        EXPECT_EQ(Ids(star.joiners[i]), ids);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], 0u);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
    }
    // Index 0 is the host. C joined after A, so it can know this name just from what the host told
    // it.
    EXPECT_EQ(star.joiners[2].Players()[1].name, "A");
}

TEST(SessionCore, BroadcastsAndDirectedMessagesGoWhereTheyAreSent) {
    Star star(4);
    for (const char* name : {"A", "B", "C"}) star.Join(name);
    uint32_t a = star.joiners[0].OwnID(), c = star.joiners[2].OwnID();
    // Everything is submitted before Run. The first pass therefore hands out the host's "to a" and
    // "from host" before the host has seen A's messages, and the relayed "all" and "to c" follow
    // in the second pass.
    ASSERT_EQ(star.joiners[0].Submit(0, "all", 3), DP_OK);
    ASSERT_EQ(star.joiners[0].Submit(c, "to c", 4), DP_OK);
    ASSERT_EQ(star.host.Submit(a, "to a", 4), DP_OK);
    ASSERT_EQ(star.host.Submit(0, "from host", 9), DP_OK);
    ASSERT_EQ(star.joiners[1].Submit(star.joiners[1].OwnID(), "self", 4), DP_OK);
    star.Run();
    // The host keeps the broadcast but not "to c", which it just passes on. A gets no copy of its
    // own broadcast.
    EXPECT_EQ(star.Take(star.host), (std::vector<Received>{{false, a, "all"}}));
    EXPECT_EQ(star.Take(star.joiners[0]), (std::vector<Received>{{false, 1000, "to a"}, {false, 1000, "from host"}}));
    // To itself: straight into its own queue; the host's own messages left
    // before it relayed what A sent.
    EXPECT_EQ(star.Take(star.joiners[1]),
              (std::vector<Received>{
                  {false, star.joiners[1].OwnID(), "self"}, {false, 1000, "from host"}, {false, a, "all"}}));
    EXPECT_EQ(star.Take(star.joiners[2]),
              (std::vector<Received>{{false, 1000, "from host"}, {false, a, "all"}, {false, a, "to c"}}));
}

TEST(SessionCore, SendsAreCheckedBeforeTheyLeave) {
    Star star(2);
    star.Join("A");
    // One byte over the limit, so the same buffer tests the first size refused and, with a shorter
    // length, the last one allowed.
    std::vector<uint8_t> big(kTFXMaxMessageSize + 1);
    EXPECT_EQ(star.host.Submit(0, big.data(), big.size()), DPERR_SENDTOOBIG);
    EXPECT_EQ(star.host.Submit(0, big.data(), kTFXMaxMessageSize), DP_OK);
    EXPECT_EQ(star.host.Submit(0, big.data(), 0), DPERR_INVALIDPARAMS);
    EXPECT_EQ(star.host.Submit(0, nullptr, 4), DPERR_INVALIDPARAMS);
    EXPECT_EQ(star.host.Submit(5, "x", 1), DPERR_INVALIDPLAYER);
    SessionCore idle;
    EXPECT_EQ(idle.Submit(0, "x", 1), DPERR_NOCONNECTION);
}

TEST(SessionCore, SendsMadeWhileJoiningGoOutWithTheWelcome) {
    SessionCore host, joiner;
    host.OpenAsHost(1, 50, "G", 2, "H");
    joiner.StartJoin(1, 1, "J", 0);
    ASSERT_EQ(joiner.Submit(0, "early", 5), DP_OK);
    host.PeerConnected(1, 0);
    joiner.PeerConnected(1, 0);
    // The joiner's packets go first in each round, so the host's reply returns in the same round
    // and whatever it releases goes out in the next.
    for (int round = 0; round < 3; ++round) {
        for (auto& s : joiner.TakeSends()) host.PeerPacket(1, s.bytes->data(), s.bytes->size(), 0);
        for (auto& s : host.TakeSends()) joiner.PeerPacket(1, s.bytes->data(), s.bytes->size(), 0);
    }
    ASSERT_EQ(host.Delivered().size(), 1u);
    // The joiner had no id yet when it submitted the message, but the delivered copy must carry
    // the one it was given later.
    EXPECT_EQ(host.Delivered()[0].from, joiner.OwnID());
}

TEST(SessionCore, AFullClosedOrOtherSessionRefusesTheJoin) {
    // The host alone fills a session of 1. The second case has room but is closed, the third asks
    // for 778 while the host runs 777, and the last shows that session 0 is accepted by a host
    // with any id, here 777.
    struct Case {
        int maxPlayers;
        bool open;
        uint32_t session;
        HRESULT refusal;
    } cases[] = {{1, true, 777, DPERR_NONEWPLAYERS},
                 {4, false, 777, DPERR_NONEWPLAYERS},
                 {4, true, 778, DPERR_NOSESSIONS},
                 {4, true, 0, DP_OK}};
    for (const Case& c : cases) {
        Star star(c.maxPlayers);
        star.host.SetOpen(c.open);
        size_t j = star.Join("A", c.session);
        if (c.refusal == DP_OK) {
            EXPECT_EQ(star.joiners[j].GetRole(), SessionCore::Role::Joined);
            continue;
        }
        EXPECT_EQ(star.joiners[j].GetRole(), SessionCore::Role::Lost);
        // A refused joiner gets just the loss of the session. It never was a member, so no player
        // is reported as leaving.
        EXPECT_EQ(star.Take(star.joiners[j]), (std::vector<Received>{Sys(DPSYS_SESSIONLOST, 0)}));
        EXPECT_EQ(Ids(star.host).size(), 1u);
        EXPECT_TRUE(star.closed[j + 1]);
    }
}

TEST(SessionCore, ALeavingPlayerIsReportedToEveryoneLeft) {
    Star star(4);
    for (const char* name : {"A", "B", "C"}) star.Join(name);
    uint32_t b = star.joiners[1].OwnID();
    // Link 2 belongs to joiners[1]. Marking it closed by hand makes Run drop packets in both
    // directions, as B itself isn't told.
    star.host.PeerGone(2);  // B's link is gone
    star.closed[2] = true;
    star.Run();
    EXPECT_EQ(star.Take(star.host), (std::vector<Received>{Sys(DPSYS_DESTROYPLAYERORGROUP, b)}));
    EXPECT_EQ(star.Take(star.joiners[0]), (std::vector<Received>{Sys(DPSYS_DESTROYPLAYERORGROUP, b)}));
    EXPECT_EQ(star.Take(star.joiners[2]), (std::vector<Received>{Sys(DPSYS_DESTROYPLAYERORGROUP, b)}));
    EXPECT_EQ(Ids(star.joiners[0]), Ids(star.host));
    EXPECT_EQ(Ids(star.host).size(), 3u);
    // A message to the player who left is refused; ids are not given twice.
    EXPECT_EQ(star.host.Submit(b, "x", 1), DPERR_INVALIDPLAYER);
    // B's place is free again, so a limit of 4 lets D in, but with a new id.
    size_t d = star.Join("D");
    EXPECT_NE(star.joiners[d].OwnID(), b);
}

TEST(SessionCore, LosingTheHostTellsOfTheHostThenTheSession) {
    Star star(3);
    star.Join("A");
    // Just A is told; the host still counts it as a player, which doesn't matter here because Run
    // isn't called again.
    star.joiners[0].PeerGone(1);
    EXPECT_EQ(star.Take(star.joiners[0]),
              (std::vector<Received>{Sys(DPSYS_DESTROYPLAYERORGROUP, 1000), Sys(DPSYS_SESSIONLOST, 0)}));
    EXPECT_EQ(star.joiners[0].Submit(0, "x", 1), DPERR_SESSIONLOST);
    EXPECT_TRUE(star.joiners[0].Players().empty());
}

TEST(SessionCore, LinksThatStayQuietAndJoinsNotWelcomedAreGivenUp) {
    SessionCore host;
    host.OpenAsHost(1, 50, "G", 2, "H");
    // Link 9 connects at time 0 and sends nothing, so each Tick value equals the time waited. The
    // link must survive one millisecond before the deadline and be closed exactly on it.
    host.PeerConnected(9, 0);
    host.Tick(kHelloDeadlineMs - 1);
    EXPECT_TRUE(host.TakeCloses().empty());
    host.Tick(kHelloDeadlineMs);
    EXPECT_EQ(host.TakeCloses(), (std::vector<PeerRef>{9}));

    SessionCore joiner;
    // PeerConnected is never called, so the join can end just by its deadline.
    joiner.StartJoin(3, 1, "J", 0);
    joiner.Tick(kJoinDeadlineMs - 1);
    EXPECT_EQ(joiner.GetRole(), SessionCore::Role::Joining);
    joiner.Tick(kJoinDeadlineMs);
    EXPECT_EQ(joiner.GetRole(), SessionCore::Role::Lost);
    ASSERT_EQ(joiner.Delivered().size(), 1u);
    EXPECT_TRUE(joiner.Delivered()[0].system);
}

TEST(SessionCore, AJoinerBelievesOnlyWhatTheHostMaySay) {
    Star star(3);
    star.Join("A");
    star.Join("B");
    SessionCore& a = star.joiners[0];
    uint32_t b = star.joiners[1].OwnID();
    // These packets all arrive on the host's own link, so they are judged by content alone. Each
    // must leave a debug line and change nothing: the queue stays empty and the list keeps three
    // players, the host, A and B.
    struct Case {
        std::vector<uint8_t> packet;
        const char* line;
    } cases[] = {
        {EncodeData(a.OwnID(), 0, "me", 2), "claims to come from"},
        {EncodeData(4242, 0, "who", 3), "claims to come from"},
        {EncodeData(b, b, "not for a", 9), "delivered to this machine"},
        {EncodePlayers({{a.OwnID(), "A"}}), "without the host"},
        {EncodeLeft(a.OwnID()), "cannot leave that way"},
        {EncodeLeft(1000), "cannot leave that way"},
        {EncodeHello(0, "x"), "a kind the host does not send"},
        {{5, 1, 2}, "truncated"},
        {{200}, "unknown kind"},
    };
    for (const Case& c : cases) {
        a.PeerPacket(1, c.packet.data(), c.packet.size(), star.now);
        EXPECT_TRUE(star.HasDebug(a, c.line)) << c.line;
        EXPECT_TRUE(a.Delivered().empty()) << c.line;
        EXPECT_EQ(Ids(a).size(), 3u) << c.line;
    }
    // A packet from a link that is not the host's.
    std::vector<uint8_t> fine = EncodeData(b, 0, "ok", 2);
    // The same bytes are refused from link 99 and delivered from link 1, so the link makes the
    // difference and not the packet.
    a.PeerPacket(99, fine.data(), fine.size(), star.now);
    EXPECT_TRUE(star.HasDebug(a, "outside the session"));
    EXPECT_TRUE(a.Delivered().empty());
    a.PeerPacket(1, fine.data(), fine.size(), star.now);
    EXPECT_EQ(a.Delivered().size(), 1u);
}
