// The painters that draw every picture of the manifest, and the shared
// pieces they are built from (panels, wells, bevelled buttons, backdrops).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Manifest.h"
#include "Style.h"

namespace datakit {

struct EquipmentRecord;

// What a painter may know besides its manifest line.
struct ArtContext {
    // The equipment record of a per-equipment picture (null otherwise).
    const EquipmentRecord* equipment = nullptr;
};

using ArtPainter = std::function<void(Canvas&, const ArtEntry&, const ArtContext&)>;

// The painter of a name; null when unknown.
const ArtPainter* FindPainter(const std::string& name);
// Draws the entry onto a new canvas of its size; refuses unknown painters
// and unknown icons with the manifest line.
Canvas PaintArt(const ArtEntry& entry, const ArtContext& context);

// ---- shared pieces ---------------------------------------------------------
struct Rect {
    int x, y, w, h;
};
// "x,y,w,h;x,y,w,h" lists of the manifest.
std::vector<Rect> ParseRects(const ArtEntry& entry, const std::string& key);

// A raised panel with a brass rule: the body of popups and plates.
void DrawPanel(Canvas& c, int x, int y, int w, int h, double radius = 6, Rgb face = style::kPanel);
// A recessed dark well that lists, labels and edit fields sit in.
void DrawWell(Canvas& c, int x, int y, int w, int h);
// A parchment card with a thin dark border.
void DrawParchment(Canvas& c, int x, int y, int w, int h, uint32_t seed);
// A full-screen backdrop: the theme's gradient, grain, a vignette and the
// title band along the top.
void DrawBackdrop(Canvas& c, const std::string& theme, uint32_t seed, bool band = true);
// One button frame in the look of its column; the content's ink colour and
// the offset of the content (pressed frames move down and right) come back.
struct ButtonFace {
    Rgb ink;
    int dx, dy;
};
ButtonFace DrawButtonFrame(Canvas& c, int x, int y, int w, int h, style::ButtonLook look, bool rounded);
// The icon (or "text:..." label) of a button into its frame, refused with the
// entry's line when the name is unknown.
void DrawEntryIcon(Canvas& c, const ArtEntry& entry, const std::string& icon, double x, double y, double w, double h,
                   Rgb ink);
// Draws the source clipped to a rounded rectangle of its own size at (x, y).
void DrawRounded(Canvas& c, const Canvas& source, int x, int y, double radius);
// A hexagon grid watermark over a rectangle.
void DrawHexPattern(Canvas& c, int x, int y, int w, int h, double size, Rgb colour, int alpha);
// A short stable hash of a text, for seeds.
uint32_t Seed(const std::string& text);

// Registration of the painter families.
void RegisterCommonPainters(std::map<std::string, ArtPainter>& painters);
void RegisterScreenPainters(std::map<std::string, ArtPainter>& painters);
void RegisterCardPainters(std::map<std::string, ArtPainter>& painters);
void RegisterUnitPainters(std::map<std::string, ArtPainter>& painters);
void RegisterPortraitPainters(std::map<std::string, ArtPainter>& painters);
void RegisterArmyPainters(std::map<std::string, ArtPainter>& painters);

}  // namespace datakit
