// What the front-end screens share.
#include "FrontCommon.h"

#include "DrawDllMainClass.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "SpriteClass.h"

namespace front {

SpriteClass* MakeScreenPicture(ScreenClass& screen, const char* art, bool keyed) {
    if (gpDrawDllMain == nullptr) return nullptr;
    return static_cast<SpriteClass*>(screen.AddWidget(gpDrawDllMain->MakeSprite(
        art, art, 0, 0, 0, 0, 1, 1, nullptr, 0, 60000, 0, 0, 0, 0, keyed, kKey, true, true, nullptr)));
}

}  // namespace front
