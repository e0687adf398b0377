// Software DirectDraw objects and surfaces owned by a test, and direct access
// to their 5-6-5 pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "ddraw/ddraw.h"

namespace tfxkit {

// Releases the object when the holder goes.
template <typename T>
class held_c {
public:
    held_c() = default;
    explicit held_c(T* p) : p_(p) {}
    ~held_c() { reset(); }
    held_c(const held_c&) = delete;
    held_c& operator=(const held_c&) = delete;
    held_c(held_c&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    void reset(T* p = nullptr) {
        if (p_ != nullptr) p_->Release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T** out() {
        reset();
        return &p_;
    }
    T* release() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }

private:
    T* p_ = nullptr;
};

using ddHolder_c = held_c<IDirectDraw4>;
using surfaceHolder_c = held_c<IDirectDrawSurface4>;

IDirectDraw4* NewDirectDraw();
// An off-screen plain surface; caps may add system or video memory. Null when
// creation fails (the result in *result when given).
IDirectDrawSurface4* NewSurface(IDirectDraw4* dd, int width, int height, DWORD caps = DDSCAPS_SYSTEMMEMORY,
                                HRESULT* result = nullptr);

// Pixels read and written through Lock.
uint16_t PixelAt(IDirectDrawSurface4* s, int x, int y);
void PutPixel(IDirectDrawSurface4* s, int x, int y, uint16_t p);
void Fill(IDirectDrawSurface4* s, uint16_t p);
// Every pixel, row by row.
std::vector<uint16_t> Pixels(IDirectDrawSurface4* s);

// 5-6-5 from 8-bit channels, written out here rather than taken from the
// layer under test.
constexpr uint16_t Rgb565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace tfxkit
