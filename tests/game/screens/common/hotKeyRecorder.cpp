// The recorders of the hot keys' links and the test's screen.
#include "hotKeyRecorder.h"

#include <memory>

#include "Preferences.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"

namespace standIn {

// Stands in for the parts of the game that the hot keys call. Reset fills gHotKeyLinks with small
// functions that log a name in calls or answer from buttons and attacks, and puts the shared game
// flags back to one starting state. SetScreen uses the screen object that Reset makes, so Reset
// has to run first.
std::array<bool, 6> buttons;
std::set<std::pair<uint32_t, uint32_t>> attacks;
std::vector<std::string> calls;

namespace {

class testScreen_c : public ScreenClass {
public:
    testScreen_c() : ScreenClass(SC_BattleScreen) {}
    bool Load() override { return true; }
};

std::unique_ptr<testScreen_c> gScreen;

bool ButtonEnabled(consoleButton_e button) {
    return button >= 0 && static_cast<size_t>(button) < buttons.size() && buttons[static_cast<size_t>(button)];
}
void AbortAction() { calls.push_back("SendAbortAction"); }
void Console() { calls.push_back("UpdateConsole"); }
void Camera() { calls.push_back("CenterCameraOnActiveUnit"); }
bool QuickSave() {
    // Looks at the engine at the moment of the save, so the logged text shows whether the caller
    // had stopped rendering by then.
    const bool rendering = RenderEngine != nullptr && RenderEngine->IsRendering();
    calls.push_back(rendering ? "QuickSaveGame while rendering" : "QuickSaveGame");
    return true;
}
bool Attack(objectID_c attacker, objectID_c defender) {
    return attacks.count({attacker.GetFullId(), defender.GetFullId()}) != 0;
}

}  // namespace

void Reset() {
    // Made once and kept until Release, so a second Reset reuses the same object.
    if (!gScreen) gScreen = std::make_unique<testScreen_c>();
    NoScreen();
    gPopupSubjectID = objectID_c();
    gbWaitingForAnimation = false;
    bAnimationsON = true;
    bFogOfWarON = true;
    gShowHexGrid = false;
    buttons.fill(true);
    attacks.clear();
    calls.clear();
    gHotKeyLinks = hotKeyLinks_t{ButtonEnabled, AbortAction, Console, Camera, QuickSave, Attack};
}

void Release() {
    // Clears gpCurrentScreen before the object it points to is deleted.
    NoScreen();
    gScreen.reset();
    gHotKeyLinks = InterimHotKeyLinks();
}

void SetScreen(uint32_t entryCode, uint32_t from) {
    gScreen->m_dwEntryCode = entryCode;
    gScreen->SetReturnCode(from);
    gpCurrentScreen = gScreen.get();
}

void NoScreen() { gpCurrentScreen = nullptr; }

}  // namespace standIn
