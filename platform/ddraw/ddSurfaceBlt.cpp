// Blits between software surfaces. Neither blit clips: a rectangle that does
// not lie inside its surface is refused with DDERR_INVALIDRECT, as on a
// surface without a clipper.
#include <algorithm>
#include <cstring>
#include <vector>

#include "ddraw/ddraw.h"

namespace {

bool Inside(const RECT& r, LONG width, LONG height) {
    // Right and bottom are exclusive. Refusing empty rectangles also keeps CopyRect from dividing
    // by a zero width or height.
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && r.left < r.right && r.top < r.bottom;
}

bool InKey(uint16_t p, const DDCOLORKEY& key) {
    // Both ends belong to the key, so one colour is given as low equal to high.
    return p >= key.dwColorSpaceLowValue && p <= key.dwColorSpaceHighValue;
}

}  // namespace

HRESULT IDirectDrawSurface4::CopyRect(const RECT& dest, IDirectDrawSurface4* src, const RECT& srcRect,
                                      const DDCOLORKEY* srcKey, const DDCOLORKEY* destKey, bool mirrorX, bool mirrorY) {
    // The callers have already checked state and bounds; nothing below tests them again. Differing
    // sizes are scaled by picking the nearest earlier source pixel, without blending.
    const LONG dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const LONG sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;

    // A copy within one surface reads from a snapshot of the source rows.
    std::vector<uint16_t> snapshot;
    const uint16_t* srcBase = src->m_pixels.data();
    size_t srcStride = static_cast<size_t>(src->m_pitch / 2);
    // Without the snapshot, overlapping rectangles would read pixels this very copy had already
    // overwritten.
    if (src == this) {
        snapshot.resize(static_cast<size_t>(sw) * static_cast<size_t>(sh));
        for (LONG y = 0; y < sh; ++y)
            std::memcpy(&snapshot[static_cast<size_t>(y) * sw], src->Row(srcRect.top + y) + srcRect.left,
                        static_cast<size_t>(sw) * 2);
        srcBase = snapshot.data();
        srcStride = static_cast<size_t>(sw);
    }
    // The snapshot starts at the rectangle's corner, while a foreign surface starts at its own, so
    // only the latter needs the rectangle's offset added.
    auto srcPixel = [&](LONG sx, LONG sy) -> const uint16_t* {
        if (src == this) return srcBase + static_cast<size_t>(sy) * srcStride + sx;
        return srcBase + static_cast<size_t>(srcRect.top + sy) * srcStride + srcRect.left + sx;
    };

    // Vertical mirroring and scaling do not rule out the row copy, as they only choose which
    // source row is read.
    const bool plain = srcKey == nullptr && destKey == nullptr && !mirrorX && dw == sw;
    // The short test below works only for an ordered range. A low end above 0xFFFF matches no
    // pixel, but clamped it would match 0xFFFF, so such keys take the general loop.
    const bool keyedOnly = srcKey != nullptr && destKey == nullptr && !mirrorX && dw == sw &&
                           srcKey->dwColorSpaceLowValue <= srcKey->dwColorSpaceHighValue &&
                           srcKey->dwColorSpaceLowValue <= 0xFFFF;
    const uint16_t keyLow = srcKey ? static_cast<uint16_t>(std::min<DWORD>(srcKey->dwColorSpaceLowValue, 0xFFFF)) : 0;
    // Clamping the high end is harmless, since no 16-bit pixel lies above 0xFFFF.
    const uint16_t keyHigh = srcKey ? static_cast<uint16_t>(std::min<DWORD>(srcKey->dwColorSpaceHighValue, 0xFFFF)) : 0;
    for (LONG y = 0; y < dh; ++y) {
        // The product is taken in 64 bits before dividing. Stretching 4 rows to 8 reads rows 0, 0,
        // 1, 1, 2, 2, 3, 3, and the result stays below sh because y is below dh.
        LONG sy = (dh == sh) ? y : static_cast<LONG>(static_cast<int64_t>(y) * sh / dh);
        // Mirrored after scaling, so with 4 source rows the first output row reads row 3.
        if (mirrorY) sy = sh - 1 - sy;
        uint16_t* out = Row(dest.top + y) + dest.left;
        if (plain) {
            std::memcpy(out, srcPixel(0, sy), static_cast<size_t>(dw) * 2);
            continue;
        }
        if (keyedOnly) {
            // The common sprite case, kept free of branches so it vectorises.
            const uint16_t* in = srcPixel(0, sy);
            for (LONG x = 0; x < dw; ++x) {
                uint16_t p = in[x];
                // One unsigned comparison covers both ends, since values under the low end wrap
                // round. With a key of 0x0010 to 0x0012, 0x0011 gives 1 <= 2 and is keyed, while
                // 0x000F gives 0xFFFF and is copied.
                bool keyed = static_cast<uint16_t>(p - keyLow) <= static_cast<uint16_t>(keyHigh - keyLow);
                // A keyed pixel writes the destination's own value back, so every pixel is stored
                // without a jump.
                out[x] = keyed ? out[x] : p;
            }
            continue;
        }
        for (LONG x = 0; x < dw; ++x) {
            LONG sx = (dw == sw) ? x : static_cast<LONG>(static_cast<int64_t>(x) * sw / dw);
            if (mirrorX) sx = sw - 1 - sx;
            uint16_t p = *srcPixel(sx, sy);
            // The two keys work in opposite ways: a source pixel inside its key is skipped,
            // whereas the destination is overwritten only where it already holds its key.
            if (srcKey != nullptr && InKey(p, *srcKey)) continue;
            if (destKey != nullptr && !InKey(out[x], *destKey)) continue;
            out[x] = p;
        }
    }
    // Counted once per copy, even if keys left every pixel as it was.
    ++m_changes;
    return DD_OK;
}

