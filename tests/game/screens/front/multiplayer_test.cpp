// The multiplayer connection screen and the lobby launch's waiting screen, in
// the whole program on the sample data set, against the recording network
// library: the connection chosen, hosting and joining on the local network
// and over TCP/IP, the session poll, and the lobby launch's two outcomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonClass.h"
#include "EditClass.h"
#include "EmbossLabelClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "Preferences.h"
#include "ScrMplayerConnectClass.h"
#include "ScrMultiplayerClass.h"
#include "ShellState.h"
#include "resultsFixture.h"
#include "win/winapi.h"

using namespace resultskit;

namespace {

class Multiplayer : public resultsFixture_c {
protected:
    void SetUp() override {
        p.UseScreen(SC_MultiplayerBattle, shellkit::MakeTestScreen<SC_MultiplayerBattle>);
        resultsFixture_c::SetUp();
        std::snprintf(szPlayerName, sizeof szPlayerName, "%s", "Ada");
    }
    static ScrMultiplayerClass* S() { return static_cast<ScrMultiplayerClass*>(gScreenTable[SC_Multiplayer]); }

    // Calls of one operation since the fake was last reset.
    std::vector<FakeCall> CallsOf(const std::string& name) const {
        std::vector<FakeCall> found;
        for (const FakeCall& c : p.comms.Calls())
            if (c.name == name) found.push_back(c);
        return found;
    }
    void Enter() {
        p.comms.Reset();
        Open(SC_Multiplayer);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_Multiplayer));
    }
    // Replaces a field's text by typing into it.
    void TypeInto(EditClass* field, const std::string& text) {
        Click(field);
        ASSERT_TRUE(field->m_bFocus) << field->m_strName;
        while (!field->m_strText.empty()) {
            p.input.Key(VK_BACK);
            p.Settle();
        }
        p.input.Type(text);
        p.Settle();
    }
    // Lets the poll run once more.
    void Poll() {
        const int before = static_cast<int>(CallsOf("GetCurrentSessionsList").size());
        ASSERT_TRUE(
            p.PassUntil([&] { return static_cast<int>(CallsOf("GetCurrentSessionsList").size()) > before; }, 400, 10));
        p.Settle();
    }
    // A click on a row of the session list.
    void ChooseRow(int row) {
        const ListboxClass& list = *S()->m_pList;
        const int x = list.m_lX + 20;
        const int y = list.m_lY + list.m_lRowHeight * row + list.m_lRowHeight / 2;
        p.input.Move(x, y);
        p.Settle();
        p.input.Click(x, y);
        p.Settle();
    }
    static std::vector<std::string> Sessions() {
        std::vector<std::string> rows;
        for (const ListElementClass* i = S()->m_pList->m_pFirst; i != nullptr; i = i->m_pNext)
            rows.push_back(i->m_pText);
        return rows;
    }
};

// Entry: the name from the preferences, focused; only the two connection
// buttons and YES (disabled); the library started and its providers read.
TEST_F(Multiplayer, EntryStartsTheLibraryAndOffersTheProviders) {
    Enter();
    ScrMultiplayerClass& s = *S();
    EXPECT_EQ(s.m_pName->m_strText, "Ada");
    EXPECT_TRUE(s.m_pName->m_bFocus);
    EXPECT_FALSE(s.m_pTitle->GetText()[0] == '\0');
    EXPECT_TRUE(s.m_pLan->m_bVisible && s.m_pLan->m_bEnabled);
    EXPECT_TRUE(s.m_pTcp->m_bVisible && s.m_pTcp->m_bEnabled);
    EXPECT_TRUE(s.m_pYes->m_bVisible);
    EXPECT_FALSE(s.m_pYes->m_bEnabled);
    for (const GraphicClass* w :
         {static_cast<const GraphicClass*>(s.m_pList), static_cast<const GraphicClass*>(s.m_pHost),
          static_cast<const GraphicClass*>(s.m_pJoin), static_cast<const GraphicClass*>(s.m_pGameName),
          static_cast<const GraphicClass*>(s.m_pAddress)})
        EXPECT_FALSE(w->m_bVisible) << w->m_strName;
    EXPECT_EQ(p.comms.CallNames()[0], "Init");
    EXPECT_EQ(CallsOf("GetServiceProviders").size(), 1u);
    EXPECT_TRUE(p.debug.Saw("ServiceProvider 0 => "));
    Shot("multiplayerEntry");

    // Only a TCP/IP provider: the local network cannot be chosen.
    Open(SC_MainMenu);
    p.comms.Reset();
    p.comms.SetProviders({{TFX_PROVIDER_TCPIP, "Internet TCP/IP"}});
    Open(SC_Multiplayer);
    EXPECT_FALSE(S()->m_pLan->m_bEnabled);
    EXPECT_TRUE(S()->m_pTcp->m_bEnabled);
}

