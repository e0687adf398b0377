// 256-entry palettes. The surfaces are 16-bit, so a palette only stores its
// entries for whoever reads them back.
#include <cstring>

#include "ddraw/ddraw.h"

IDirectDrawPalette::IDirectDrawPalette(DWORD caps, const PALETTEENTRY* entries) : m_caps(caps) {
    // Copies the whole table, so the caller's array may go away afterwards.
    std::memcpy(m_entries, entries, sizeof(m_entries));
}

ULONG IDirectDrawPalette::AddRef() { return ++m_refs; }

ULONG IDirectDrawPalette::Release() {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT IDirectDrawPalette::GetCaps(LPDWORD caps) {
    if (caps == nullptr) return DDERR_INVALIDPARAMS;
    *caps = m_caps;
    return DD_OK;
}

HRESULT IDirectDrawPalette::GetEntries(DWORD, DWORD base, DWORD count, LPPALETTEENTRY entries) {
    // Comparing with 256 - base cannot wrap as base + count could: base 250 allows at most 6
    // entries. Base 256 passes only with count 0, which copies nothing.
    if (entries == nullptr || base > 256 || count > 256 - base) return DDERR_INVALIDPARAMS;
    std::memcpy(entries, m_entries + base, count * sizeof(PALETTEENTRY));
    return DD_OK;
}

HRESULT IDirectDrawPalette::SetEntries(DWORD, DWORD base, DWORD count, LPPALETTEENTRY entries) {
    if (entries == nullptr || base > 256 || count > 256 - base) return DDERR_INVALIDPARAMS;
    // Entries outside the range keep their values, and no surface is redrawn.
    std::memcpy(m_entries + base, entries, count * sizeof(PALETTEENTRY));
    return DD_OK;
}
