// A whole program for one test: a temporary program folder holding the data
// the start-up reads (texts, pointer and popup art, equipment files), the
// user's configuration folder beside it, the fake clock, captures of boxes
// and debug lines, the recording render engine and network library with
// software surfaces, and recorders in place of the audio library and the
// performance sampler. The program's own start-up, main loop and shut-down
// run against them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ScreenClass.h"
#include "kit/draw/Surfaces.h"
#include "kit/fakes/FakeComms.h"
#include "kit/fakes/FakeRenderEngine.h"
#include "kit/platform/Captures.h"
#include "kit/platform/FakeClock.h"
#include "kit/platform/Input.h"
#include "kit/platform/TempFolder.h"
#include "win/wintypes.h"

namespace shellkit {

// What the program asked of the audio library, the music state and the
// performance sampler, in order ("Audio_Init", "StopMusic", ...), with the
// number of render-engine calls made before each.
struct serviceCall_t {
    std::string name;
    size_t engineCallsBefore = 0;
};
std::vector<serviceCall_t>& ServiceCalls();
std::vector<std::string> ServiceNames();

class programFixture_c {
public:
    // Writes the data set; nothing is started yet.
    programFixture_c();
    // Closes a program that still runs and puts everything back.
    ~programFixture_c();
    programFixture_c(const programFixture_c&) = delete;
    programFixture_c& operator=(const programFixture_c&) = delete;

    // The start-up (WinMain up to the main loop); its result.
    int Start();
    // Start, then passes until the program is active and idle.
    void StartAndSettle();
    // One pass of the main loop; on an idle pass the clock moves step ms on.
    // False when the pass took WM_QUIT.
    bool Pass(DWORD step = 10);
    // Passes until the test holds or the limit is reached; whether it held.
    bool PassUntil(const std::function<bool()>& test, int limit = 2000, DWORD step = 10);
    // Passes until one finds no message.
    void Settle();
    // WM_CLOSE, passes to WM_QUIT, then the end of WinMain; its exit code.
    int Close();
    bool Running() const { return running_; }
    // The program ended outside the fixture's passes (a test ran the main loop).
    void Ended(int code) {
        running_ = false;
        exitCode = code;
    }
    // The exit code WinMain gave when the program ended (-1 while it runs).
    int exitCode = -1;

    // Puts a screen class of the test's in for a code (until the fixture ends).
    void UseScreen(uint32_t code, ScreenClass* (*factory)());

    tfxkit::tempProgramFolder_c folder;
    tfxkit::fakeClock_c clock;
    tfxkit::messageBoxCapture_c boxes;
    tfxkit::debugCapture_c debug;
    tfxkit::input_c input;
    FakeRenderEngine& engine;
    FakeComms& comms;
    tfxkit::ddHolder_c directDraw;
    tfxkit::surfaceHolder_c drawSurface;
    tfxkit::surfaceHolder_c displaySurface;

private:
    tfxkit::cleanWindowSystem_c clean_;
    std::string oldConfig_;
    bool hadConfig_ = false;
    bool running_ = false;
    bool started_ = false;
};

// A screen that records what the framework asks of it, with one widget (a
// canvas named "TestCanvas" with a help text) when asked for.
class testScreen_c : public ::ScreenClass {
public:
    explicit testScreen_c(uint32_t code, bool withWidget = true);
    ~testScreen_c() override;
    bool Load() override;
    bool ScrReset(uint32_t code) override;
    bool ScrLeave(uint32_t code) override;
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Draw(IDirectDrawSurface4* target) override;
    void ProcessRenderUI(const uint8_t* event, uint32_t length) override;

    bool withWidget_;
};
// Every call of a test screen: "13:ScrReset(113)", "26:MsgProc(512)", ...
std::vector<std::string>& ScreenLog();
// The program time of every Draw of a test screen.
std::vector<DWORD>& DrawTimes();
// Only the calls of one kind ("ScrReset", "MsgProc(513)", ...).
std::vector<std::string> ScreenLogOf(const std::string& kind);
template <uint32_t Code>
::ScreenClass* MakeTestScreen() {
    return new testScreen_c(Code);
}

// The program's own binary (program) copied into the folder and run there,
// headless, with the script (when not empty) and the debug output when
// asked; its exit code and what it printed.
struct programRun_t {
    int exitCode = -1;
    std::string out;
    std::string err;
};
programRun_t RunProgramInFolder(const std::string& program, const tfxkit::tempFolder_c& folder,
                                const std::string& script, bool debugOutput = false);

// Writes a compressed image of width x height in one colour (0xRRGGBB).
void WriteArt(const tfxkit::tempFolder_c& folder, const std::string& name, int width, int height, uint32_t rgb);
// The data set the start-up reads: the seven text sources, the pointer,
// combat-number and popup art, the two equipment files.
void WriteDataSet(const tfxkit::tempFolder_c& folder);
// The interface-text source of the data set (XAtext.ini).
std::string InterfaceTexts();

}  // namespace shellkit
