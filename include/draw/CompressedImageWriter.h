// Writing compressed image files (".bmz": a 40-byte head with the unpacked
// size and the image flag, then a zlib stream of a whole BMP file), and
// building the BMP files to put in them.
#pragma once

#include <cstdint>
#include <vector>

#include "win/wintypes.h"

// The file bytes for a BMP file.
std::vector<uint8_t> PackCompressedImage(const std::vector<uint8_t>& bmpFile, uint32_t imageFlag = 0);
// Writes the packed file; false when it could not be written whole.
bool WriteCompressedImageFile(const char* path, const std::vector<uint8_t>& bmpFile, uint32_t imageFlag = 0);

// A 24-bit BMP of width x height from COLORREF pixels given row by row from
// the top; rows stored bottom-up unless topDown.
std::vector<uint8_t> BuildBmpFile24(int32_t width, int32_t height, const std::vector<COLORREF>& pixels,
                                    bool topDown = false);
// An 8-bit BMP with a colour table of up to 256 colours and one index per
// pixel, row by row from the top.
std::vector<uint8_t> BuildBmpFile8(int32_t width, int32_t height, const std::vector<COLORREF>& palette,
                                   const std::vector<uint8_t>& indices, bool topDown = false);