HRESULT IDirectDrawSurface4::Blt(LPRECT destRect, IDirectDrawSurface4* src, LPRECT srcRect, DWORD flags, DDBLTFX* fx) {
    HRESULT fault;
    if (TakeFault(DDFAULT_BLT, &fault)) return fault;
    if (m_lost || (src != nullptr && src->m_lost)) return DDERR_SURFACELOST;
    if (Busy() || (src != nullptr && src->Busy())) return DDERR_SURFACEBUSY;
    // Each flag that reads fx is covered here, so the code below uses it without further tests.
    if ((flags & (DDBLT_DDFX | DDBLT_COLORFILL | DDBLT_KEYSRCOVERRIDE)) && fx == nullptr) return DDERR_INVALIDPARAMS;

    // No rectangle means the whole surface; if source and destination then differ in size, the
    // picture is stretched.
    RECT dest = destRect ? *destRect : RECT{0, 0, m_width, m_height};
    if (!Inside(dest, m_width, m_height)) return DDERR_INVALIDRECT;

    if (flags & DDBLT_COLORFILL) {
        // Only the low 16 bits of the fill colour are used. A fill needs no source, which is why a
        // null src is refused only after this branch.
        uint16_t colour = static_cast<uint16_t>(fx->dwFillColor);
        for (LONG y = dest.top; y < dest.bottom; ++y) {
            uint16_t* row = Row(y);
            for (LONG x = dest.left; x < dest.right; ++x) row[x] = colour;
        }
        ++m_changes;
        return DD_OK;
    }
    if (src == nullptr) return DDERR_INVALIDPARAMS;
    RECT from = srcRect ? *srcRect : RECT{0, 0, src->m_width, src->m_height};
    if (!Inside(from, src->m_width, src->m_height)) return DDERR_INVALIDRECT;

    const DDCOLORKEY* srcKey = nullptr;
    // The override key comes from fx and wins over the key stored on the source. With DDBLT_KEYSRC
    // but no stored key, the copy is simply unkeyed.
    if (flags & DDBLT_KEYSRCOVERRIDE)
        srcKey = &fx->ddckSrcColorkey;
    else if ((flags & DDBLT_KEYSRC) && src->m_hasSrcKey)
        srcKey = &src->m_srcKey;
    // The destination key belongs to this surface, not to the source.
    const DDCOLORKEY* destKey = ((flags & DDBLT_KEYDEST) && m_hasDestKey) ? &m_destKey : nullptr;
    bool mirrorX = (flags & DDBLT_DDFX) && (fx->dwDDFX & DDBLTFX_MIRRORLEFTRIGHT);
    bool mirrorY = (flags & DDBLT_DDFX) && (fx->dwDDFX & DDBLTFX_MIRRORUPDOWN);
    return CopyRect(dest, src, from, srcKey, destKey, mirrorX, mirrorY);
}

HRESULT IDirectDrawSurface4::BltFast(DWORD x, DWORD y, IDirectDrawSurface4* src, LPRECT srcRect, DWORD trans) {
    HRESULT fault;
    if (TakeFault(DDFAULT_BLT, &fault)) return fault;
    if (src == nullptr) return DDERR_INVALIDPARAMS;
    if (m_lost || src->m_lost) return DDERR_SURFACELOST;
    if (Busy() || src->Busy()) return DDERR_SURFACEBUSY;

    RECT from = srcRect ? *srcRect : RECT{0, 0, src->m_width, src->m_height};
    if (!Inside(from, src->m_width, src->m_height)) return DDERR_INVALIDRECT;
    // x and y arrive unsigned: a "negative" position is far outside.
    if (x > static_cast<DWORD>(m_width) || y > static_cast<DWORD>(m_height)) return DDERR_INVALIDRECT;
    // The size is taken from the source rectangle, so this blit cannot stretch. The check above
    // keeps x and y within the surface size, so the casts keep their values; x equal to the width
    // still passes there and is refused by Inside.
    RECT dest{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x) + (from.right - from.left),
              static_cast<LONG>(y) + (from.bottom - from.top)};
    if (!Inside(dest, m_width, m_height)) return DDERR_INVALIDRECT;

    // Keys apply only when the flag is given and a key is stored; there is no override or
    // mirroring on this path.
    const DDCOLORKEY* srcKey = ((trans & DDBLTFAST_SRCCOLORKEY) && src->m_hasSrcKey) ? &src->m_srcKey : nullptr;
    const DDCOLORKEY* destKey = ((trans & DDBLTFAST_DESTCOLORKEY) && m_hasDestKey) ? &m_destKey : nullptr;
    return CopyRect(dest, src, from, srcKey, destKey, false, false);
}
