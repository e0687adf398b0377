// Picks and orders of the battle screen: what each pick of the view, click of
// an action button or plate, and console button sends as a game message (the
// network library records every broadcast while the game is "connected"),
// which pointer it shows and what it asks for.
#include <algorithm>
#include <cstring>

#include "BattleRules.h"
#include "ButtonClass.h"
#include "EditClass.h"
#include "MainLoop.h"
#include "ScrBattleScrEventboxClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "UnitBarClass.h"
#include "battleFixture.h"
#include "combat_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "littleEndian.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderRecords.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace battlekit;

namespace {

gamingInfo_c& Game() { return *quorGetPointer_c().GameInfo(); }

uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
    return at + 4 <= bytes.size() ? littleEndian::DecodeLE(bytes.data() + at, 4) : 0xDEADBEEFu;
}

// A message as the game sends it: its id and payload words.
struct sent_t {
    uint32_t id = 0;
    std::vector<uint8_t> bytes;
    uint32_t At(size_t offset) const { return Word(bytes, offset); }
};

class battlePicks_f : public battleFixture_c {
protected:
    void SetUp() override {
        battleFixture_c::SetUp();
        // A second own unit on the map, beside the first.
        stateBuilder_c().Leader(6, 1, 2, 1).Unit(6, smallScenario::kInfantry, 6, 0, coord_t{6, 5});
        UnitAt(6).m_maxStrength = UnitAt(6).m_strength = 10;
        smallScenario::AddToRoster(0, 6);
        playMap_c& map = quorGetPointer_c().Map()->m_playMap;
        map.FillUnitMap();
        // No hex can be reached until a test says so.
        for (playHex_c& cell : map.m_hexes) cell.m_moveData[0] = cell.m_moveData[1] = kNoMoveData;
        p.UseScreen(SC_BattleScrInfobox, Stand<SC_BattleScrInfobox>);
        Game().m_activeUnit = UnitId(kOwnUnit);
        gpComms->m_dwConnected = 1;
        ASSERT_NE(Enter(SC_BattleScreen), nullptr);
        gbMouseResting = 1;
        Taken();
        TakePostedSwitches();
    }
    void TearDown() override {
        if (gpComms != nullptr) gpComms->m_dwConnected = 0;
        battleFixture_c::TearDown();
    }

    // The messages broadcast since the last call.
    std::vector<sent_t> Taken() {
        std::vector<sent_t> out;
        const std::vector<FakeSentMessage>& all = p.comms.Sent();
        for (size_t i = seen_; i < all.size(); ++i) out.push_back(sent_t{Word(all[i].bytes, 0), all[i].bytes});
        seen_ = all.size();
        return out;
    }
    std::vector<uint32_t> TakenIds() {
        std::vector<uint32_t> ids;
        for (const sent_t& m : Taken()) ids.push_back(m.id);
        return ids;
    }

    size_t seen_ = 0;
};

constexpr uint32_t kMove = 1, kAttack = 3, kAction = 4, kEndTurn = 5, kActivate = 13, kEndDeploy = 14, kUndeploy = 16,
                   kChat = 2;

}  // namespace

// A left pick on an enemy the estimate allows attacks it; one it does not is
// left alone; the active unit again deselects it; another own unit is
// activated, but not on another player's turn.
TEST_F(battlePicks_f, LeftPicksOnUnits) {
    FakeRules().attackable = {UnitId(kEnemy)};
    const uint32_t seed = quorGetPointer_c().Random()->GetSeed();
    NewCodes();
    PickUnit(kEnemy, MK_LBUTTON);
    std::vector<sent_t> sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kAttack);
    EXPECT_EQ(sent[0].bytes.size(), 20u);
    EXPECT_EQ(sent[0].At(8), UnitId(kOwnUnit).GetFullId());
    EXPECT_EQ(sent[0].At(12), UnitId(kEnemy).GetFullId());
    EXPECT_EQ(sent[0].At(16), seed);
    const std::vector<uint32_t> codes = NewCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), static_cast<uint32_t>(RDR_UNHIGHLIGHT_TERRAIN));

    PickUnit(kSecondEnemy, MK_LBUTTON);
    EXPECT_TRUE(Taken().empty());

    PickUnit(6, MK_LBUTTON);
    sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kActivate);
    EXPECT_EQ(sent[0].At(8), UnitId(6).GetFullId());
    EXPECT_EQ(Game().GetActiveUnit().GetID(), UnitId(6).GetID());

    PickUnit(6, MK_LBUTTON);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Game().GetActiveUnit().GetFullId(), 0u);

    Turn(1, 2);
    PickUnit(kOwnUnit, MK_LBUTTON);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Game().GetActiveUnit().GetFullId(), 0u);
}

