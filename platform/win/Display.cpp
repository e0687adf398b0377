// Presenting frames: change detection, the kept last frame, and its BMP.
#include <cstring>
#include <mutex>
#include <vector>

#include "win/Backend.h"
#include "win/WindowSystem.h"
#include "win/display.h"
#include "win/fileutil.h"
#include "win/testhooks.h"

namespace {

// Keeps a packed copy of the last presented frame and uses it to tell whether the next one
// differs. PresentDisplayBuffer compares and copies under the frame lock, then, on the
// user-interface thread only, passes a changed frame to the back-end and has it shown. The test
// hooks read the same copy: LastPresentedFrame duplicates it, and SaveLastPresentedBmp turns that
// duplicate into a 24-bit BMP. ResetWindowSystem empties the copy, so the next frame counts as
// changed.
constexpr int kMaxSide = 8192;

struct frame_t {
    std::mutex lock;
    std::vector<uint16_t> pixels;
    int width = 0;
    int height = 0;
    tfxhooks::presentStats_t stats;
};

frame_t& Frame() {
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static frame_t* frame = new frame_t;
    return *frame;
}

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

BOOL PresentDisplayBuffer(const void* pixels, LONG pitchBytes, int width, int height) {
    // The side limit keeps width * 2 and the BMP sizes well inside 32 bits. A pitch wider than the
    // row is allowed; its gap is skipped.
    if (pixels == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pitchBytes < width * 2) {
        return FALSE;
    }
    frame_t& frame = Frame();
    bool changed = false;
    {
        std::lock_guard<std::mutex> guard(frame.lock);
        const uint8_t* rows = static_cast<const uint8_t*>(pixels);
        size_t rowBytes = static_cast<size_t>(width) * 2;
        if (frame.width != width || frame.height != height) {
            frame.width = width;
            frame.height = height;
            frame.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            changed = true;
        }
        for (int y = 0; y < height; ++y) {
            uint16_t* kept = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            const uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(pitchBytes);
            // After the first differing row the rest is copied without comparing; the rows before
            // it already match.
            if (changed || std::memcmp(kept, row, rowBytes) != 0) {
                std::memcpy(kept, row, rowBytes);
                changed = true;
            }
        }
        ++frame.stats.presented;
        frame.stats.uploaded += changed ? 1 : 0;
    }
    if (!tfxwin::IsUiThread()) {
        return TRUE;  // kept; the host window is drawn from its own thread only
    }
    if (tfxwin::backend_c* backend = tfxwin::CurrentBackend()) {
        if (changed) {
            // Taken again because another thread may resize pixels between the two blocks. Upload
            // runs under this lock and must not call the functions that take it.
            std::lock_guard<std::mutex> guard(frame.lock);
            backend->Upload(frame.pixels.data(), frame.width, frame.height);
        }
        backend->Present(changed);
    }
    return TRUE;
}

namespace tfxhooks {

presentStats_t PresentStats() {
    std::lock_guard<std::mutex> guard(Frame().lock);
    return Frame().stats;
}

bool LastPresentedFrame(std::vector<uint16_t>& pixels, int& width, int& height) {
    std::lock_guard<std::mutex> guard(Frame().lock);
    if (Frame().pixels.empty()) {
        return false;
    }
    pixels = Frame().pixels;
    width = Frame().width;
    height = Frame().height;
    return true;
}

bool SaveLastPresentedBmp(const char* path) {
    std::vector<uint16_t> pixels;
    int width = 0;
    int height = 0;
    if (path == nullptr || !LastPresentedFrame(pixels, width, height)) {
        return false;
    }
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 and gets 16.
    uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels.
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: rows bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            uint16_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            uint32_t r = (p >> 11) & 31u;
            uint32_t g = (p >> 5) & 63u;
            uint32_t b = p & 31u;
            // The top bits are repeated at the bottom so the full range is reached: 31 becomes 248
            // | 7 = 255 and 0 stays 0. The bytes go blue, green, red.
            out.push_back(static_cast<uint8_t>((b << 3) | (b >> 2)));
            out.push_back(static_cast<uint8_t>((g << 2) | (g >> 4)));
            out.push_back(static_cast<uint8_t>((r << 3) | (r >> 2)));
        }
        out.resize(start + rowBytes, 0);
    }
    return WriteFileSafely(path, out.data(), out.size());
}

void ResetWindowSystem() {
    tfxwin::DestroyAllWindows();
    tfxwin::ResetTimers();
    tfxwin::ResetQueue();
    tfxwin::ResetKeys();
    tfxwin::CloseBackend();
    // Taken only after the calls above have returned, so none of them runs with the frame lock
    // held.
    std::lock_guard<std::mutex> guard(Frame().lock);
    Frame().pixels.clear();
    Frame().width = 0;
    Frame().height = 0;
    Frame().stats = presentStats_t{};
}

}  // namespace tfxhooks
