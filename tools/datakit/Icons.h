// The kit's pictograms and military symbols, drawn as vector shapes into any
// box, so the same icon serves a 20 x 16 scroll button and a 140-pixel
// picture.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace datakit {

// Draws the named icon into the box (x, y, w, h) in the ink colour; false
// when there is no icon of that name.
bool DrawIcon(Canvas& canvas, const std::string& name, double x, double y, double w, double h, Rgb ink);
// The names DrawIcon knows (for error messages).
std::vector<std::string> IconNames();

// A fill colour that leaves the inside of a unit frame unpainted.
inline constexpr Rgb kNoFill = 0xFFFFFFFFu;

// A NATO-style unit symbol for an equipment class (1..11): a frame (a
// rectangle for ground units, a rounded frame for air classes 8, 9 and 11)
// filled with the fill colour, and the class's mark inside in the ink colour.
// Class 0 draws an empty frame.
void DrawUnitSymbol(Canvas& canvas, int equipClass, double x, double y, double w, double h, Rgb ink, Rgb fill,
                    double lineWidth = 0);
// Only the class's mark (no frame), fitted to the box.
void DrawClassMark(Canvas& canvas, int equipClass, double x, double y, double w, double h, Rgb ink,
                   double lineWidth = 0);

}  // namespace datakit
