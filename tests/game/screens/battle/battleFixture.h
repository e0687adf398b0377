// The battle screens on the small battle: the whole program started headless
// with the recording render engine and network library, the fixture art of
// the console and the cards, the interface texts the console shows, and the
// small scenario (smallScenario.h) with player 0 the local human player,
// whose turn it is (game turn 2) unless a test says otherwise. Player 0
// also has a unit ready to deploy in slot 5.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScrBattleScreenClass.h"
#include "objectID.h"
#include "programFixture.h"
#include "rulesTypes.h"

class unit_c;

namespace battlekit {

// Equipment numbers and unit slots of the small battle.
inline constexpr int kOwnUnit = 0;      // player 0, on the map at (5, 5)
inline constexpr int kArriving = 1;     // player 0, a reinforcement
inline constexpr int kEnemy = 2;        // player 1, on the map at (30, 20)
inline constexpr int kSecondEnemy = 3;  // player 1, at (32, 22)
inline constexpr int kReadyUnit = 5;    // player 0, ready to deploy

objectID_c UnitId(int slot);
unit_c& UnitAt(int slot);
// The world point at the centre of a hex.
void WorldOf(coord_t hex, int32_t& x, int32_t& y);

// A test screen standing in for the screen of a code.
template <uint32_t Code>
::ScreenClass* Stand() {
    return new shellkit::testScreen_c(Code, false);
}

// Answers of the rules operations the battle screens ask (BattleRules.h),
// put in place of the rules library's for each test.
struct fakeRules_t {
    // The estimate: legal against these targets, with these losses.
    std::vector<objectID_c> attackable;
    int32_t attackerLoss = 0, defenderLoss = 0;
    std::vector<objectID_c> estimated;  // the targets asked about, in order
    // The command bar: state and command of each button.
    int32_t states[10] = {};
    commandActionList_e commands[10] = {cmd47None, cmd47None, cmd47None, cmd47None, cmd47None,
                                        cmd47None, cmd47None, cmd47None, cmd47None, cmd47None};
    uint32_t visibleLevels = 0;
    // Automatic deployments: the player and the dice seed in force.
    std::vector<std::pair<objectID_c, uint32_t>> autoDeployed;
};
fakeRules_t& FakeRules();

class battleFixture_c : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Switches to the screen of a full code and settles; the battle screen
    // object (null when it does not exist).
    ScrBattleScreenClass* Enter(uint32_t code);
    // The current screen's full code; 0xFFFFFFFF without one.
    uint32_t Current() const;
    // A pick event as the render engine delivers it, handled by the main
    // loop: a unit (RDC_UNIT) or a hex's centre (RDC_TERRAIN). What the pick
    // posted stays in the queue.
    void PickUnit(int slot, uint32_t action);
    void PickHex(coord_t hex, uint32_t action);
    void PickWorld(int32_t x, int32_t y, uint32_t action);
    // The mouse at a screen point: a press and release of the left (or
    // right) button, each handled as the window procedure hands it on.
    void Click(LONG x, LONG y, bool right = false);
    // The render commands accepted since the last call (or the start).
    std::vector<FakeRenderCommand> NewCommands();
    std::vector<uint32_t> NewCodes();
    // The switches posted and not yet handled (WM_USER + 4 codes), taken
    // out of the queue.
    std::vector<uint32_t> TakePostedSwitches();
    // The last console image handed to the engine; null when none.
    IDirectDrawSurface4* LastConsoleImage() const;
    size_t ConsoleImages() const;
    // The last cursor image handed over, and how many were.
    size_t CursorImages() const;
    void SetText(objectID_c id, const char* text);
    // Whose turn: the active player's slot, and the game turn.
    void Turn(int playerSlot, int gameTurn);
    // The hex's move data made reachable for the active unit (by ground,
    // or by air).
    void Reachable(coord_t hex, bool byAir = false);

    shellkit::programFixture_c p;
    ScrBattleScreenClass* screen = nullptr;

private:
    size_t seenCommands_ = 0;
};

}  // namespace battlekit
