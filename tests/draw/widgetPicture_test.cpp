// One picture of every widget: a small orders screen built from the nine
// factories, driven by injected input (a click that selects a list row, a
// click on a check box, a track click on the slider, typing and selecting in
// the edit field, the mouse resting over a button) and the fake clock, drawn
// headless into the 800 x 600 display surface. The frame is written as
// "widgetSample.bmp" in the test's working folder and compared byte for byte
// (no tolerance) with the reference widgetSample_reference.bmz beside this
// file, a compressed copy of the same BMP file.
//
// When drawing changes on purpose, look at the new widgetSample.bmp, then
// regenerate the reference deliberately:
//   TFX_UPDATE_REFERENCE=1 build-test/tests/tests_draw_widget_picture
// and commit the new widgetSample_reference.bmz with the change.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ButtonClass.h"
#include "EditClass.h"
#include "EmbossLabelClass.h"
#include "GaugeClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "SliderClass.h"
#include "SpriteClass.h"
#include "ddutil.h"
#include "kit/draw/WidgetScreen.h"
#include "kit/platform/FakeClock.h"
#include "win/winapi.h"

using namespace tfxkit;

namespace {

// Magenta marks see-through pixels in the art and, as a background colour, rows without a fill. It
// survives the trip through 16 bits unchanged (0xF81F and back to 0xFF00FF), so keyed areas still
// match after art_c::Picture.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kCream = RGB(240, 230, 200);
constexpr COLORREF kInk = RGB(16, 20, 24);
// Odd rows of the unit list get this shade and the selected row gets the next one; owner_c
// switches between them.
constexpr COLORREF kRowShade = RGB(56, 70, 76);
constexpr COLORREF kRowChosen = RGB(78, 104, 140);
const char kSerif[] = "Times New Roman";
const char kSerifBold[] = "Times New Roman Bold";

uint32_t Rgb888(uint16_t p) {
    // The top bits of each channel are repeated in the low bits, so the full range is reached: 31
    // becomes 248 | 7 = 255 and 0 stays 0. A plain shift would turn white into a light grey.
    const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// A small deterministic grain, -3..3, in blocks of 2 x 2 pixels.
int Grain(int x, int y) {
    // Halving x and y first gives the four pixels of a block the same hash. The sums and products
    // are unsigned, so they wrap in a defined way and the grain is the same on each run, as the
    // byte comparison needs.
    uint32_t h = static_cast<uint32_t>(x / 2) * 374761393u + static_cast<uint32_t>(y / 2) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The top byte modulo 7 gives 0 to 6, shifted to -3 to 3.
    return static_cast<int>((h >> 24) % 7) - 3;
}

// Channels are limited to 0 to 255 before packing as 0xRRGGBB; without that, a sum above 255 would
// spill into the neighbouring channel.
uint32_t Pack(int r, int g, int b) {
    auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

// Left and top belong to the area, right and bottom do not, as with a RECT.
bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

// The screen's background: a dark slate ground, two raised panels and a
// brass title plate, all with a fine grain.
bmpPicture_t Background() {
    bmpPicture_t p;
    p.width = 800;
    p.height = 600;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const int n = Grain(x, y);
            // Runs from 0 in the top row to 1 in the bottom row, so the ground darkens downwards:
            // red goes from 40 to 26.
            const double t = y / 599.0;
            int r = static_cast<int>(40 - 14 * t), g = static_cast<int>(50 - 16 * t), b = static_cast<int>(58 - 18 * t);
            // Overwrites the colour worked out so far if the pixel lies in the panel. The dark
            // right and bottom edges are tested last, so they win in the corners shared with the
            // light edges.
            auto raised = [&](int l, int tp, int rt, int bt, int fr, int fg, int fb, int lr, int lg, int lb) {
                if (!Inside(x, y, l, tp, rt, bt)) return;
                r = fr, g = fg, b = fb;
                if (x == l || y == tp) r = lr, g = lg, b = lb;
                if (x == rt - 1 || y == bt - 1) r = 20, g = 24, b = 26;
            };
            raised(30, 92, 390, 560, 50, 62, 68, 104, 128, 132);
            raised(410, 92, 770, 560, 50, 62, 68, 104, 128, 132);
            if (Inside(x, y, 30, 16, 770, 80)) {
                // The plate spans rows 16 to 79, so s again runs from 0 to 1 and red falls from
                // 172 to 124.
                const double s = (y - 16) / 63.0;
                r = static_cast<int>(172 - 48 * s), g = static_cast<int>(150 - 44 * s),
                b = static_cast<int>(96 - 34 * s);
                if (x == 30 || y == 16) r = 220, g = 200, b = 150;
                if (x == 769 || y == 79) r = 70, g = 58, b = 34;
            }
            // The grain is added after the colour is final, so it covers ground, panels and plate
            // alike. Pixels are stored row by row from the top, the order the loops must keep.
            p.pixels.push_back(Pack(r + n, g + n, b + n));
        }
    }
    return p;
}

// Art painted with GDI on a surface of its own, as the art tools would.
class art_c {
public:
    // The device context is opened here and stays open for the drawing methods until the
    // destructor. The sheet starts as solid key colour, so whatever is not painted later stays
    // transparent.
    art_c(widgetScreen_c& screen, int width, int height) : surface_(NewSurface(screen.DD(), width, height)) {
        surface_->GetDC(&dc_);
        Box(RECT{0, 0, width, height}, kKey, kKey);
    }
    // The context goes back before the surface member is released, which happens after this body.
    // The font can be deleted because Centred has already selected it out.
    ~art_c() {
        surface_->ReleaseDC(dc_);
        if (font_ != nullptr) DeleteObject(font_);
    }
    // A copy would release the same context and delete the same font a second time.
    art_c(const art_c&) = delete;
    art_c& operator=(const art_c&) = delete;
    // Rectangle draws the border with the pen and the inside with the brush, and leaves out the
    // right and bottom coordinates. Passing the same colour twice gives a flat block.
    void Box(RECT r, COLORREF fill, COLORREF edge) {
        HPEN pen = CreatePen(PS_SOLID, 0, edge);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ oldPen = SelectObject(dc_, pen), oldBrush = SelectObject(dc_, brush);
        Rectangle(dc_, r.left, r.top, r.right, r.bottom);
        // The old pen and brush go back in first, since GDI objects must not be deleted while they
        // are selected into a context.
        SelectObject(dc_, oldPen);
        SelectObject(dc_, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    // LineTo leaves out the end point, so callers pass an end one past the last pixel they want.
    void Line(int x0, int y0, int x1, int y1, COLORREF colour) {
        HPEN pen = CreatePen(PS_SOLID, 0, colour);
        HGDIOBJ old = SelectObject(dc_, pen);
        MoveToEx(dc_, x0, y0, nullptr);
        LineTo(dc_, x1, y1);
        SelectObject(dc_, old);
        DeleteObject(pen);
    }
    // A raised (or, pressed, sunken) plate with bevelled edges.
    void Plate(RECT r, COLORREF fill, COLORREF light, COLORREF dark, bool pressed) {
        Box(r, fill, fill);
        // Swapping light and dark is what makes a plate look sunken; the fill is chosen by the
        // caller.
        const COLORREF topLeft = pressed ? dark : light, bottomRight = pressed ? light : dark;
        Line(r.left, r.top, r.right, r.top, topLeft);
        Line(r.left, r.top, r.left, r.bottom, topLeft);
        Line(r.left, r.bottom - 1, r.right, r.bottom - 1, bottomRight);
        Line(r.right - 1, r.top, r.right - 1, r.bottom, bottomRight);
        // The four corner pixels are keyed out after the edges are drawn, which rounds the plate.
        // Done earlier, the edge lines would paint over them.
        SetPixelAt(r.left, r.top, kKey);
        SetPixelAt(r.right - 1, r.top, kKey);
        SetPixelAt(r.left, r.bottom - 1, kKey);
        SetPixelAt(r.right - 1, r.bottom - 1, kKey);
    }
    void Centred(RECT r, const char* text, COLORREF colour, int dx = 0, int dy = 0) {
        // The font is made on the first call and then kept, so sheets without text, such as the
        // check boxes, create none.
        if (font_ == nullptr) font_ = gpDrawLibrary->CreateFontA(dc_, const_cast<char*>(kSerifBold), 110, 0, 0, true);
        HGDIOBJ old = SelectObject(dc_, font_);
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc_, text, static_cast<int>(std::strlen(text)), &size);
        // Without transparent mode the text would bring its own background rectangle and cover the
        // plate.
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, colour);
        // Half of what the text leaves free goes on either side; dx and dy then move it, as for a
        // pressed button.
        TextOutA(dc_, (r.left + r.right - size.cx) / 2 + dx, (r.top + r.bottom - size.cy) / 2 + dy, text,
                 static_cast<int>(std::strlen(text)));
        SelectObject(dc_, old);
    }
    void SetPixelAt(int x, int y, COLORREF colour) { SetPixel(dc_, x, y, colour); }
    bmpPicture_t Picture() {
        // The context is given back so that the pixels can be read, and a new one is fetched
        // afterwards because further drawing and the destructor expect one. Centred sets its font,
        // mode and colour on each call, so it does not depend on the old context's state.
        surface_->ReleaseDC(dc_);
        bmpPicture_t p;
        p.width = surface_->Width();
        p.height = surface_->Height();
        // The art has been through the surface's 16 bits by now, so its colours are the reduced
        // ones.
        for (uint16_t v : Pixels(surface_.get())) p.pixels.push_back(Rgb888(v));
        surface_->GetDC(&dc_);
        return p;
    }

private:
    surfaceHolder_c surface_;
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
};

// Button art, one row for each text (state): normal, pressed, disabled,
// hover and hover pressed.
bmpPicture_t ButtonArt(widgetScreen_c& screen, std::vector<const char*> texts) {
    const int w = 104, h = 30;
    // The sheet is five frames wide with one row per text, so a frame's number is row * 5 + f. The
    // three formation texts make a sheet of 520 x 90.
    art_c art(screen, 5 * w, h * static_cast<int>(texts.size()));
    const COLORREF dark = RGB(30, 26, 20);
    struct frame_t {
        COLORREF fill, light, shade, ink;
        bool pressed;
    } frames[] = {{RGB(150, 128, 78), RGB(210, 190, 136), RGB(78, 64, 36), dark, false},
                  {RGB(124, 104, 62), RGB(210, 190, 136), RGB(66, 54, 30), dark, true},
                  {RGB(92, 96, 94), RGB(128, 132, 130), RGB(58, 60, 60), RGB(146, 148, 142), false},
                  {RGB(182, 158, 98), RGB(232, 214, 160), RGB(90, 74, 42), dark, false},
                  {RGB(142, 120, 72), RGB(232, 214, 160), RGB(70, 58, 32), dark, true}};
    for (int row = 0; row < static_cast<int>(texts.size()); ++row) {
        for (int f = 0; f < 5; ++f) {
            RECT r{f * w, row * h, f * w + w, row * h + h};
            art.Plate(r, frames[f].fill, frames[f].light, frames[f].shade, frames[f].pressed);
            // Pressed captions move one pixel right and down together with the sunken plate.
            art.Centred(r, texts[static_cast<size_t>(row)], frames[f].ink, frames[f].pressed ? 1 : 0,
                        frames[f].pressed ? 1 : 0);
        }
    }
    return art.Picture();
}

// Check box art for a toggle button: off, on, disabled, disabled on.
bmpPicture_t CheckBoxArt(widgetScreen_c& screen) {
    const int s = 20;
    art_c art(screen, 4 * s, s);
    for (int f = 0; f < 4; ++f) {
        // The frame number carries two facts: odd frames are ticked, and the upper two are
        // disabled.
        const bool disabled = f >= 2, on = f % 2 == 1;
        const COLORREF edge = disabled ? RGB(120, 124, 122) : RGB(206, 188, 132);
        art.Box(RECT{f * s, 0, f * s + s, s}, RGB(24, 30, 34), edge);
        if (!on) continue;
        const COLORREF tick = disabled ? RGB(140, 144, 140) : RGB(236, 214, 142);
        // Drawing the tick twice, one pixel lower the second time, makes it two pixels thick.
        for (int d = 0; d < 2; ++d) {
            art.Line(f * s + 4, 9 + d, f * s + 8, 13 + d, tick);
            // Starts at the point where the first stroke ended, which that stroke itself left
            // undrawn.
            art.Line(f * s + 8, 13 + d, f * s + 16, 5 + d, tick);
        }
    }
    return art.Picture();
}

// The slider knob: brass with grip lines, and grey when disabled.
bmpPicture_t KnobArt(widgetScreen_c& screen) {
    // Two frames of 14 x 22 side by side. The slider made in the test is given 7 and 11, half of
    // these sizes, so those figures have to follow if the knob changes.
    art_c art(screen, 28, 22);
    for (int f = 0; f < 2; ++f) {
        const COLORREF fill = f == 0 ? RGB(170, 146, 90) : RGB(100, 104, 102);
        art.Plate(RECT{f * 14, 0, f * 14 + 14, 22}, fill, f == 0 ? RGB(226, 206, 150) : RGB(140, 142, 140),
                  RGB(60, 50, 30), false);
        for (int x : {4, 7, 10}) art.Line(f * 14 + x, 6, f * 14 + x, 16, f == 0 ? RGB(96, 80, 46) : RGB(70, 72, 70));
    }
    return art.Picture();
}

// A radar scope of four frames, the sweep a quarter turn further in each.
bmpPicture_t RadarArt() {
    const int s = 48;
    bmpPicture_t p;
    p.width = 4 * s;
    p.height = s;
    const double pi = std::acos(-1.0);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < 4 * s; ++x) {
            const int f = x / s;
            // The middle of 48 pixels numbered 0 to 47 is 23.5, so distances are symmetric; x % s
            // starts afresh in each frame.
            const double dx = x % s - 23.5, dy = y - 23.5, r = std::sqrt(dx * dx + dy * dy);
            if (r > 23.0) {
                // Outside the scope the key colour is written directly in the picture's 0xRRGGBB
                // form.
                p.pixels.push_back(0xFF00FF);
                continue;
            }
            // Starts at 30 degrees and gains 90 per frame. As y grows downwards, larger angles
            // turn clockwise on the screen.
            const double sweep = f * pi / 2 + pi / 6;
            // How far the pixel trails the beam. The two loops bring it into 0 up to a full turn,
            // so pixels just ahead of the beam count as almost a whole turn behind and stay dark.
            double behind = sweep - std::atan2(dy, dx);
            while (behind < 0) behind += 2 * pi;
            while (behind >= 2 * pi) behind -= 2 * pi;
            int g = 44;
            // The afterglow fades in a straight line: green is 44 + 150 = 194 at the beam, 119 at
            // 0.6 radians behind it and 44 from 1.2 on.
            if (behind < 1.2) g += static_cast<int>(150 * (1.2 - behind) / 1.2);
            uint32_t c = Pack(18, g, 28);
            // From here on later layers replace earlier ones: rings, then the cross, then the
            // beam, then the contact. Changing the order changes which one shows where they meet.
            if (std::fabs(r - 22.5) < 0.8 || std::fabs(r - 15) < 0.5 || std::fabs(r - 7.5) < 0.5) c = Pack(70, 150, 90);
            if (std::fabs(dx) < 0.6 || std::fabs(dy) < 0.6) c = Pack(50, 110, 66);
            if (behind < 0.08 && r < 22) c = Pack(180, 255, 190);
            // Distances from the centre end in .5, so the test picks exactly two columns and two
            // rows: a block of 2 x 2 at x 31 and 32, y 17 and 18.
            if (f == 0 && std::fabs(dx - 8) < 1.5 && std::fabs(dy + 6) < 1.5) c = Pack(255, 220, 120);  // a contact
            p.pixels.push_back(c);
        }
    }
    return p;
}

