// Every input is tried twice: as a whole compressed image file loaded into a
// surface by name, and as the BMP file inside one. Nothing may be read or
// written outside the bytes, and a load either gives a surface of the
// bitmap's size or nothing.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ddraw/ddraw.h"
#include "ddutil.h"
#include "kit/platform/TempFolder.h"
#include "win/testhooks.h"

namespace {

struct Setup {
    tfxkit::tempFolder_c folder;
    std::string dir = folder.Path() + "/";
    IDirectDraw4* dd = nullptr;
    Setup() {
        DirectDrawCreate4(&dd);
        // The oversized-bitmap box is answered at once.
        tfxhooks::SetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDOK; });
    }
    ~Setup() {
        if (dd != nullptr) dd->Release();
    }
};

Setup& Once() {
    static Setup setup;
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup& s = Once();
    if (s.dd == nullptr || s.dir.empty()) return 0;

    if (FILE* f = std::fopen((s.dir + "in.bmz").c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
        IDirectDrawSurface4* surface = nullptr;
        LONG w = 0, h = 0;
        if (DDLoadBitmap(&surface, s.dd, "in.bmz", s.dir.c_str(), &w, &h, nullptr) == S_OK) {
            if (surface == nullptr || surface->Width() != w || surface->Height() != h) std::abort();
        }
        if (surface != nullptr) surface->Release();
    }

    DibImage image;
    if (ParseDibImage(std::vector<uint8_t>(data, data + size), &image)) {
        const BITMAPINFOHEADER& hdr = image.info.bmiHeader;
        LONG h = hdr.biHeight < 0 ? -hdr.biHeight : hdr.biHeight;
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.dwWidth = static_cast<DWORD>(hdr.biWidth);
        desc.dwHeight = static_cast<DWORD>(h);
        IDirectDrawSurface4* surface = nullptr;
        if (s.dd->CreateSurface(&desc, &surface, nullptr) == DD_OK) {
            if (CopyDibToSurface(surface, &image.info, image.Bits()) != DD_OK) std::abort();
            surface->Release();
        }
    }
    return 0;
}