// With the rules library's own combat: the pointer over an enemy in reach
// shows the losses the estimate predicts, and a left pick on it is fought
// for real when its message comes back from the replay (the unit has one
// attack less and the fight went to the view).
TEST_F(battlePicks_f, AttackOnTheRealCombat) {
    gBattleRules = LinkedBattleRules();
    UnitAt(kOwnUnit).m_location = coord_t{29, 20};
    for (int slot : {kOwnUnit, kEnemy}) {
        UnitAt(slot).m_maxStrength = UnitAt(slot).m_strength = 10;
        UnitAt(slot).m_ammo = 12;
    }
    quorGetPointer_c().Map()->m_playMap.FillUnitMap();
    combat_c& combat = *quorGetPointer_c().Combat();
    // The unit's turn begins (its attacks) and the enemy beside it is seen.
    UnitAt(kOwnUnit).StartTurnUnitFlags();
    UnitAt(kEnemy).SetUnitInfo(infoSeen, 1);
    ASSERT_EQ(combat.DoCombat(UnitId(kOwnUnit), UnitId(kEnemy), 0, 1), 1);
    ASSERT_NE(combat.GetCombatCard(combatDefender, 0), nullptr);
    EXPECT_LT(combat.GetCombatCard(combatDefender, 0)->strength, 10);  // the estimate expects losses

    const size_t cursors = CursorImages();
    PickUnit(kEnemy, UK_MOUSE_WAIT_OVER);
    EXPECT_EQ(CursorImages(), cursors + 1);
    EXPECT_TRUE(Taken().empty());

    const unsigned char attacks = UnitAt(kOwnUnit).HowManyActions(cmd0Fire);
    ASSERT_GT(attacks, 0);
    NewCodes();
    PickUnit(kEnemy, MK_LBUTTON);
    std::vector<sent_t> sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kAttack);
    EXPECT_EQ(UnitAt(kOwnUnit).HowManyActions(cmd0Fire), attacks - 1);
    const std::vector<uint32_t> codes = NewCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<uint32_t>(RDR_UNIT_ATTACK_UNIT)), codes.end());
}

// A right pick asks for the unit's card; a pick of a unit that is gone does
// nothing at all.
TEST_F(battlePicks_f, RightPickAndGoneUnit) {
    PickUnit(kEnemy, MK_RBUTTON);
    EXPECT_EQ(TakePostedSwitches(), std::vector<uint32_t>{SC_BattleScrInfobox});
    EXPECT_EQ(gPopupSubjectID.GetID(), UnitId(kEnemy).GetID());
    const size_t images = ConsoleImages();
    UnitAt(kSecondEnemy).m_status = statusNone;
    PickUnit(kSecondEnemy, MK_LBUTTON);
    PickUnit(kSecondEnemy, MK_RBUTTON);
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(TakePostedSwitches().empty());
    EXPECT_EQ(ConsoleImages(), images);
}

