// The frozen frame of the in-battle popups, their text lookups and list scrolling.
#include "PopupCommon.h"

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "GdiClass.h"
#include "ListboxClass.h"
#include "ScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

// Makes the widgets of the in-battle popups through gpDrawDllMain, adds each to the given screen
// and returns it in its own type, or null without the draw object. A popup's backdrop canvas is
// made first and then filled by FreezeDisplayInto. The text lookups go through SoftTextOf, which
// gives null without a string table; NameText turns that into an empty text and TextOrBox also
// reports it. The list helpers change rows first and repaint with Update last.
GdiClass* MakeBackdropCanvas(ScreenClass* screen, const char* help) {
    if (gpDrawDllMain == nullptr || screen == nullptr) return nullptr;
    DrawDllMainClass& draw = *gpDrawDllMain;
    return static_cast<GdiClass*>(
        screen->AddWidget(draw.MakeGdi("BACK", 0, 0, draw.GetScreenWidth(), draw.GetScreenHeight(), 0, 0, 0, 0, 0, 0,
                                       nullptr, 0, 0, false, true, false, help)));
}

bool FreezeDisplayInto(GdiClass* back, bool tint) {
    IDirectDrawSurface4* display = nullptr;
    // The tests run left to right, so the engine is asked for its surface only once the canvas and
    // the engine are known to exist.
    if (back == nullptr || back->m_pSurface == nullptr || RenderEngine == nullptr ||
        !RenderEngine->GetDisplaySurface(&display) || display == nullptr) {
        return false;
    }
    // The same rectangle serves as source and destination, so the copy is not scaled.
    RECT whole{0, 0, kScreenWidth, kScreenHeight};
    if (back->m_pSurface->Blt(&whole, display, &whole, DDBLT_WAIT, nullptr) != DD_OK) return false;
    // The tint follows the copy and works on the canvas, so the display keeps its colours. Without
    // the draw object the frame stays untinted, yet the result is still true.
    if (tint && gpDrawDllMain != nullptr) gpDrawDllMain->FilterPixelsThroughColor(back->m_pSurface, kPopupTint);
    return true;
}

SpriteClass* MakePopupPicture(ScreenClass* screen, const char* art, LONG x, LONG y, bool visible) {
    if (gpDrawDllMain == nullptr) return nullptr;
    return static_cast<SpriteClass*>(screen->AddWidget(gpDrawDllMain->MakeSprite(
        art, art, x, y, 0, 0, 1, 1, nullptr, 0, 60000, 0, 0, 0, 0, true, kPopupKey, visible, true, nullptr)));
}

ButtonClass* MakePopupButton(ScreenClass* screen, const char* art, LONG x, LONG y, LONG hotWidth, LONG hotHeight,
                             const char* help) {
    if (gpDrawDllMain == nullptr) return nullptr;
    // The hot area is passed by its last pixel: a width of 25 becomes 24.
    return static_cast<ButtonClass*>(
        screen->AddWidget(gpDrawDllMain->MakeButton(screen, art, art, x, y, 0, 0, 0, 0, hotWidth - 1, hotHeight - 1,
                                                    true, kPopupKey, true, true, false, false, 1, help)));
}

ListboxClass* MakePopupList(ScreenClass* screen, const char* name, LONG x, LONG y, LONG width, LONG height, LONG size,
                            LONG rows) {
    if (gpDrawDllMain == nullptr) return nullptr;
    return static_cast<ListboxClass*>(screen->AddWidget(
        gpDrawDllMain->MakeListbox(screen, name, x, y, width, height, 0, 0, "Times New Roman", size, kPopupTextColour,
                                   kPopupKey, 0, false, true, true, true, rows, false, nullptr)));
}

GdiClass* MakeCardCanvas(ScreenClass* screen, LONG x, LONG y) {
    if (gpDrawDllMain == nullptr) return nullptr;
    return static_cast<GdiClass*>(
        screen->AddWidget(gpDrawDllMain->MakeGdi("pIBox", x, y, kCardCanvasWidth, kCardCanvasHeight, 0, 0, 0, 0, 0, 0,
                                                 nullptr, 0, kPopupKey, true, true, true, nullptr)));
}

void EmptyCanvas(GdiClass* canvas) {
    if (canvas == nullptr) return;
    canvas->BeginPreDraw();
    canvas->EndPreDraw();
}

const char* SoftTextOf(objectID_c id) { return gpStringTable != nullptr ? gpStringTable->SoftGetText(id) : nullptr; }

std::string NameText(unsigned short id) {
    // Id 0 means no name and skips the lookup.
    const char* text = id != 0 ? SoftTextOf(InterfaceTextId(1, id)) : nullptr;
    return text != nullptr ? text : "";
}

// The type is compared as well, because objects of other types can carry the same number.
bool IsLocalPlayer(objectID_c player) { return player.GetType() == Player && player.GetID() == gLocalPlayerID.GetID(); }

std::string TextOrBox(objectID_c id, const char* operation, const char* lookup) {
    if (const char* text = SoftTextOf(id)) return text;
    MessageBoxA(nullptr, operation, lookup, MB_OK);
    return std::string();
}

void ScrollListOneRow(ListboxClass* list, bool up) {
    if (list == nullptr) return;
    if (ListElementClass* shown = list->m_pFirstShown) {
        // At either end there is no neighbour, so the first shown row stays where it is.
        if (ListElementClass* next = up ? shown->m_pPrev : shown->m_pNext) list->m_pFirstShown = next;
    }
    list->Update();
}

void AddChatLine(ListboxClass* list, WPARAM sender, const char* text) {
    if (list == nullptr) return;
    const std::string said = text != nullptr ? text : "";
    const player_c* player = quorGetPointer_c().Player(objectID_c(static_cast<uint32_t>(sender)), 0);
    if (player == nullptr) {
        list->MultiAddWordsLast(said.c_str());
    } else {
        char name[player_c::kPasswordSize] = {};
        player->GetPassword(name);
        // Ends the buffer by force, so that building the string below cannot read past it.
        name[sizeof(name) - 1] = '\0';
        const std::string line = std::string(name) + "> " + said;
        const LONG rows = list->MultiAddWordsLast(line.c_str());
        const COLORREF colour = GetSideColour(static_cast<uint32_t>(player->GetMyColor()));
        ListElementClass* item = list->m_pLast;
        // A long line is wrapped into several rows, so the colour is applied backwards from the
        // last one: 3 rows colour the last item and the two before it. The null test stops the
        // walk if the list holds fewer items.
        for (LONG i = 0; i < rows && item != nullptr; ++i, item = item->m_pPrev) item->m_crText = colour;
    }
    list->Update();
}