// A library that cannot start shows its fatal message before anything else
// is asked of it.
TEST_F(Multiplayer, ALibraryThatCannotStartSaysWhy) {
    p.comms.Reset();
    p.comms.SetAnswer(FakeCommsOp::Init, DPERR_GENERIC);
    p.comms.SetFailureMessage(6);
    Open(SC_Multiplayer);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_UserError));
    EXPECT_TRUE(CallsOf("GetServiceProviders").empty());
}

// One that names no message shows nothing and the screen stays.
TEST_F(Multiplayer, ALibraryThatCannotStartWithoutAMessage) {
    p.comms.Reset();
    p.comms.SetAnswer(FakeCommsOp::Init, DPERR_GENERIC);
    Open(SC_Multiplayer);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_Multiplayer));
    EXPECT_TRUE(CallsOf("GetServiceProviders").empty());
}

// Addresses: four numbers 0 to 255, written exactly as they print.
TEST(MultiplayerAddress, OnlyPlainDottedAddresses) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"1.2.3.4", true},           {"0.0.0.0", true},    {"255.255.255.255", true},
                 {"192.168.10.1", true},      {"1.2.03.4", false},  {"1.2.3.4 ", false},
                 {" 1.2.3.4", false},         {"256.1.1.1", false}, {"1.2.3", false},
                 {"1.2.3.4.5", false},        {"1..3.4", false},    {"+1.2.3.4", false},
                 {"-0.2.3.4", false},         {"1.2.3.4x", false},  {"", false},
                 {"99999999999.1.1.1", false}};
    for (const auto& c : cases) EXPECT_EQ(ScrMultiplayerClass::IsDottedAddress(c.text), c.valid) << c.text;
}

// The local network: the enumeration and the poll start; the sessions found
// fill the list; a session chosen stays chosen while one of its name is
// listed, and YES goes off when it disappears; a second press changes nothing.
TEST_F(Multiplayer, LocalNetworkSessionsFollowThePoll) {
    Enter();
    ScrMultiplayerClass& s = *S();
    Click(s.m_pLan);
    EXPECT_TRUE(s.m_pLan->m_bToggledOn);
    EXPECT_EQ(s.m_iMode, ScrMultiplayerClass::kLocalNetwork);
    EXPECT_TRUE(s.m_pList->m_bVisible && s.m_pHost->m_bVisible);
    EXPECT_FALSE(s.m_pJoin->m_bVisible);
    EXPECT_EQ(s.m_pHost->m_lX, 375);
    EXPECT_EQ(s.m_pHost->m_lY, 528);
    EXPECT_EQ(CallsOf("InitIpxConnection").size(), 1u);
    EXPECT_TRUE(s.PollRunning());

    p.comms.SetSessions({"Alpha", "Bravo"});
    Poll();
    EXPECT_EQ(Sessions(), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_FALSE(s.m_pYes->m_bEnabled);
    ChooseRow(1);
    EXPECT_TRUE(s.m_pYes->m_bEnabled);
    EXPECT_EQ(s.m_pList->m_pCurrent->m_crText, 0x95CECEu);

    p.comms.SetSessions({"Bravo", "Charlie"});
    Poll();
    ASSERT_NE(s.m_pList->m_pCurrent, nullptr);
    EXPECT_STREQ(s.m_pList->m_pCurrent->m_pText, "Bravo");
    EXPECT_EQ(s.m_pList->m_pCurrent->m_lUser, 0);
    EXPECT_TRUE(s.m_pYes->m_bEnabled);
    Shot("multiplayerLocalNetwork");

    p.comms.SetSessions({"Charlie"});
    Poll();
    EXPECT_EQ(s.m_pList->m_pCurrent, nullptr);
    EXPECT_FALSE(s.m_pYes->m_bEnabled);

    Click(s.m_pLan);
    EXPECT_TRUE(s.m_pLan->m_bToggledOn);
    EXPECT_EQ(CallsOf("InitIpxConnection").size(), 1u);
    EXPECT_TRUE(s.PollRunning());
}

// Joining a chosen session leads to the lobby; a full or silent session
// says so, the screen stays, and coming back from the popup resumes the
// poll without starting the library again.
TEST_F(Multiplayer, JoiningOnTheLocalNetwork) {
    const struct {
        LONG answer;
        uint32_t popup;
    } refusals[] = {{DPERR_NONEWPLAYERS, 3}, {DPERR_TIMEOUT, 6}};
    for (const auto& r : refusals) {
        Enter();
        ScrMultiplayerClass& s = *S();
        Click(s.m_pLan);
        p.comms.SetSessions({"Alpha", "Bravo"});
        Poll();
        ChooseRow(1);
        p.comms.SetAnswer(FakeCommsOp::JoinSession, r.answer);
        Click(s.m_pYes);
        const std::vector<FakeCall> joins = CallsOf("JoinSession");
        ASSERT_EQ(joins.size(), 1u);
        EXPECT_EQ(joins[0].numbers[0], 1);
        EXPECT_EQ(joins[0].texts[0], "Ada");
        p.Settle();
        EXPECT_EQ(Current(), static_cast<uint32_t>(SC_UserErrorBack));
        EXPECT_FALSE(s.PollRunning());
        EXPECT_TRUE(s.m_bEnumWasRunning);
        EXPECT_FALSE(p.comms.Live()->m_bEnumerating);
        Open(SC_Multiplayer);
        EXPECT_EQ(Current(), static_cast<uint32_t>(SC_Multiplayer));
        EXPECT_EQ(CallsOf("Init").size(), 1u);
        EXPECT_TRUE(s.PollRunning());
        EXPECT_TRUE(p.comms.Live()->m_bEnumerating);
        Open(SC_MainMenu);
    }
    Enter();
    Click(S()->m_pLan);
    p.comms.SetSessions({"Alpha"});
    Poll();
    ChooseRow(0);
    Click(S()->m_pYes);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));
    EXPECT_FALSE(S()->PollRunning());
}

