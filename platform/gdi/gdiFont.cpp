// Fonts over FreeType: the face a name stands for, the pixel size a logical
// font asks for, GDI's cell metrics, and monochrome glyphs cached per font
// for the 256 characters of Windows-1252.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include "gdi/gdiInternal.h"
#include "win/Cp1252.h"

// Turns a logical font into a FreeType face at a chosen pixel size, works out its cell metrics and
// renders glyphs on first use. The GdiFont constructor finds the face, picks the size and sets
// data only at the end, so null data marks an unusable font. Fonts with the same file share one
// FT_Face but own separate FT_Size objects, so a size must be activated before glyphs are loaded.
// One mutex covers the FreeType work, and the helpers expect their caller to hold it.
struct GdiFontData {
    FT_Face face = nullptr;  // shared, owned by the face cache
    FT_Size size = nullptr;  // this font's own size object
    GdiFontMetrics metrics{};
    bool have[256] = {};
    GdiGlyph glyphs[256];
};

namespace {

std::mutex& FreeTypeLock() {
    static std::mutex m;
    return m;
}

FT_Library Library() {
    // Runs once, so a failed start is remembered as null and not tried again.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return library;
}

// Faces are opened once per file and kept for the life of the process.
FT_Face OpenFace(const std::string& file) {
    static auto* cache = new std::map<std::string, FT_Face>();
    auto it = cache->find(file);
    if (it != cache->end()) return it->second;
    FT_Face face = nullptr;
    // A failure is cached as null too, so a missing file is tried only once.
    if (Library() == nullptr || FT_New_Face(Library(), file.c_str(), 0, &face) != 0) face = nullptr;
    (*cache)[file] = face;
    return face;
}

std::string Lower(const char* s) {
    std::string out;
    for (; s != nullptr && *s; ++s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}

// On a match also cuts the tail and the spaces before it from s: "arial bold" becomes "arial".
bool EndsWith(std::string& s, const char* tail) {
    std::string t(tail);
    if (s.size() < t.size() || s.compare(s.size() - t.size(), t.size(), t) != 0) return false;
    s.erase(s.size() - t.size());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return true;
}

// The Liberation file for a face name, weight and slant.
std::string FontFileName(const LOGFONTA& lf) {
    std::string name = Lower(lf.lfFaceName);
    bool bold = lf.lfWeight >= 600;
    bool italic = lf.lfItalic != 0;
    // Repeats because the style words come in either order. "arial bold italic" loses "italic" in
    // the first pass and "bold" in the second, leaving "arial" with both flags set; a third pass
    // finds nothing and ends the loop.
    for (bool again = true; again;) {
        again = false;
        if (EndsWith(name, "bold")) bold = again = true;
        if (EndsWith(name, "italic")) italic = again = true;
    }
    const char* family = "LiberationSans";
    if (name == "times new roman" || name == "times" || name == "liberation serif" || name == "serif")
        family = "LiberationSerif";
    else if (name == "courier new" || name == "courier" || name == "liberation mono" || name == "monospace")
        family = "LiberationMono";
    const char* style = bold ? (italic ? "-BoldItalic" : "-Bold") : (italic ? "-Italic" : "-Regular");
    return std::string(family) + style + ".ttf";
}

FT_Face FindFace(const LOGFONTA& lf) {
    std::string file = FontFileName(lf);
    const char* env = std::getenv("TFX_FONT_DIR");
    const char* dirs[] = {env, "/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"};
    for (const char* dir : dirs) {
        if (dir == nullptr || *dir == '\0') continue;
        if (FT_Face face = OpenFace(std::string(dir) + "/" + file)) return face;
    }
    return nullptr;
}

// Rounds to the nearest integer with halves going up: 2.5 gives 3 and -2.5 gives -2.
int RoundDiv(double v) { return static_cast<int>(std::floor(v + 0.5)); }

void ComputeMetrics(GdiFontData& d, const LOGFONTA& lf, int xPpem, int yPpem) {
    FT_Face face = d.face;
    double upem = face->units_per_EM ? face->units_per_EM : 2048;
    double ys = yPpem / upem, xs = xPpem / upem;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const TT_Postscript* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    double winAscent = os2 ? os2->usWinAscent : face->ascender;
    double winDescent = os2 ? os2->usWinDescent : -face->descender;
    TEXTMETRICA& tm = d.metrics.tm;
    tm = TEXTMETRICA{};
    // The small tolerance keeps floating-point noise from adding a row: 14.0000001 stays 14, while
    // 14.2 becomes 15.
    tm.tmAscent = static_cast<LONG>(std::ceil(winAscent * ys - 1e-6));
    tm.tmDescent = RoundDiv(winDescent * ys);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - yPpem);
    if (hhea != nullptr) {
        // Descender is negative in this table, so subtracting it adds the depth. Values of 1800,
        // -400 and a line gap of 100 against a cell of 1800 + 400 leave 100 units; at 16 pixels
        // per 2048 units that is 0.78, rounded to 1.
        double gap = hhea->Ascender - hhea->Descender + hhea->Line_Gap - winAscent - winDescent;
        tm.tmExternalLeading = std::max(0, RoundDiv(gap * ys));
    }
    tm.tmAveCharWidth = std::max(1, RoundDiv((os2 ? os2->xAvgCharWidth : face->max_advance_width / 2) * xs));
    tm.tmMaxCharWidth = std::max(1, RoundDiv(face->max_advance_width * xs));
    tm.tmWeight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : (lf.lfWeight ? lf.lfWeight : FW_NORMAL);
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmPitchAndFamily = (face->face_flags & FT_FACE_FLAG_FIXED_WIDTH) ? 0 : 1;
    tm.tmCharSet = lf.lfCharSet;
    // The font table counts upwards from the baseline, so the sign flips to give pixels below it.
    d.metrics.underlinePosition = post ? std::max(1, RoundDiv(-post->underlinePosition * ys)) : 1;
    d.metrics.underlineThickness = post ? std::max(1, RoundDiv(post->underlineThickness * ys)) : 1;
    d.metrics.strikeoutPosition = os2 ? RoundDiv(os2->yStrikeoutPosition * ys) : tm.tmAscent / 3;
    d.metrics.strikeoutThickness = os2 ? std::max(1, RoundDiv(os2->yStrikeoutSize * ys)) : 1;
}

void LoadGlyph(GdiFontData& d, unsigned char c) {
    GdiGlyph& g = d.glyphs[c];
    // Set before loading, so a glyph that fails stays blank with a zero advance and isn't retried.
    d.have[c] = true;
    if (FT_Activate_Size(d.size) != 0) return;
    FT_UInt index = FT_Get_Char_Index(d.face, tfxwin::CodePointOfCp1252(c));
    if (FT_Load_Glyph(d.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return;
    FT_GlyphSlot slot = d.face->glyph;
    // The advance is in 64ths of a pixel, and adding 32 rounds it: 480 (7.5 pixels) becomes 512 >>
    // 6 = 8.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.mask.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            // Monochrome rows pack eight pixels per byte, highest bit first: x = 10 is bit 5 of
            // byte 1.
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0 : row[x] >= 128;
            g.mask[static_cast<size_t>(y) * g.width + x] = on ? 1 : 0;
        }
    }
}

}  // namespace

