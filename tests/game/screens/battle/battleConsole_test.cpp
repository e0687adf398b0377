// The battle console: the action-cell hit test, the console modes, the
// console on another player's turn, help texts and explanations, the
// pictures of both forms, and the chat.
#include <cstdlib>
#include <cstring>

#include "BattleRules.h"
#include "ButtonClass.h"
#include "EditClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "battleFixture.h"
#include "combat_c.h"
#include "gamingInfo_c.h"
#include "kit/draw/Surfaces.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "referencePicture.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace battlekit;

namespace {

class battleConsole_f : public battleFixture_c {};

gamingInfo_c& Game() { return *quorGetPointer_c().GameInfo(); }

// Pixels of a rectangle of a surface.
std::vector<uint16_t> Block(IDirectDrawSurface4* surface, RECT r) {
    const std::vector<uint16_t> all = tfxkit::Pixels(surface);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    surface->GetSurfaceDesc(&desc);
    std::vector<uint16_t> out;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) out.push_back(all[static_cast<size_t>(y) * desc.dwWidth + x]);
    return out;
}

}  // namespace

TEST(ActionCells, HitTest) {
    const struct {
        LONG x, y;
        int32_t button;
    } kCases[] = {
        {547, 51, 0},  {566, 67, 0},  {567, 51, 1},  {646, 51, 4}, {547, 68, 5}, {646, 84, 9}, {546, 51, -1},
        {547, 50, -1}, {647, 60, -1}, {600, 85, -1}, {0, 0, -1},   {-5, 60, -1}, {606, 70, 7},
    };
    for (const auto& c : kCases) EXPECT_EQ(ActionButtonAtConsolePoint(c.x, c.y), c.button) << c.x << ", " << c.y;
}

// Which console buttons each mode shows and lets the player use.
TEST_F(battleConsole_f, ModesSetTheButtons) {
    ASSERT_NE(Enter(26), nullptr);
    struct flags_t {
        bool shown, usable;
    };
    const struct {
        uint32_t mode;
        int turn;
        bool multiplayer;
        flags_t endTurn, done, map, hq, loadSave, sort, army, deploy, autoDeploy;
    } kCases[] = {
        // mode turn mp   end turn      done          map         hq            load/save   sort/scroll  army
        // deploy        auto-deploy
        {0,
         2,
         false,
         {true, false},
         {false, false},
         {true, false},
         {true, false},
         {true, false},
         {true, false},
         {true, false},
         {true, false},
         {false, false}},
        {1,
         2,
         false,
         {true, false},
         {false, false},
         {true, false},
         {true, false},
         {true, false},
         {true, false},
         {true, false},
         {true, false},
         {false, false}},
        {2,
         2,
         false,
         {true, true},
         {false, false},
         {true, true},
         {true, true},
         {true, true},
         {true, true},
         {true, true},
         {true, true},
         {false, false}},
        {3,
         0,
         false,
         {true, false},
         {false, false},
         {true, true},
         {true, false},
         {true, false},
         {true, false},
         {true, false},
         {true, false},
         {false, false}},
        {4,
         0,
         false,
         {false, true},
         {true, true},
         {true, true},
         {true, true},
         {true, false},
         {true, true},
         {true, true},
         {false, false},
         {true, true}},
        {4,
         3,
         false,
         {false, true},
         {true, true},
         {true, true},
         {true, true},
         {true, false},
         {true, true},
         {true, true},
         {false, false},
         {false, false}},
        // In a network game the automatic deployment is never offered: it
        // would place units on this machine only.
        {4,
         0,
         true,
         {false, true},
         {true, true},
         {true, true},
         {true, true},
         {true, false},
         {true, true},
         {true, true},
         {false, false},
         {false, false}},
    };
    for (const auto& c : kCases) {
        Game().m_gameTurn = static_cast<int16_t>(c.turn);
        Game().m_multiplayerYN = c.multiplayer ? 1 : 0;
        screen->SetConsoleMode(c.mode);
        const auto check = [&](ButtonClass* b, flags_t want, const char* what) {
            ASSERT_NE(b, nullptr) << what;
            EXPECT_EQ(b->m_bVisible, want.shown) << what << " in mode " << c.mode << " turn " << c.turn;
            EXPECT_EQ(b->m_bEnabled, want.usable) << what << " in mode " << c.mode << " turn " << c.turn;
        };
        check(screen->m_pEndTurn, c.endTurn, "end turn");
        check(screen->m_pDone, c.done, "done");
        check(screen->m_pMap, c.map, "map");
        check(screen->m_pHeadquarters, c.hq, "headquarters");
        check(screen->m_pLoadSave, c.loadSave, "load/save");
        check(screen->m_pSort, c.sort, "sort");
        check(screen->m_pScrollLeft, c.sort, "scroll left");
        check(screen->m_pScrollRight, c.sort, "scroll right");
        check(screen->m_pArmyDisplay, c.army, "army display");
        check(screen->m_pDeploy, c.deploy, "deploy");
        check(screen->m_pAutoDeploy, c.autoDeploy, "auto-deploy");
        EXPECT_EQ(screen->GetConsoleMode(), c.mode);
    }
    // The done button can be used in deployment once a unit is on the map,
    // and the deploy button on the own turn while one waits.
    UnitAt(kOwnUnit).m_status = statusReady;
    screen->SetConsoleMode(4);
    EXPECT_FALSE(screen->m_pDone->m_bEnabled);
    UnitAt(kReadyUnit).m_status = statusOnMap;
    screen->SetConsoleMode(4);
    EXPECT_TRUE(screen->m_pDone->m_bEnabled);
    UnitAt(kOwnUnit).m_status = statusOnMap;
    screen->SetConsoleMode(2);
    EXPECT_FALSE(screen->m_pDeploy->m_bEnabled);
}

