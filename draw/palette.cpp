// The 256-entry palette of the own display path, from the colour table of an
// 8-bit bitmap file (a 3-3-2 ramp where the file gives none).
#include <string>

#include "ddutil.h"
#include "win/winapi.h"

namespace {

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Takes the table of a bitmap file at path into entries; the program has no
// bitmap resources, so the file is the only source.
void ReadTable(const std::string& path, PALETTEENTRY* entries) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    uint8_t head[14 + 40];
    uint8_t table[1024];
    DWORD got = 0, gotTable = 0;
    bool ok = ReadFile(file, head, sizeof(head), &got, nullptr) && got == sizeof(head);
    if (ok) ReadFile(file, table, sizeof(table), &gotTable, nullptr);
    CloseHandle(file);
    if (!ok) return;
    const uint8_t* info = head + 14;
    uint32_t size = U32(info);
    uint32_t bpp = static_cast<uint32_t>(info[14] | (info[15] << 8));
    uint32_t used = U32(info + 32);
    if (size != 40 || bpp == 0 || bpp > 8) return;
    uint32_t count = used ? used : (1u << bpp);
    if (count > 256) count = 256;
    // Only entries actually read are taken.
    if (count > gotTable / 4) count = gotTable / 4;
    for (uint32_t i = 0; i < count; ++i) entries[i] = PALETTEENTRY{table[4 * i + 2], table[4 * i + 1], table[4 * i], 0};
}

}  // namespace

IDirectDrawPalette* LoadPaletteFromBitmap(IDirectDraw4* dd, const char* name, const char* dir) {
    if (dd == nullptr) return nullptr;
    PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = PALETTEENTRY{static_cast<BYTE>(((i >> 5) & 7) * 255 / 7),
                                  static_cast<BYTE>(((i >> 2) & 7) * 255 / 7), static_cast<BYTE>((i & 3) * 85), 0};
    if (name != nullptr) ReadTable(std::string(dir ? dir : "") + name + ".bmp", entries);
    IDirectDrawPalette* palette = nullptr;
    if (dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr) != DD_OK) return nullptr;
    return palette;
}
