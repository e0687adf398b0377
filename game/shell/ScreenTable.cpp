// The screen class of each screen code, as the program is built. A code
// without a maker here is refused by SwitchScreen until its screen exists.
#include "ScrBattleScrEventboxClass.h"
#include "ScrBattleScrInfoboxClass.h"
#include "ScrBetweenTurnsClass.h"
#include "ScrCineWinLoseClass.h"
#include "ScrContinueClass.h"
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
    case SC_ContinueYN: return Make<ScrContinueClass>;
    case SC_BattleScrInfobox: return Make<ScrBattleScrInfoboxClass>;
    case SC_MissionResults: return Make<ScrMissionResultsClass>;
    case SC_BetweenTurns: return Make<ScrBetweenTurnsClass>;
    case SC_LoadMap: return Make<ScrLoadMapClass>;
    case SC_CineWinLose: return Make<ScrCineWinLoseClass>;
    case SC_BattleScrEventbox: return Make<ScrBattleScrEventboxClass>;
    default: return nullptr;
    }
}
