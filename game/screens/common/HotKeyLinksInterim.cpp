// Interim answers for the operations of HotKeyLinks.h, until the battle
// screen, the saved games, combat and the render bridge are built.
#include "HotKeyLinks.h"

#include "ShellLinks.h"
#include "ShellState.h"
#include "renderRecords.h"

namespace {

bool NoConsoleButton(consoleButton_e) { return false; }
void Nothing() {}
bool NoQuickSave() { return false; }
bool NoAttack(objectID_c, objectID_c) { return false; }

}  // namespace

hotKeyLinks_t InterimHotKeyLinks() {
    return hotKeyLinks_t{NoConsoleButton, Nothing, Nothing, Nothing, NoQuickSave, NoAttack};
}

hotKeyLinks_t gHotKeyLinks = InterimHotKeyLinks();

bool SendUnhighlightTerrain() {
    gShowHexGrid = false;
    const RenderRecord record = BuildUnhighlightTerrain();
    return AddRenderCommand(record.Data(), record.Length());
}

bool SendResetCameraRotation() {
    const RenderRecord record = BuildResetCameraRotation();
    return AddRenderCommand(record.Data(), record.Length());
}
