// The screen class of each screen code, as the program is built. A code
// without a maker here is refused by SwitchScreen until its screen exists.
#include "ScrCineWinLoseClass.h"
#include "ScrLoadMapClass.h"
#include "ScrMissionResultsClass.h"
#include "ScrUserErrorClass.h"
#include "ScreenClass.h"

namespace {

template <typename Screen>
ScreenClass* Make() {
    return new Screen;
}

}  // namespace

ScreenFactory BuiltInScreenFactory(uint32_t index) {
    switch (index) {
    case SC_UserError: return Make<ScrUserErrorClass>;
    case SC_MissionResults: return Make<ScrMissionResultsClass>;
    case SC_LoadMap: return Make<ScrLoadMapClass>;
    case SC_CineWinLose: return Make<ScrCineWinLoseClass>;
    default: return nullptr;
    }
}
