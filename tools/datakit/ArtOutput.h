// Turning a drawn canvas into the compressed image file the game loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Manifest.h"

namespace datakit {

// The pixels of the picture as COLORREF values, row by row from the top. In a
// colour-keyed picture every pixel less than half covered becomes the key
// colour, and every other pixel is kept clear of the key: the game compares
// keys on 5-6-5 pixels, so a colour that truncates to the key's 5-6-5 value
// is moved one step away. An unkeyed picture is laid over its matte colour.
std::vector<uint32_t> FinishPixels(const Canvas& canvas, bool keyed, uint32_t keyColour, Rgb matte = 0x000000);

// The 5-6-5 value the display gives a COLORREF (truncation, as GDI does).
uint16_t To565(uint32_t colourref);

inline uint32_t ToColorref(Rgb c) { return (c >> 16 & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16); }
inline Rgb FromColorref(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// The bytes of the compressed image file.
std::vector<uint8_t> PackPicture(const Canvas& canvas, const ArtEntry& entry);

}  // namespace datakit
