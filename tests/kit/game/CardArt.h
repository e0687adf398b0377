// Deterministic fixture art for the card painter and the unit bar: every
// picture they load, at the sizes and frame grids they cut it into, drawn
// from simple shapes so that each frame is told apart at a glance (nation
// colours by row, states by column). Tests write it into the art folder of a
// headless widget screen; the sample data set has its own art.
//
// Sizes (frame width x height, columns x rows, key):
//   level pips 10x10 2x5, medals 22x35 4x5, class icons 21x21 9x1 black,
//   fire types 25x17 3x1, move types 25x17 5x1, officers 39x67 9x5 magenta,
//   unknown leader 86x87 5x1 magenta, ratings 198x94 magenta, gradation
//   20x60 black, strength pips 5x5 3x1, entrenchment 3x10 black, ability
//   icons 24x24 magenta, portraits 86x87 black, card pictures 134x70 black;
//   bar plates 112x28 1x7 black, bar officers 22x28 9x5 black, bar pips 3x3
//   2x1, ammunition flags 10x12 2x1 black, sort icons 19x19 4x1 black, plate
//   pictures 60x24 black.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/draw/BmpBytes.h"

namespace tfxkit {

class tempFolder_c;

// A picture being painted: 0xRRGGBB pixels, row by row from the top.
class paint_c {
public:
    paint_c(int width, int height, uint32_t fill);
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t At(int x, int y) const;
    void Put(int x, int y, uint32_t colour);
    void Rect(int x, int y, int w, int h, uint32_t colour);
    void Frame(int x, int y, int w, int h, uint32_t colour);
    // Lit top-left edge, shaded bottom-right edge.
    void Bevel(int x, int y, int w, int h, uint32_t light, uint32_t dark);
    void Disc(double cx, double cy, double r, uint32_t colour);
    void Ellipse(double cx, double cy, double rx, double ry, uint32_t colour);
    void Line(double x0, double y0, double x1, double y1, double width, uint32_t colour);
    // A filled polygon (even-odd rule over pixel centres).
    void Polygon(const std::vector<double>& xy, uint32_t colour);
    // A vertical blend from top to bottom colour inside the rectangle.
    void Gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom);
    // Copies another picture with its top-left corner at (x, y); pixels of
    // the key colour (when given) are left out.
    void Paste(const paint_c& from, int x, int y, int64_t key = -1);
    bmpPicture_t Picture() const;

private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

// Writes the picture as a compressed image at `name` below the folder.
void SavePicture(const tempFolder_c& art, const std::string& name, const paint_c& picture);

// A sheet of columns x rows frames of w x h, each painted by frame(paint,
// column, row) on its own canvas filled with `fill` and pasted in place.
template <class Frame>
paint_c Sheet(int columns, int rows, int w, int h, uint32_t fill, Frame frame) {
    paint_c sheet(columns * w, rows * h, fill);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            paint_c one(w, h, fill);
            frame(one, c, r);
            sheet.Paste(one, c * w, r * h);
        }
    }
    return sheet;
}

uint32_t Mix(uint32_t a, uint32_t b, double t);
uint32_t Shade(uint32_t colour, double factor);
// The uniform colour of nationality 1..5 (others: a neutral grey).
uint32_t NationColour(int nationality);

// Every fixed picture of the card painter and the unit bar.
void WriteCardArt(const tempFolder_c& art);
// The portrait of a nationality (1..5) and number (1..139).
void WritePortrait(const tempFolder_c& art, int nationality, int number);
std::string PortraitName(int nationality, int number);

// The equipment pictures of the fixture, by kind: a card picture
// (134 x 70) and a plate picture (60 x 24) each.
enum class equipLook_e { tank, halftrack, gun, infantry, fighter, bomber };
// Writes "fx_card_<name>.bmz" and "fx_plate_<name>.bmz"; returns the
// equipment picture record naming them (card at byte 0, plate at byte 40).
std::vector<char> WriteEquipPictures(const tempFolder_c& art, const std::string& name, equipLook_e look,
                                     uint32_t colour);

}  // namespace tfxkit
