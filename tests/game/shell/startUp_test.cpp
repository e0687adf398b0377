// Start-up and shut-down of the whole program, headless, against the fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "DataPaths.h"
#include "DrawDllMainClass.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "StartUp.h"
#include "TFXComms.h"
#include "TFXStringTableClass.h"
#include "programFixture.h"
#include "stderrCapture.h"
#include "win/winapi.h"

using namespace shellkit;

namespace {

std::vector<std::string> WithoutWndProc(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        if (n != "WndProc") out.push_back(n);
    }
    return out;
}

size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Nothing of a start that failed is left behind.
void ExpectNothingLeft(const programFixture_c& p) {
    EXPECT_EQ(ghMainWnd, nullptr);
    EXPECT_EQ(RenderEngine, nullptr);
    EXPECT_EQ(gpDrawDllMain, nullptr);
    EXPECT_EQ(gpStringTable, nullptr);
    EXPECT_EQ(gpComms, nullptr);
    EXPECT_EQ(gpCurrentScreen, nullptr);
    EXPECT_FALSE(p.engine.IsMade());
    EXPECT_EQ(p.comms.Made(), p.comms.Deleted());
    EXPECT_EQ(p.engine.CallsAfterDestroy(), 0);
}

int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// The outside calls run in the start-up's order up to the request of the
// first screen (the built-in campaign game, screen 28), nothing is printed and
// no box is shown.
TEST(StartUp, OrderUpToTheFirstScreenRequest) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
    stderrCapture_c err(p.folder.File("stderr.txt"));
    ASSERT_EQ(p.Start(), 0);
    EXPECT_EQ(err.Stop(), "");
    EXPECT_TRUE(p.boxes.Boxes().empty());

    std::vector<std::string> engine = WithoutWndProc(p.engine.CallNames());
    ASSERT_GE(engine.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(engine.begin(), engine.begin() + 4),
              (std::vector<std::string>{"MakeTFXRenderEngine", "Init", "GetDirectDraw", "AddCommand"}));
    FakeCall init = p.engine.Calls()[IndexOf(p.engine.CallNames(), "Init")];
    EXPECT_EQ(init.numbers[0], reinterpret_cast<intptr_t>(ghMainWnd));
    EXPECT_EQ(std::vector<int64_t>(init.numbers.begin() + 1, init.numbers.end()), (std::vector<int64_t>{90, 1, 0}));
    EXPECT_EQ(init.texts, (std::vector<std::string>{gFolders.program + "RendrArt/", gFolders.program + "GameData/"}));
    // The animation speed goes out as the movement steps.
    FakeRenderCommand steps = p.engine.Commands().at(0);
    EXPECT_EQ(steps.Code(), 32u);
    EXPECT_EQ(steps.bytes.at(8), 30u);

    // Audio after the window and the engine, the volumes after the overlays.
    std::vector<std::string> services = ServiceNames();
    EXPECT_EQ(services,
              (std::vector<std::string>{"InitializePerformanceMonitor", "Audio_ToggleSoundEffects(1)", "Audio_Init",
                                        "Audio_SetStreamPath", "Audio_SetSoundPath", "SetMovieSoundDriver(driver)",
                                        "Audio_MusicSetStreamVolume", "Audio_MusicSetSoundVolume"}));
    EXPECT_EQ(ServiceCalls().front().engineCallsBefore, 0u);
    EXPECT_GT(ServiceCalls()[1].engineCallsBefore, IndexOf(p.engine.CallNames(), "GetDirectDraw"));

    EXPECT_EQ(p.comms.CallNames(), (std::vector<std::string>{"TFXCommsClass", "LaunchedByLobby"}));
    // Screen 28 was entered at once (sent, not posted).
    ASSERT_NE(gpCurrentScreen, nullptr);
    EXPECT_EQ(gpCurrentScreen->m_dwEntryCode, 28u);
    EXPECT_EQ(ScreenLog(), (std::vector<std::string>{"28:Load", "28:ScrReset(28)", "28:MsgProc(512)"}));
    EXPECT_TRUE(gbPollNetwork);
    EXPECT_EQ(gAfterGameScreenCode, 36u);
    EXPECT_EQ(p.Close(), 0);
}

// Without a screen class for 28 the program still starts and runs; the
// refused request is named in a debug line.
TEST(StartUp, StopsAtTheFirstScreenNotBuilt) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, nullptr);
    ASSERT_EQ(p.Start(), 0);
    EXPECT_EQ(gpCurrentScreen, nullptr);
    EXPECT_TRUE(p.debug.Saw("SwitchScreen(28): screen 28 has no screen class yet"));
    p.PassUntil([] { return gbAppActive; });
    EXPECT_EQ(p.Close(), 0);
}

