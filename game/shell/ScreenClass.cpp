// The screen base, the screen table and the screen switch.
#include "ScreenClass.h"

#include <cstdio>
#include <cstring>

#include "GraphicClass.h"
#include "LabelClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "StartUp.h"
#include "win/winapi.h"

// Keeps one screen object per code in a table, switches between them and gives screens their
// common behaviour. SwitchScreen has MakeScreenObject find or build the object, leaves the current
// screen, then enters the new one through ScrReset. Constructors and destructors register and
// unregister the objects and count them, and that count decides when the shared screen objects are
// made and freed. Each screen owns its widgets through the child list; the widget array only
// refers to those that move between system and video memory together.
ScreenClass* gScreenTable[kScreenTableSize] = {};
ScreenClass* gpCurrentScreen = nullptr;
uint32_t gHomeScreenCode = 0;
objectID_c gPopupSubjectID;

namespace {

// Counts constructed screens, including any whose index has no slot in the table.
int gLiveScreens = 0;

ScreenFactory gFactories[kScreenTableSize] = {};
bool gFactoriesSet = false;

// Fills the maker table on first use. The functions that read or change it call this first, so a
// maker put in early is not overwritten by a later fill.
void EnsureFactories() {
    if (gFactoriesSet) return;
    for (uint32_t i = 0; i < kScreenTableSize; ++i) gFactories[i] = BuiltInScreenFactory(i);
    gFactoriesSet = true;
}

void DebugLine(const char* format, uint32_t a, uint32_t b) {
    char line[160];
    std::snprintf(line, sizeof(line), format, static_cast<unsigned>(a), static_cast<unsigned>(b));
    OutputDebugStringA(line);
}

// The codes the program has no screen for.
bool IsScreenlessCode(uint32_t index) {
    // Indexes 37 to 39 have a table slot but still name no screen.
    return index >= kScreenCodeCount || index == SC_EncyclopediaPopup || index == SC_Tutorial ||
           index == SC_ServiceRecord || index == SC_TopScores || index == SC_BattleReportPopup;
}

// Whether the pointer lies on the widget's hot rectangle placed at its
// position, edges included.
bool PointerOver(const GraphicClass* widget) {
    LONG x = static_cast<LONG>(gMouseX);
    LONG y = static_cast<LONG>(gMouseY);
    // The hot rectangle is relative to the widget: at m_lX 100 with right 50, a pointer at 150
    // still counts.
    return x >= widget->m_lX + widget->m_rcHot.left && x <= widget->m_lX + widget->m_rcHot.right &&
           y >= widget->m_lY + widget->m_rcHot.top && y <= widget->m_lY + widget->m_rcHot.bottom;
}

}  // namespace

// Shows the help label with the text, at the pointer: to its left on the
// right half of the screen, below it on the upper half, above it otherwise.
void ShowHelpAtPointer(const char* text) {
    // The text goes in before the canvas is measured, so that the size used below belongs to the
    // new text.
    gpHelpLabel->SetText(text);
    LONG width = gpHelpLabel->m_rcCanvas.right - gpHelpLabel->m_rcCanvas.left;
    LONG height = gpHelpLabel->m_rcCanvas.bottom - gpHelpLabel->m_rcCanvas.top;
    LONG x = static_cast<LONG>(gMouseX);
    LONG y = static_cast<LONG>(gMouseY);
    // A pointer exactly on the middle column counts as the right half; one on the middle row gets
    // the label above it.
    if (2 * x >= kScreenWidth) x -= width;
    y += 2 * y < kScreenHeight ? height : -height;
    gpHelpLabel->m_lX = x;
    gpHelpLabel->m_lY = y;
    gpHelpLabel->m_bVisible = true;
}

int LiveScreenCount() { return gLiveScreens; }

