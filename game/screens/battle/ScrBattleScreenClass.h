// The battle screen, screen 26: the 3D battlefield view with the console
// strip along its bottom. Entered as 126 it is the same object in its
// deployment view. The render engine draws the view; the program paints the
// console and the chat into off-screen canvases and hands them to the engine,
// which shows them over the view.
//
// The screen turns the player's mouse into orders (picks on the view, the
// action buttons, the unit-bar plates, the console buttons and the chat
// entry); every order that changes the game goes out as a game message, so
// the same path serves network play, and what the player sees after a click
// is the local replay of that message. The screen itself changes only the
// active-unit selection, the highlight and pointer shown, and the console.
//
// Console modes say which console buttons can be used: 0 nothing (while an
// animation or a fight is shown), 1 a computer player's turn, 2 the local
// player's turn, 3 another human's turn (and the battle view on game turn
// 0), 4 deployment.
//
// A multiplayer lobby may set a turn time: then the local player's turn
// runs against a window timer shown as an hourglass, and the continue popup
// ends the turn when the time is up.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "ScreenContainers.h"
#include "SessionScreens.h"
#include "objectID.h"
#include "rulesTypes.h"
#include "win/wintypes.h"

class ButtonClass;
class EditClass;
class GdiClass;
class LabelClass;
class ListboxClass;
class SpriteClass;
class unit_c;
struct RenderPickRecord;
struct cardDisplay_t;

// The console strip: the bottom 128 rows of the screen.
inline constexpr LONG kConsoleHeight = 128;
// The chat canvas, over the lower left of the view.
inline constexpr LONG kChatSize = 256;
// Window timers of the battle screen: the turn timer and the chat ageing.
inline constexpr UINT_PTR kTurnTimerId = 3;
inline constexpr UINT_PTR kChatAgeTimerId = 4;
inline constexpr UINT kTurnTimerMs = 1000;
// The hourglass frames: 0..7 while time runs, 8 when it is up.
inline constexpr LONG kHourglassFrames = 9;
// The action buttons: two rows of five cells of 20 x 17 from (547, 51).
inline constexpr LONG kActionButtons = 10;
inline constexpr LONG kActionCellsX = 547, kActionCellsY = 51, kActionCellW = 20, kActionCellH = 17;
// The unit-bar plates of the console: five from (87, 99); the strip that
// takes clicks is x 92..652, y 100..128.
inline constexpr LONG kConsolePlates = 5;
inline constexpr LONG kPlatesX = 87, kPlatesY = 99;
inline constexpr LONG kPlateStripLeft = 92, kPlateStripTop = 100, kPlateStripRight = 652;

// The console's twelve buttons, by their art file names.
namespace consoleArt {
inline constexpr const char* EndTurn = "s26_btn3_endturn_Int_ssp.bmz";
inline constexpr const char* Done = "s26_btn3_quit_Int_ssp.bmz";
inline constexpr const char* Map = "s26_btn3_map_Int_ssp.bmz";
inline constexpr const char* LoadSave = "s26_btn3_loadsave_Int_ssp.bmz";
inline constexpr const char* Deploy = "s26_btn3_deploy_Int_ssp.bmz";
inline constexpr const char* AutoDeploy = "s26_btn3_autodeploy_Int_ssp.bmz";
inline constexpr const char* ScrollLeft = "s26_btn3_scrollL_Int_ssp.bmz";
inline constexpr const char* ScrollRight = "s26_btn3_scrollR_Int_ssp.bmz";
inline constexpr const char* ArmyDisplay = "s26_btn3_armydisplay_Int_ssp.bmz";
inline constexpr const char* Sort = "s26_btn3_sort_Int_ssp.bmz";
inline constexpr const char* Headquarters = "s26_btn3_HQ_Int_ssp.bmz";
inline constexpr const char* Cancel = "s26_btn3_cancel_Int_ssp.bmz";
}  // namespace consoleArt

// 1 while the main window's idle tick says the mouse rests; hover picks act
// only then.
extern uint8_t gbMouseResting;
// Two-second ticks since the chat list last dropped its oldest row.
extern uint32_t gChatAgeTicks;

class ScrBattleScreenClass : public ScreenClass, public BattleScreenSession {
public:
    ScrBattleScreenClass();
    // Deletes every widget the screen made, in its lists and outside them.
    ~ScrBattleScreenClass() override;