// The pointer over units: the arrow without an active unit, select over an
// own one, the combat odds over an enemy that can be attacked (set again for
// every other prediction), unchanged over one that cannot; nothing while the
// mouse does not rest.
TEST_F(battlePicks_f, HoverPointerOverUnits) {
    FakeRules().attackable = {UnitId(kEnemy), UnitId(kSecondEnemy)};
    FakeRules().attackerLoss = 2;
    FakeRules().defenderLoss = 5;
    size_t cursors = CursorImages();
    PickUnit(kEnemy, UK_MOUSE_WAIT_OVER);
    EXPECT_EQ(CursorImages(), ++cursors);
    PickUnit(kEnemy, UK_MOUSE_WAIT_OVER);
    EXPECT_EQ(CursorImages(), cursors);  // the same odds: nothing new
    FakeRules().defenderLoss = 3;
    PickUnit(kSecondEnemy, UK_MOUSE_WAIT_OVER);
    EXPECT_EQ(CursorImages(), ++cursors);  // another enemy, other odds
    FakeRules().attackable = {};
    PickUnit(kEnemy, UK_MOUSE_WAIT_OVER);
    EXPECT_EQ(CursorImages(), cursors);  // no attack possible: unchanged
    PickUnit(6, UK_MOUSE_WAIT_OVER);
    EXPECT_EQ(CursorImages(), ++cursors);  // select
    gbMouseResting = 0;
    PickUnit(kEnemy, UK_MOUSE_WAIT_OVER);
    EXPECT_EQ(CursorImages(), cursors);
    EXPECT_TRUE(Taken().empty());
}

// Terrain: a reachable hex moves the active unit there; an unreachable one,
// one off the map or a right click does nothing.
TEST_F(battlePicks_f, TerrainPicks) {
    const coord_t hex{7, 6};
    Reachable(hex);
    const uint32_t seed = quorGetPointer_c().Random()->GetSeed();
    PickHex(hex, MK_LBUTTON);
    std::vector<sent_t> sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kMove);
    EXPECT_EQ(sent[0].bytes.size(), 20u);
    EXPECT_EQ(sent[0].At(8), UnitId(kOwnUnit).GetFullId());
    EXPECT_EQ(sent[0].At(12), 7u | (6u << 16));
    EXPECT_EQ(sent[0].At(16), seed);
    PickHex(coord_t{9, 9}, MK_LBUTTON);
    PickWorld(100, 100, MK_LBUTTON);
    EXPECT_TRUE(Taken().empty());
    const size_t images = ConsoleImages();
    PickHex(hex, MK_RBUTTON);
    EXPECT_EQ(ConsoleImages(), images);
    // Without an active unit nothing moves.
    Game().m_activeUnit = objectID_c();
    PickHex(hex, MK_LBUTTON);
    EXPECT_TRUE(Taken().empty());
}

// The pointer over terrain by reach and kind of move.
TEST_F(battlePicks_f, HoverPointerOverTerrain) {
    Reachable(coord_t{7, 6});
    Reachable(coord_t{8, 6}, true);
    size_t cursors = CursorImages();
    const auto hover = [&](coord_t hex) {
        PickHex(hex, UK_MOUSE_WAIT_OVER);
        const bool changed = CursorImages() != cursors;
        cursors = CursorImages();
        return changed;
    };
    EXPECT_TRUE(hover(coord_t{7, 6}));   // land move
    EXPECT_TRUE(hover(coord_t{9, 9}));   // no move
    EXPECT_TRUE(hover(coord_t{8, 6}));   // carried by air
    EXPECT_FALSE(hover(coord_t{8, 6}));  // the same pointer again
    Game().m_activeUnit = objectID_c();
    EXPECT_TRUE(hover(coord_t{9, 9}));  // the arrow without an active unit
    EXPECT_FALSE(hover(coord_t{7, 6}));
    EXPECT_TRUE(Taken().empty());
}