GdiFont::GdiFont(const LOGFONTA& l) : HGDIOBJ__(GDI_FONT), lf(l) {
    std::lock_guard<std::mutex> hold(FreeTypeLock());
    FT_Face face = FindFace(lf);
    if (face == nullptr) return;
    auto d = std::make_unique<GdiFontData>();
    d->face = face;
    if (FT_New_Size(face, &d->size) != 0 || FT_Activate_Size(d->size) != 0) return;
    double upem = face->units_per_EM ? face->units_per_EM : 2048;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double cell = os2 ? os2->usWinAscent + os2->usWinDescent : face->height;
    int yPpem;
    // A negative height asks for the em size, a positive one for the whole cell. With 2048 units
    // per em and a 2400-unit cell, height 16 gives 13.65, so 14 pixels per em. Widening to 64 bits
    // keeps the negation from overflowing on the smallest LONG.
    if (lf.lfHeight < 0)
        yPpem = static_cast<int>(std::min<int64_t>(-static_cast<int64_t>(lf.lfHeight), 2048));
    else if (lf.lfHeight > 0)
        yPpem = RoundDiv(std::min<LONG>(lf.lfHeight, 4096) * upem / cell);
    else
        yPpem = 12;
    yPpem = std::clamp(yPpem, 1, 2048);
    int xPpem = yPpem;
    // A requested width is an average character width, so it is scaled up to a horizontal em size;
    // otherwise both directions match.
    if (lf.lfWidth != 0 && os2 != nullptr && os2->xAvgCharWidth > 0)
        xPpem = std::clamp(RoundDiv(std::abs(static_cast<double>(lf.lfWidth)) * upem / os2->xAvgCharWidth), 1, 4096);
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(xPpem), static_cast<FT_UInt>(yPpem)) != 0) {
        FT_Done_Size(d->size);
        return;
    }
    ComputeMetrics(*d, lf, xPpem, yPpem);
    data = std::move(d);
}

// Releases only the size; the face stays in the cache for other fonts.
GdiFont::~GdiFont() {
    if (data && data->size) {
        std::lock_guard<std::mutex> hold(FreeTypeLock());
        FT_Done_Size(data->size);
    }
}

bool GdiFontReady(GdiFont* font) { return font != nullptr && font->data != nullptr; }

// Call only after GdiFontReady has returned true, since data is followed unchecked.
const GdiFontMetrics& GdiMetrics(GdiFont* font) { return font->data->metrics; }

// The reference points into the font's own table and stays valid until the font is destroyed; a
// filled slot is not written again.
const GdiGlyph& GdiGlyphOf(GdiFont* font, unsigned char c) {
    GdiFontData& d = *font->data;
    std::lock_guard<std::mutex> hold(FreeTypeLock());
    if (!d.have[c]) LoadGlyph(d, c);
    return d.glyphs[c];
}
