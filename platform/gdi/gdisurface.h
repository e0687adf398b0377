// Device contexts over surface memory, made by IDirectDrawSurface4::GetDC and
// ended by its ReleaseDC. Drawing through the context writes the 5-6-5 pixels
// directly; the memory must outlive the context.
#pragma once

#include <cstdint>

#include "win/wintypes.h"

HDC GdiCreateSurfaceDC(uint16_t* pixels, LONG pitchBytes, LONG width, LONG height);
void GdiDeleteSurfaceDC(HDC dc);
