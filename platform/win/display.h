// Showing the program's frames: the display surface's 16-bit 5-6-5 pixels go
// to the main window (scaled to the host window) or, headless, are kept for
// tests. A frame equal to the last one is not uploaded again.
#pragma once

#include "win/wintypes.h"

// pixels: height rows of width 5-6-5 pixels, pitchBytes apart. Call from the
// user-interface thread. FALSE for a bad buffer; the frame is kept (and
// counted) even before the main window exists.
BOOL PresentDisplayBuffer(const void* pixels, LONG pitchBytes, int width, int height);

// Whether a window can be opened on a real display: one is configured
// (DISPLAY or WAYLAND_DISPLAY) and SDL's video starts on it with at least one
// screen. When it cannot, why goes to reason (size bytes, terminated) when
// given. SDL's video is left as it was found.
BOOL CanOpenDisplay(char* reason, int size);