// A second copy is refused with the one-instance box and exit code 1; the
// first copy's lock is left alone and nothing but the text table was made.
TEST(StartUp, SecondInstanceIsRefused) {
    programFixture_c p;
    HANDLE first = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    stderrCapture_c err(p.folder.File("stderr.txt"));
    EXPECT_EQ(p.Start(), 1);
    std::string printed = err.Stop();
    ASSERT_EQ(p.boxes.Boxes().size(), 1u);
    EXPECT_EQ(p.boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(p.boxes.Boxes()[0].text, "The game is already running.");
    EXPECT_EQ(LinesOf(printed), 1);
    EXPECT_NE(printed.find("another copy of the game is already running"), std::string::npos);
    EXPECT_TRUE(p.engine.CallNames().empty());
    EXPECT_EQ(p.comms.Made(), 0);
    ExpectNothingLeft(p);
    // The first copy still holds the lock.
    HANDLE again = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(again);
    CloseHandle(first);
}

// Every failure of the start shows its box (when it has one), prints one line
// naming what is missing, exits with 1 and leaves nothing behind.
TEST(StartUp, FailuresShowTheirBoxPrintOneLineAndExitWithOne) {
    struct failure_t {
        const char* name;
        std::function<void(programFixture_c&)> arrange;
        const char* box;  // null: no box
        const char* line;
    };
    const failure_t failures[] = {
        {"engine not made", [](programFixture_c& p) { p.engine.SetMakeFails(true); }, nullptr,
         "the render engine could not be made"},
        {"engine refuses to start", [](programFixture_c& p) { p.engine.SetInitAnswer(false); },
         "3D Hardware could not be initialized, please check the README file for more Information",
         "the render engine could not be started"},
        {"no DirectDraw object", [](programFixture_c& p) { p.engine.SetDirectDraw(nullptr); }, nullptr,
         "the render engine gave no DirectDraw object"},
        {"pointer picture missing",
         [](programFixture_c& p) { std::remove(p.folder.File("2DArt/s26_Ico_cursor_cancel_ldr_Int_ssp.bmz").c_str()); },
         "DirectDraw Init FAILED", "s26_Ico_cursor_cancel_ldr_Int_ssp.bmz is missing or damaged"},
        {"data folder missing",
         [](programFixture_c& p) {
             for (const char* f : {"Othertext.ini", "XAtext.ini", "XKtext.ini", "XCtext.ini", "XDtext.ini",
                                   "XEtext.ini", "XFtext.ini"}) {
                 std::remove(p.folder.File(std::string("Language/Current/") + f).c_str());
             }
             rmdir(p.folder.File("Language/Current").c_str());
         },
         "The game data is missing", "the game data folder"},
        {"unknown lobby answer",
         [](programFixture_c& p) { p.comms.SetAnswer(FakeCommsOp::LaunchedByLobby, static_cast<LONG>(0x88770001u)); },
         nullptr, "unknown launch state (0x88770001)"},
    };
    for (const failure_t& f : failures) {
        SCOPED_TRACE(f.name);
        programFixture_c p;
        f.arrange(p);
        stderrCapture_c err(p.folder.File("stderr.txt"));
        EXPECT_EQ(p.Start(), 1);
        std::string printed = err.Stop();
        EXPECT_EQ(LinesOf(printed), 1) << printed;
        EXPECT_EQ(printed.rfind("TFX: cannot start: ", 0), 0u) << printed;
        EXPECT_NE(printed.find(f.line), std::string::npos) << printed;
        std::vector<tfxkit::capturedBox_t> boxes = p.boxes.Boxes();
        if (f.box == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find(f.box), std::string::npos) << boxes[0].text;
        }
        ExpectNothingLeft(p);
    }
}

