// Writing a surface as a 24-bit BMP file, bottom row first.
#include <vector>

#include "byteFields.h"
#include "ddutil.h"
#include "surfaceRetry.h"
#include "win/winapi.h"

namespace {

using drawBytes::Put16;
using drawBytes::Put32;

// Gives the shift that brings a channel down to bit 0, or 0 for an empty mask.
int LowestBit(DWORD mask) {
    for (int bit = 0; bit < 16; ++bit)
        if (mask & (1u << bit)) return bit;
    return 0;
}

}  // namespace

HRESULT DDSaveSurfaceAsBitmap(const char* path, IDirectDrawSurface4* surface) {
    if (path == nullptr || surface == nullptr) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 desc;
    // The surface stays locked until the file has been written, so each return after a successful
    // lock has to unlock it.
    HRESULT hr = LockWhenReady(surface, &desc);
    if (hr != DD_OK) return hr;
    const DWORD width = desc.dwWidth, height = desc.dwHeight;
    const DWORD rm = desc.ddpfPixelFormat.dwRBitMask, gm = desc.ddpfPixelFormat.dwGBitMask,
                bm = desc.ddpfPixelFormat.dwBBitMask;
    // The sum of the shifts tells the formats apart: 11 + 5 + 0 = 16 for 5-6-5, and 10 + 5 + 0 =
    // 15 for 5-5-5.
    const int rs = LowestBit(rm), gs = LowestBit(gm), bs = LowestBit(bm);
    // 5-5-5 pixels widen green by 3 bits, 5-6-5 by 2; red and blue by 3.
    const int greenWiden = (rs + gs + bs == 16) ? 2 : 3;

    // Three bytes a pixel, rounded up to a multiple of 4: a width of 2 takes 8 bytes, the last two
    // left at 0.
    const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    const size_t fileSize = 54 + rowSize * height;
    std::vector<uint8_t> out(fileSize, 0);
    Put16(out, 0, 0x4D42);
    Put32(out, 2, static_cast<uint32_t>(fileSize));
    Put32(out, 10, 54);
    Put32(out, 14, 40);
    Put32(out, 18, width);
    // A positive height says that the bottom row comes first, which the loop below has to match.
    Put32(out, 22, height);
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    const uint8_t* base = static_cast<const uint8_t*>(desc.lpSurface);
    for (DWORD row = 0; row < height; ++row) {
        // Row 0 of the file is the last row of the surface.
        const uint16_t* src =
            reinterpret_cast<const uint16_t*>(base + static_cast<size_t>(height - 1 - row) * desc.lPitch);
        uint8_t* dst = out.data() + 54 + rowSize * row;
        for (DWORD x = 0; x < width; ++x) {
            DWORD p = src[x];
            // Moves the 5 bits to the top of the byte, so the full value 31 becomes 248.
            dst[3 * x] = static_cast<uint8_t>(((p & bm) >> bs) << 3);
            dst[3 * x + 1] = static_cast<uint8_t>(((p & gm) >> gs) << greenWiden);
            dst[3 * x + 2] = static_cast<uint8_t>(((p & rm) >> rs) << 3);
        }
    }

    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        surface->Unlock(nullptr);
        return E_FAIL;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr) && written == out.size();
    // Closing comes first so that it also happens after a failed write.
    ok = CloseHandle(file) && ok;
    hr = surface->Unlock(nullptr);
    // A failed write or close outranks the result of the unlock.
    return ok ? hr : E_FAIL;
}
