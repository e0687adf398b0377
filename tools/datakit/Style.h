// The one look of the game's 2D art: a field-headquarters palette of dark
// olive and slate panels with brass trim, parchment cards with dark ink, and
// the five nations' colours. Every painter takes its colours from here.
#pragma once

#include "Canvas.h"

namespace datakit::style {

// Screens and panels.
inline constexpr Rgb kNight = 0x141A16;       // deepest background
inline constexpr Rgb kBackTop = 0x33413A;     // screen gradient, top
inline constexpr Rgb kBackBottom = 0x161D19;  // screen gradient, bottom
inline constexpr Rgb kPanel = 0x3A4838;       // raised panel face
inline constexpr Rgb kPanelDark = 0x1E2620;   // recessed well
inline constexpr Rgb kPanelLight = 0x6E7F5E;  // bevel light
inline constexpr Rgb kPanelShadow = 0x0C100D;
inline constexpr Rgb kBrass = 0xC2A15A;  // trim and rules
inline constexpr Rgb kBrassDark = 0x7A6232;
inline constexpr Rgb kBrassLight = 0xEBD49A;
inline constexpr Rgb kCream = 0xFAF0C9;  // title ink (the program's 0xC9FAFA)
inline constexpr Rgb kKhakiInk = 0xCECE95;

// Cards.
inline constexpr Rgb kParchment = 0xE3D9BC;
inline constexpr Rgb kParchmentDark = 0xC9BC98;
inline constexpr Rgb kInk = 0x3A3630;
inline constexpr Rgb kInkSoft = 0x6A6255;

// Buttons.
inline constexpr Rgb kButtonTop = 0x9A8C58;
inline constexpr Rgb kButtonBottom = 0x5C5231;
inline constexpr Rgb kButtonLit = 0xE9B84A;  // toggled on
inline constexpr Rgb kButtonInk = 0xFFF6D8;
inline constexpr Rgb kButtonInkDark = 0x2A2416;

// Sides: Axis (0) and Allies (1).
inline constexpr Rgb kAxis = 0x7C8590;
inline constexpr Rgb kAllies = 0x6F8A46;

// Nations 1..5 (US, UK, RS, GE, IT); index 0 is a neutral grey.
inline constexpr Rgb kNation[6] = {0x808080, 0x5E7D3B, 0xB89B5E, 0xA8372C, 0x6A737D, 0x3D6F9A};
inline constexpr const char* kNationCode[6] = {"??", "US", "UK", "RS", "GE", "IT"};
inline Rgb NationColour(int nation) { return kNation[(nation >= 1 && nation <= 5) ? nation : 0]; }
// The nation of a two-letter code, 0 when unknown.
int NationOfCode(const std::string& code);

// The frame states of a button column (see ButtonClass): the column meanings
// for 3 + toggle + 2 hover columns.
enum class ButtonLook { Normal, Pressed, Disabled, On, DisabledOn, Hover, HoverPressed, HoverOn };
ButtonLook ButtonColumnLook(int column, bool toggle, bool hover);

}  // namespace datakit::style
