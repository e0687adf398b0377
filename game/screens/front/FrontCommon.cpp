// What the front-end screens share.
#include "FrontCommon.h"

#include <cstdio>

#include "ButtonClass.h"
#include "DirectPlayErrors.h"
#include "DrawDllMainClass.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "win/winapi.h"

namespace front {

// Builds a screen's backdrop sprite and wraps small widget and debugging chores. Without the
// drawing module the maker returns null, and Show and Enable accept null, so a result can be
// handed on untested.
SpriteClass* MakeScreenPicture(ScreenClass& screen, const char* art, bool keyed) {
    if (gpDrawDllMain == nullptr) return nullptr;
    return static_cast<SpriteClass*>(screen.AddWidget(gpDrawDllMain->MakeSprite(
        art, art, 0, 0, 0, 0, 1, 1, nullptr, 0, 60000, 0, 0, 0, 0, keyed, kKey, true, true, nullptr)));
}

void Show(GraphicClass* widget, bool shown) {
    if (widget != nullptr) widget->m_bVisible = shown;
}

void Enable(ButtonClass* button, bool enabled) {
    if (button == nullptr) return;
    button->m_bEnabled = enabled;
    // Update follows the flag, so the frame is picked for the new state.
    button->Update(false);
}

void TraceResult(LONG result) {
    char line[128];
    // A name too long for the buffer is cut but still terminated.
    std::snprintf(line, sizeof line, "Error returned: hr = %s\n", DirectPlayErrorName(result));
    OutputDebugStringA(line);
}

}  // namespace front
