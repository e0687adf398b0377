// Making the movies: a few pictures, faded and panned, with repeats where
// the picture holds still.
#include "MovieMaker.h"

#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "MovieWriter.h"
#include "Painters.h"
#include "SoundWriter.h"
#include "Style.h"

namespace datakit {

using namespace style;

namespace {

// One frame size for all the movies: the canvases, the pixel buffers and the writer must agree on
// it. kRate goes to the writer as the frame rate, so a fade of 8 frames takes one second.
constexpr int kWidth = 800, kHeight = 600, kRate = 8;

// Turns a canvas into the 16-bit pixels handed to the writer, row by row from y = 0, darkened by
// the brightness. The top byte of the canvas pixel is ignored. The canvas must be at least kWidth
// by kHeight.
std::vector<uint16_t> Pixels(const Canvas& c, double brightness) {
    std::vector<uint16_t> out(static_cast<size_t>(kWidth) * kHeight);
    // The factor runs from 0 to 256, not 255, so that full brightness changes nothing: 255 * 256
    // >> 8 is 255 again. At 0.5 it is 128, and 200 becomes 100.
    const int k = static_cast<int>(std::clamp(brightness, 0.0, 1.0) * 256);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = c.At(x, y);
            const uint32_t r = ((p >> 16) & 255) * k >> 8, g = ((p >> 8) & 255) * k >> 8, b = (p & 255) * k >> 8;
            // Packs 5 bits of red, 6 of green and 5 of blue. 0xFF8040 gives 31, 32 and 8, which
            // make 0xFC08.
            out[static_cast<size_t>(y) * kWidth + x] =
                static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        }
    return out;
}

// The dark copy goes first, two pixels right and down, so the text lies over its own shadow. The
// width has to be measured with the face and size that are drawn: a text 300 wide starts at 250.
void Centred(Canvas& c, int baseline, const std::string& text, FontFace face, int size, Rgb colour) {
    const int w = c.TextWidth(text, face, size);
    c.Text((kWidth - w) / 2 + 2, baseline + 2, text, face, size, 0x050806, 180);
    c.Text((kWidth - w) / 2, baseline, text, face, size, colour);
}

// A card faded in from black, held, and faded out.
void FadeCard(movieWriter_c& movie, const Canvas& card, int fadeFrames, int holdFrames) {
    // Starts one step above black and ends at full brightness; with 8 fade frames that is 1/8, 2/8
    // up to 1. The last frame added is therefore the full card, which the repeats below hold.
    for (int f = 1; f <= fadeFrames; ++f) movie.AddFrame(Pixels(card, static_cast<double>(f) / fadeFrames).data());
    for (int f = 0; f < holdFrames; ++f) movie.RepeatFrame();
    // Begins one step below full, as that picture has just been held, and ends on black. Intro's 8
    // and 16 make 8 + 16 + 8 = 32 frames.
    for (int f = fadeFrames - 1; f >= 0; --f) movie.AddFrame(Pixels(card, static_cast<double>(f) / fadeFrames).data());
}

Canvas Backdrop(const std::string& theme, const std::string& seed) {
    Canvas c(kWidth, kHeight);
    DrawBackdrop(c, theme, Seed(seed), false);
    return c;
}

// Draws a single still card; the fade is its only motion.
void Intro(movieWriter_c& movie) {
    Canvas c = Backdrop("night", "intro");
    DrawHexPattern(c, 0, 0, kWidth, kHeight, 30, 0x8DA0C8, 30);
    // Draws classes 1, 3, 5, 7 and 9 in five nation colours. The left edges run from 130 to 590
    // and the last symbol ends at 670, which leaves 130 pixels free on both sides.
    for (int i = 0; i < 5; ++i)
        DrawUnitSymbol(c, 1 + i * 2, 130 + i * 115, 380, 80, 54, 0x14100C, NationColour(1 + i), 3);
    Centred(c, 250, "HEXFRONT", FontFace::SerifBold, 96, kBrassLight);
    Centred(c, 300, "Operational Command 1939 - 1946", FontFace::Serif, 28, kKhakiInk);
    FadeCard(movie, c, 8, 16);
}

void Credits(movieWriter_c& movie) {
    const Canvas back = Backdrop("olive", "credits");
    static const char* const kLines[] = {"HEXFRONT",
                                         "",
                                         "Operational Command 1939 - 1946",
                                         "",
                                         "",
                                         "Game design and rules",
                                         "The development team",
                                         "",
                                         "Art, maps and scenarios",
                                         "Drawn by code from the data sources",
                                         "",
                                         "Sound",
                                         "Synthesised effects",
                                         "",
                                         "",
                                         "Thank you for playing"};
    const int lineHeight = 40, count = static_cast<int>(sizeof kLines / sizeof kLines[0]);
    // The way from just below the screen to just above it: 16 lines of 40 plus 600 make 1240
    // pixels. The count comes from the array, so added lines lengthen the scroll by themselves,
    // while the frame count stays and the steps grow.
    const int scroll = count * lineHeight + kHeight;
    const int frames = 24;
    for (int f = 0; f <= frames; ++f) {
        // Each frame starts from a new copy of the backdrop, or the text of earlier frames would
        // stay on it.
        Canvas c = back;
        // Multiplying before dividing keeps the steps even in whole numbers: top goes from 600
        // over -20 at frame 12 to -640 at frame 24.
        const int top = kHeight - scroll * f / frames;
        for (int i = 0; i < count; ++i) {
            const int baseline = top + i * lineHeight + 30;
            if (baseline < 20 || baseline > kHeight + 20) continue;
            // Headings are chosen by position, so new lines belong between the first and the last.
            const bool heading = i == 0 || i == count - 1;
            Centred(c, baseline, kLines[i], heading ? FontFace::SerifBold : FontFace::Serif, heading ? 40 : 24,
                    heading ? kBrassLight : kCream);
        }
        movie.AddFrame(Pixels(c, 1.0).data());
    }
}

void BigMap(movieWriter_c& movie) {
    ArtEntry map;
    map.where = {"manifest.txt", 0};
    map.name = "BigMap";
    map.frameWidth = kWidth;
    map.frameHeight = kHeight;
    map.painter = "campaignmap";
    const Canvas full = PaintArt(map, {});
    // A slow zoom from the whole theatre onto its centre.
    const int frames = 12;
    for (int f = 0; f <= frames; ++f) {
        const double zoom = 1.0 + 0.5 * f / frames;
        // The part of the map in view. At the last frame the zoom is 1.5 and the view 533 x 400,
        // with its corner near (147, 100); it stays inside the map because both shares of the
        // spare room are below 1.
        const double w = kWidth / zoom, h = kHeight / zoom;
        const double x0 = (kWidth - w) * 0.55, y0 = (kHeight - h) * 0.5;
        Canvas c(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Takes one map pixel per screen pixel without blending. The minimum keeps a
                // rounded-up position from reading past the edge.
                const int sx = std::min(kWidth - 1, static_cast<int>(x0 + x / zoom));
                const int sy = std::min(kHeight - 1, static_cast<int>(y0 + y / zoom));
                c.Set(x, y, full.At(sx, sy) & 0xFFFFFF, 255);
            }
        // The first four frames also fade in, at 0.25, 0.5, 0.75 and 1.
        movie.AddFrame(Pixels(c, std::min(1.0, (f + 1) / 4.0)).data());
    }
    for (int f = 0; f < 8; ++f) movie.RepeatFrame();
}

// side is 0 for the Axis and 1 for the Allies. It chooses the backdrop and the words and is also
// the column of the crest in its sheet.
void Victory(movieWriter_c& movie, int side) {
    Canvas c = Backdrop(side == 0 ? "slate" : "olive", side == 0 ? "axis" : "allies");
    DrawPanel(c, 200, 130, 400, 340, 16);
    ArtEntry crest;
    crest.where = {"manifest.txt", 0};
    crest.name = "crest";
    crest.frameWidth = 94;
    crest.frameHeight = 94;
    crest.columns = 2;
    crest.painter = "crests";
    const Canvas crests = PaintArt(crest, {});
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 94; ++x) {
            // The sheet holds two crests of 94 pixels side by side, so side 1 starts at x = 94.
            // Each pixel is drawn as a 2 x 2 block, making a crest of 188 centred on x = 400, and
            // its top byte is the opacity, which lets the panel show through.
            const uint32_t p = crests.At(side * 94 + x, y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    c.Blend(306 + 2 * x + dx, 150 + 2 * y + dy, p & 0xFFFFFF, static_cast<int>(p >> 24));
        }
    Centred(c, 400, "VICTORY", FontFace::SerifBold, 64, kBrassLight);
    Centred(c, 440, side == 0 ? "The Axis campaign is won" : "The Allied campaign is won", FontFace::Serif, 24, kCream);
    FadeCard(movie, c, 8, 20);
}

}  // namespace

