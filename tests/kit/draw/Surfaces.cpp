// Software DirectDraw objects and surfaces for tests.
#include "kit/draw/Surfaces.h"

namespace tfxkit {

// Creates software DirectDraw objects and surfaces, and reaches their pixels through one lock
// helper. The caller owns what the two creators return and must release it. The pixel functions
// hand WithLock a small function that finds its row with RowOf; coordinates are not checked, so
// they must lie within the surface.
IDirectDraw4* NewDirectDraw() {
    IDirectDraw4* dd = nullptr;
    return DirectDrawCreate4(&dd) == DD_OK ? dd : nullptr;
}

IDirectDrawSurface4* NewSurface(IDirectDraw4* dd, int width, int height, DWORD caps, HRESULT* result) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // Only the fields named by these flags are read from the description.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | caps;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    IDirectDrawSurface4* s = nullptr;
    HRESULT hr = dd->CreateSurface(&desc, &s, nullptr);
    if (result != nullptr) *result = hr;
    return hr == DD_OK ? s : nullptr;
}

namespace {

template <typename F>
void WithLock(IDirectDrawSurface4* s, F f) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // Without a lock the function is not run: writes do nothing, and Pixels returns an empty list.
    if (s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return;
    f(desc);
    s->Unlock(nullptr);
}

uint16_t* RowOf(const DDSURFACEDESC2& d, int y) {
    // lPitch counts bytes and may exceed two per pixel, so the offset is added before the cast to
    // 16-bit pixels.
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d.lpSurface) + static_cast<size_t>(y) * d.lPitch);
}

}  // namespace

uint16_t PixelAt(IDirectDrawSurface4* s, int x, int y) {
    // Stays as the answer when the lock fails; it is also a possible colour.
    uint16_t p = 0xDEAD;
    WithLock(s, [&](const DDSURFACEDESC2& d) { p = RowOf(d, y)[x]; });
    return p;
}

void PutPixel(IDirectDrawSurface4* s, int x, int y, uint16_t p) {
    WithLock(s, [&](const DDSURFACEDESC2& d) { RowOf(d, y)[x] = p; });
}

void Fill(IDirectDrawSurface4* s, uint16_t p) {
    WithLock(s, [&](const DDSURFACEDESC2& d) {
        for (DWORD y = 0; y < d.dwHeight; ++y)
            for (DWORD x = 0; x < d.dwWidth; ++x) RowOf(d, static_cast<int>(y))[x] = p;
    });
}

std::vector<uint16_t> Pixels(IDirectDrawSurface4* s) {
    std::vector<uint16_t> out;
    WithLock(s, [&](const DDSURFACEDESC2& d) {
        for (DWORD y = 0; y < d.dwHeight; ++y)
            for (DWORD x = 0; x < d.dwWidth; ++x) out.push_back(RowOf(d, static_cast<int>(y))[x]);
    });
    return out;
}

}  // namespace tfxkit
