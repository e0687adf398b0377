// The whole-program fixture of the shell's tests.
#include "programFixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "DataPaths.h"
#include "DrawDllMainClass.h"
#include "GameStart.h"
#include "MainLoop.h"
#include "Preferences.h"
#include "ScreenClass.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "StartUp.h"
#include "kit/draw/BmpBytes.h"
#include "win/winapi.h"

namespace shellkit {
namespace {

// The engine keeps its own call list, so the length of that list is stored with each entry to
// place the two in one order: a count of 3 means the service was called after the third engine
// call and before the fourth.
void Note(const char* name) { ServiceCalls().push_back({name, FakeRenderEngine::Shared().Calls().size()}); }

// The recorders capture nothing and reach their log through ServiceCalls(). The table starts out
// empty, so a service added to it needs an entry here before the program calls it under the
// fixture.
ShellServicesTable Recorders() {
    ShellServicesTable t{};
    t.InitializePerformanceMonitor = [](bool, const char*) { Note("InitializePerformanceMonitor"); };
    // The sample marks do nothing and leave no trace in the log.
    t.StartMainSample = [](const char*) {};
    t.StopMainSample = [] {};
    t.StartSample = [](const char*) {};
    t.StopSample = [] {};
    // Hands back a pointer that is not null but refers to no real driver; it may be passed on and
    // tested, never dereferenced. The caller's own pointer is written without a check, so it must
    // not be null.
    t.Audio_Init = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, audioDriver_i** driver) -> int32_t {
        Note("Audio_Init");
        *driver = reinterpret_cast<audioDriver_i*>(0x5A);
        return 1;
    };
    t.Audio_Close = [] { Note("Audio_Close"); };
    t.Audio_SetStreamPath = [](const char*) { Note("Audio_SetStreamPath"); };
    t.Audio_SetSoundPath = [](const char*) { Note("Audio_SetSoundPath"); };
    t.Audio_ToggleSoundEffects = [](bool on) {
        Note(on ? "Audio_ToggleSoundEffects(1)" : "Audio_ToggleSoundEffects(0)");
    };
    t.Audio_MusicSetStreamVolume = [](int32_t) { Note("Audio_MusicSetStreamVolume"); };
    t.Audio_MusicSetSoundVolume = [](int32_t) { Note("Audio_MusicSetSoundVolume"); };
    // The argument goes into the name, so the log tells a driver being given from one being taken
    // away.
    t.SetMovieSoundDriver = [](audioDriver_i* driver) {
        Note(driver ? "SetMovieSoundDriver(driver)" : "SetMovieSoundDriver(none)");
        return true;
    };
    t.StopMusic = []() -> int32_t {
        Note("StopMusic");
        return 0;
    };
    t.ResumeMusic = [] { Note("ResumeMusic"); };
    t.PlayClickDownSound = [] { Note("PlayClickDownSound"); };
    t.PlayClickUpSound = [] { Note("PlayClickUpSound"); };
    return t;
}

}  // namespace

// One list for the whole process, which outlives each fixture; the fixture's constructor empties
// it.
std::vector<serviceCall_t>& ServiceCalls() {
    static std::vector<serviceCall_t> calls;
    return calls;
}

// Leaves out the engine counts, so that a test can compare the sequence of calls alone.
std::vector<std::string> ServiceNames() {
    std::vector<std::string> names;
    for (const serviceCall_t& c : ServiceCalls()) names.push_back(c.name);
    return names;
}

programRun_t RunProgramInFolder(const std::string& program, const tfxkit::tempFolder_c& folder,
                                const std::string& script, bool debugOutput) {
    // Overwriting lets one folder be used for several runs.
    std::filesystem::copy_file(program, folder.File("TFX"), std::filesystem::copy_options::overwrite_existing);
    // The two script variables are removed first so that none is inherited from the test's own
    // environment; the script's is set again below if there is one. SDL's dummy drivers do without
    // a display or a sound device. Paths stand in single quotes, so they may hold blanks but no
    // single quote.
    std::string command = "cd '" + folder.Path() + "' && env -u TFX_SCRIPT -u TFX_SCRIPT_OUT XDG_CONFIG_HOME='" +
                          folder.File("config") + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    if (debugOutput) command += " TFX_DEBUG=1";
    if (!script.empty()) {
        folder.Write("script.txt", script);
        command += " TFX_SCRIPT='" + folder.File("script.txt") + "'";
    }
    // The command has changed into the folder by now, so the binary and both output files are
    // found there by relative names.
    command += " ./TFX > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    programRun_t run;
    // std::system gives a wait status, not the exit code: on Linux an exit code of 3 arrives as
    // 768. The code is defined only for a normal exit, so anything else becomes -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = folder.Read("out.txt");
    run.err = folder.Read("err.txt");
    return run;
}

