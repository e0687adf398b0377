// Text: measuring with the selected font and drawing its monochrome glyphs in
// the text colour, over the background colour when the mode is opaque.
#include <algorithm>
#include <vector>

#include "gdi/gdiInternal.h"

namespace {

// Measures and draws strings of one-byte characters with the selected font, or with the system
// stock font when that one isn't ready. TextOutA and ExtTextOutA both end in DrawText, which
// places the text by the alignment flags and then paints in order: the option rectangle, the
// background, the glyphs, and last the underline and strikeout. Drawn widths come from glyph
// advances unless the caller passes its own steps in dx; the measuring calls use glyph advances
// alone.
GdiFont* FontOf(HDC__* dc) {
    GdiFont* f = dc->state.font;
    if (GdiFontReady(f)) return f;
    f = GdiStockFont(SYSTEM_FONT);
    return GdiFontReady(f) ? f : nullptr;
}

LONG Advance(GdiFont* font, const char* text, int length, const INT* dx) {
    LONG total = 0;
    for (int i = 0; i < length; ++i)
        total += dx ? dx[i] : GdiGlyphOf(font, static_cast<unsigned char>(text[i])).advance;
    return total;
}

// Device pixels, with right and bottom exclusive.
struct Clip {
    LONG left, top, right, bottom;
};

// Doesn't check the surface itself: clip must lie inside it and dc->pixels must not be null.
// DrawText ensures both by starting from the full surface, only narrowing it, and returning early
// without pixels. A glyph's top counts up from the baseline, so baseline 20 and top 12 start at
// row 8.
void DrawGlyph(HDC__* dc, const GdiGlyph& g, LONG penX, LONG baseline, uint16_t ink, const Clip& clip) {
    LONG x0 = penX + g.left, y0 = baseline - g.top;
    for (int y = 0; y < g.height; ++y) {
        LONG py = y0 + y;
        if (py < clip.top || py >= clip.bottom) continue;
        uint16_t* row = dc->pixels + static_cast<size_t>(py) * dc->stride;
        const uint8_t* mask = g.mask.data() + static_cast<size_t>(y) * g.width;
        for (int x = 0; x < g.width; ++x) {
            LONG px = x0 + x;
            if (mask[x] && px >= clip.left && px < clip.right) row[px] = ink;
        }
    }
}

// Draws at logical (x, y) with the context's alignment; rect (logical) is
// filled first when opaque and clips when clipped.
BOOL DrawText(HDC__* dc, int x, int y, UINT options, const RECT* rect, const char* text, int length, const INT* dx) {
    GdiFont* font = FontOf(dc);
    if (font == nullptr) return FALSE;
    if (length < 0 || (text == nullptr && length > 0)) return FALSE;
    const GdiFontMetrics& m = GdiMetrics(font);
    const GdiState& s = dc->state;
    Clip clip{0, 0, dc->width, dc->height};
    if (rect != nullptr && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        POINT a = GdiToDevice(dc, rect->left, rect->top), b = GdiToDevice(dc, rect->right, rect->bottom);
        RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // This fill is limited by the surface, not by clip, and comes first so that the text lands
        // on top.
        if (options & ETO_OPAQUE) GdiFillDevice(dc, r.left, r.top, r.right, r.bottom, ColorRefTo565(s.bkColour));
        if (options & ETO_CLIPPED)
            clip = Clip{std::max(clip.left, r.left), std::max(clip.top, r.top), std::min(clip.right, r.right),
                        std::min(clip.bottom, r.bottom)};
    }
    bool updateCp = (s.align & TA_UPDATECP) != 0;
    POINT origin = updateCp ? GdiToDevice(dc, s.position.x, s.position.y) : GdiToDevice(dc, x, y);
    LONG width = Advance(font, text, length, dx);
    LONG left = origin.x;
    // TA_CENTER contains the TA_RIGHT bit, so the field is masked and compared whole; testing
    // single bits would take centred text for right-aligned. TA_BASELINE and TA_BOTTOM below work
    // the same way.
    UINT horizontal = s.align & TA_CENTER;
    if (horizontal == TA_CENTER)
        left -= width / 2;
    else if (horizontal == TA_RIGHT)
        left -= width;
    // With ascent 13, descent 3 and origin y 100, the baseline is 113 for top, 97 for bottom and
    // 100 for baseline alignment.
    LONG baseline;
    UINT vertical = s.align & TA_BASELINE;
    if (vertical == TA_BASELINE)
        baseline = origin.y;
    else if (vertical == TA_BOTTOM)
        baseline = origin.y - m.tm.tmDescent;
    else
        baseline = origin.y + m.tm.tmAscent;
    // Comes before the pixel test below, so a context without a surface still moves its position.
    // Centred text leaves it alone.
    if (updateCp) {
        LONG moved = (horizontal == TA_RIGHT) ? -width : (horizontal == TA_CENTER ? 0 : width);
        dc->state.position.x += moved;
    }
    if (dc->pixels == nullptr) return TRUE;

    LONG top = baseline - m.tm.tmAscent;
    // GdiFillDevice knows only the surface, so clip is applied here by hand. The width matches the
    // glyph loop below, because Advance sums the same steps.
    if (s.bkMode == OPAQUE) {
        Clip c = clip;
        GdiFillDevice(dc, std::max(left, c.left), std::max(top, c.top), std::min(left + width, c.right),
                      std::min(top + m.tm.tmHeight, c.bottom), ColorRefTo565(s.bkColour));
    }
    uint16_t ink = ColorRefTo565(s.textColour);
    LONG pen = left;
    for (int i = 0; i < length; ++i) {
        const GdiGlyph& g = GdiGlyphOf(font, static_cast<unsigned char>(text[i]));
        DrawGlyph(dc, g, pen, baseline, ink, clip);
        pen += dx ? dx[i] : g.advance;
    }
    auto line = [&](LONG y0, int thickness) {
        GdiFillDevice(dc, std::max(left, clip.left), std::max(y0, clip.top), std::min(left + width, clip.right),
                      std::min(y0 + thickness, clip.bottom), ink);
    };
    // Centres the line on its position: baseline 113, position 2 and thickness 3 cover rows 114 to
    // 116.
    if (font->lf.lfUnderline) line(baseline + m.underlinePosition - m.underlineThickness / 2, m.underlineThickness);
    if (font->lf.lfStrikeOut) line(baseline - m.strikeoutPosition, m.strikeoutThickness);
    return TRUE;
}

}  // namespace

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* metrics) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || metrics == nullptr) return FALSE;
    GdiFont* font = FontOf(dc);
    if (font == nullptr) return FALSE;
    *metrics = GdiMetrics(font).tm;
    return TRUE;
}

