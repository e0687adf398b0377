// Deterministic fixture art for the battle screens: the console panel, its
// buttons and pictures, the strategic map's and the battle view's pointers,
// the terrain flyover's strip and the army display's backplate, at the sizes,
// frame grids and keys the screens cut them into. Frames are told apart by
// colour (a button's normal, pressed and disabled frames, a light's four
// states, a terrain card's seventeen terrains) and shapes, so a picture of
// the console shows at a glance which frame each element is in.
//
// Sizes (frame width x height, columns x rows, key):
//   panel 800x128 magenta; action buttons 20x17 5x39 none; console buttons
//   25x25 3x1 black (army display 27x16 magenta, scroll 11x19, sort 19x19);
//   hourglass 18x26 9x1 black; fire classes 20x14 3x1 and move types 20x14
//   5x1 black; card base 274x20 magenta; terrain cards 134x70 17x1 none;
//   lights 6x6 4x1 black; stamps 120x40 black; bullet holes 10x10 and 16x16
//   key red (COLORREF 0x0000FF); pointers 32x32 black; flyover strip
//   420x126 none and its YES 28x28 3x1 black; army backplate 670x300
//   magenta.
#pragma once

namespace tfxkit {

class tempFolder_c;

// Every picture above, written at the root of the folder.
void WriteConsoleArt(const tempFolder_c& art);

}  // namespace tfxkit