// The automatic deployment places the local player's units with the dice
// seeded with 5, and never in a network game.
TEST_F(battleConsole_f, AutoDeploymentOnlyForTheLocalPlayerOutsideNetworkGames) {
    Turn(1, 0);  // the computer's part of the set-up turn is on
    ASSERT_NE(Enter(126), nullptr);
    ASSERT_TRUE(screen->m_pAutoDeploy->m_bVisible);
    screen->ButtonPressed(screen->m_pAutoDeploy);
    ASSERT_EQ(FakeRules().autoDeployed.size(), 1u);
    EXPECT_EQ(FakeRules().autoDeployed[0].first.GetID(), gLocalPlayerID.GetID());
    EXPECT_EQ(FakeRules().autoDeployed[0].second, 5u);
    EXPECT_EQ(quorGetPointer_c().Random()->GetSeededYN(), 0);
    EXPECT_TRUE(screen->m_pDone->m_bEnabled);
    Game().m_multiplayerYN = 1;
    screen->ButtonPressed(screen->m_pAutoDeploy);
    EXPECT_EQ(FakeRules().autoDeployed.size(), 1u);
}

// On another player's turn the console shows the bar, the panel and the
// buttons of the mode: no action buttons and no cards.
TEST_F(battleConsole_f, AnotherPlayersTurnShowsNoCards) {
    Game().m_activeUnit = UnitId(kOwnUnit);
    FakeRules().states[0] = 1;
    FakeRules().commands[0] = cmd4Rally;
    ASSERT_NE(Enter(26), nullptr);
    screen->UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    IDirectDrawSurface4* console = LastConsoleImage();
    ASSERT_NE(console, nullptr);
    const RECT cards{262, 2, 537, 76}, actions{545, 49, 649, 87};
    const std::vector<uint16_t> ownCards = Block(console, cards), ownActions = Block(console, actions);
    // The same console with no active unit: panel only where cards and
    // buttons stand.
    Game().m_activeUnit = objectID_c();
    screen->UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    const std::vector<uint16_t> emptyCards = Block(console, cards), emptyActions = Block(console, actions);
    EXPECT_NE(ownCards, emptyCards);
    EXPECT_NE(ownActions, emptyActions);
    Game().m_activeUnit = UnitId(kEnemy);
    Turn(1, 2);
    screen->SetConsoleMode(1);
    screen->UpdateConsole(UnitId(kOwnUnit), nullptr, nullptr, 0);
    EXPECT_EQ(Block(console, cards), emptyCards);
    EXPECT_EQ(Block(console, actions), emptyActions);
    EXPECT_FALSE(screen->m_pCancel->m_bEnabled);
    EXPECT_TRUE(ComparesWithReference(p.directDraw.get(), console, "consoleOtherTurn"));
}

