// The screen class of each screen code, as the program is built. A code
// without a maker here is refused by SwitchScreen until its screen exists.
#include "ScrBattleScrEventboxClass.h"
#include "ScrBattleScrInfoboxClass.h"
#include "ScrBattleScreenClass.h"
#include "ScrBetweenTurnsClass.h"
#include "ScrCineWinLoseClass.h"
#include "ScrContinueClass.h"
#include "ScrHotKeysPopupClass.h"
#include "ScrLoadGameClass.h"
#include "ScrLoadMapClass.h"
#include "ScrMissionResultsClass.h"
#include "ScrOptionPopupClass.h"
#include "ScrSaveGameClass.h"
#include "ScrScenarioClass.h"
#include "ScrStratMapClass.h"
#include "ScrSystemOptionsClass.h"
#include "ScrTerrainFlyoverClass.h"
#include "ScrUserErrorClass.h"
#include "ScrViewAllUnitsClass.h"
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
    case SC_StratMap: return Make<ScrStratMapClass>;
    case SC_BattleScrInfobox: return Make<ScrBattleScrInfoboxClass>;
    case SC_MissionResults: return Make<ScrMissionResultsClass>;
    case SC_ViewAllUnits: return Make<ScrViewAllUnitsClass>;
    case SC_BetweenTurns: return Make<ScrBetweenTurnsClass>;
    case SC_TerrainFlyover: return Make<ScrTerrainFlyoverClass>;
    case SC_BattleScreen: return Make<ScrBattleScreenClass>;
    case SC_LoadMap: return Make<ScrLoadMapClass>;
    case SC_CineWinLose: return Make<ScrCineWinLoseClass>;
    case SC_BattleScrEventbox: return Make<ScrBattleScrEventboxClass>;
    case SC_SaveGame: return Make<ScrSaveGameClass>;
    case SC_LoadGame: return Make<ScrLoadGameClass>;
    case SC_OptionPopup: return Make<ScrOptionPopupClass>;
    case SC_HotKeysPopup: return Make<ScrHotKeysPopupClass>;
    case SC_Scenario: return Make<ScrScenarioClass>;
    case SC_SystemOptions: return Make<ScrSystemOptionsClass>;
    default: return nullptr;
    }
}
