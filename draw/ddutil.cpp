// Loading images into surfaces, restoring lost surfaces, copies of surface
// parts and colour keys.
#include <string>

#include "ddutil.h"
#include "surfaceRetry.h"
#include "win/winapi.h"

namespace {

// Makes an off-screen surface in system memory, or returns null with the reason in *result. Sides
// that are not positive give DDERR_INVALIDPARAMS without asking DirectDraw.
IDirectDrawSurface4* MakeSystemSurface(IDirectDraw4* dd, LONG width, LONG height, HRESULT* result) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // No pixel format is named, so DirectDraw gives the surface the format of the primary surface.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    IDirectDrawSurface4* surface = nullptr;
    *result = (width > 0 && height > 0) ? dd->CreateSurface(&desc, &surface, nullptr) : DDERR_INVALIDPARAMS;
    return *result == DD_OK ? surface : nullptr;
}

// Names the listed Restore failures for the debug line in DDRestoreSurface; any other code reads
// "<unknown>".
const char* RestoreFailureName(HRESULT hr) {
    switch (hr) {
    case DDERR_UNSUPPORTED:
    case DDERR_GENERIC:
    case DDERR_OUTOFMEMORY:
    case DDERR_INVALIDPARAMS:
    case DDERR_INCOMPATIBLEPRIMARY:
    case DDERR_INVALIDOBJECT:
    case DDERR_NOEXCLUSIVEMODE:
    case DDERR_WRONGMODE: return DDErrorName(hr);
    default: return "<unknown>";
    }
}

}  // namespace

// Paints through the surface's GDI context, which lets GDI convert the bitmap's depth and colour
// table to the format of the surface.
HRESULT CopyDibToSurface(IDirectDrawSurface4* surface, const BITMAPINFO* info, const void* bits) {
    if (surface == nullptr || info == nullptr || bits == nullptr) return E_FAIL;
    HDC dc = nullptr;
    HRESULT hr = surface->GetDC(&dc);
    if (hr != DD_OK) return hr;
    const LONG width = info->bmiHeader.biWidth;
    // The sizes passed to GDI are positive, while info keeps its sign, and from that sign GDI
    // still knows the row order.
    const LONG height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    int rows = StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, bits, info, DIB_RGB_COLORS, SRCCOPY);
    // The context is given back before the result is judged, so a failed copy does not leave the
    // surface held.
    surface->ReleaseDC(dc);
    return rows == height ? DD_OK : E_FAIL;
}

// A failed load leaves *out untouched, and a surface that could not be made leaves it null with
// the sizes already set. When only the painting fails, *out still receives the surface along with
// the failure code, so the caller has to release it in that case too.
HRESULT DDLoadBitmap(IDirectDrawSurface4** out, IDirectDraw4* dd, const char* name, const char* dir, LONG* width,
                     LONG* height, DWORD* imageFlag) {
    if (out == nullptr || dd == nullptr) return E_FAIL;
    DibImage image;
    LONG w = 0, h = 0;
    HRESULT hr = LoadImageByName(&image, name, dir, &w, &h, imageFlag);
    if (hr != S_OK) return hr;
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    *out = nullptr;
    IDirectDrawSurface4* surface = MakeSystemSurface(dd, w, h, &hr);
    // A surface that could not be made is reported with its failure, not as
    // success, so the caller never takes "no surface" for a loaded image.
    if (surface == nullptr) return hr;
    hr = CopyDibToSurface(surface, &image.info, image.Bits());
    *out = surface;
    return hr;
}

// Restore brings back the memory of a surface but not its picture, so the image is read again from
// its file. DD_OK also comes back when DDRestoreSurface returned false, which covers a surface
// that was not lost, a null one and a failed restore.
HRESULT ReloadBitmapIntoSurface(IDirectDrawSurface4* surface, const char* name, const char* dir) {
    if (!DDRestoreSurface(surface)) return DD_OK;
    DibImage image;
    HRESULT hr = LoadImageByName(&image, name, dir, nullptr, nullptr, nullptr);
    if (hr != S_OK) return hr;
    return CopyDibToSurface(surface, &image.info, image.Bits());
}

