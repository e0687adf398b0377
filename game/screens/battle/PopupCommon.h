// What the in-battle popups share: the full-screen "BACK" canvas that holds
// the frozen last frame they stand over, filled from the render engine's
// display surface and, for most popups, tinted; their colours and the makers
// of their pictures, buttons, message lists and card canvases; the text
// lookups with the developer box that names a missing text; the scrolling of
// a message list.
#pragma once

#include <string>

#include "objectID.h"
#include "win/wintypes.h"

class ButtonClass;
class GdiClass;
class ListboxClass;
class ScreenClass;
class SpriteClass;

// The tint of a frozen frame: the picture in greys times this colour.
inline constexpr COLORREF kPopupTint = 0xFFDCDC;
// The transparent colour of the popups' art and canvases.
inline constexpr COLORREF kPopupKey = 0xFF00FF;
// Titles and lines on the popups' panels; text in their dark wells.
inline constexpr COLORREF kPopupTitleColour = 0xC9FAFA;
inline constexpr COLORREF kPopupTextColour = 0xA0FFFF;

// The common confirm, cancel and list scroll buttons.
inline constexpr const char* kYesArt = "sXX_btn3_YES_Int.bmz";
inline constexpr const char* kNoArt = "sXX_btn3_NO_Int.bmz";
inline constexpr const char* kScrollUpArt = "sxx_btn3_scrollU_Int.bmz";
inline constexpr const char* kScrollDownArt = "sxx_btn3_scrollD_Int.bmz";

// The information cards' canvas size.
inline constexpr LONG kCardCanvasWidth = 211, kCardCanvasHeight = 221;

// The "BACK" canvas over the whole screen, taken into the screen's widgets
// (first, so it is drawn first); null when it cannot be made.
GdiClass* MakeBackdropCanvas(ScreenClass* screen, const char* help = nullptr);
// Copies the render engine's display surface whole into the canvas and, when
// asked, tints it. False when there is no engine, display or canvas surface.
bool FreezeDisplayInto(GdiClass* back, bool tint);

// The screen's widgets, each named after its art (a canvas by its name),
// colour-keyed with kPopupKey; null when it cannot be made.
// A one-frame picture at (x, y).
SpriteClass* MakePopupPicture(ScreenClass* screen, const char* art, LONG x, LONG y, bool visible = true);
// A button with a hot area of hotWidth x hotHeight pixels at (x, y).
ButtonClass* MakePopupButton(ScreenClass* screen, const char* art, LONG x, LONG y, LONG hotWidth, LONG hotHeight,
                             const char* help);
// A message list in "Times New Roman" of size (tenths of a point), in
// kPopupTextColour, with at most `rows` rows.
ListboxClass* MakePopupList(ScreenClass* screen, const char* name, LONG x, LONG y, LONG width, LONG height, LONG size,
                            LONG rows);
// A card canvas "pIBox" (kCardCanvasWidth x kCardCanvasHeight) at (x, y).
GdiClass* MakeCardCanvas(ScreenClass* screen, LONG x, LONG y);
// The canvas filled with its transparent colour.
void EmptyCanvas(GdiClass* canvas);

// The text of an id, or null without one (no box).
const char* SoftTextOf(objectID_c id);
// The interface text of the names group with that id; empty without one (or
// for id 0).
std::string NameText(unsigned short id);
// Whether the id names the local player.
bool IsLocalPlayer(objectID_c player);
// The text of an id; a missing one shows the developer box naming the lookup
// (caption) and the operation (text), and gives an empty text.
std::string TextOrBox(objectID_c id, const char* operation, const char* lookup);

// The list's first shown row one row up (or down), unless it is the first
// (or last) row already; the list is repainted either way.
void ScrollListOneRow(ListboxClass* list, bool up);

// A chat line from a player (wParam of the chat message) added to a chat
// list: "<name>> <text>" in the sender's side colour, or the bare text when
// the id names no player; the list is repainted.
void AddChatLine(ListboxClass* list, WPARAM sender, const char* text);
