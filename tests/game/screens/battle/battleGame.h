// The battle played by the program itself for the battle game tests: the
// sample data set in a program folder, the script of the town battle's
// deployment, and what the tests read from a run's probes and debug output.
#pragma once

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DataKit.h"
#include "kit/platform/TempFolder.h"
#include "programFixture.h"

namespace battlegame {

using run_t = shellkit::programRun_t;

// The screen codes of the probe blocks, in order.
inline std::vector<unsigned> ProbedScreens(const std::string& out) {
    std::vector<unsigned> screens;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        unsigned n = 0, code = 0;
        if (std::sscanf(line.c_str(), "probe %u screen %u", &n, &code) == 2) screens.push_back(code);
    }
    return screens;
}

// How many lines of the program's debug output hold the text.
inline size_t CountLines(const std::string& err, const std::string& text) {
    size_t n = 0;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// The orders, refusals and errors of the debug output, for a failure's
// message.
inline std::string OrdersAndRefusals(const std::string& err) {
    std::string lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find("OnGameMessage") != std::string::npos || line.find("BOX_MESSAGE") != std::string::npos ||
            line.find("ERROR") != std::string::npos || line.find("TFX:") != std::string::npos)
            lines += line + "\n";
    return lines;
}

// The sample data set in a program folder of its own: a copy of the one the
// data kit wrote before the tests (the battle_popups_data fixture), or, for a
// test program run by hand without it, written afresh.
inline void WriteDataSet(const tfxkit::tempFolder_c& folder) {
    namespace fs = std::filesystem;
    const std::string shared = TFX_POPUP_DATA;
    if (fs::is_directory(shared + "/2DArt")) {
        fs::copy(shared, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return;
    }
    datakit::KitOptions options;
    options.dataDir = TFX_SOURCE_DATA_DIR;
    options.programDir = folder.Path();
    datakit::RunDataKit(options);
}

// The start of the town battle, where an enemy garrison holds a village
// inside the player's deployment area: the deployment view (probed), the
// strategic map, which centres the view on the village, and two units placed
// by picks beside it, between them a pick on a hex the unit may not take,
// whose refusal the event popup shows until its YES is clicked. Done ends the
// deployment and the page of the first turn opens.
inline std::string DeploymentScript(const std::string& shots) {
    return "wait 300\n"
           "scenario SPS_Town 7\n"
           "screen 126\n"
           "wait-screen 126\n"
           "wait 800\n"
           "probe\n"
           "click 69 586\n"
           // Picks are read from the frame last drawn, and the frames of the
           // view come slowly on a busy machine.
           "wait-screen 14\n"
           "wait 1500\n"
           "click 226 473\n"
           "wait-screen 126\n"
           "wait 1500\n"
           "click 440 214\n"
           "wait 200\n"
           "click 360 214\n"
           "wait-screen 35\n"
           "wait 300\n"
           "shot " +
           shots +
           "refused.bmp\n"
           "click 500 389\n"
           "wait-screen 126\n"
           "wait 500\n"
           "click 400 190\n"
           "wait 300\n"
           "shot " +
           shots +
           "deployed.bmp\n"
           "click 782 586\n"
           "wait-screen 22 5000\n"
           "wait 300\n";
}

}  // namespace battlegame
