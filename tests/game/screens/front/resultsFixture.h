// The whole program for the briefing and results screen's tests: the program
// fixture of the shell's tests on the sample data set (art, texts, scenarios
// and equipment as the data kit writes them), the demonstration campaign's
// first scenario loaded into the rules library with the local player in
// slot 0 against the computer in slot 1, and the shell's test screens for
// every code the screen leads to. The screen is entered by posting its code, as
// the program does, and read through its module-level state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScrMissionResultsClass.h"
#include "objectID.h"
#include "programFixture.h"

namespace resultskit {

inline constexpr int kLocal = 0, kComputer = 1;

// A program folder given the sample data set the data kit wrote before the
// tests (or, run by hand without it, wrote once here): the art, texts,
// sounds, music, videos and the render engine's art as they are, and a
// game-data folder of its own holding the sample's files, so that what the
// program writes there (the high scores) stays in the folder.
void UseSampleData(const tfxkit::tempFolder_c& program);

class resultsFixture_c : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Posts a switch to the full code and lets the program settle.
    void Open(uint32_t code);
    // The screen object (made on the first Open).
    ScrMissionResultsClass* Screen() const;
    // The current screen's entry code (0xFFFFFFFF without one).
    uint32_t Current() const;
    // The screen switches waiting in the program's queue, taken out without
    // being handled.
    std::vector<uint32_t> TakeSwitches();
    // A click on a widget, through the program's own input path.
    void Click(const GraphicClass* widget, bool right = false);
    // A page button pressed as a person presses it.
    void Press(int pageButton);
    // The mask of the visible page buttons (bit k for button k).
    uint32_t VisibleButtons() const;
    // The first shown row of each of the five campaign-record columns.
    std::vector<int> ColumnFirstRows() const;
    // The texts of a list box's rows.
    static std::vector<std::string> Rows(const ListboxClass* list);

    // ---- The game.
    void SetCampaign(bool campaign);
    // n finished scenarios in the campaign history, with scores 100 + i.
    void RecordScenarios(int n);
    // The first n leaders of the local player's pool given a special power.
    void DecorateLeaders(int n);

    // Draws one frame to the display and writes it as a BMP into the test's
    // working folder (for looking at); its path.
    std::string Shot(const std::string& name);

    shellkit::programFixture_c p;
};

}  // namespace resultskit
