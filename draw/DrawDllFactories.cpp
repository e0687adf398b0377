// The widget factories: each makes its widget and enters it in the master list.
#include <new>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "EmbossLabelClass.h"
#include "GaugeClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "SliderClass.h"
#include "SpriteClass.h"

// Builds each kind of widget with plain new and hands it straight to Enlist, which puts it into a
// free slot of the master list and gives the same pointer back. The factories check nothing
// themselves: the arguments go to the constructor in the order they came, with a type constant
// added at the end. When the list is full the widget is returned all the same, so the result
// doesn't tell whether it was enlisted. The caller holds a raw pointer and deletes it when done;
// whatever is still listed when DebugPrintMasterList runs is deleted there. If new throws, nothing
// has been enlisted.
GraphicClass* DrawDllMainClass::MakeSprite(const std::string& name, const char* artFile, LONG x, LONG y, LONG originX,
                                           LONG originY, LONG columns, LONG rows, unsigned short* sequences,
                                           LONG initialSequence, DWORD frameDelay, LONG hotLeft, LONG hotTop,
                                           LONG hotRight, LONG hotBottom, bool colorKeyed, COLORREF colorKey,
                                           bool visible, bool enabled, const char* help) {
    return Enlist(new SpriteClass(name, artFile, x, y, originX, originY, columns, rows, sequences, initialSequence,
                                  frameDelay, hotLeft, hotTop, hotRight, hotBottom, colorKeyed, colorKey, visible,
                                  enabled, help, GRAPHIC_TYPE_SPRITE));
}

// Here colorKeyed comes before colorKey, as in MakeSprite and MakeSlider, while MakeGdi has them
// the other way round. A bool and a COLORREF convert to each other silently, so a swapped pair
// still compiles and only shows on the screen. The same goes for the run of bools from visible to
// hoverFrames.
GraphicClass* DrawDllMainClass::MakeButton(ButtonInterfaceClass* callback, const std::string& name, const char* artFile,
                                           LONG x, LONG y, LONG originX, LONG originY, LONG hotLeft, LONG hotTop,
                                           LONG hotRight, LONG hotBottom, bool colorKeyed, COLORREF colorKey,
                                           bool visible, bool enabled, bool toggle, bool hoverFrames, LONG states,
                                           const char* help) {
    return Enlist(new ButtonClass(callback, name, artFile, x, y, originX, originY, hotLeft, hotTop, hotRight, hotBottom,
                                  colorKeyed, colorKey, visible, enabled, toggle, hoverFrames, states, help,
                                  GRAPHIC_TYPE_BUTTON));
}

// Unlike the other factories this one takes no x and y. In their place come a start point and an
// end point, followed by minimum, maximum and steps, all of them LONG, so the compiler can't catch
// two that changed places.
GraphicClass* DrawDllMainClass::MakeSlider(SliderInterfaceClass* callback, const std::string& name, const char* artFile,
                                           LONG originX, LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight,
                                           LONG hotBottom, bool colorKeyed, COLORREF colorKey, bool visible,
                                           bool enabled, LONG startX, LONG startY, LONG endX, LONG endY, LONG minimum,
                                           LONG maximum, LONG steps, const char* help) {
    return Enlist(new SliderClass(callback, name, artFile, originX, originY, hotLeft, hotTop, hotRight, hotBottom,
                                  colorKeyed, colorKey, visible, enabled, startX, startY, endX, endY, minimum, maximum,
                                  steps, help, GRAPHIC_TYPE_SLIDER));
}

// Callers inside the library use this too: EmbossLabelClass::Emboss makes its two work canvases
// here and casts the result down to GdiClass, which holds only as long as the object made is a
// GdiClass. Even such short-lived canvases go through Enlist. Mind that colorKey stands before
// colorKeyed.
GraphicClass* DrawDllMainClass::MakeGdi(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX,
                                        LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom,
                                        const char* face, LONG fontSize, COLORREF colorKey, bool colorKeyed,
                                        bool visible, bool enabled, const char* help) {
    return Enlist(new GdiClass(name, x, y, width, height, originX, originY, hotLeft, hotTop, hotRight, hotBottom, face,
                               fontSize, colorKey, colorKeyed, visible, enabled, help, GRAPHIC_TYPE_GDI));
}