// Hosting: a game name, the player count chosen like radio buttons, then
// YES opens the session and leads to the lobby; a refused session is traced
// and the screen stays. A game name is cut to 19 characters as it is typed.
TEST_F(Multiplayer, HostingASession) {
    Enter();
    ScrMultiplayerClass& s = *S();
    Click(s.m_pLan);
    Click(s.m_pHost);
    EXPECT_TRUE(s.m_bHost);
    EXPECT_TRUE(s.m_pGameName->m_bVisible && s.m_pGameName->m_bFocus);
    EXPECT_TRUE(s.m_pCounts[0]->m_bToggledOn);
    EXPECT_FALSE(s.m_pYes->m_bEnabled);
    TypeInto(s.m_pGameName, "A game name of 25 letters");
    EXPECT_EQ(s.m_pGameName->m_strText, "A game name of 25 l");
    EXPECT_TRUE(s.m_pYes->m_bEnabled);
    Click(s.m_pCounts[2]);
    Click(s.m_pCounts[1]);
    EXPECT_FALSE(s.m_pCounts[0]->m_bToggledOn);
    EXPECT_TRUE(s.m_pCounts[1]->m_bToggledOn);
    EXPECT_FALSE(s.m_pCounts[2]->m_bToggledOn);
    EXPECT_EQ(s.m_iMaxPlayers, 3);
    Shot("multiplayerHost");

    // The name emptied: YES goes off whatever else is typed.
    TypeInto(s.m_pName, "");
    EXPECT_FALSE(s.m_pYes->m_bEnabled);
    TypeInto(s.m_pName, "Grace");

    p.comms.SetAnswer(FakeCommsOp::OpenSession, DPERR_GENERIC);
    Click(s.m_pYes);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_Multiplayer));
    EXPECT_TRUE(p.debug.Saw("Error returned: hr = DPERR_GENERIC"));

    p.comms.SetAnswer(FakeCommsOp::OpenSession, DP_OK);
    Click(s.m_pYes);
    const std::vector<FakeCall> opens = CallsOf("OpenSession");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].texts, (std::vector<std::string>{"A game name of 25 l", "Grace"}));
    EXPECT_EQ(opens[1].numbers[0], 3);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));
    EXPECT_STREQ(szPlayerName, "Grace");
}

