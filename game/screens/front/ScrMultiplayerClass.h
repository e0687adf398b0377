// The multiplayer connection screen, screen 11: the player types a name,
// picks a connection (the local network or TCP/IP) and then hosts a new
// session (a game name and 2, 3 or 4 players) or joins one: on the local
// network by choosing from the sessions found, over TCP/IP by typing the
// host's address, after which the first session found there is joined. A
// session hosted or joined leads to the multiplayer lobby; NO leaves the
// network and goes back to the main menu.
//
// While the local network is chosen (and while a connection by address is
// under way) the session enumeration runs and a 500 ms window-less timer
// polls it; both are stopped when the screen is left and resumed when it
// comes back from the user-error or continue popup.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "win/wintypes.h"

class ButtonClass;
class EditClass;
class EmbossLabelClass;
class LabelClass;
class ListboxClass;
class SpriteClass;

class ScrMultiplayerClass : public ScreenClass {
public:
    enum mode_e { kNoMode = 0, kLocalNetwork = 1, kTcpIp = 2 };
    // Polls in a row without a session at a TCP/IP address before giving up.
    static constexpr int kMostEmptyPolls = 10;
    static constexpr UINT kPollMs = 500;
    // Most characters any of the three fields keeps.
    static constexpr size_t kFieldChars = 19;

    ScrMultiplayerClass() : ScreenClass(SC_Multiplayer, 400) { Load(); }
    ~ScrMultiplayerClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    bool ScrLeave(uint32_t code) override;
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ButtonPressed(ButtonClass* button) override;
    void ListboxSelected(ListboxClass* list) override;
    void EditKey(EditClass* field, int key) override;

    // The timer procedure of the session poll (run on the interface thread).
    static void PollSessionsTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
    // One poll of the sessions found.
    void PollSessions();

    // The local network and hosting: a name, and a game name to host or a
    // session chosen to join.
    bool IsReadyToJoinOrHost() const;
    // TCP/IP: a name, and a game name to host or a well-formed address to
    // join.
    bool IsValidAddressEntry() const;
    // Exactly four numbers 0 to 255 separated by points, without leading
    // zeros, blanks or anything after them.
    static bool IsDottedAddress(const char* text);

    bool PollRunning() const { return m_uPollTimer != 0; }

    SpriteClass* m_pBackground = nullptr;
    EmbossLabelClass* m_pTitle = nullptr;
    SpriteClass* m_pListFrame = nullptr;
    LabelClass* m_pListCaption = nullptr;
    ButtonClass* m_pNo = nullptr;
    LabelClass* m_pNameCaption = nullptr;
    EditClass* m_pName = nullptr;
    ButtonClass* m_pLan = nullptr;
    ButtonClass* m_pTcp = nullptr;
    ListboxClass* m_pList = nullptr;
    ButtonClass* m_pHost = nullptr;
    ButtonClass* m_pJoin = nullptr;
    SpriteClass* m_pGameFrame = nullptr;
    LabelClass* m_pGameCaption = nullptr;
    EditClass* m_pGameName = nullptr;
    LabelClass* m_pCountCaption = nullptr;
    ButtonClass* m_pCounts[3] = {};
    SpriteClass* m_pAddressFrame = nullptr;
    LabelClass* m_pAddressCaption = nullptr;
    EditClass* m_pAddress = nullptr;
    ButtonClass* m_pYes = nullptr;

    int m_iMode = kNoMode;
    bool m_bHost = false;
    int m_iMaxPlayers = 2;
    UINT_PTR m_uPollTimer = 0;
    int m_iEmptyPolls = 0;
    bool m_bPollWasRunning = false;
    bool m_bEnumWasRunning = false;

private:
    void StartPoll();
    void StopPoll();
    void StopEnumeration();
    void ShowList(bool shown);
    void ShowHostWidgets(bool shown);
    void ShowAddressWidgets(bool shown);
    void DropChosenSession();
    void SetYes(bool enabled);
    bool YesReady() const;
    void PressLocalNetwork();
    void PressTcpIp();
    void PressHost();
    void PressJoinByAddress();
    void PressPlayerCount(int index);
    void PressYes();
    void ConnectByAddress();
    void Join(int sessionIndex);
};
