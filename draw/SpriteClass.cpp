// Sprites: a frame grid over one image, sequences, time-driven frame steps
// and drawing the current frame clipped to the screen.
#include <algorithm>

#include "DrawDllMainClass.h"
#include "SpriteClass.h"
#include "ddutil.h"
#include "win/winapi.h"

namespace {

// Shows one frame at a time of an image divided into a grid of equal frames. Frames are numbered
// row by row, and an optional table gives each one a sequence number; animation cycles through
// neighbouring frames with the same number. Drawing first advances the frame by the time that has
// passed, then cuts the frame's rectangle out of the image and blits it clipped. The image comes
// from a bitmap file, which is read again when the surface has to be refilled.
const char kLoadFailed[] = "ERROR: SpriteClass: SpriteClass(): DDLoadBitmap returned NULL\n";

}  // namespace

SpriteClass::SpriteClass(const std::string& name, const char* artFile, LONG x, LONG y, LONG originX, LONG originY,
                         LONG columns, LONG rows, const unsigned short* sequences, LONG initialSequence,
                         DWORD frameDelay, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed,
                         COLORREF colorKey, bool visible, bool enabled, const char* help, LONG type)
    : GraphicClass(name, x, y, frameDelay, hotLeft, hotTop, hotRight, hotBottom, colorKeyed, colorKey, visible, enabled,
                   help, type),
      m_strArtFile(artFile ? artFile : ""),
      // A grid needs at least one column and one row.
      m_lColumns(std::max<LONG>(columns, 1)),
      m_lRows(std::max<LONG>(rows, 1)) {
    // The caller's table must have one entry for each grid cell, columns times rows; it is copied,
    // so it need not outlive the call.
    if (sequences != nullptr)
        m_vSequences.assign(sequences, sequences + static_cast<size_t>(m_lColumns) * static_cast<size_t>(m_lRows));
    // The frame is chosen before the image is loaded, so it is valid even if loading fails and the
    // constructor returns early.
    SetSequence(initialSequence);
    m_dwLastTick = GetTickCount();

    IDirectDraw4* dd = gpDrawLibrary ? gpDrawLibrary->GetDD() : nullptr;
    const char* dir = gpDrawLibrary ? gpDrawLibrary->GetArtDir() : "";
    LONG width = 0, height = 0;
    IDirectDrawSurface4* surface = nullptr;
    if (dd != nullptr) DDLoadBitmap(&surface, dd, m_strArtFile.c_str(), dir, &width, &height, nullptr);
    if (surface == nullptr) {
        OutputDebugStringA(kLoadFailed);
        return;
    }
    m_pSurface = surface;
    // Covers the whole image with all its frames, shifted so that the origin lies at 0, 0.
    m_rcDraw = RECT{-originX, -originY, width - originX, height - originY};
    if (m_bColorKeyed && DDSetColorKey(m_pSurface, m_crColorKey) != DD_OK)
        OutputDebugStringA("ERROR: SpriteClass: SpriteClass(): DDSetColorKey\n");
}

// Only a rectangle without width and height is replaced; one that is empty in a single direction
// stays.
void SpriteClass::HotRectFromDrawWhenPoint() {
    if (m_rcHot.left == m_rcHot.right && m_rcHot.top == m_rcHot.bottom) m_rcHot = m_rcDraw;
}

LONG SpriteClass::GetSequenceContainingFrame(LONG frame) {
    if (frame < 0 || frame >= m_lColumns * m_lRows) {
        OutputDebugStringA("ERROR: SpriteClass: GetSequenceContainingFrame(): Invalid frame number\n");
        return -1;
    }
    // Without a table each frame is a sequence of its own, with the frame number as its number.
    return m_vSequences.empty() ? frame : m_vSequences[static_cast<size_t>(frame)];
}

LONG SpriteClass::GetCurrentSequence() {
    if (m_lCurrentFrame < 0 || m_lCurrentFrame >= m_lColumns * m_lRows) {
        OutputDebugStringA("ERROR: SpriteClass: GetCurrentSequence(): Invalid Current Frame\n");
        return -1;
    }
    return m_vSequences.empty() ? m_lCurrentFrame : m_vSequences[static_cast<size_t>(m_lCurrentFrame)];
}

// Jumps to the first frame of the sequence: with the table 0, 0, 0, 1, 1, sequence 1 starts at
// frame 3. An unknown sequence selects frame 0 and returns -1.
LONG SpriteClass::SetSequence(LONG sequence) {
    const LONG frames = m_lColumns * m_lRows;
    for (LONG f = 0; f < frames; ++f) {
        LONG s = m_vSequences.empty() ? f : m_vSequences[static_cast<size_t>(f)];
        if (s == sequence) {
            m_lCurrentFrame = f;
            return sequence;
        }
    }
    m_lCurrentFrame = 0;
    OutputDebugStringA("ERR++: SpriteClass: SetSequence(): Probable invalid State x\n");
    return -1;
}