// The normal form: the bar, the action buttons in their states, the active
// unit's card, the leader card or what the mouse rests on, the fire and move
// bars.
TEST_F(battleConsole_f, NormalFormPicture) {
    Game().m_activeUnit = UnitId(kOwnUnit);
    const int32_t states[10] = {1, 2, 3, 4, 5, 0, 1, 3, 0, 0};
    const commandActionList_e commands[10] = {cmd11Infiltrate,   cmd12Patrol, cmd13Camouflage, cmd14SupriseAttack,
                                              cmd15AllOutAttack, cmd47None,   cmd7Resupply,    cmd6Refit,
                                              cmd5Entrench,      cmd3Dismount};
    std::memcpy(FakeRules().states, states, sizeof(states));
    std::memcpy(FakeRules().commands, commands, sizeof(commands));
    ASSERT_NE(Enter(26), nullptr);
    screen->UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    EXPECT_TRUE(ComparesWithReference(p.directDraw.get(), LastConsoleImage(), "consoleNormalLeader"));
    // Resting over a hex: its terrain card with the terrain's name and
    // elevation.
    stateBuilder_c().Terrain(7, 7, 1).Elevation(7, 7, 120);
    screen->UpdateConsole(objectID_c(XA, Map, 7, 7, idStrObject), nullptr, nullptr, 0);
    EXPECT_STREQ(screen->m_pTerrainLabel->GetText(), "Town (120m)");
    EXPECT_TRUE(ComparesWithReference(p.directDraw.get(), LastConsoleImage(), "consoleNormalTerrain"));
    // A terrain with no card of its own shows the first.
    stateBuilder_c().Terrain(8, 8, 20);
    SetText(objectID_c(XA, Interface, 1, 50, idStrName), "Marsh");
    screen->UpdateConsole(objectID_c(XA, Map, 8, 8, idStrObject), nullptr, nullptr, 0);
    EXPECT_EQ(screen->m_pTerrainCard->m_lCurrentFrame, 0);
    EXPECT_STREQ(screen->m_pTerrainLabel->GetText(), "Marsh (0m)");
}

// The combat form: both cards with their stamps, pips, entrenchment and
// bullet holes, the defender mirrored; a leader lost in the fight takes the
// right card with his stamp.
TEST_F(battleConsole_f, CombatFormPictures) {
    ASSERT_NE(Enter(26), nullptr);
    cardDisplay_t left{}, right{};
    left.unitID = UnitId(kOwnUnit);
    left.equipID = quorGetPointer_c::EquipId(smallScenario::kInfantry);
    left.strength = 7;
    left.suppression = 2;
    left.maxStrength = 10;
    left.entrenchLevel = 2;
    left.damageLevel = 1;
    right.unitID = UnitId(kEnemy);
    right.equipID = quorGetPointer_c::EquipId(smallScenario::kTargetInfantry);
    right.strength = 4;
    right.suppression = 1;
    right.maxStrength = 10;
    right.entrenchLevel = 3;
    right.suppressed = 1;
    right.damageLevel = 2;
    right.targetType = 1;
    std::srand(7);
    ASSERT_TRUE(screen->UpdateConsole(objectID_c(), &left, &right, 2));
    EXPECT_STREQ(screen->m_pLeftName->GetText(), "Rifle Company");
    EXPECT_STREQ(screen->m_pRightName->GetText(), "Grenadiers");
    EXPECT_FALSE(screen->m_pCancel->m_bEnabled);
    EXPECT_TRUE(ComparesWithReference(p.directDraw.get(), LastConsoleImage(), "consoleCombat"));
    left.leaderKilled = 1;
    left.damageLevel = 0;
    std::srand(7);
    ASSERT_TRUE(screen->UpdateConsole(objectID_c(), &left, &right, 0));
    EXPECT_TRUE(ComparesWithReference(p.directDraw.get(), LastConsoleImage(), "consoleCombatLeaderKilled"));
}

TEST_F(battleConsole_f, HelpTextsOfTheConsole) {
    Game().m_activeUnit = UnitId(kOwnUnit);
    FakeRules().states[1] = 1;
    FakeRules().commands[1] = cmd4Rally;
    FakeRules().states[2] = 0;
    FakeRules().commands[2] = cmd4Rally;
    ASSERT_NE(Enter(26), nullptr);
    // An action button: its command's help; a button not shown: none.
    EXPECT_EQ(screen->GetHelpTextOidFromConsoleXY(570, 55).GetID(), 601);
    EXPECT_STREQ(screen->GetHelpTextFromConsoleXY(570, 55), "Rally");
    EXPECT_EQ(screen->GetHelpTextOidFromConsoleXY(590, 55).GetFullId(), 0u);
    // A console button: the first visible one with help under the point.
    EXPECT_STREQ(screen->GetHelpTextFromConsoleXY(775, 110), "End the turn");
    EXPECT_STREQ(screen->GetHelpTextFromConsoleXY(10, 110), "Take back the last order");
    EXPECT_EQ(screen->GetHelpTextFromConsoleXY(200, 30), nullptr);
    // The entrenchment field of the card shows the level.
    UnitAt(kOwnUnit).m_entrenchLevel = 2;
    EXPECT_STREQ(screen->GetHelpTextFromConsoleXY(273, 73), "Entrenchment (2)");
    // On another player's turn the cards and buttons say nothing.
    Turn(1, 2);
    EXPECT_EQ(screen->GetHelpTextOidFromConsoleXY(570, 55).GetFullId(), 0u);
}