void WriteArt(const tfxkit::tempFolder_c& folder, const std::string& name, int width, int height, uint32_t rgb) {
    tfxkit::bmpPicture_t picture;
    picture.width = width;
    picture.height = height;
    picture.bpp = 24;
    // One 32-bit value per pixel, though the file stores 24 bits. Both factors are widened before
    // the multiplication, so that the product is not computed as int.
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), rgb);
    folder.Write("2DArt/" + name, tfxkit::AsString(tfxkit::BmzFile(tfxkit::BmpFile(picture))));
}

// The section is part of a text's identity: ID360 stands in section 01 with the title of
// headquarters and in section 05 with its explanation.
std::string InterfaceTexts() {
    return "[Interface:00]\r\n"
           "ID0:1=Error\r\n"
           "ID5:1=The game is already running.\r\n"
           "ID6:1=The game data do not match the host's.\r\n"
           "ID100:1=The equipment file is damaged.\r\n"
           "ID101:1=The scenario or saved game cannot be loaded.\r\n"
           "[Interface:01]\r\n"
           "ID1000:1=Close this message\r\n"
           "ID1300:1=Fatal error\r\n"
           "ID1301:1=Close the game\r\n"
           "ID1302:1=Not possible\r\n"
           "ID1303:1=Back to the game\r\n"
           "ID1304:1=Explanation\r\n"
           "ID1305:1=Back\r\n"
           "ID360:1=Headquarters\r\n"
           "ID350:1=Name:\r\n"
           "ID351:1=Born in:\r\n"
           "ID352:1=Born:\r\n"
           "ID355:1=Kills by class\r\n"
           "[Interface:04]\r\n"
           "ID1:1=Your army has no unit left. Build at least one unit before you leave headquarters.\r\n"
           "ID2:1=Only a unit that waits to be deployed can be disbanded.\r\n"
           "[Interface:05]\r\n"
           "ID360:1=The headquarters tent: here you build, disband and promote.\r\n";
}

void WriteDataSet(const tfxkit::tempFolder_c& folder) {
    folder.Write("Language/Current/XAtext.ini", InterfaceTexts());
    // These sources hold no text, but the files exist, so the start-up does not meet a missing
    // one.
    for (const char* owner : {"Other", "XK", "XC", "XD", "XE", "XF"}) {
        folder.Write(std::string("Language/Current/") + owner + "text.ini", "");
    }
    const char* pointers[] = {"s26_Ico_cursor_arrow_Int_ssp.bmz", "s26_Ico_cursor_select_Int_ssp.bmz",
                              "s26_Ico_cursor_promote_ldr_Int_ssp.bmz", "s26_Ico_cursor_cancel_ldr_Int_ssp.bmz",
                              "s26_Ico_cursor_rename_ldr_Int_ssp.bmz"};
    for (const char* p : pointers) WriteArt(folder, p, 16, 16, 0xFFFFFF);
    WriteArt(folder, "s26_Ico_cursor_combat_numbers_Int_ssp.bmz", 240, 12, 0x00FF00);
    WriteArt(folder, "sxx_popup2_Int.bmz", 400, 200, 0x304060);
    WriteArt(folder, "sxx_btn3_scrollU_Int.bmz", 60, 16, 0xC0C0C0);
    WriteArt(folder, "sxx_btn3_scrollD_Int.bmz", 60, 16, 0xC0C0C0);
    WriteArt(folder, "sXX_btn3_YES_Int.bmz", 84, 28, 0x20C020);
    // The same size as the draw and display surfaces that the fixture creates.
    WriteArt(folder, "s28_background_Int.bmz", 800, 600, 0x203020);
    WriteArt(folder, "s28_tank_Int.bmz", 32, 16, 0x608040);
    // Whole records, three of 64 bytes and two of 160, so that the size check of the equipment
    // file passes. The zero bytes leave all three equipment records inactive.
    folder.Write("GameData/TFXEquip.XC", std::string(64 * 3, '\0'));
    folder.Write("GameData/TFXEquip.XA", std::string(160 * 2, 'a'));
}