    // ---- Screen slots ----
    // Builds the console's widgets, the chat list and entry.
    bool Load() override;
    // Entry as 26 or 126: the turn set-up unless the screen comes back from
    // a popup, the unit picked in the army display, the console, rendering
    // and the chat. False when rendering cannot start.
    bool ScrReset(uint32_t code) override;
    // Rendering stopped (false when that fails), no pointer.
    bool ScrLeave(uint32_t code) override;
    // Timers, mouse messages in console coordinates, idle and activity
    // notices, chat keys and chat lines; always 1.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The console is handed to the engine: no 2D frame is drawn.
    bool Draw(IDirectDrawSurface4* target) override;
    // A pick event of the 3D view.
    void ProcessRenderUI(const uint8_t* event, uint32_t length) override;
    void ButtonPressed(ButtonClass* button) override;
    void EditKey(EditClass* field, int key) override;

    // ---- Picks and orders ----
    // A pick of the view (or a plate click made into a pick); always true.
    bool ProcessRenderUI(const RenderPickRecord& pick);
    // Ends the local player's turn: the timer stopped, the last turn saved
    // outside a multiplayer game, the end-of-turn message.
    void EndTurn();

    // ---- Entry, modes and the turn timer ----
    bool StartTurnOnScreen();
    void SetConsoleMode(uint32_t mode) override;
    uint32_t GetConsoleMode() const override { return m_nConsoleMode; }
    void TimerStart(uint32_t seconds);
    void TimerDisabled();
    void TimerTick();
    void TimerExpired();

    // ---- The console ----
    // Repaints the console and hands it to the engine. hover: a unit, a hex
    // (type Map) or 0; left and right: null for the normal console, both
    // given for a fight; ambushSide: 0 none, 1 left, 2 right. False when the
    // unit bar cannot draw.
    bool UpdateConsole(objectID_c hover, const cardDisplay_t* left, const cardDisplay_t* right,
                       int32_t ambushSide) override;
    // The chat list and entry painted and handed to the engine; the engine's
    // answer (false also when the canvas cannot be made).
    bool RenderChatCanvas() override;
    ListboxClass* ConsoleMessageList() override { return m_pChatList; }
    void EnableConsoleCancel(bool enabled) override;
    // The help-text id of the console element at a console point; 0 for
    // none. And its text, or null.
    objectID_c GetHelpTextOidFromConsoleXY(LONG x, LONG y);
    const char* GetHelpTextFromConsoleXY(LONG x, LONG y);
    // Ten status lights from (x, y): lit, then spent, then damaged, then
    // empty.
    void DrawActionBar(LONG x, LONG y, LONG lit, LONG spent, LONG damaged);
    // count holes (big ones two cells wide) across the card at (x, y).
    void DrawBulletHoles(LONG x, LONG y, LONG count, bool big);