std::vector<uint8_t> MakeMovie(const MovieEntry& entry) {
    movieWriter_c movie(kWidth, kHeight, kRate);
    const std::string& kind = entry.kind;
    if (kind == "intro") {
        Intro(movie);
    } else if (kind == "credits") {
        Credits(movie);
    } else if (kind == "bigmap") {
        BigMap(movie);
    } else if (kind == "victory") {
        auto it = entry.params.find("side");
        // -1 marks a missing side, so that the error below can say what the line needs. A side
        // that is given must be 0 or 1.
        const int side = it == entry.params.end() ? -1 : ParseIntIn(it->second, 0, 1, entry.where, "side");
        if (side < 0) throw SourceError(entry.where, "a victory movie needs side=0 or side=1");
        Victory(movie, side);
        // A bugle call under the banner.
        SoundEntry bugle;
        bugle.where = entry.where;
        bugle.painter = "bugle";
        // The parameters are texts, as they would be if read from a manifest sound line.
        bugle.params["pitch"] = side == 0 ? "349" : "392";
        bugle.params["length"] = "2400";
        const std::vector<int16_t> samples = SynthesiseSamples(bugle);
        movie.SetSoundTrack(samples.data(), samples.size(), kSoundRate, 1);
    } else {
        throw SourceError(entry.where, "unknown movie kind \"" + kind + "\" (intro credits bigmap victory)");
    }
    std::vector<uint8_t> bytes = movie.Bytes();
    // The drawing functions don't check the writer as they add frames; a failure on the way is
    // caught here, once the bytes are asked for.
    if (!movie.Ok() || bytes.empty())
        throw SourceError(entry.where, "the movie writer refuses the movie: " + movie.Error());
    return bytes;
}

}  // namespace datakit
