// The waiting screen of a game started by an outside lobby program, screen
// 12: the loading picture with a notice, shown while the program joins the
// session the lobby prepared (the main window's lobby launch switches to it,
// draws it once and then makes the blocking call).
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class LabelClass;
class SpriteClass;

class ScrMplayerConnectClass : public ScreenClass {
public:
    ScrMplayerConnectClass() : ScreenClass(SC_MplayerConnect, 400) { Load(); }
    ~ScrMplayerConnectClass() override { ResetScreenWidgets(this); }

    bool Load() override;

    SpriteClass* m_pBackground = nullptr;
    LabelClass* m_pNotice = nullptr;
};