// The limit of 0 has no effect here, since fit and partial are null and the size covers the whole
// text.
BOOL GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, LPSIZE size) {
    return GetTextExtentExPointA(handle, text, length, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPointA(HDC handle, LPCSTR text, int length, int maxExtent, INT* fit, INT* partial, LPSIZE size) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
    GdiFont* font = FontOf(dc);
    if (font == nullptr) return FALSE;
    LONG total = 0;
    int fits = 0;
    bool stillFits = true;
    // Advances of 7, 7 and 7 with a limit of 15 total 7, 14 and 21: fit is 2, partial gets 7 and
    // 14, and size->cx is still 21. With fit null, partial gets an entry for every character, so
    // it needs room for length values.
    for (int i = 0; i < length; ++i) {
        total += GdiGlyphOf(font, static_cast<unsigned char>(text[i])).advance;
        if (stillFits && total <= maxExtent)
            fits = i + 1;
        else
            stillFits = false;
        // With a fit asked for, only the characters that fit get a partial extent.
        if (partial != nullptr && (fit == nullptr || stillFits)) partial[i] = total;
    }
    if (fit != nullptr) *fit = fits;
    size->cx = total;
    size->cy = GdiMetrics(font).tm.tmHeight;
    return TRUE;
}

BOOL TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return FALSE;
    return DrawText(dc, x, y, 0, nullptr, text, length, nullptr);
}

BOOL ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
    HDC__* dc = GdiContext(handle);
    // A larger length would turn negative in the cast to int. When dx is given, it must hold
    // length values.
    if (dc == nullptr || length > 0x7FFFFFFFu) return FALSE;
    return DrawText(dc, x, y, options, rect, text, static_cast<int>(length), dx);
}