// The action buttons: a usable one sends the action and activates the unit;
// a take-back sends it with the take-back flag; others do nothing.
TEST_F(battlePicks_f, ActionButtons) {
    FakeRules().states[0] = 1;
    FakeRules().commands[0] = cmd4Rally;
    FakeRules().states[1] = 2;
    FakeRules().commands[1] = cmd5Entrench;
    FakeRules().states[2] = 3;
    FakeRules().commands[2] = cmd6Refit;
    Click(550, 472 + 55);
    std::vector<sent_t> sent = Taken();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, kAction);
    EXPECT_EQ(sent[0].bytes.size(), 24u);
    EXPECT_EQ(sent[0].At(8), UnitId(kOwnUnit).GetFullId());
    EXPECT_EQ(sent[0].At(12), static_cast<uint32_t>(cmd4Rally));
    EXPECT_EQ(sent[0].bytes[16], 0);
    EXPECT_EQ(sent[1].id, kActivate);
    Click(570, 472 + 55);
    sent = Taken();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].At(12), static_cast<uint32_t>(cmd5Entrench));
    EXPECT_EQ(sent[0].bytes[16], 1);
    Click(590, 472 + 55);
    EXPECT_TRUE(Taken().empty());
    Turn(1, 2);
    Click(550, 472 + 55);
    EXPECT_TRUE(Taken().empty());
}

// The plates: a left click selects the plate's unit as a pick would, a right
// click asks for its card; an empty plate does nothing.
TEST_F(battlePicks_f, Plates) {
    gpUnitBar->Resort();
    const player_c& local = stateBuilder_c::PlayerAt(0);
    ASSERT_GE(local.GetNumInSortedUnitList(), 2);
    const objectID_c second = local.GetUnitID(local.GetIdFromSortedUnitList(1));
    Game().m_activeUnit = objectID_c();
    Click(92 + 112 + 20, 472 + 110);
    std::vector<sent_t> sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kActivate);
    EXPECT_EQ(sent[0].At(8), second.GetFullId());
    Click(92 + 112 + 20, 472 + 110, true);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScrInfobox));
    EXPECT_EQ(gPopupSubjectID.GetID(), second.GetID());
    Enter(SC_BattleScreen);
    Taken();
    Click(92 + 4 * 112 + 20, 472 + 110);
    EXPECT_TRUE(Taken().empty());
}

// The done button ends the deployment on the set-up turn and only returns to
// the battle view later; end turn asks the continue popup; the cancel
// button takes the last order back, but not in the deployment view.
TEST_F(battlePicks_f, ConsoleButtons) {
    Turn(0, 0);
    Enter(SC_DeploymentScreen);
    Taken();
    TakePostedSwitches();
    screen->ButtonPressed(screen->m_pDone);
    std::vector<sent_t> sent = Taken();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].id, kEndDeploy);
    EXPECT_EQ(sent[0].At(8), gLocalPlayerID.GetFullId());
    std::vector<uint32_t> asked = TakePostedSwitches();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), static_cast<uint32_t>(SC_BattleScreen));
    screen->ButtonPressed(screen->m_pCancel);
    EXPECT_TRUE(Taken().empty());
    // The end of the set-up hands the turn on; the test's turn comes back.
    p.Settle();
    Taken();
    TakePostedSwitches();

    Turn(0, 3);
    screen->ButtonPressed(screen->m_pDone);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(TakePostedSwitches(), std::vector<uint32_t>{SC_BattleScreen});

    Enter(SC_BattleScreen);
    Taken();
    TakePostedSwitches();
    screen->ButtonPressed(screen->m_pEndTurn);
    EXPECT_EQ(TakePostedSwitches(), std::vector<uint32_t>{115});
    Game().m_activeUnit = UnitId(kOwnUnit);
    screen->ButtonPressed(screen->m_pCancel);
    sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kAction);
    EXPECT_EQ(sent[0].At(12), static_cast<uint32_t>(cmd10Abort));
    for (ButtonClass* b : {screen->m_pMap, screen->m_pLoadSave, screen->m_pDeploy, screen->m_pArmyDisplay})
        screen->ButtonPressed(b);
    EXPECT_EQ(TakePostedSwitches(),
              (std::vector<uint32_t>{SC_StratMap, SC_OptionPopup, SC_DeploymentScreen, SC_ViewAllUnits}));
}