// The owner of the screen: marks the chosen row of the unit list and keeps
// the callbacks it was given.
class owner_c : public widgetRecorder_c {
public:
    void ListboxSelected(ListboxClass* list) override {
        // The base class records the call first; the colouring is added to that, not put in its
        // place.
        widgetRecorder_c::ListboxSelected(list);
        // The old row gets its normal colours back before the new one is marked. In this order the
        // chosen colours win even if both pointers name the same row.
        if (list->m_pPrevCurrent != nullptr) Shade(list, list->m_pPrevCurrent);
        if (list->m_pCurrent != nullptr) {
            list->m_pCurrent->m_crBack = kRowChosen;
            list->m_pCurrent->m_crText = RGB(255, 255, 255);
        }
    }
    static void Shade(ListboxClass* list, ListElementClass* item) {
        // The row number is found by walking from the head of the list, so the item must already
        // be linked in; even rows then get the key colour and odd rows the shade.
        int row = 0;
        for (ListElementClass* i = list->m_pFirst; i != nullptr && i != item; i = i->m_pNext) ++row;
        item->m_crBack = row % 2 ? kRowShade : kKey;
        item->m_crText = kCream;
    }
};

// Works on the canvas's pre-draw context, so it has to be called between BeginPreDraw and
// EndPreDraw. The canvas origin is subtracted: with the canvas at (30, 92), the field's corner
// (46, 128) becomes (16, 36).
void Paint(GdiClass* canvas, RECT r, COLORREF fill, COLORREF edge) {
    HPEN pen = CreatePen(PS_SOLID, 0, edge);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(canvas->m_hPreDrawDC, pen), oldBrush = SelectObject(canvas->m_hPreDrawDC, brush);
    // Rectangles are given in screen pixels.
    Rectangle(canvas->m_hPreDrawDC, r.left - canvas->m_lX, r.top - canvas->m_lY, r.right - canvas->m_lX,
              r.bottom - canvas->m_lY);
    SelectObject(canvas->m_hPreDrawDC, oldPen);
    SelectObject(canvas->m_hPreDrawDC, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

LabelClass* Caption(widgetScreen_c& screen, const char* text, LONG x, LONG y, LONG size, bool outline,
                    COLORREF ink = kCream) {
    // The text serves first as the widget's name and then, through SetText, as the words shown.
    // The outline flag also selects the bold face.
    auto* l = screen.Hold<LabelClass>(screen.Main().MakeLabel(text, x, y, 300, 30, 0, 0,
                                                              const_cast<char*>(outline ? kSerifBold : kSerif), size,
                                                              ink, kKey, kInk, outline, true, true, true, nullptr));
    l->SetText(text);
    return l;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which the size checks in the test then catch.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The BMP file inside a compressed image file; empty when it cannot be read.
std::string Inflate(const std::string& bmz) {
    // The compressed data begins after 40 bytes, and the first four of those hold the unpacked
    // size, lowest byte first.
    if (bmz.size() < 40) return "";
    const uint32_t size = Le32(bmz, 0);
    std::string out(size, '\0');
    uLongf length = size;
    // length goes in as the room available and comes out as the bytes written. A damaged stream,
    // or one that unpacks to another size than promised, ends in an empty result.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bmz.data() + 40),
                   static_cast<uLong>(bmz.size() - 40)) != Z_OK ||
        length != size)
        return "";
    return out;
}

TEST(WidgetPicture, EveryWidgetOnOneScreenMatchesTheReference) {
    // With a clock that moves when the test says so, the animation and the caret's blink do not
    // depend on how fast the machine is.
    fakeClock_c clock(1000);
    widgetScreen_c screen;
    owner_c owner;
    DrawDllMainClass& main = screen.Main();
    // The art has to be on disk before the widgets are made, as they are given file names.
    screen.WriteArt("s00_background_Int.bmz", Background());
    screen.WriteArt("s00_btn_accept_Int.bmz", ButtonArt(screen, {"Accept"}));
    screen.WriteArt("s00_btn_cancel_Int.bmz", ButtonArt(screen, {"Cancel"}));
    screen.WriteArt("s00_btn_locked_Int.bmz", ButtonArt(screen, {"Locked"}));
    screen.WriteArt("s00_btn_formation_Int.bmz", ButtonArt(screen, {"Column", "Line", "Wedge"}));
    screen.WriteArt("s00_chk_Int.bmz", CheckBoxArt(screen));
    screen.WriteArt("s00_knob_Int.bmz", KnobArt(screen));
    screen.WriteArt("s00_radar_Int_ssp.bmz", RadarArt());

    auto* back =
        screen.Hold<SpriteClass>(main.MakeSprite("s00_background_Int.bmz", "s00_background_Int.bmz", 0, 0, 0, 0, 1, 1,
                                                 nullptr, 0, 0, 0, 0, 0, 0, false, 0, true, false, nullptr));
    // The title further down is built on this surface, so the test stops here if the background
    // did not load.
    ASSERT_NE(back->m_pSurface, nullptr);

    // The owner's canvas: sunken frames for the field, the gauges and the
    // lists, the slider's groove and its step marks.
    auto* decor = screen.Hold<GdiClass>(
        main.MakeGdi("Decor", 30, 92, 740, 468, 0, 0, 0, 0, 0, 0, nullptr, 0, kKey, true, true, false, nullptr));
    ASSERT_NE(decor->BeginPreDraw(), nullptr);
    const COLORREF well = RGB(22, 28, 32), rim = RGB(112, 136, 140);
    // The wells are a little larger than the widgets they frame. This one leaves 6 pixels to the
    // left of the edit field at (52, 132) and 4 on its other sides, so moving a widget means
    // moving its frame too.
    Paint(decor, RECT{46, 128, 374, 158}, well, rim);   // edit field
    // Two pixels wider on each side than the gauge at (150, 190) with its 220 x 14 pixels.
    Paint(decor, RECT{148, 188, 372, 206}, well, rim);  // gauges
    Paint(decor, RECT{148, 218, 372, 236}, well, rim);
    Paint(decor, RECT{58, 297, 344, 303}, well, rim);  // slider groove
    // Eleven marks, 280 / 10 = 28 pixels apart, cover the slider's range from x 60 to 340. The
    // marks at 0, 5 and 10 are three pixels longer.
    for (int i = 0; i <= 10; ++i)
        Paint(decor, RECT{60 + 28 * i, 309, 61 + 28 * i, 314 + (i % 5 == 0 ? 3 : 0)}, rim, rim);
    Paint(decor, RECT{50, 424, 372, 425}, rim, rim);    // separator
    Paint(decor, RECT{426, 126, 754, 344}, well, rim);  // unit list
    Paint(decor, RECT{426, 376, 754, 454}, well, rim);  // dispatches
    for (int i = 0; i < 3; ++i) Paint(decor, RECT{436 + 40 * i, 470, 462 + 40 * i, 536}, well, rim);
    decor->EndPreDraw();

    // The label receives the background's surface, which is why the sprite is made first.
    auto* title = screen.Hold<EmbossLabelClass>(main.MakeEmbossLabel("Title", 52, 24, 700, 50, 0, 0,
                                                                     const_cast<char*>(kSerifBold), 260, kCream, kKey,
                                                                     back->m_pSurface, true, nullptr));
    title->SetText("Battalion Orders");

    Caption(screen, "Commander", 50, 104, 130, true);
    auto* name = screen.Hold<EditClass>(main.MakeEdit(&owner, "CommanderName", 52, 132, 318, 22, 0, 0,
                                                      const_cast<char*>(kSerif), 130, kCream, kKey, RGB(255, 255, 255),
                                                      RGB(78, 104, 140), kInk, false, true, true, true, nullptr));
    Caption(screen, "Morale", 50, 186, 120, true);
    Caption(screen, "Supply", 50, 216, 120, true);
    auto* morale = screen.Hold<GaugeClass>(main.MakeGauge("Morale", 150, 190, 220, 14, 0, 0, RGB(110, 176, 92), 0,
                                                          RGB(196, 230, 170), true, true, true, nullptr));
    auto* supply = screen.Hold<GaugeClass>(main.MakeGauge("Supply", 150, 220, 220, 14, 0, 0, RGB(214, 160, 60), 0,
                                                          RGB(246, 214, 150), true, true, true, nullptr));
    morale->SetValue(0.72);
    supply->SetValue(0.35);

    Caption(screen, "Aggression", 50, 262, 120, true);
    Caption(screen, "cautious", 52, 320, 90, false, RGB(170, 180, 170));
    Caption(screen, "bold", 316, 320, 90, false, RGB(170, 180, 170));
    // The track runs from x 60 to 340 for values 0 to 100 in steps of 10, matching the marks
    // painted on the canvas.
    auto* slider =
        screen.Hold<SliderClass>(main.MakeSlider(&owner, "Aggression", "s00_knob_Int.bmz", 7, 11, -7, -11, 6, 10, true,
                                                 kKey, true, true, 60, 300, 340, 300, 0, 100, 10, nullptr));

    auto* night = screen.Hold<ButtonClass>(main.MakeButton(&owner, "Night", "s00_chk_Int.bmz", 52, 350, 0, 0, 0, 0, 19,
                                                           19, false, 0, true, true, true, false, 1, nullptr));
    // This box is never clicked; it shows the unticked state and proves that the click on its
    // neighbour goes no further.
    auto* radio = screen.Hold<ButtonClass>(main.MakeButton(&owner, "Radio", "s00_chk_Int.bmz", 52, 382, 0, 0, 0, 0, 19,
                                                           19, false, 0, true, true, true, false, 1, nullptr));
    Caption(screen, "Night movement", 82, 350, 120, false);
    Caption(screen, "Radio silence", 82, 382, 120, false);

    Caption(screen, "Formation", 50, 446, 120, true);
    // Three states, one for each row of the art sheet, so clicking steps from Column to Line to
    // Wedge.
    auto* formation =
        screen.Hold<ButtonClass>(main.MakeButton(&owner, "Formation", "s00_btn_formation_Int.bmz", 162, 442, 0, 0, 0, 0,
                                                 103, 29, true, kKey, true, true, false, true, 3, nullptr));
    formation->Update(false);

    ButtonClass* buttons[3];
    const char* art[3] = {"s00_btn_accept_Int.bmz", "s00_btn_cancel_Int.bmz", "s00_btn_locked_Int.bmz"};
    // The third button is created disabled (i != 2 is false), which brings the grey frame into the
    // picture.
    for (int i = 0; i < 3; ++i) {
        buttons[i] =
            screen.Hold<ButtonClass>(main.MakeButton(&owner, art[i], art[i], 50 + 112 * i, 508, 0, 0, 0, 0, 103, 29,
                                                     true, kKey, true, i != 2, false, true, 1, nullptr));
        buttons[i]->Update(false);
    }

    Caption(screen, "Units", 430, 104, 130, true);
    auto* units = screen.Hold<ListboxClass>(main.MakeListbox(&owner, "Units", 432, 130, 316, 210, 0, 0,
                                                             const_cast<char*>(kSerif), 120, kCream, kKey, kInk, false,
                                                             true, true, true, 20, false, nullptr));
    const char* rows[] = {"Headquarters Company",  "1st Rifle Company",  "2nd Rifle Company", "3rd Rifle Company",
                          "Heavy Weapons Company", "Anti-Tank Platoon",  "Pioneer Platoon",   "Reconnaissance Troop",
                          "Signals Section",       "Supply Column",      "Field Hospital",    "Motor Pool",
                          "Reserve Platoon",       "Artillery Observers"};
    for (const char* row : rows) {
        ListElementClass* item = units->AddItemLast();
        units->SetText(item, row);
        // Shading comes after the item was added, because the row number is counted from the list
        // itself.
        owner_c::Shade(units, item);
    }
    units->Update();

    Caption(screen, "Dispatches", 430, 352, 130, true);
    auto* log = screen.Hold<ListboxClass>(main.MakeListbox(&owner, "Dispatches", 434, 380, 314, 72, 0, 0,
                                                           const_cast<char*>(kSerif), 110, RGB(206, 214, 192), kKey,
                                                           kInk, false, true, true, true, 4, true, nullptr));
    log->MultiAddWordsLast("Radio check at dawn.");
    // The doubled backslash means that the list receives a backslash and the letter n, not a
    // newline character.
    log->MultiAddWordsLast(
        "Orders received: hold the bridge at the mill until relieved by the armoured column.\\nAll companies "
        "report ready.");

    const char* bars[3] = {"Men", "Fuel", "Ammo"};
    const double values[3] = {0.9, 0.55, 0.2};
    const COLORREF colours[3] = {RGB(110, 176, 92), RGB(214, 160, 60), RGB(200, 70, 56)};
    for (int i = 0; i < 3; ++i) {
        // These are upright bars, 22 wide and 62 high, so the flag that is true for the two long
        // gauges is false here.
        auto* g = screen.Hold<GaugeClass>(
            main.MakeGauge(bars[i], 438 + 40 * i, 472, 22, 62, 0, 0, colours[i], 0, 0, false, true, true, nullptr));
        g->SetValue(values[i]);
        Caption(screen, bars[i], 436 + 40 * i, 538, 90, false, RGB(190, 196, 180));
    }
    Caption(screen, "Turn 3 of 12", 580, 478, 140, true);
    Caption(screen, "Weather: light rain", 580, 504, 100, false, RGB(190, 196, 180));
    // One entry for each of the four radar frames.
    unsigned short sweep[4] = {0, 0, 0, 0};
    screen.Hold<SpriteClass>(main.MakeSprite("Radar", "s00_radar_Int_ssp.bmz", 718, 522, 24, 24, 4, 1, sweep, 0, 200, 0,
                                             0, 0, 0, true, kKey, true, false, nullptr));

    // The user: picks the third company, ticks night movement, clicks the
    // slider's track, types a name and selects the middle one, and rests the
    // mouse over Cancel.
    screen.Click(500, 130 + 2 * units->m_lRowHeight + 5);
    // Inside the 20 x 20 box at (52, 350), so night movement is ticked.
    screen.Click(60, 358);
    // 256 - 60 = 196 pixels along the track, and 196 / 28 gives step 7.
    screen.Click(256, 300);
    // Hits the formation button at (162, 442) and takes it from its first state to its second.
    screen.Click(200, 455);
    // The click must come before the typing, so that the edit field has the input focus.
    screen.Click(100, 140);
    screen.Type("Captain Anna Reiter");
    // The caret stands after 19 characters; seven steps back bring it to 12, just behind "Anna".
    for (int i = 0; i < 7; ++i) screen.Key(VK_LEFT);
    // With shift held the anchor stays at 12 while the caret moves on to 8, which selects "Anna".
    screen.KeyDown(VK_SHIFT);
    for (int i = 0; i < 4; ++i) screen.Key(VK_LEFT);
    screen.KeyUp(VK_SHIFT);
    // Cancel covers x 162 to 265 and y 508 to 537. The mouse rests there without a click, for the
    // hover frame.
    screen.Move(210, 520);
    clock.Advance(450);
    // Seven frames: the caret's blink comes round to shown on the last.
    for (int frame = 0; frame < 7; ++frame) screen.DrawAll(0);

    // These checks come before the picture comparison so that a failure in the input handling is
    // named directly, not just seen as differing pixels.
    EXPECT_EQ(units->m_pCurrent, units->m_pFirst->m_pNext->m_pNext);
    EXPECT_TRUE(night->m_bToggledOn);
    EXPECT_FALSE(radio->m_bToggledOn);
    EXPECT_EQ(slider->m_lStep, 7);
    EXPECT_EQ(name->m_strText, "Captain Anna Reiter");
    EXPECT_EQ(name->m_nCaret, 8);
    EXPECT_EQ(name->m_nAnchor, 12);
    EXPECT_TRUE(name->m_bCaretVisible);
    EXPECT_EQ(formation->m_lState, 1);
    // Row 1 times five frames plus frame 0.
    EXPECT_EQ(formation->m_lCurrentFrame, 5);   // the second row's normal frame
    EXPECT_EQ(buttons[1]->m_lCurrentFrame, 3);  // hover
    EXPECT_EQ(buttons[2]->m_lCurrentFrame, 2);  // disabled
    EXPECT_EQ(log->m_lCount, 4);

    ASSERT_EQ(DDSaveSurfaceAsBitmap("widgetSample.bmp", screen.Display()), DD_OK);
    const std::string actual = ReadFile("widgetSample.bmp");
    // Both files must have this fixed size, 54 + 800 * 600 * 3, for the offsets used below to
    // hold.
    ASSERT_EQ(actual.size(), 1440054u);
    const std::string reference = TFX_WIDGET_REFERENCE;
    // Just a value beginning with 1 rewrites the reference; unset, empty or 0 leads on to the
    // comparison.
    if (const char* update = std::getenv("TFX_UPDATE_REFERENCE"); update != nullptr && *update == '1') {
        std::vector<uint8_t> bytes(actual.begin(), actual.end());
        std::ofstream out(reference, std::ios::binary);
        const std::string packed = AsString(BmzFile(bytes));
        out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
        // A reference that could not be written fails the test here instead of going unnoticed.
        ASSERT_TRUE(out.good()) << reference;
        // Reported as skipped, since a run that writes the reference has compared nothing.
        GTEST_SKIP() << "reference written: " << reference;
    }
    const std::string expected = Inflate(ReadFile(reference));
    // Reading or unpacking errors arrive here as an empty string. Stopping now also keeps the loop
    // below from reading past the end of expected.
    ASSERT_EQ(expected.size(), actual.size()) << "no readable reference at " << reference;
    int differing = 0;
    size_t first = 0;
    // Starts behind the headers and goes one pixel at a time. A row is 2400 bytes, a multiple of
    // four, so there is no padding to step over.
    for (size_t i = 54; i < actual.size(); i += 3) {
        // The counter is raised just for pixels that differ, because && stops at the first false
        // part; first therefore keeps the offset of the earliest one.
        if (actual.compare(i, 3, expected, i, 3) != 0 && differing++ == 0) first = i;
    }
    // Rows are stored bottom up, hence the 599 - in the message. Offset 2457 is pixel 801, which
    // is x 1, y 598. The test for 54 avoids an unsigned wrap when nothing differs and first is
    // still 0.
    const size_t pixel = first >= 54 ? (first - 54) / 3 : 0;
    EXPECT_EQ(differing, 0) << "pixels differ from the reference; the first at x " << pixel % 800 << ", y "
                            << 599 - pixel / 800 << " (see widgetSample.bmp in the test's folder)";
    // The headers were left out of the pixel loop, so they are compared here to make the match
    // complete.
    EXPECT_EQ(actual.compare(0, 54, expected, 0, 54), 0);
}

}  // namespace