// Without a display and without being asked to run headless the program says
// so in one line and exits with 1, before anything else.
TEST(StartUp, NoDisplayWithoutHeadlessIsOneLineAndExitOne) {
    programFixture_c p;
    const char* names[] = {"SDL_VIDEODRIVER", "TFX_HEADLESS", "TFX_BACKEND", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* n : names) {
        if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
        unsetenv(n);
    }
    stderrCapture_c err(p.folder.File("stderr.txt"));
    int result = p.Start();
    std::string printed = err.Stop();
    for (const auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(LinesOf(printed), 1);
    EXPECT_NE(printed.find("no display could be opened"), std::string::npos);
    EXPECT_NE(printed.find("SDL_VIDEODRIVER=dummy"), std::string::npos);
    EXPECT_TRUE(p.engine.CallNames().empty());
    EXPECT_TRUE(ServiceCalls().empty());
}

// Lobby answers: 0 posts the finish of the lobby launch, which enters the
// connection screen at once and then asks for the lobby or the failure popup.
TEST(StartUp, LobbyLaunch) {
    for (LONG finish : {static_cast<LONG>(0), static_cast<LONG>(-5)}) {
        SCOPED_TRACE(finish);
        programFixture_c p;
        p.comms.SetAnswer(FakeCommsOp::LaunchedByLobby, 0);
        p.comms.SetAnswer(FakeCommsOp::FinishLobbyLaunch, finish);
        p.UseScreen(SC_MplayerConnect, MakeTestScreen<SC_MplayerConnect>);
        ASSERT_EQ(p.Start(), 0);
        EXPECT_EQ(gpCurrentScreen, nullptr);  // posted, not yet handled
        p.PassUntil([&] { return p.debug.Saw(finish < 0 ? "SwitchScreen(715)" : "SwitchScreen(17)"); });
        EXPECT_EQ(ScreenLogOf("ScrReset"), (std::vector<std::string>{"12:ScrReset(12)"}));
        std::vector<std::string> calls = p.comms.CallNames();
        EXPECT_EQ(calls.at(1), "LaunchedByLobby");
        EXPECT_NE(std::find(calls.begin(), calls.end(), "FinishLobbyLaunch"), calls.end());
        EXPECT_EQ(p.Close(), 0);
    }
}

// Shut-down leaves the screen, releases every object once in its order and
// closes audio; the drawing library reports no widget left over.
TEST(StartUp, ShutDownReleasesEverythingOnceInOrder) {
    programFixture_c p;
    p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
    p.StartAndSettle();
    ASSERT_TRUE(p.Running());
    ServiceCalls().clear();
    stderrCapture_c err(p.folder.File("stderr.txt"));
    EXPECT_EQ(p.Close(), 0);
    EXPECT_EQ(err.Stop(), "");
    std::vector<std::string> log = ScreenLog();
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"28:ScrLeave(28)", "28:destroyed"}));
    std::vector<std::string> engine = WithoutWndProc(p.engine.CallNames());
    EXPECT_EQ(std::vector<std::string>(engine.end() - 2, engine.end()),
              (std::vector<std::string>{"Shutdown", "DestroyTFXRenderEngine"}));
    EXPECT_EQ(std::count(engine.begin(), engine.end(), "Shutdown"), 1);
    EXPECT_EQ(p.comms.Made(), 1);
    EXPECT_EQ(p.comms.Deleted(), 1);
    EXPECT_FALSE(p.debug.Saw("WARNING"));
    EXPECT_EQ(ServiceNames(), (std::vector<std::string>{"Audio_Close", "SetMovieSoundDriver(none)"}));
    EXPECT_FALSE(AudioIsOpen());
    ExpectNothingLeft(p);
}

// With music and effects off audio is never opened, and so never closed.
TEST(StartUp, AudioOffIsNeverOpened) {
    programFixture_c p;
    p.folder.Write("config/tfx/TFXprefs.ini", "[TFX]\nbMusicON=0\nbEffectsON=0\n");
    p.StartAndSettle();
    EXPECT_EQ(p.Close(), 0);
    std::vector<std::string> names = ServiceNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Audio_Init"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Audio_Close"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Audio_ToggleSoundEffects(0)"), 1);
}

TEST(StartUp, ClampPercent) {
    const std::pair<int32_t, int16_t> cases[] = {{-7, 1}, {0, 1}, {1, 1}, {55, 55}, {100, 100}, {101, 100}};
    for (auto [in, out] : cases) EXPECT_EQ(ClampPercent(in), out) << in;
}

// The folders: every one below the program folder; an absolute music folder
// (from '/', or a drive letter and colon) unchanged; the writable ones made.
TEST(StartUp, Folders) {
    programFixture_c p;
    ASSERT_EQ(p.Start(), 0);
    std::string program = p.folder.Path() + "/";
    EXPECT_EQ(gFolders.program, program);
    EXPECT_EQ(gFolders.art, program + "2DArt/");
    EXPECT_EQ(gFolders.language, program + "Language/Current/");
    EXPECT_EQ(gFolders.savesSingle, program + "Saves/SingleScen/");
    EXPECT_EQ(gFolders.Music(), program + "Music/");
    EXPECT_EQ(gFolders.Video(), program + "Video/");
    EXPECT_EQ(gFolders.UnderProgram("/srv/music/"), "/srv/music/");
    EXPECT_EQ(gFolders.UnderProgram("C:/music/"), "C:/music/");
    for (const char* f : {"ScrShots", "Saves/Campaign", "Saves/SingleScen", "Saves/Multiplayer"}) {
        EXPECT_TRUE(FolderExists(program + f)) << f;
    }
    EXPECT_EQ(p.Close(), 0);
}
