// The strategic map, screen 14: the render engine's whole-map view over the
// battle. It has no widgets of its own; the engine draws everything. A click
// on the terrain centres the battle camera on that hex and returns to the
// screen the map was opened from; a click on a unit or off the map leaves the
// map open.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "ScreenContainers.h"

struct RenderPickRecord;

class ScrStratMapClass : public ScreenClass {
public:
    ScrStratMapClass();
    ~ScrStratMapClass() override;

    bool Load() override { return true; }
    // The strategic view on, the reticle pointer, rendering started; false
    // when the view or rendering could not be switched on.
    bool ScrReset(uint32_t code) override;
    // The strategic view off and rendering stopped; false (and the base
    // leave not run) when either fails.
    bool ScrLeave(uint32_t code) override;
    // Every message is answered 1; nothing goes to the base.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ProcessRenderUI(const uint8_t* event, uint32_t length) override;
    // Only terrain picks on the map count; always true.
    bool ProcessRenderUI(const RenderPickRecord& pick);

    // The screen's own widget list: always empty.
    LinkedListClass m_OwnWidgets;
};
