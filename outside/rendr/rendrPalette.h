// The colours of the players and their counters. The four player colours are
// those the program's chat lines use for the same players (a light and a
// dark shade of each side), a little muted, as printed counters are.
#pragma once

#include "rendrPixels.h"

namespace rendr {

// Player colour 0..3.
inline Rgb PlayerColour(int colour) {
    static constexpr Rgb kColours[4] = {{236, 148, 84}, {128, 148, 186}, {184, 92, 34}, {70, 100, 156}};
    return kColours[colour & 3];
}

// Ink on a counter of that colour: dark on the light shades, light on the dark.
inline Rgb InkOn(int colour) { return (colour & 2) ? Rgb{246, 240, 226} : Rgb{28, 26, 24}; }

inline constexpr Rgb kBlack{20, 20, 20};
inline constexpr Rgb kWhite{250, 250, 246};
inline constexpr Rgb kGold{240, 196, 60};
inline constexpr Rgb kSilver{214, 218, 224};

}  // namespace rendr