// True means that the surface was lost and has its memory back, so the caller must paint it again.
// Every other outcome is false.
bool DDRestoreSurface(IDirectDrawSurface4* surface) {
    if (surface == nullptr) return false;
    HRESULT lost = surface->IsLost();
    if (lost == DD_OK) {
        OutputDebugStringA("lpDDSurface->IsLost() == DD_OK\n");
        return false;
    }
    if (lost != DDERR_SURFACELOST) return false;
    OutputDebugStringA("lpDDSurface->IsLost() == DDERR_SURFACELOST\n");
    HRESULT hr = surface->Restore();
    if (hr == DD_OK) return true;
    // A surface made as part of another, such as a back buffer, is restored through the one it was
    // created with, so this case is traced as a warning.
    if (hr == DDERR_IMPLICITLYCREATED) {
        OutputDebugStringA("WARN: ddutil: DDRestoreSurface(): Restore returned: DDERR_IMPLICITLYCREATED\n");
    } else {
        std::string line = "ERROR: ddutil: DDRestoreSurface(): Restore returned: ";
        line += RestoreFailureName(hr);
        line += "\n";
        OutputDebugStringA(line.c_str());
    }
    return false;
}

// The copy has the size of the rectangle: left 10 and right 42 make it 32 wide. The caller owns
// the returned surface.
IDirectDrawSurface4* DDMakeSurfaceFromSurface(IDirectDraw4* dd, IDirectDrawSurface4* source, RECT* rect) {
    if (dd == nullptr || source == nullptr || rect == nullptr) return nullptr;
    HRESULT hr;
    IDirectDrawSurface4* copy = MakeSystemSurface(dd, rect->right - rect->left, rect->bottom - rect->top, &hr);
    if (copy == nullptr) return nullptr;
    hr = NiceBlit(copy, 0, 0, source, rect, 0, 0);
    // These two results of NiceBlit discard the copy; with any other result it is returned.
    if (hr == DDERR_SURFACELOST || hr == DDERR_INVALIDRECT) {
        copy->Release();
        return nullptr;
    }
    return copy;
}

// Finds the raw pixel value of a colour by letting GDI paint it at the top left, reading that
// pixel back and then restoring it. CLR_INVALID skips the painting and gives the value of the
// pixel already there. 0xFFFFFFFF stands for failure.
DWORD MatchSurfaceColor(IDirectDrawSurface4* surface, COLORREF colour) {
    if (surface == nullptr) return 0xFFFFFFFFu;
    COLORREF kept = CLR_INVALID;
    if (colour != CLR_INVALID) {
        // Without a context the first pixel would not hold the colour, and its
        // value would be no answer.
        HDC dc = nullptr;
        if (GetDCWhenReady(surface, &dc) != DD_OK) return 0xFFFFFFFFu;
        kept = GetPixel(dc, 0, 0);
        SetPixel(dc, 0, 0, colour);
        // The context must be released before the lock below, as DirectDraw does not lock a
        // surface whose context is held.
        surface->ReleaseDC(dc);
    }
    DWORD value = 0xFFFFFFFFu;
    DDSURFACEDESC2 desc;
    if (LockWhenReady(surface, &desc) == DD_OK) {
        // The pitch is a multiple of 4, so a 32-bit read of the first pixel
        // stays inside the row.
        const uint8_t* p = static_cast<const uint8_t*>(desc.lpSurface);
        DWORD word = static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
                     (static_cast<DWORD>(p[3]) << 24);
        DWORD bits = desc.ddpfPixelFormat.dwRGBBitCount;
        // At 16 bits the upper half of the word belongs to the next pixel and is masked off:
        // 0x1234F800 becomes 0xF800. The 32-bit case is separate because shifting a 32-bit value
        // by 32 is undefined.
        value = bits >= 32 ? word : (word & ((1u << bits) - 1u));
        surface->Unlock(nullptr);
    }
    // Runs after the unlock, since it needs a context again, and also when the lock failed, so
    // that the painted pixel does not stay behind.
    if (colour != CLR_INVALID) {
        HDC dc = nullptr;
        if (GetDCWhenReady(surface, &dc) == DD_OK) {
            SetPixel(dc, 0, 0, kept);
            surface->ReleaseDC(dc);
        }
    }
    return value;
}

// With CLR_INVALID the key becomes the colour of the top left pixel, through MatchSurfaceColor.
HRESULT DDSetColorKey(IDirectDrawSurface4* surface, COLORREF colour) {
    if (surface == nullptr) return E_FAIL;
    DWORD value = MatchSurfaceColor(surface, colour);
    if (value == 0xFFFFFFFFu) return E_FAIL;
    // Equal low and high values make the key a single colour and not a range.
    DDCOLORKEY key{value, value};
    return surface->SetColorKey(DDCKEY_SRCBLT, &key);
}