// The end of the turn: the end-of-turn message with the local player.
TEST_F(battlePicks_f, EndTurn) {
    screen->EndTurn();
    std::vector<sent_t> sent = Taken();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].id, kEndTurn);
    EXPECT_EQ(sent[0].At(8), gLocalPlayerID.GetFullId());
    // The popups' way to the same end, and to the set-up of the next turn.
    Turn(0, 2);
    EndBattleScreenTurn();
    sent = Taken();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].id, kEndTurn);
    screen->m_bNewTurn = 0;
    SetBattleScreenNewTurn();
    EXPECT_EQ(screen->m_bNewTurn, 1);
}

// Deployment picks: taking back a unit placed this turn, the refusal for one
// that was not; a place the unit may not deploy to is refused and the unit
// stays selected.
TEST_F(battlePicks_f, DeploymentPicks) {
    Turn(0, 0);
    Enter(SC_DeploymentScreen);
    Taken();
    TakePostedSwitches();
    UnitAt(6).SetUnitInfo(infoDeployedThisTurn, 1);
    PickUnit(6, MK_LBUTTON);
    std::vector<sent_t> sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kUndeploy);
    EXPECT_EQ(sent[0].At(8), UnitId(6).GetFullId());
    EXPECT_EQ(sent[0].At(12), static_cast<uint32_t>(deploy1SetUp));
    EXPECT_EQ(Game().GetActiveUnit().GetID(), UnitId(6).GetID());

    PickUnit(kOwnUnit, MK_LBUTTON);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(TakePostedSwitches(), std::vector<uint32_t>{SC_BattleScrEventbox});
    EXPECT_EQ(gPopupSubjectID.GetFullId(), 0x21020164u);
    ForgetBoxMessages();  // as when the player has closed the popup

    Game().m_activeUnit = UnitId(kReadyUnit);
    PickHex(coord_t{30, 30}, MK_LBUTTON);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(TakePostedSwitches(), std::vector<uint32_t>{SC_BattleScrEventbox});
    EXPECT_EQ(gPopupSubjectID.GetFullId(), 0x21020144u);
    EXPECT_EQ(Game().GetActiveUnit().GetID(), UnitId(kReadyUnit).GetID());
}

// A chat line typed in a network game goes out on Enter; the entry is
// emptied and loses the focus.
TEST_F(battlePicks_f, ChatEntry) {
    Game().m_multiplayerYN = 1;
    p.input.Type("hello");
    p.Settle();
    EXPECT_EQ(screen->m_pChatEntry->m_strText, "hello");
    p.input.Key(VK_RETURN);
    p.Settle();
    const std::vector<sent_t> sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kChat);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].bytes.data()) + 8), "hello");
    EXPECT_TRUE(screen->m_pChatEntry->m_strText.empty());
    EXPECT_FALSE(screen->m_pChatEntry->m_bFocus);
}

// A pick that arrives while an animation is awaited does nothing: the game is
// in the middle of carrying out an order.
TEST_F(battlePicks_f, PickWhileBusyDoesNothing) {
    FakeRules().attackable = {UnitId(kEnemy)};
    Reachable(coord_t{7, 6});
    const size_t images = ConsoleImages(), cursors = CursorImages();
    gbWaitingForAnimation = true;
    RenderPickRecord pick;
    pick.Kind = RDC_UNIT;
    pick.MouseAction = MK_LBUTTON;
    pick.Subject = UnitId(kEnemy).GetFullId();
    EXPECT_TRUE(screen->ProcessRenderUI(pick));
    pick.MouseAction = UK_MOUSE_WAIT_OVER;
    EXPECT_TRUE(screen->ProcessRenderUI(pick));
    int32_t x = 0, y = 0;
    WorldOf(coord_t{7, 6}, x, y);
    pick.Kind = RDC_TERRAIN;
    pick.MouseAction = MK_LBUTTON;
    pick.Subject = static_cast<uint32_t>(x);
    pick.WorldY = y;
    EXPECT_TRUE(screen->ProcessRenderUI(pick));
    gbWaitingForAnimation = false;
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(ConsoleImages(), images);
    EXPECT_EQ(CursorImages(), cursors);
    EXPECT_TRUE(FakeRules().estimated.empty());
}
