// Reading compressed image files and the BMP inside them.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include <zlib.h>

#include "ddutil.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Joins single bytes, so it works at any address; the info header starts at byte 14 of the file,
// where a 32-bit field is not aligned.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// Reads count bytes exactly.
bool ReadExactly(HANDLE file, void* buffer, DWORD count) {
    DWORD got = 0;
    // ReadFile also succeeds at the end of a file with fewer bytes than asked for, so the count is
    // compared as well.
    return ReadFile(file, buffer, count, &got, nullptr) && got == count;
}

constexpr size_t kFileHeadSize = 14;
constexpr size_t kInfoHeaderSize = 40;

}  // namespace

// Reads the head and the zlib stream, then inflates the stream into *out. The header is filled as
// soon as the file has been read, so its flag is usable with IMAGE_NO_MEMORY too. On every failure
// past the null check *out is left empty.
int ReadCompressedImageFile(const char* path, std::vector<uint8_t>* out, CompressedImageHeader* header) {
    if (path == nullptr || out == nullptr || header == nullptr) return IMAGE_NOT_READ;
    out->clear();
    uint8_t head[kCompressedImageHeadSize];
    std::vector<uint8_t> stream;
    {
        const heldFile_c file(
            CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen()) return IMAGE_NOT_READ;
        DWORD high = 0;
        // The test against the head size comes before the subtraction, which would otherwise wrap
        // for a very short file. A nonzero high part means 4 GB or more.
        DWORD size = GetFileSize(file.Get(), &high);
        // A stream longer than the largest bitmap it could inflate to is no image.
        if (size == INVALID_FILE_SIZE || high != 0 || size < kCompressedImageHeadSize ||
            size - kCompressedImageHeadSize > compressBound(kMaxUnpackedImageBytes))
            return IMAGE_NOT_READ;
        try {
            stream.resize(size - kCompressedImageHeadSize);
        } catch (const std::bad_alloc&) {
            return IMAGE_NOT_READ;
        }
        // A file that holds nothing after its head passes here and fails later in uncompress.
        const bool read = ReadExactly(file.Get(), head, sizeof(head)) &&
                          (stream.empty() || ReadExactly(file.Get(), stream.data(), static_cast<DWORD>(stream.size())));
        if (!read) return IMAGE_NOT_READ;
    }
    header->unpackedSize = U32(head);
    header->imageFlag = U32(head + 4);
    if (header->unpackedSize == 0) return IMAGE_NOT_READ;
    // The stated size comes from the file, so it is limited before any memory is taken for it.
    if (header->unpackedSize > kMaxUnpackedImageBytes) return IMAGE_NO_MEMORY;
    try {
        out->resize(header->unpackedSize);
    } catch (const std::bad_alloc&) {
        return IMAGE_NO_MEMORY;
    }
    // Only a stream that inflates to exactly the stated size is an image.
    uLongf produced = header->unpackedSize;
    // The last size goes in as the room in the buffer and comes back as the bytes written. A
    // stream with too much data fails with a zlib error, and one with too little is caught by the
    // comparison.
    int z = uncompress(out->data(), &produced, stream.data(), static_cast<uLong>(stream.size()));
    if (z != Z_OK || produced != header->unpackedSize) {
        out->clear();
        return IMAGE_NOT_READ;
    }
    return IMAGE_READ;
}