// TCP/IP: join by address needs a well-formed address; YES connects there
// and the first session found is joined; a second press of the TCP/IP button
// stops the connection under way; no session within eleven polls says so.
TEST_F(Multiplayer, JoiningByAddress) {
    Enter();
    ScrMultiplayerClass& s = *S();
    Click(s.m_pTcp);
    EXPECT_EQ(s.m_iMode, ScrMultiplayerClass::kTcpIp);
    EXPECT_FALSE(s.m_pList->m_bVisible);
    EXPECT_TRUE(s.m_pHost->m_bVisible && s.m_pJoin->m_bVisible);
    EXPECT_EQ(s.m_pHost->m_lX, 105);
    EXPECT_FALSE(s.PollRunning());
    Click(s.m_pJoin);
    EXPECT_TRUE(s.m_pAddress->m_bVisible && s.m_pAddress->m_bFocus);
    TypeInto(s.m_pAddress, "1.2.03.4");
    EXPECT_FALSE(s.m_pYes->m_bEnabled);
    TypeInto(s.m_pAddress, "10.0.0.7");
    EXPECT_TRUE(s.m_pYes->m_bEnabled);
    Shot("multiplayerAddress");

    Click(s.m_pYes);
    const std::vector<FakeCall> inits = CallsOf("InitTcpIpConnection");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].texts[0], "10.0.0.7");
    EXPECT_EQ(inits[0].numbers[0], 0);
    EXPECT_TRUE(s.PollRunning());
    Click(s.m_pTcp);  // cancels
    EXPECT_FALSE(s.PollRunning());
    EXPECT_FALSE(p.comms.Live()->m_bEnumerating);

    // No session at the address: the eleventh empty poll gives up. (While
    // a connection is under way YES is off; typing turns it on again.)
    TypeInto(s.m_pAddress, "10.0.0.7");
    Click(s.m_pYes);
    Poll();
    EXPECT_FALSE(s.m_pYes->m_bEnabled);
    for (int i = 0; i < 9; ++i) Poll();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_Multiplayer));
    EXPECT_TRUE(s.PollRunning());
    Poll();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_UserErrorBack));
    EXPECT_FALSE(s.m_bPollWasRunning);
    EXPECT_FALSE(s.m_bEnumWasRunning);
    Open(SC_Multiplayer);
    EXPECT_FALSE(s.PollRunning());

    // A full session is tried again at the next poll; then joined.
    TypeInto(s.m_pAddress, "10.0.0.7");
    Click(s.m_pYes);
    p.comms.SetSessions({"Remote"});
    p.comms.SetAnswer(FakeCommsOp::JoinSession, DPERR_NONEWPLAYERS);
    Poll();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_Multiplayer));
    p.comms.SetAnswer(FakeCommsOp::JoinSession, DP_OK);
    Poll();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));
    const std::vector<FakeCall> joins = CallsOf("JoinSession");
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(joins[1].numbers[0], 0);
    EXPECT_TRUE(Sessions().empty());
}

// NO leaves the network and goes back to the main menu, keeping the name.
TEST_F(Multiplayer, NoLeavesTheNetwork) {
    Enter();
    Click(S()->m_pLan);
    TypeInto(S()->m_pName, "Lin");
    Click(S()->m_pNo);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MainMenu));
    EXPECT_FALSE(CallsOf("UnInit").empty());
    EXPECT_FALSE(S()->PollRunning());
    EXPECT_STREQ(szPlayerName, "Lin");
}

// The lobby launch: the waiting screen, then the lobby, or the quit question
// straight after it when the launch fails.
TEST_F(Multiplayer, LobbyLaunch) {
    const struct {
        LONG answer;
        uint32_t next;
    } cases[] = {{0, SC_MultiplayerBattle}, {-1, 715}};
    for (const auto& c : cases) {
        p.comms.Reset();
        p.comms.SetAnswer(FakeCommsOp::FinishLobbyLaunch, c.answer);
        PostMessageA(ghMainWnd, WM_USER + 2, 0, 0);
        p.Pass();
        EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MplayerConnect));
        EXPECT_EQ(CallsOf("FinishLobbyLaunch").size(), 1u);
        auto* waiting = static_cast<ScrMplayerConnectClass*>(gScreenTable[SC_MplayerConnect]);
        ASSERT_NE(waiting, nullptr);
        EXPECT_STREQ(waiting->m_pNotice->GetText(), "Connecting...");
        if (c.answer == 0) Shot("lobbyLaunch");
        EXPECT_EQ(TakeSwitches(), (std::vector<uint32_t>{c.next}));
    }
}

}  // namespace
