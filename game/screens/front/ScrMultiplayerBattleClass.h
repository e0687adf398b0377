// The multiplayer battle lobby, screen 17: the machines of one session meet
// here before a battle. The host chooses a scenario made for the session's
// number of players, or a saved multiplayer game, and sets up the player
// slots (the game player each machine plays, its side, its turn time and
// eight options); every other machine mirrors the host's choices, fetches a
// saved game it lacks from the host and refuses to go on with a scenario
// file other than the host's. Everybody chats. The host's YES starts the
// battle on every machine with one game-start message.
//
// The lobby's state travels as game messages: the host owns the file block
// and the four rows and broadcasts them; every broadcast message is applied
// on the sending machine too, so host and clients share the receive code
// (the LobbySession calls below). A one-second window-less timer follows
// the session's players.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameSetupRecord.h"
#include "ScreenClass.h"
#include "SessionScreens.h"
#include "win/wintypes.h"

class ButtonClass;
class EditClass;
class EmbossLabelClass;
class GdiClass;
class LabelClass;
class ListboxClass;
class ListElementClass;
class SpriteClass;

class ScrMultiplayerBattleClass : public ScreenClass, public LobbySession {
public:
    static constexpr int kSlots = gameSetup::kRows;
    static constexpr int kOptions = gameSetup::row::kModifiers;
    static constexpr UINT kTimerMs = 1000;
    static constexpr int kTurnTimeStates = 6;
    // Side button states: the two sides and none.
    static constexpr LONG kSideNone = 2;

    ScrMultiplayerBattleClass() : ScreenClass(SC_MultiplayerBattle, 400) { Load(); }
    ~ScrMultiplayerBattleClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    bool ScrLeave(uint32_t code) override;
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ButtonPressed(ButtonClass* button) override;
    void ListboxSelected(ListboxClass* list) override;
    void EditKey(EditClass* field, int key) override;

    // LobbySession.
    void ReceivePlayerData(const SessionPlayerRow& row) override;
    void CheckGameDataBlock(const GameDataBlock& block) override;
    void SendPlayerData(DWORD dpID, uint8_t slot) override;
    void SendGameData() override;
    void InitGameDataFromScenInfo() override;
    void RequestAllPlayerData() override;
    void ResetLobby() override;

    // A file is chosen and every shown slot has a game player.
    bool IsLobbyReady() const;
    // One pass of the lobby timer: the session's players into the slots.
    void LobbyTimerPass();
    static void LobbyTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    // The host's start of the battle for every machine.
    void StartMultiplayerGame();
    bool TimerRunning() const { return m_uTimer != 0; }
    // The session's player count, at most the four slots.
    int SessionPlayers() const;

    GameDataBlock m_block;                 // the lobby's file block
    SessionPlayerRow m_rows[kSlots];       // the slots' rows
    std::vector<std::string> m_itemNames;  // base names of the file list's items

    SpriteClass* m_pBackground = nullptr;
    EmbossLabelClass* m_pTitle = nullptr;
    LabelClass* m_pDescCaption = nullptr;
    ButtonClass* m_pSwitch = nullptr;
    ListboxClass* m_pKinds = nullptr;
    LabelClass* m_pPlayersCaption = nullptr;
    SpriteClass* m_pSlotPictures[kSlots] = {};
    SpriteClass* m_pFileFrame = nullptr;
    LabelClass* m_pSlotNames[kSlots] = {};
    GdiClass* m_pSwatches[kSlots] = {};
    ButtonClass* m_pOptions[kSlots][kOptions] = {};
    ButtonClass* m_pHuman[kSlots] = {};
    ButtonClass* m_pSide[kSlots] = {};
    ButtonClass* m_pTurnTime[kSlots] = {};
    ListboxClass* m_pFiles = nullptr;
    ButtonClass* m_pFilesUp = nullptr;
    ButtonClass* m_pFilesDown = nullptr;
    LabelClass* m_pChosen = nullptr;
    ListboxClass* m_pDescription = nullptr;
    ButtonClass* m_pDescUp = nullptr;
    ButtonClass* m_pDescDown = nullptr;
    ListboxClass* m_pChat = nullptr;
    EditClass* m_pChatEntry = nullptr;
    ButtonClass* m_pNo = nullptr;
    ButtonClass* m_pYes = nullptr;

    UINT_PTR m_uTimer = 0;
    bool m_bTimerWasRunning = false;
    bool m_bHost = false;

private:
    void StartTimer();
    void StopTimer();
    void ClearLobbyData();
    void ShowHostWidgets();
    void EnableSlotButtons();
    void RedrawSlot(int slot);
    void PaintSwatch(int slot, bool filled, COLORREF colour);
    bool SlotColour(int slot, COLORREF* colour) const;
    void SelectKind(ListElementClass* item);
    void FillFileList(bool saves);
    void ChooseFile();
    void SetSlotSide(int slot, LONG state);
    void SetYes();
    void LeaveSession();
    int RowOfPlayer(DWORD dpID) const;
    std::string SlotName(int slot) const;
};