// Engine and network library are shared by the whole process and only referred to here, so what an
// earlier test left in them has to be reset below.
programFixture_c::programFixture_c() : engine(FakeRenderEngine::Shared()), comms(FakeComms::Get()) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        hadConfig_ = true;
        oldConfig_ = old;
    }
    setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
    unsetenv("TFX_SCRIPT");
    unsetenv("TFX_SCRIPT_OUT");
    ServiceCalls().clear();
    ScreenLog().clear();
    DrawTimes().clear();
    // In place before Start, so that the start-up already calls the recorders and not the real
    // audio library.
    gShellServices = Recorders();
    engine.Reset();
    comms.Reset();
    // Both surfaces are made from this object, so it comes first. It is also declared before them,
    // which means they are released before it. The holders own all three; the engine is handed
    // plain pointers.
    directDraw.reset(tfxkit::NewDirectDraw());
    drawSurface.reset(tfxkit::NewSurface(directDraw.get(), 800, 600));
    displaySurface.reset(tfxkit::NewSurface(directDraw.get(), 800, 600));
    engine.SetDirectDraw(directDraw.get());
    engine.SetDrawSurface(drawSurface.get());
    engine.SetDisplaySurface(displaySurface.get());
    // Drops screens that an earlier test put in; a test therefore calls UseScreen after the
    // fixture is built.
    ResetScreenFactories();
    // Preferences are those of a fresh install.
    bAnimationsON = bFogOfWarON = bMusicON = bEffectsON = true;
    bUseLODsON = false;
    // A new program starts the demonstration game from an empty record.
    gbStartDemoGame = true;
    gGameSetup = {};

    WriteDataSet(folder);
}
programFixture_c::~programFixture_c() {
    // The program has to end while its recorders and surfaces still exist, so this comes before
    // anything is taken away.
    if (running_) Close();
    ResetScreenFactories();
    gShellServices = LinkedShellServices();
    // The shared engine outlives the fixture, whose holders release these objects after this body;
    // without this step it would keep dangling pointers.
    engine.SetDirectDraw(nullptr);
    engine.SetDrawSurface(nullptr);
    engine.SetDisplaySurface(nullptr);
    if (hadConfig_) {
        setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

int programFixture_c::Start() {
    started_ = true;
    int result = StartProgram(nullptr, SW_SHOW);
    // Only a result of 0 counts as running. After a failed start the passes and Close do nothing,
    // and exitCode stays -1.
    running_ = result == 0;
    return result;
}

void programFixture_c::StartAndSettle() {
    Start();
    if (!running_) return;
    // The wait ends at its limit even if the program never became active, and nothing is reported
    // here.
    PassUntil([] { return gbAppActive; });
    Settle();
}

bool programFixture_c::Pass(DWORD step) {
    int code = 0;
    // A false result means WM_QUIT was taken, with its exit code in code. Clearing running_
    // together with EndProgram keeps Close and the destructor from ending the program a second
    // time.
    if (!PumpOnce(&code, true)) {
        running_ = false;
        exitCode = EndProgram(code);
        return false;
    }
    // Handling messages costs no program time: three messages and then one idle pass with a step
    // of 10 move the clock by 10 ms in all.
    if (!LastPumpTookMessage()) clock.Advance(step);
    return true;
}

// The test is asked before each pass, so a condition that already holds costs none, and once more
// at the end, because the last pass may have fulfilled it. With the default values at most 2000
// passes of 10 ms go by, which is 20 seconds of program time.
bool programFixture_c::PassUntil(const std::function<bool()>& test, int limit, DWORD step) {
    for (int i = 0; i < limit; ++i) {
        if (test()) return true;
        if (!running_ || !Pass(step)) return test();
    }
    return test();
}

void programFixture_c::Settle() {
    // Unlike Pass, this never moves the clock. The bound keeps messages that go on producing new
    // ones from hanging the test.
    for (int i = 0; i < 1000 && running_; ++i) {
        int code = 0;
        if (!PumpOnce(&code, true)) {
            running_ = false;
            exitCode = EndProgram(code);
            return;
        }
        if (!LastPumpTookMessage()) return;
    }
}

int programFixture_c::Close() {
    if (!running_) return -1;
    int code = 0;
    // Without a main window nobody can receive WM_CLOSE, so the program is ended directly with
    // code 0.
    if (ghMainWnd == nullptr) {
        running_ = false;
        exitCode = EndProgram(code);
        return exitCode;
    }
    // Posted and not sent, so the request passes through the main loop like any other message. The
    // clock stands still during these passes.
    PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
    for (int i = 0; i < 10000; ++i) {
        if (!PumpOnce(&code, true)) break;
    }
    running_ = false;
    exitCode = EndProgram(code);
    return exitCode;
}

std::vector<std::string>& ScreenLog() {
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> ScreenLogOf(const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& entry : ScreenLog()) {
        size_t colon = entry.find(':');
        // The kind is compared as a prefix of what follows the first colon: in "13:ScrReset(113)"
        // the comparison starts at index 3, and "ScrReset" matches whatever the argument. With the
        // closing bracket, as in "MsgProc(513)", only that message matches.
        if (entry.compare(colon + 1, kind.size(), kind) == 0) out.push_back(entry);
    }
    return out;
}

namespace {
void Log(const ::ScreenClass* screen, const std::string& what) {
    ScreenLog().push_back(std::to_string(ScreenIndex(screen->m_dwEntryCode)) + ":" + what);
}
}  // namespace

// During construction the call reaches this class's own Load, not that of a class derived from it.
// The flag is set before Load reads it.
testScreen_c::testScreen_c(uint32_t code, bool withWidget) : ScreenClass(code), withWidget_(withWidget) { Load(); }

testScreen_c::~testScreen_c() {
    // Logged from the derived destructor, while the base part with the entry code still exists.
    Log(this, "destroyed");
    ResetScreenWidgets(this);
}

bool testScreen_c::Load() {
    Log(this, "Load");
    if (!withWidget_) return true;
    // Needs the drawing object, so a screen with its widget can be made only once that exists; a
    // screen without one does not touch it.
    return AddWidget(gpDrawDllMain->MakeGdi("TestCanvas", 100, 100, 50, 40, 0, 0, 0, 0, 49, 39, nullptr, 0, 0, false,
                                            true, true, "Canvas help")) != nullptr;
}

bool testScreen_c::ScrReset(uint32_t code) {
    // Written before the base class runs, so calls that the base makes in turn appear after this
    // one. The number in brackets is the code as passed, while the one before the colon is the
    // screen's index.
    Log(this, "ScrReset(" + std::to_string(code) + ")");
    return ScreenClass::ScrReset(code);
}

bool testScreen_c::ScrLeave(uint32_t code) {
    Log(this, "ScrLeave(" + std::to_string(code) + ")");
    return ScreenClass::ScrLeave(code);
}

LRESULT testScreen_c::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message appears in decimal, so WM_MOUSEMOVE (0x200) shows as 512.
    Log(this, "MsgProc(" + std::to_string(message) + ")");
    return ScreenClass::MsgProc(window, message, wParam, lParam);
}

std::vector<DWORD>& DrawTimes() {
    static std::vector<DWORD> times;
    return times;
}

bool testScreen_c::Draw(IDirectDrawSurface4* target) {
    Log(this, "Draw");
    // One time for each "Draw" entry of the log, so the two lists can be matched by position.
    DrawTimes().push_back(timeGetTime());
    return ScreenClass::Draw(target);
}

void testScreen_c::ProcessRenderUI(const uint8_t* event, uint32_t length) {
    // Reads the first byte whatever the length says, so an event needs at least one. The base
    // class is not called here, unlike in the other overrides.
    Log(this, "ProcessRenderUI(" + std::to_string(length) + "," + std::to_string(event[0]) + ")");
}

void programFixture_c::UseScreen(uint32_t code, ScreenClass* (*factory)()) { SetScreenFactory(code, factory); }

}  // namespace shellkit