    // ---- Widgets and state (in order) ----
    uint32_t m_dwTimerID = 0;          // the running turn timer's id; 0 for none
    uint32_t m_dwMaxTime = 0;          // the turn's time limit in seconds
    uint32_t m_dwStartTime = 0;        // timeGetTime when the timer started
    uint8_t m_bNewTurn = 0;            // set by the between-turns screen: start the turn on the next entry as 26
    uint8_t m_bReselectUnit = 0;       // set by the army display: bring the active unit into view on the next entry
    GdiClass* m_pConsole = nullptr;    // "Console", 800 x 128, handed to the engine
    LinkedListClass m_ConsoleWidgets;  // the buttons and the hourglass, drawn and offered messages in order
    SpriteClass* m_pPanel = nullptr;
    SpriteClass* m_pActionButtons = nullptr;  // 5 x 39 frames of 20 x 17
    SpriteClass* m_pFireClass = nullptr;
    SpriteClass* m_pMoveType = nullptr;
    SpriteClass* m_pCardBase = nullptr;
    SpriteClass* m_pTerrainCard = nullptr;  // 17 frames, by terrain
    LabelClass* m_pTerrainLabel = nullptr;
    LabelClass* m_pLeftName = nullptr;
    LabelClass* m_pRightName = nullptr;
    SpriteClass* m_pLights = nullptr;  // 0 lit, 1 spent, 2 damaged, 3 empty
    SpriteClass* m_pStampMIA = nullptr;
    SpriteClass* m_pStampKIA = nullptr;
    SpriteClass* m_pStampSuppress = nullptr;
    SpriteClass* m_pStampAmbush = nullptr;
    SpriteClass* m_pStampSurrendered = nullptr;
    SpriteClass* m_pStampOverrun = nullptr;
    SpriteClass* m_pHoleSmall = nullptr;
    SpriteClass* m_pHoleBig = nullptr;
    SpriteClass* m_pHourglass = nullptr;
    ButtonClass* m_pCancel = nullptr;
    ButtonClass* m_pLoadSave = nullptr;
    ButtonClass* m_pMap = nullptr;
    ButtonClass* m_pArmyDisplay = nullptr;
    ButtonClass* m_pScrollLeft = nullptr;
    ButtonClass* m_pScrollRight = nullptr;
    ButtonClass* m_pSort = nullptr;
    ButtonClass* m_pHeadquarters = nullptr;
    ButtonClass* m_pDeploy = nullptr;
    ButtonClass* m_pAutoDeploy = nullptr;
    ButtonClass* m_pDone = nullptr;
    ButtonClass* m_pEndTurn = nullptr;
    uint32_t m_nConsoleMode = 0;
    ListboxClass* m_pChatList = nullptr;  // "ChatListBox", 10 rows, kept across screen changes
    EditClass* m_pChatEntry = nullptr;    // "ChatEntry"

private:
    // The console in its two forms.
    void DrawNormalConsole(objectID_c hover);
    void DrawCombatConsole(const cardDisplay_t& left, const cardDisplay_t& right, int32_t ambushSide);
    void DrawCombatCard(const cardDisplay_t& card, bool right, int32_t ambushSide);
    void DrawTerrainCard(coord_t hex);
    // The fire and move icons and bars of a unit.
    void DrawUnitBars(const unit_c& unit);
    void FinishConsole();
    // The equipment picture of a picture index, made on first use.
    SpriteClass* EquipPicture(uint16_t index);

    // Picks by screen and kind.
    void PickUnitInBattle(const RenderPickRecord& pick);
    void PickUnitInDeployment(const RenderPickRecord& pick);
    void PickTerrainInBattle(const RenderPickRecord& pick, coord_t hex, objectID_c hexId);
    void PickTerrainInDeployment(const RenderPickRecord& pick, coord_t hex, objectID_c hexId);
    // The mouse in the console: the action buttons, the plates, the
    // explanation popup; true when the click was used.
    bool ClickActionButton(LONG x, LONG y);
    bool ClickPlate(LONG x, LONG y, bool right);
    bool ExplainConsolePoint(LONG x, LONG y);
    // The idle and activity notice.
    void OnActivity(WPARAM resting, LPARAM cause);
    // Chat.
    void OnChatLine(WPARAM sender, const char* text);
    void OnChatKey(UINT message, WPARAM key, LPARAM lParam);
    void AgeChat();
    // Console messages in console coordinates.
    LRESULT OnConsoleMouse(UINT message, WPARAM wParam, LPARAM lParam);

    ButtonClass* MakeConsoleButton(const char* art, LONG x, LONG y, LONG hotWidth, LONG hotHeight, COLORREF key,
                                   bool visible, unsigned short helpId, const char* missingHelp);
    // Sets a button's shown and usable flags and its frame.
    static void SetButton(ButtonClass* button, bool shown, bool usable);
    static void SetButtonUsable(ButtonClass* button, bool usable);

    SpriteClass* m_pPictures[1000] = {};  // the equipment pictures of the combat cards, by picture index
};

// The battle screen object when it exists; null otherwise.
extern ScrBattleScreenClass* gpBattleScreen;
ScrBattleScreenClass* BattleScreen();

// The camera of the battle view centred on a unit's hex (through the render
// bridge); on the game's active unit: false when there is none.
bool CenterCameraOnUnit(objectID_c unit);
bool CenterCameraOnActiveUnit();
// The cancel order: the take-back of the game's active unit's last order,
// except in the deployment view.
void SendAbortAction();
// For the in-battle popups: the next entry of the battle screen as 26 starts
// the turn (timer, first unit); the local player's turn ends as the end-turn
// button's question ends it. Neither does anything before the battle screen
// object exists.
void SetBattleScreenNewTurn();
void EndBattleScreenTurn();

// The action button 0..9 under a console point, or -1.
int32_t ActionButtonAtConsolePoint(LONG x, LONG y);

// The deployment kind of the game's turn: the set-up on turn 0, else during
// play.
deployWhen_e DeploymentKindOfTurn();
