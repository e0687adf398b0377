// A full-screen BltFast with and without a colour key, and a label-sized
// TextOutA, each beside a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "ddraw/ddraw.h"
#include "gdi/gdi.h"

namespace {

// Only the size and the memory kind are asked for, with no pixel format, while FillPattern writes
// 16-bit pixels. The caller owns the returned surface; Screen releases it.
IDirectDrawSurface4* Surface(IDirectDraw4* dd, int w, int h) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = static_cast<DWORD>(w);
    desc.dwHeight = static_cast<DWORD>(h);
    IDirectDrawSurface4* s = nullptr;
    dd->CreateSurface(&desc, &s, nullptr);
    return s;
}

// Every other run of 8 pixels is the key colour, as in sprite art.
void FillPattern(IDirectDrawSurface4* s) {
    DDSURFACEDESC2 d{};
    s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr);
    for (DWORD y = 0; y < d.dwHeight; ++y) {
        // lPitch counts bytes and may be wider than the visible row, so the row start is worked
        // out on a byte pointer before the cast to 16-bit pixels.
        auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch);
        // Pixels 0 to 7 are picture, 8 to 15 key, and so on. In an 800 x 600 surface the largest
        // picture value is 791 * 31 + 599 = 25120, below 0xF81F, so no picture pixel turns into
        // the key by accident.
        for (DWORD x = 0; x < d.dwWidth; ++x) row[x] = ((x / 8) % 2) ? 0xF81F : static_cast<uint16_t>(x * 31 + y);
    }
    s->Unlock(nullptr);
}

// Source and target of one size on a DirectDraw object of their own. The source carries pattern
// and key in each benchmark; whether the key counts is decided by the flag given to BltFast.
struct Screen {
    IDirectDraw4* dd = nullptr;
    IDirectDrawSurface4* src = nullptr;
    IDirectDrawSurface4* dst = nullptr;
    Screen(int w, int h) {
        DirectDrawCreate4(&dd);
        src = Surface(dd, w, h);
        dst = Surface(dd, w, h);
        FillPattern(src);
        // Low and high end are equal, so exactly one colour is transparent.
        DDCOLORKEY key{0xF81F, 0xF81F};
        src->SetColorKey(DDCKEY_SRCBLT, &key);
    }
    ~Screen() {
        // The surfaces go before the DirectDraw object that made them.
        src->Release();
        dst->Release();
        dd->Release();
    }
};

void BM_Memcpy800x600(benchmark::State& state) {
    std::vector<uint8_t> a(800 * 600 * 2, 1), b(800 * 600 * 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        // Makes the compiler treat the copied bytes as read, so the memcpy cannot be optimised
        // away.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.size()));
}
BENCHMARK(BM_Memcpy800x600);

void BM_BltFast800x600(benchmark::State& state) {
    Screen s(800, 600);
    RECT r{0, 0, 800, 600};
    for (auto _ : state) benchmark::DoNotOptimize(s.dst->BltFast(0, 0, s.src, &r, DDBLTFAST_NOCOLORKEY));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(BM_BltFast800x600);

void BM_BltFast800x600Keyed(benchmark::State& state) {
    Screen s(800, 600);
    RECT r{0, 0, 800, 600};
    // Half of each row is key colour (50 runs of 8 in 800 pixels), yet the byte count below covers
    // the whole frame, which keeps the rate comparable with the unkeyed copy and the memcpy.
    for (auto _ : state) benchmark::DoNotOptimize(s.dst->BltFast(0, 0, s.src, &r, DDBLTFAST_SRCCOLORKEY));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(BM_BltFast800x600Keyed);

void BM_MemcpyLabel(benchmark::State& state) {
    // 200 * 24 * 2 = 9600 bytes, the size of the label that BM_TextOutLabel draws.
    std::vector<uint8_t> a(200 * 24 * 2, 1), b(200 * 24 * 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.size()));
}
BENCHMARK(BM_MemcpyLabel);

// A 200 x 24 label in 14-point "Times New Roman" (19 pixels), opaque.
void BM_TextOutLabel(benchmark::State& state) {
    Screen s(200, 24);
    HDC dc = nullptr;
    s.dst->GetDC(&dc);
    // A negative height asks for the character height without internal leading: 14 points at 96
    // dots per inch is 14 * 96 / 72 = 18.67, rounded to 19.
    HFONT font = CreateFontA(-19, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    HGDIOBJ old = SelectObject(dc, font);
    // Opaque mode also fills the background behind the letters, so the call writes the text's
    // whole box and not just the strokes.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 0, 255));
    SetTextColor(dc, RGB(255, 255, 0));
    const char text[] = "Panzer Grenadier Regt 12";
    // The length leaves out the terminating zero: 24 characters.
    for (auto _ : state) benchmark::DoNotOptimize(TextOutA(dc, 0, 0, text, sizeof(text) - 1));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 200 * 24 * 2);
    // A font must not be deleted while selected, so the old one goes back first. The DC is
    // released before the Screen destructor releases its surface.
    SelectObject(dc, old);
    DeleteObject(font);
    s.dst->ReleaseDC(dc);
}
BENCHMARK(BM_TextOutLabel);

}  // namespace