// Has no callback, hot rectangle or enabled flag to pass on. The three colours follow each other
// as text, key, outline, and share one type.
GraphicClass* DrawDllMainClass::MakeLabel(const std::string& name, LONG x, LONG y, LONG width, LONG height,
                                          LONG originX, LONG originY, const char* face, LONG fontSize,
                                          COLORREF textColor, COLORREF colorKey, COLORREF outlineColor, bool outline,
                                          bool colorKeyed, bool autoSize, bool visible, const char* help) {
    return Enlist(new LabelClass(name, x, y, width, height, originX, originY, face, fontSize, textColor, colorKey,
                                 outlineColor, outline, colorKeyed, autoSize, visible, help, GRAPHIC_TYPE_LABEL));
}

// Enlisted with GRAPHIC_TYPE_LABEL, just like MakeLabel, so the type value alone can't tell the
// two classes apart. The label keeps the background pointer without adding a reference and reads
// it at every SetText, so the surface has to stay alive until the last text change. A null
// background is allowed and gives plainly painted text.
GraphicClass* DrawDllMainClass::MakeEmbossLabel(const std::string& name, LONG x, LONG y, LONG width, LONG height,
                                                LONG originX, LONG originY, const char* face, LONG fontSize,
                                                COLORREF textColor, COLORREF colorKey, IDirectDrawSurface4* background,
                                                bool visible, const char* help) {
    return Enlist(new EmbossLabelClass(name, x, y, width, height, originX, originY, face, fontSize, textColor, colorKey,
                                       background, visible, help, GRAPHIC_TYPE_LABEL));
}

// No hot rectangle is asked for, because the constructor uses the whole field, from 0, 0 to width,
// height. The callback may be null; otherwise it is kept as a bare pointer and has to live as long
// as the field receives messages. The colours run text, key, selection text, selection back,
// outline.
GraphicClass* DrawDllMainClass::MakeEdit(EditInterfaceClass* callback, const std::string& name, LONG x, LONG y,
                                         LONG width, LONG height, LONG originX, LONG originY, const char* face,
                                         LONG fontSize, COLORREF textColor, COLORREF colorKey,
                                         COLORREF selectionTextColor, COLORREF selectionBackColor,
                                         COLORREF outlineColor, bool outline, bool colorKeyed, bool visible,
                                         bool enabled, const char* help) {
    return Enlist(new EditClass(callback, name, x, y, width, height, originX, originY, face, fontSize, textColor,
                                colorKey, selectionTextColor, selectionBackColor, outlineColor, outline, colorKeyed,
                                visible, enabled, help, GRAPHIC_TYPE_EDIT));
}

// The colours are those of MakeEdit without the selection pair, so a call copied from there must
// lose two arguments. itemLimit and dropOldest go in between enabled and help.
GraphicClass* DrawDllMainClass::MakeListbox(ListboxInterfaceClass* callback, const std::string& name, LONG x, LONG y,
                                            LONG width, LONG height, LONG originX, LONG originY, const char* face,
                                            LONG fontSize, COLORREF textColor, COLORREF colorKey, COLORREF outlineColor,
                                            bool outline, bool colorKeyed, bool visible, bool enabled, LONG itemLimit,
                                            bool dropOldest, const char* help) {
    return Enlist(new ListboxClass(callback, name, x, y, width, height, originX, originY, face, fontSize, textColor,
                                   colorKey, outlineColor, outline, colorKeyed, visible, enabled, itemLimit, dropOldest,
                                   help, GRAPHIC_TYPE_LISTBOX));
}

// Takes neither a font nor a hot rectangle. useOutlineColor is a flag that follows the three
// colours, and colorKeyed comes right after it.
GraphicClass* DrawDllMainClass::MakeGauge(const std::string& name, LONG x, LONG y, LONG width, LONG height,
                                          LONG originX, LONG originY, COLORREF barColor, COLORREF colorKey,
                                          COLORREF outlineColor, bool useOutlineColor, bool colorKeyed, bool visible,
                                          const char* help) {
    return Enlist(new GaugeClass(name, x, y, width, height, originX, originY, barColor, colorKey, outlineColor,
                                 useOutlineColor, colorKeyed, visible, help, GRAPHIC_TYPE_GAUGE));
}