// A resting mouse over a console button shows its help in the help label,
// on the console: left of the pointer in the right half, above it in the
// lower half.
TEST_F(battleConsole_f, RestingMouseShowsHelp) {
    ASSERT_NE(Enter(26), nullptr);
    gMouseX = 780;
    gMouseY = 585;
    screen->MsgProc(nullptr, WM_TFX_ACTIVITY, 1, 0);
    ASSERT_TRUE(gpHelpLabel->m_bVisible);
    EXPECT_STREQ(gpHelpLabel->GetText(), "End the turn");
    const LONG w = gpHelpLabel->m_rcCanvas.right - gpHelpLabel->m_rcCanvas.left;
    const LONG h = gpHelpLabel->m_rcCanvas.bottom - gpHelpLabel->m_rcCanvas.top;
    EXPECT_EQ(gpHelpLabel->m_lX, 780 - w);
    EXPECT_EQ(gpHelpLabel->m_lY, 113 - h);
    EXPECT_EQ(gbMouseResting, 1);
    // Any activity hides it again.
    screen->MsgProc(nullptr, WM_TFX_ACTIVITY, 0, WM_MOUSEMOVE);
    EXPECT_FALSE(gpHelpLabel->m_bVisible);
    EXPECT_EQ(gbMouseResting, 0);
}

// A right click on an element with an explanation opens it in the titled
// user-error popup.
TEST_F(battleConsole_f, RightClickExplains) {
    Game().m_activeUnit = UnitId(kOwnUnit);
    FakeRules().states[0] = 1;
    FakeRules().commands[0] = cmd3Dismount;
    ASSERT_NE(Enter(26), nullptr);
    TakePostedSwitches();
    screen->MsgProc(nullptr, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(550, 472 + 55));
    EXPECT_EQ(TakePostedSwitches(), std::vector<uint32_t>{SC_UserErrorTitled});
    EXPECT_EQ(lgoidTitle.GetID(), 600);
    EXPECT_EQ(lgoidMessage.GetID(), 600);
    EXPECT_EQ(lgoidMessage.GetGroup(), 5);
}

// Chat lines carry the sender's name in his side's colour; a sender who is
// no player shows the text alone; the list keeps ten rows and lets the
// oldest go every six ticks of two seconds.
TEST_F(battleConsole_f, ChatLinesAndTheirAgeing) {
    ASSERT_NE(Enter(26), nullptr);
    ListboxClass* chat = screen->ConsoleMessageList();
    ASSERT_NE(chat, nullptr);
    chat->Clear();
    stateBuilder_c::PlayerAt(1).SetPassword("Hans");
    screen->MsgProc(nullptr, WM_TFX_CHAT, quorGetPointer_c::PlayerId(1).GetFullId(),
                    reinterpret_cast<LPARAM>("Guten Tag"));
    ASSERT_EQ(chat->m_lCount, 1);
    EXPECT_STREQ(chat->GetText(chat->m_pLast), "Hans> Guten Tag");
    EXPECT_EQ(chat->m_pLast->m_crText, GetSideColour(static_cast<uint32_t>(stateBuilder_c::PlayerAt(1).GetMyColor())));
    screen->MsgProc(nullptr, WM_TFX_CHAT, objectID_c(XC, ::Player, 0, 9, idStrObject).GetFullId(),
                    reinterpret_cast<LPARAM>("from nowhere"));
    EXPECT_STREQ(chat->GetText(chat->m_pLast), "from nowhere");
    for (int i = 0; i < 12; ++i)
        screen->MsgProc(nullptr, WM_TFX_CHAT, 0, reinterpret_cast<LPARAM>(("line " + std::to_string(i)).c_str()));
    EXPECT_EQ(chat->m_lCount, 10);
    EXPECT_STREQ(chat->GetText(chat->m_pFirst), "line 2");
    gChatAgeTicks = 0;
    for (int tick = 0; tick < 5; ++tick) screen->MsgProc(nullptr, WM_TIMER, kChatAgeTimerId, 0);
    EXPECT_EQ(chat->m_lCount, 10);
    screen->MsgProc(nullptr, WM_TIMER, kChatAgeTimerId, 0);
    EXPECT_EQ(chat->m_lCount, 9);
    EXPECT_STREQ(chat->GetText(chat->m_pFirst), "line 3");
}
