// A widget that shows one frame of a compressed image cut into a grid of
// columns x rows equal frames (numbered row by row from 0). Frames are grouped
// into sequences by a table (without one each frame is its own sequence); a
// sprite shows a chosen sequence, stepping through it every frame delay.
#pragma once

#include <string>
#include <vector>

#include "GraphicClass.h"

class SpriteClass : public GraphicClass {
public:
    // Loads the image from the drawing main object's art folder into a
    // system-memory surface; a sprite whose image did not load has no surface.
    SpriteClass(const std::string& name, const char* artFile, LONG x, LONG y, LONG originX, LONG originY, LONG columns,
                LONG rows, const unsigned short* sequences, LONG initialSequence, DWORD frameDelay, LONG hotLeft,
                LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed, COLORREF colorKey, bool visible,
                bool enabled, const char* help, LONG type = GRAPHIC_TYPE_SPRITE);

    // The sequence of the current frame; -1 when the frame is out of range.
    LONG GetCurrentSequence();
    LONG GetSequenceContainingFrame(LONG frame);
    // Shows the first frame of the sequence and returns it; -1 (frame 0
    // shown) when no frame has it.
    LONG SetSequence(LONG sequence);
    // The next frame of the current sequence, back to its first after its last.
    LONG SetNextFrame();
    // Steps the frames by the time passed since the last step.
    LONG Animate();
    RECT GetFrameRect();
    // Bitmap point (ox, oy) sits at x, y.
    void SetOrigin(LONG originX, LONG originY);
    void CenterOrigin();
    LONG draw(IDirectDrawSurface4* target) override;
    LONG HFlipDraw(IDirectDrawSurface4* target);
    void ReloadSurface() override;

    std::string m_strArtFile;
    LONG m_lColumns;
    LONG m_lRows;
    std::vector<unsigned short> m_vSequences;  // columns x rows entries, or empty
    LONG m_lCurrentFrame = 0;
    DWORD m_dwLastTick;

protected:
    LONG DrawFrame(IDirectDrawSurface4* target, DWORD effects);
    // When the hot rectangle is a single point it becomes the draw rectangle.
    void HotRectFromDrawWhenPoint();
};
