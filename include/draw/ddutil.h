// Surface utilities of the drawing library: the compressed bitmap files all 2D
// art is stored in, loading them into surfaces, restoring lost surfaces,
// colour keys, the blit routine every widget draws with, two pixel filters,
// the palette loader and the screenshot writer.
//
// A compressed image file (".bmz") is a 40-byte head (u32 unpacked size, u32
// image flag, 32 unused bytes) and a zlib stream of a whole BMP file. It is
// loaded only when the stream inflates to exactly the stated size, and the
// BMP's own headers are believed only as far as the inflated bytes reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ddraw/ddraw.h"
#include "gdi/gdi.h"
#include "win/wintypes.h"

constexpr size_t kCompressedImageHeadSize = 40;
// Larger bitmaps are refused: no art of the game comes near.
constexpr uint32_t kMaxUnpackedImageBytes = 64u * 1024u * 1024u;
constexpr int32_t kMaxImageSide = 8192;

struct CompressedImageHeader {
    uint32_t unpackedSize = 0;
    uint32_t imageFlag = 0;
};

// An inflated bitmap: the BMP file's bytes, its info header and colour table
// (or channel masks) read from them field by field, and where its pixel rows
// begin.
struct DibImage {
    std::vector<uint8_t> file;
    BITMAPINFO info{};
    uint32_t colourCount = 0;
    size_t bitsOffset = 0;
    const uint8_t* Bits() const { return file.data() + bitsOffset; }
};

// Results of ReadCompressedImageFile.
enum : int {
    IMAGE_NOT_READ = 0,   // missing, unreadable, short or corrupt
    IMAGE_READ = 1,       // out holds exactly the unpacked size
    IMAGE_NO_MEMORY = -1  // the unpacked bitmap could not be held
};
int ReadCompressedImageFile(const char* path, std::vector<uint8_t>* out, CompressedImageHeader* header);

// Reads the BMP file in `file` into `out` (taking the bytes); false when its
// headers, colour table or rows do not fit the bytes or make no bitmap this
// library draws.
bool ParseDibImage(std::vector<uint8_t>&& file, DibImage* out);

// The image named `name` in folder `dir` (the two joined; a path of 260
// characters or more is not opened). Null when it could not be read; a bitmap
// too large to hold shows the "Load Image failed" box.
const BITMAPINFOHEADER* LoadCompressedImage(const char* name, const char* dir, DibImage* out, DWORD* imageFlag);

// Loads by name: a name without a '.', or whose part after the first '.'
// starts with 'R'/'r', or starts with 'p' or has 'P' as its third character,
// loads nothing (the last also sets the image flag to 1) and gives E_FAIL.
HRESULT LoadImageByName(DibImage* out, const char* name, const char* dir, LONG* width, LONG* height, DWORD* imageFlag);

// The colour count of the table and the first byte of the pixel rows.
const uint8_t* LocateDibBits(const DibImage& image, uint32_t* colourCount);

HRESULT DDLoadBitmap(IDirectDrawSurface4** out, IDirectDraw4* dd, const char* name, const char* dir, LONG* width,
                     LONG* height, DWORD* imageFlag);
HRESULT CopyDibToSurface(IDirectDrawSurface4* surface, const BITMAPINFO* info, const void* bits);
HRESULT ReloadBitmapIntoSurface(IDirectDrawSurface4* surface, const char* name, const char* dir);
// True exactly when the surface was lost and is now restored (and empty).
bool DDRestoreSurface(IDirectDrawSurface4* surface);
IDirectDrawSurface4* DDMakeSurfaceFromSurface(IDirectDraw4* dd, IDirectDrawSurface4* source, RECT* rect);
// The surface's pixel value for a colour, found by painting it; 0xFFFFFFFF
// when the surface cannot be read.
DWORD MatchSurfaceColor(IDirectDrawSurface4* surface, COLORREF colour);
HRESULT DDSetColorKey(IDirectDrawSurface4* surface, COLORREF colour);

// Bit 0 of the effect flags mirrors left to right.
#define NICEBLIT_MIRROR 0x00000001u
HRESULT NiceBlit(IDirectDrawSurface4* dest, LONG x, LONG y, IDirectDrawSurface4* source, RECT* rect, int colourKeyed,
                 DWORD effects);

HRESULT FilterSurfaceThroughColor(IDirectDrawSurface4* surface, COLORREF colour);
HRESULT MoveSurfaceTowardColor(IDirectDrawSurface4* surface, float t, COLORREF colour);

// A 256-entry palette from dir + name + ".bmp" (a 3-3-2 ramp where the file
// has no table).
IDirectDrawPalette* LoadPaletteFromBitmap(IDirectDraw4* dd, const char* name, const char* dir);

// Writes the surface as a 24-bit bottom-up BMP.
HRESULT DDSaveSurfaceAsBitmap(const char* path, IDirectDrawSurface4* surface);