ScreenClass::ScreenClass(uint32_t code, uint32_t argument) : m_dwArgument(argument), m_dwEntryCode(code) {
    m_Widgets.m_lGrowStep = 10;
    // The table is cleared before this object registers below; the other way round, the first
    // screen would wipe its own entry.
    if (gLiveScreens == 0) {
        MakeSharedScreenObjects();
        ResetGameCursor();
        for (ScreenClass*& slot : gScreenTable) slot = nullptr;
    }
    ++gLiveScreens;
    uint32_t index = ScreenIndex(code);
    // Code 126 lands in slot 26. A second object with the same index takes the slot over from the
    // first.
    if (index < kScreenTableSize) gScreenTable[index] = this;
}

ScreenClass::~ScreenClass() {
    uint32_t index = ScreenIndex(m_dwEntryCode);
    // The slot may already be empty (DeleteAllScreens) or hold a newer object, which must stay
    // registered.
    if (index < kScreenTableSize && gScreenTable[index] == this) gScreenTable[index] = nullptr;
    if (gpCurrentScreen == this) gpCurrentScreen = nullptr;
    if (--gLiveScreens == 0) FreeSharedScreenObjects();
    // A derived destructor may have done this already; the array and list are then empty and
    // nothing is deleted twice.
    ResetScreenWidgets(this);
}

bool ScreenClass::ScrReset(uint32_t code) {
    m_dwEntryCode = code;
    if (gpHelpLabel != nullptr) gpHelpLabel->m_bVisible = false;
    // Only grouped widgets are moved; those added with grouped false are left as they are.
    for (int32_t i = 0; i < m_Widgets.m_lCount; ++i) {
        if (GraphicClass* widget = static_cast<GraphicClass*>(m_Widgets.At(i))) widget->PutInVideoMemory();
    }
    return true;
}

bool ScreenClass::ScrLeave(uint32_t) {
    bool answer = true;
    // After a failure the remaining widgets are not asked to move.
    for (int32_t i = 0; i < m_Widgets.m_lCount && answer; ++i) {
        if (GraphicClass* widget = static_cast<GraphicClass*>(m_Widgets.At(i))) answer = widget->PutInSystemMemory();
    }
    return answer;
}

LRESULT ScreenClass::MsgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1) {
        if (gpHelpLabel == nullptr) return 0;
        gpHelpLabel->m_bVisible = false;
        if (wParam == 0 || gpCurrentScreen == nullptr) return 0;
        // Searches the current screen's widgets, not those of this object. The loop does not stop
        // at a match, so where hot rectangles overlap the last widget in the list sets the text.
        for (GraphicClass* w = gpCurrentScreen->m_Children.m_pFirst; w != nullptr; w = w->m_pNext) {
            if (w->m_pHelpText != nullptr && w->m_bVisible && PointerOver(w)) ShowHelpAtPointer(w->m_pHelpText);
        }
        return 0;
    }
    LONG answer = 0;
    for (GraphicClass* w = m_Children.m_pFirst; w != nullptr; w = w->m_pNext) {
        answer = w->MsgProc(message, wParam, lParam);
        // Whatever nonzero answer the widget gave, the caller gets 1, and later widgets do not see
        // the message.
        if (answer != 0) return 1;
    }
    return answer;
}

bool ScreenClass::Draw(IDirectDrawSurface4* target) {
    // Draws in list order, so a widget added later comes out on top where two overlap.
    for (GraphicClass* w = m_Children.m_pFirst; w != nullptr; w = w->m_pNext) w->draw(target);
    return true;
}

void ScreenClass::ProcessRenderUI(const uint8_t*, uint32_t) {}

GraphicClass* ScreenClass::AddWidget(GraphicClass* widget, bool grouped) {
    if (widget == nullptr) return nullptr;
    // A null position appends at the end, which keeps the list in creation order.
    m_Children.InsertAfter(nullptr, widget);
    if (grouped) m_Widgets.Push(widget);
    return widget;
}

GraphicClass* ScreenClass::FindWidget(const char* name) const {
    if (name == nullptr) return nullptr;
    for (GraphicClass* w = m_Children.m_pFirst; w != nullptr; w = w->m_pNext) {
        if (w->m_strName == name) return w;
    }
    return nullptr;
}

