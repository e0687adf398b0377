// The video screens, in the whole program on the sample data set: each
// stops the music, plays its movie on entry and then asks for the screen
// after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MainLoop.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "ddutil.h"
#include "gamingInfo_c.h"
#include "kit/draw/Surfaces.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"
#include "win/winapi.h"

using namespace resultskit;

namespace {

namespace fs = std::filesystem;

class VideoScreens : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        p.UseScreen(SC_MapAreaOfOp, shellkit::MakeTestScreen<SC_MapAreaOfOp>);
        p.UseScreen(SC_MultiplayerResults, shellkit::MakeTestScreen<SC_MultiplayerResults>);
        p.UseScreen(SC_MissionResults, shellkit::MakeTestScreen<SC_MissionResults>);
    }
    // An empty video folder: every movie is missing.
    void NoMovies() {
        fs::remove_all(p.folder.File("Video"));
        fs::create_directory(p.folder.File("Video"));
    }
    // Enters the code without handling the switch it asks for; that switch.
    std::vector<uint32_t> Enter(uint32_t code) {
        shellkit::ServiceCalls().clear();
        EXPECT_TRUE(SwitchScreen(code));
        return TakeSwitches();
    }
    static bool StoppedMusic() {
        const std::vector<std::string> names = shellkit::ServiceNames();
        return std::find(names.begin(), names.end(), "StopMusic") != names.end();
    }
};

// Without the movie files each screen names the one it looked for and goes
// on at once to its next screen.
TEST_F(VideoScreens, EachPlaysItsMovieThenAsksForTheNextScreen) {
    NoMovies();
    const struct {
        uint32_t code;
        const char* movie;
        uint32_t next;
    } screens[] = {{SC_Credits, "Credits.bik", SC_MainMenu},
                   {SC_CineOpening, "Intro.bik", SC_MainMenu},
                   {SC_CineAreaOfOp, "BigMap.bik", SC_MapAreaOfOp}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.code);
        const DWORD before = GetTickCount();
        EXPECT_EQ(Enter(s.code), std::vector<uint32_t>{s.next});
        EXPECT_EQ(GetTickCount(), before);
        EXPECT_TRUE(p.debug.Saw(std::string(s.movie) + ": the file is missing"));
        EXPECT_TRUE(StoppedMusic());
        // Input does not reach the screen's widgets.
        EXPECT_EQ(gpCurrentScreen->MsgProc(ghMainWnd, WM_LBUTTONDOWN, 0, 0), 0);
    }
}

// The credits play whole, frame by frame, onto the display; a click ends
// them early and the main menu follows at once.
TEST_F(VideoScreens, CreditsPlayAndAClickEndsThem) {
    DWORD before = GetTickCount();
    EXPECT_EQ(Enter(SC_Credits), std::vector<uint32_t>{SC_MainMenu});
    const DWORD whole = GetTickCount() - before;
    EXPECT_GT(whole, 500u);
    EXPECT_FALSE(p.debug.Saw("Credits.bik:"));
    // The last frame stays on the display.
    IDirectDrawSurface4* display = nullptr;
    ASSERT_TRUE(RenderEngine->GetDisplaySurface(&display));
    const std::vector<uint16_t> shown = tfxkit::Pixels(display);
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](uint16_t pixel) { return pixel != 0; }),
              static_cast<long>(shown.size() / 4));
    DDSaveSurfaceAsBitmap((fs::current_path() / "creditsLastFrame.bmp").string().c_str(), display);

    p.input.Click(400, 300);
    before = GetTickCount();
    EXPECT_EQ(Enter(SC_Credits), std::vector<uint32_t>{SC_MainMenu});
    EXPECT_LT(GetTickCount() - before, whole / 2);
}

// The campaign-victory video: the winning side's, when the local player is
// on it (none otherwise); the multiplayer results follow a multiplayer
// game, the main menu any other.
TEST_F(VideoScreens, CampaignVictoryPlaysTheWinnersVideo) {
    NoMovies();
    gamingInfo_c& game = *quorGetPointer_c().GameInfo();
    const side_e local = quorGetPointer_c().Player(gLocalPlayerID)->GetSide();
    const side_e other = local == side0 ? side1 : side0;
    const struct {
        side_e winner;
        bool multiplayer;
        const char* movie;  // null: none
        uint32_t next;
    } cases[] = {
        {local, false, local == side0 ? "Axis_Campaign_Victory.bik" : "Allied_Campaign_Victory.bik", SC_MainMenu},
        {local, true, local == side0 ? "Axis_Campaign_Victory.bik" : "Allied_Campaign_Victory.bik",
         SC_MultiplayerResults},
        {other, false, nullptr, SC_MainMenu},
        {sideNone, true, nullptr, SC_MultiplayerResults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.winner) + (c.multiplayer ? " multiplayer" : ""));
        game.SetWinningSide(c.winner);
        game.SetMultiPlayerYN(c.multiplayer ? 1 : 0);
        const size_t linesBefore = p.debug.Lines().size();
        EXPECT_EQ(Enter(SC_CineFinalWin), std::vector<uint32_t>{c.next});
        const std::vector<std::string> lines = p.debug.Lines();
        const auto said = [&](const char* movie) {
            for (size_t i = linesBefore; i < lines.size(); ++i)
                if (lines[i].find(std::string(movie) + ": the file is missing") != std::string::npos) return true;
            return false;
        };
        EXPECT_EQ(said("Axis_Campaign_Victory.bik"), c.movie != nullptr && std::string(c.movie).rfind("Axis", 0) == 0);
        EXPECT_EQ(said("Allied_Campaign_Victory.bik"),
                  c.movie != nullptr && std::string(c.movie).rfind("Allied", 0) == 0);
        EXPECT_TRUE(StoppedMusic());
    }
}

}  // namespace
