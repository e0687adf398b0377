// Finishing pictures: colour keys, mattes and the compressed image file.
#include "ArtOutput.h"

#include "CompressedImageWriter.h"

namespace datakit {

uint16_t To565(uint32_t c) {
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

namespace {

// A colour one 5-6-5 step of green away, which no key of the game shares.
uint32_t AwayFromKey(uint32_t colourref) {
    uint32_t g = (colourref >> 8) & 0xFF;
    g = g >= 8 ? g - 4 : g + 4;
    return (colourref & 0xFF00FF) | (g << 8);
}

// The colours the game's art uses as keys: black, magenta and red. A drawn
// pixel never takes one of them, so a picture shows the same whichever key
// the program happens to set for it.
bool IsAnyKey(uint16_t v) { return v == To565(0x000000) || v == To565(0xFF00FF) || v == To565(0x0000FF); }

}  // namespace

std::vector<uint32_t> FinishPixels(const Canvas& canvas, bool keyed, uint32_t keyColour, Rgb matte) {
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(canvas.Width()) * canvas.Height());
    const uint16_t key565 = To565(keyColour);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const uint32_t p = canvas.At(x, y);
            const int alpha = static_cast<int>(p >> 24);
            if (keyed) {
                if (alpha < 128) {
                    out.push_back(keyColour);
                    continue;
                }
                uint32_t c = ToColorref(p & 0xFFFFFF);
                if (To565(c) == key565 || IsAnyKey(To565(c))) c = AwayFromKey(c);
                out.push_back(c);
            } else {
                uint32_t c = ToColorref(Mix(matte, p & 0xFFFFFF, alpha / 255.0));
                if (IsAnyKey(To565(c))) c = AwayFromKey(c);
                out.push_back(c);
            }
        }
    return out;
}

std::vector<uint8_t> PackPicture(const Canvas& canvas, const ArtEntry& entry) {
    std::vector<uint32_t> pixels = FinishPixels(canvas, entry.keyed, entry.keyColour);
    std::vector<COLORREF> refs(pixels.begin(), pixels.end());
    std::vector<uint8_t> bmp = BuildBmpFile24(canvas.Width(), canvas.Height(), refs);
    if (bmp.empty()) entry.Fail("the picture could not be built");
    std::vector<uint8_t> bytes = PackCompressedImage(bmp);
    if (bytes.empty()) entry.Fail("the picture could not be compressed");
    return bytes;
}

}  // namespace datakit
