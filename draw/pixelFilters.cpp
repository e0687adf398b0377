// Two per-pixel filters over a whole surface: colourising through a colour,
// and blending toward a colour.
#include "ddutil.h"
#include "surfaceRetry.h"

namespace {

// One colour channel of a 16-bit pixel; max is the largest value it can hold once shifted down.
// The red mask 0xF800 gives shift 11 and max 31.
struct Channel {
    DWORD mask;
    int shift;
    DWORD max;
};

// Takes the lowest set bit as the shift. An empty mask leaves shift and max at 0, so that channel
// comes out as 0.
Channel ChannelOf(DWORD mask) {
    Channel c{mask, 0, 0};
    for (int bit = 0; bit < 16; ++bit) {
        if (mask & (1u << bit)) {
            c.shift = bit;
            break;
        }
    }
    c.max = mask >> c.shift;
    return c;
}

DWORD Part(DWORD pixel, const Channel& c) { return (pixel & c.mask) >> c.shift; }

// Runs rewrite(red, green, blue, targetRed, targetGreen, targetBlue) on
// every pixel; each channel is written back at most at its maximum.
template <typename Rewrite>
HRESULT RewritePixels(IDirectDrawSurface4* surface, COLORREF colour, Rewrite rewrite) {
    if (surface == nullptr) return DDERR_INVALIDPARAMS;
    // The target is painted and read before the surface is locked for the run.
    DWORD target = MatchSurfaceColor(surface, colour);
    // All bits set is the failure value of MatchSurfaceColor, not a colour.
    if (target == 0xFFFFFFFFu) return E_FAIL;
    DDSURFACEDESC2 desc;
    HRESULT hr = LockWhenReady(surface, &desc);
    if (hr != DD_OK) return hr;
    // The masks come from the locked surface, so 5-5-5 and 5-6-5 pixels go through the same code.
    const Channel r = ChannelOf(desc.ddpfPixelFormat.dwRBitMask);
    const Channel g = ChannelOf(desc.ddpfPixelFormat.dwGBitMask);
    const Channel b = ChannelOf(desc.ddpfPixelFormat.dwBBitMask);
    const DWORD tr = Part(target, r), tg = Part(target, g), tb = Part(target, b);
    uint8_t* base = static_cast<uint8_t*>(desc.lpSurface);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        // The pitch counts bytes and can be larger than the pixels of a row, so the step is made
        // on the byte pointer before the cast to 16-bit pixels.
        uint16_t* row = reinterpret_cast<uint16_t*>(base + static_cast<size_t>(y) * desc.lPitch);
        for (DWORD x = 0; x < desc.dwWidth; ++x) {
            DWORD p = row[x];
            DWORD nr, ng, nb;
            rewrite(r, g, b, Part(p, r), Part(p, g), Part(p, b), tr, tg, tb, &nr, &ng, &nb);
            // A value above the maximum would spill into the bits of the next channel.
            nr = nr > r.max ? r.max : nr;
            ng = ng > g.max ? g.max : ng;
            nb = nb > b.max ? b.max : nb;
            // The pixel is built anew from its three channels, so a bit outside the masks, such as
            // the top one in 5-5-5, becomes 0.
            row[x] = static_cast<uint16_t>((nr << r.shift) | (ng << g.shift) | (nb << b.shift));
        }
    }
    return surface->Unlock(nullptr);
}

}  // namespace

// Each pixel becomes the target colour scaled by the pixel's brightness. Dividing by max + 1 keeps
// the brightness below 1: white in 5-6-5 gives about 0.974, so a target red of 31 ends as 30.
// Black stays black.
HRESULT FilterSurfaceThroughColor(IDirectDrawSurface4* surface, COLORREF colour) {
    return RewritePixels(surface, colour,
                         [](const Channel& r, const Channel& g, const Channel& b, DWORD pr, DWORD pg, DWORD pb,
                            DWORD tr, DWORD tg, DWORD tb, DWORD* nr, DWORD* ng, DWORD* nb) {
                             float grey = (static_cast<float>(pr) / static_cast<float>(r.max + 1) +
                                           static_cast<float>(pg) / static_cast<float>(g.max + 1) +
                                           static_cast<float>(pb) / static_cast<float>(b.max + 1)) *
                                          0.33333334f;
                             *nr = static_cast<DWORD>(grey * static_cast<float>(tr));
                             *ng = static_cast<DWORD>(grey * static_cast<float>(tg));
                             *nb = static_cast<DWORD>(grey * static_cast<float>(tb));
                         });
}

// Blends each channel in a straight line: t of 0 keeps the pixel and 1 gives the target. From 10
// to 20 with t at 0.25 is 12.5, stored as 12 because the fraction is dropped.
HRESULT MoveSurfaceTowardColor(IDirectDrawSurface4* surface, float t, COLORREF colour) {
    return RewritePixels(surface, colour,
                         [t](const Channel&, const Channel&, const Channel&, DWORD pr, DWORD pg, DWORD pb, DWORD tr,
                             DWORD tg, DWORD tb, DWORD* nr, DWORD* ng, DWORD* nb) {
                             auto blend = [t](DWORD from, DWORD to) {
                                 float v = (1.0f - t) * static_cast<float>(from) + t * static_cast<float>(to);
                                 // With t outside 0 to 1 the sum can fall below zero, and turning
                                 // a negative float into an unsigned number is undefined. From 20
                                 // to 5 with t at 2 gives -10, stored as 0; values that are too
                                 // high are cut in RewritePixels.
                                 return v <= 0.0f ? 0u : static_cast<DWORD>(v);
                             };
                             *nr = blend(pr, tr);
                             *ng = blend(pg, tg);
                             *nb = blend(pb, tb);
                         });
}