ScreenFactory SetScreenFactory(uint32_t index, ScreenFactory factory) {
    EnsureFactories();
    if (index >= kScreenTableSize) return nullptr;
    ScreenFactory old = gFactories[index];
    gFactories[index] = factory;
    return old;
}

ScreenFactory GetScreenFactory(uint32_t index) {
    EnsureFactories();
    return index < kScreenTableSize ? gFactories[index] : nullptr;
}

void ResetScreenFactories() {
    // Dropping the flag forces a complete refill, which also discards makers put in by
    // SetScreenFactory.
    gFactoriesSet = false;
    EnsureFactories();
}

ScreenClass* MakeScreenObject(uint32_t index) {
    if (index >= kScreenTableSize) return nullptr;
    if (gScreenTable[index] != nullptr) return gScreenTable[index];
    ScreenFactory factory = GetScreenFactory(index);
    // A code without a screen is refused even if a maker was set for it.
    if (factory == nullptr || IsScreenlessCode(index)) return nullptr;
    // The maker's result is not used: the constructor enters the object in the table, and the slot
    // is read again below. An object built under another index leaves this slot null.
    factory();
    return gScreenTable[index];
}

bool SwitchScreen(uint32_t code) {
    uint32_t index = ScreenIndex(code);
    if (IsScreenlessCode(index)) {
        DebugLine("ERROR: SwitchScreen(%u): no screen has the code %u; the current screen stays\n", code, index);
        return false;
    }
    // The new screen is made before the current one is left, so a failure leaves the current
    // screen untouched.
    ScreenClass* next = MakeScreenObject(index);
    if (next == nullptr) {
        DebugLine("ERROR: SwitchScreen(%u): screen %u has no screen class yet; the current screen stays\n", code,
                  index);
        return false;
    }
    ScreenClass* previous = gpCurrentScreen;
    if (previous != nullptr) previous->ScrLeave(previous->m_dwEntryCode);
    if (gpHelpLabel != nullptr) gpHelpLabel->SetText(gHelpText.c_str());
    if (previous != nullptr) {
        // Must come before the entry code is overwritten, since both may be one object: going from
        // 26 to 126 records 26 as the return code.
        next->m_dwReturnCode = previous->m_dwEntryCode;
    } else {
        next->m_dwReturnCode = 0;
        gHomeScreenCode = 0;
    }
    gpCurrentScreen = next;
    // Set before IsMapScreen, which judges by the entry code.
    next->m_dwEntryCode = code;
    if (IsMapScreen(next)) gHomeScreenCode = code;
    next->ScrReset(code);
    SetMousePointer(kPointerArrow);
    // The current screen may have changed inside ScrReset (a screen that
    // plays a movie and moves on); the hover state goes to the one entered.
    next->MsgProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(gMouseX, gMouseY));
    return true;
}

void DeleteAllScreens() {
    for (uint32_t i = 0; i < kScreenTableSize; ++i) {
        ScreenClass* screen = gScreenTable[i];
        // Emptied before the delete, so that the table does not lead to an object being destroyed.
        gScreenTable[i] = nullptr;
        delete screen;
    }
    gpCurrentScreen = nullptr;
}

void ResetScreenWidgets(ScreenClass* screen) {
    if (screen == nullptr) return;
    screen->m_Widgets.Free();
    for (GraphicClass* w = screen->m_Children.m_pFirst; w != nullptr;) {
        // Saved first, because the links are cleared and the widget is gone before the loop moves
        // on.
        GraphicClass* next = w->m_pNext;
        w->m_pPrev = nullptr;
        w->m_pNext = nullptr;
        delete w;
        w = next;
    }
    // Without this the list would still point at deleted widgets, and a second call would delete
    // them again.
    screen->m_Children.Clear();
}

bool IsMapScreen(const ScreenClass* screen) {
    if (screen == nullptr) return false;
    // Compares full codes, not indexes, so 126 matches but 226 does not.
    switch (screen->m_dwEntryCode) {
    case 26:
    case 126:
    case 3:
    case 103:
    case 203:
    case 18:
    case 118: return true;
    default: return false;
    }
}