// Checks the header against the file size and takes the bytes over only on success. A refused file
// leaves *out without pixels and the caller's vector unmoved, although header fields may already
// be filled in.
bool ParseDibImage(std::vector<uint8_t>&& file, DibImage* out) {
    if (out == nullptr) return false;
    *out = DibImage{};
    const uint64_t size = file.size();
    if (size < kFileHeadSize + kInfoHeaderSize) return false;
    const uint8_t* p = file.data() + kFileHeadSize;
    BITMAPINFOHEADER& h = out->info.bmiHeader;
    h.biSize = U32(p);
    h.biWidth = S32(p + 4);
    h.biHeight = S32(p + 8);
    h.biPlanes = U16(p + 12);
    h.biBitCount = U16(p + 14);
    h.biCompression = U32(p + 16);
    h.biSizeImage = U32(p + 20);
    h.biXPelsPerMeter = S32(p + 24);
    h.biYPelsPerMeter = S32(p + 28);
    h.biClrUsed = U32(p + 32);
    h.biClrImportant = U32(p + 36);

    // The sum is made in 64 bits, so a huge header size cannot wrap round and pass.
    if (h.biSize < kInfoHeaderSize || kFileHeadSize + static_cast<uint64_t>(h.biSize) > size) return false;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return false;
    if (h.biWidth < 1 || h.biWidth > kMaxImageSide) return false;
    // Zero rows are refused. The lower limit also keeps out the most negative value, whose sign
    // could not be turned when the height is made positive later.
    if (h.biHeight == 0 || h.biHeight < -kMaxImageSide || h.biHeight > kMaxImageSide) return false;

    // The colour table (at 8 bits or fewer), or the masks and an optional
    // table; the three masks follow a 40-byte header and lie inside a longer
    // one. A table longer than the depth can index is stepped over whole;
    // only the entries an index can reach are kept.
    const uint64_t colours = (bpp <= 8 && h.biClrUsed == 0) ? (1u << bpp) : h.biClrUsed;
    // An 8-bit file that states 300 colours keeps 256 of them here, while the pixels are still
    // looked for after all 300.
    const uint64_t usable = bpp <= 8 ? std::min<uint64_t>(colours, 1u << bpp) : 0;
    const uint64_t tableAt = kFileHeadSize + static_cast<uint64_t>(h.biSize);
    const bool separateMasks = h.biCompression == BI_BITFIELDS && h.biSize == kInfoHeaderSize;
    // A longer header holds the masks only when it reaches past them.
    if (h.biCompression == BI_BITFIELDS && !separateMasks && h.biSize < kInfoHeaderSize + 12) return false;
    // The place of the pixels is worked out from the sizes, not taken from the file head. A
    // 40-byte header with 256 colours gives 54 + 1024 = 1078; 16-bit pixels with separate masks
    // and no table give 54 + 12 = 66.
    const uint64_t bitsAt = tableAt + (separateMasks ? 12 : 0) + colours * 4;
    if (bitsAt > size) return false;
    // Rows are rounded up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which makes 4
    // units or 16 bytes.
    const uint64_t stride = ((static_cast<uint64_t>(h.biWidth) * bpp + 31) / 32) * 4;
    const uint64_t rows =
        h.biHeight > 0 ? static_cast<uint64_t>(h.biHeight) : static_cast<uint64_t>(-static_cast<int64_t>(h.biHeight));
    // The subtraction cannot wrap because bitsAt was checked against the size just above.
    if (stride * rows > size - bitsAt) return false;

    if (h.biCompression == BI_BITFIELDS) {
        // Byte 54 is right for both layouts: just after a 40-byte header, or at the same place
        // inside a longer one. GDI expects the masks in the first three colour places.
        const uint8_t* masks = file.data() + kFileHeadSize + kInfoHeaderSize;
        for (int i = 0; i < 3; ++i) out->info.bmiColors[i] = MaskAsRgbQuad(U32(masks + 4 * i));
    } else if (bpp <= 8) {
        const uint8_t* table = file.data() + tableAt;
        for (uint64_t i = 0; i < usable; ++i)
            out->info.bmiColors[i] = RGBQUAD{table[4 * i], table[4 * i + 1], table[4 * i + 2], 0};
        // The header now states the number of entries kept, so it agrees with bmiColors;
        // colourCount below keeps the number the file gave.
        h.biClrUsed = static_cast<DWORD>(usable);
    }
    out->colourCount = static_cast<uint32_t>(colours);
    out->bitsOffset = static_cast<size_t>(bitsAt);
    // Moved last, since the masks and the table were still being read from the vector.
    out->file = std::move(file);
    return true;
}

// The colour count is given even when the image holds no pixels and the result is null.
const uint8_t* LocateDibBits(const DibImage& image, uint32_t* colourCount) {
    if (colourCount != nullptr) *colourCount = image.colourCount;
    if (image.file.empty()) return nullptr;
    return image.Bits();
}

// The returned pointer points into *out, so it is valid only while that image exists.
const BITMAPINFOHEADER* LoadCompressedImage(const char* name, const char* dir, DibImage* out, DWORD* imageFlag) {
    if (name == nullptr || out == nullptr) return nullptr;
    std::string path = std::string(dir ? dir : "") + name;
    // The fixed path buffers of the game hold 259 characters; a longer path
    // is not cut to a different file but refused.
    if (path.size() >= MAX_PATH) return nullptr;
    std::vector<uint8_t> bytes;
    CompressedImageHeader header;
    int read = ReadCompressedImageFile(path.c_str(), &bytes, &header);
    if (read == IMAGE_NOT_READ) return nullptr;
    // Set before the memory check and the parsing, so the caller gets the flag even when the image
    // is then refused.
    if (imageFlag != nullptr) *imageFlag = header.imageFlag;
    if (read == IMAGE_NO_MEMORY) {
        // Lack of memory is the one failure shown to the user; the others just return null.
        MessageBoxA(nullptr, name, "Load Image failed", MB_OK);
        return nullptr;
    }
    if (!ParseDibImage(std::move(bytes), out)) return nullptr;
    return &out->info.bmiHeader;
}

// The letters after the dot decide whether the compressed image file is read at all. On success
// the sizes are those of the image, both positive.
HRESULT LoadImageByName(DibImage* out, const char* name, const char* dir, LONG* width, LONG* height, DWORD* imageFlag) {
    if (name == nullptr || out == nullptr) return E_FAIL;
    // The first dot in the name counts, so "a.b.bmp" has the extension "b.bmp". Dots in dir play
    // no part.
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) return E_FAIL;
    const char* ext = dot + 1;
    if (ext[0] == 'R' || ext[0] == 'r') return E_FAIL;
    // The test is for a capital P: "x.BMP" is refused with the flag set to 1, while "x.bmp" goes
    // on to be loaded. Checking the first two letters for the end of the text keeps the third read
    // inside it.
    bool thirdIsP = ext[0] != '\0' && ext[1] != '\0' && ext[2] == 'P';
    if (thirdIsP || ext[0] == 'p') {
        if (imageFlag != nullptr) *imageFlag = 1;
        return E_FAIL;
    }
    const BITMAPINFOHEADER* info = LoadCompressedImage(name, dir, out, imageFlag);
    if (info == nullptr) return E_FAIL;
    if (width != nullptr) *width = info->biWidth;
    // Rows stored top-down give a negative height; the image is as tall either way.
    if (height != nullptr) *height = info->biHeight < 0 ? -info->biHeight : info->biHeight;
    return S_OK;
}
