// Surface calls repeated while the display reports that it is still drawing.
// The repeats are bounded, so a surface that never settles returns the
// still-drawing result instead of hanging the caller.
#pragma once

#include "ddraw/ddraw.h"

constexpr int kStillDrawingRetries = 1000;

inline HRESULT LockWhenReady(IDirectDrawSurface4* surface, DDSURFACEDESC2* desc) {
    HRESULT hr = DDERR_WASSTILLDRAWING;
    for (int i = 0; i < kStillDrawingRetries && hr == DDERR_WASSTILLDRAWING; ++i) {
        *desc = DDSURFACEDESC2{};
        desc->dwSize = sizeof(DDSURFACEDESC2);
        hr = surface->Lock(nullptr, desc, DDLOCK_WAIT, nullptr);
    }
    return hr;
}

inline HRESULT GetDCWhenReady(IDirectDrawSurface4* surface, HDC* dc) {
    HRESULT hr = DDERR_WASSTILLDRAWING;
    for (int i = 0; i < kStillDrawingRetries && hr == DDERR_WASSTILLDRAWING; ++i) hr = surface->GetDC(dc);
    return hr;
}