// Steps on within the current run of equal table entries and goes back to its start at the end:
// with 0, 0, 0, 1, 1, frame 3 leads to 4 and 4 back to 3. The frames of a sequence must therefore
// lie next to each other. Without a table the frame never changes.
LONG SpriteClass::SetNextFrame() {
    const LONG frames = m_lColumns * m_lRows;
    LONG s = GetCurrentSequence();
    if (s < 0) return m_lCurrentFrame;
    auto seqOf = [&](LONG f) {
        return m_vSequences.empty() ? f : static_cast<LONG>(m_vSequences[static_cast<size_t>(f)]);
    };
    if (m_lCurrentFrame + 1 < frames && seqOf(m_lCurrentFrame + 1) == s) {
        ++m_lCurrentFrame;
    } else {
        while (m_lCurrentFrame > 0 && seqOf(m_lCurrentFrame - 1) == s) --m_lCurrentFrame;
    }
    return m_lCurrentFrame;
}

LONG SpriteClass::Animate() {
    // A delay of 0 means no animation; the loop below would never end with it, since the last tick
    // would not advance.
    if (m_dwFrameDelay == 0) return m_lCurrentFrame;
    DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps round to 0.
    while (now - m_dwLastTick > m_dwFrameDelay) {
        // Moving on by the delay and not to the current time keeps the remainder: with a delay of
        // 100 and 350 passed, three steps are made and 50 are left for the next call.
        m_dwLastTick += m_dwFrameDelay;
        SetNextFrame();
    }
    return m_lCurrentFrame;
}

// Frame 5 of a 128 by 64 image with 4 columns and 2 rows is in column 1, row 1, so it covers 32,
// 32 to 64, 64. Pixels left over by the division belong to no frame.
RECT SpriteClass::GetFrameRect() {
    LONG fw = (m_rcDraw.right - m_rcDraw.left) / m_lColumns;
    LONG fh = (m_rcDraw.bottom - m_rcDraw.top) / m_lRows;
    LONG column = m_lCurrentFrame % m_lColumns, row = m_lCurrentFrame / m_lColumns;
    return RECT{fw * column, fh * row, fw * column + fw, fh * row + fh};
}

// Moves the rectangle to a new origin without changing its size, which GetFrameRect depends on.
void SpriteClass::SetOrigin(LONG originX, LONG originY) {
    LONG w = m_rcDraw.right - m_rcDraw.left, h = m_rcDraw.bottom - m_rcDraw.top;
    m_rcDraw = RECT{-originX, -originY, w - originX, h - originY};
}

void SpriteClass::CenterOrigin() {
    LONG w = m_rcDraw.right - m_rcDraw.left, h = m_rcDraw.bottom - m_rcDraw.top;
    // Subtracting the rounded half keeps odd sizes whole: a width of 5 becomes -2 to 3. The half
    // is that of the whole image, not of one frame.
    m_rcDraw = RECT{-(w / 2), -(h / 2), w - w / 2, h - h / 2};
}

LONG SpriteClass::DrawFrame(IDirectDrawSurface4* target, DWORD effects) {
    // Runs before the visibility test, so a hidden sprite keeps time as well and doesn't have to
    // catch up when it is shown.
    Animate();
    if (!m_bVisible) return 0;
    return BlitClipped(target, GetFrameRect(), m_lX + m_rcDraw.left, m_lY + m_rcDraw.top, effects,
                       "ERROR: SpriteClass: SpriteClass::draw(): invalid draw outside stage area\n");
}

LONG SpriteClass::draw(IDirectDrawSurface4* target) { return DrawFrame(target, 0); }

LONG SpriteClass::HFlipDraw(IDirectDrawSurface4* target) { return DrawFrame(target, NICEBLIT_MIRROR); }

void SpriteClass::ReloadSurface() {
    if (m_pSurface == nullptr) {
        OutputDebugStringA(kLoadFailed);
        return;
    }
    const char* dir = gpDrawLibrary ? gpDrawLibrary->GetArtDir() : "";
    // The existing surface is filled again, not replaced, so pointers to it stay valid.
    if (ReloadBitmapIntoSurface(m_pSurface, m_strArtFile.c_str(), dir) != DD_OK) OutputDebugStringA(kLoadFailed);
}
