// The whole program for the in-battle popups' tests: the program fixture of
// the shell's tests running on the sample data set (art, texts and equipment
// as the data kit writes them), a stand-in battle screen
// (26 and 126) that shows a battlefield picture under its console, recording
// screens for the codes the popups lead to, and a small battle in the rules
// library's tables: a German local player (slot 0, side 0) against a Soviet
// computer player (slot 1, side 1), with a unit and a leader each.
//
// Scripts run through the scripted driver in the program's own main loop;
// each returns its probes, and the program goes on running afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "objectID.h"
#include "programFixture.h"
#include "win/wintypes.h"

namespace popupkit {

// The local player and the other player, their units and their leaders.
inline constexpr int kLocal = 0, kOther = 1;
inline constexpr int kLocalUnit = 0, kOtherUnit = 1;
inline constexpr int kLocalLeader = 0, kOtherLeader = 1;
inline constexpr int kGermanTank = 86, kSovietTank = 66;
// The turn the battle stands at, its length and its target turn.
inline constexpr int kTurn = 3, kTotalTurns = 12, kTargetTurn = 10;

objectID_c PlayerId(int slot);
objectID_c UnitId(int slot);
objectID_c LeaderId(int slot);

// One probe block of a script: its head line and, by widget name, the
// widget's line and its list items.
struct probe_t {
    std::string head;                                          // "probe 1 screen 22 return 26 home 26"
    std::vector<std::pair<std::string, std::string>> widgets;  // name, line
    std::vector<std::pair<std::string, std::vector<std::string>>> items;
    // The line of the first widget of that name ("" when missing).
    std::string Widget(const std::string& name) const;
    // Whether that widget's line has " visible 1" / " enabled 1".
    bool Visible(const std::string& name) const;
    bool Enabled(const std::string& name) const;
    // The quoted text of its line (label, emboss, edit), unescaped.
    std::string Text(const std::string& name) const;
    // Its list items' texts, and all of them joined.
    std::vector<std::string> Items(const std::string& name) const;
    std::string Joined(const std::string& name) const;
};
std::vector<probe_t> ParseProbes(const std::string& text);

class popupFixture_c : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Plays the script in the program's own loop to its end (the program
    // keeps running); its probes.
    std::vector<probe_t> Script(const std::string& script);
    // Posts a switch to the full code and lets the program settle.
    void Open(uint32_t code);
    // The current screen's entry code (0xFFFFFFFF without one).
    uint32_t Current() const;
    // The messages waiting in the program's queue, taken out without being
    // handled: (message, wParam).
    std::vector<std::pair<UINT, WPARAM>> TakePosted();

    // ---- The battle.
    // The active player (by slot) and whether it is the computer.
    void Activate(int slot);
    void SetComputer(int slot, bool computer);
    // A leader's name: a text of its own (the sample data's leader names by
    // number), or no name text and this stored name.
    void StoredLeaderName(int slot, const char* name);

    // Where the shots of the tests go (the test's working folder).
    std::string ShotPath(const std::string& name) const;

    shellkit::programFixture_c p;
};

// The screens entered since the fixture was set up, in order, as codes
// ("26", "32", ...); the battle screen and the recording screens the popups
// lead to (main menu, load game, army management, options, lobby, save,
// the videos and the demo end).
std::vector<std::string> Arrivals();

}  // namespace popupkit
