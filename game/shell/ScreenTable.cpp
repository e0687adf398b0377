// The screen class of each screen code, as the program is built. A code
// without a maker here is refused by SwitchScreen until its screen exists.
#include "ScrArmyMgmtClass.h"
#include "ScrBattleScrEventboxClass.h"
#include "ScrBattleScrInfoboxClass.h"
#include "ScrBattleScreenClass.h"
#include "ScrBetweenTurnsClass.h"
#include "ScrCampaignClass.h"
#include "ScrCineWinLoseClass.h"
#include "ScrContinueClass.h"
#include "ScrDemoEndClass.h"
#include "ScrHighScoreClass.h"
#include "ScrHotKeysPopupClass.h"
#include "ScrLoadGameClass.h"
#include "ScrLoadMapClass.h"
#include "ScrMainMenuClass.h"
#include "ScrMapAreaOfOpClass.h"
#include "ScrMissionResultsClass.h"
#include "ScrMplayerConnectClass.h"
#include "ScrMultiplayerBattleClass.h"
#include "ScrMultiplayerResultsClass.h"
#include "ScrMultiplayerClass.h"
#include "ScrOptionPopupClass.h"
#include "ScrSaveGameClass.h"
#include "ScrScenarioClass.h"
#include "ScrStratMapClass.h"
#include "ScrSystemOptionsClass.h"
#include "ScrTerrainFlyoverClass.h"
#include "ScrUserErrorClass.h"
#include "ScrVideoClasses.h"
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
    case SC_Campaign: return Make<ScrCampaignClass>;
    case SC_ContinueYN: return Make<ScrContinueClass>;
    case SC_StratMap: return Make<ScrStratMapClass>;
    case SC_BattleScrInfobox: return Make<ScrBattleScrInfoboxClass>;
    case SC_MissionResults: return Make<ScrMissionResultsClass>;
    case SC_ViewAllUnits: return Make<ScrViewAllUnitsClass>;
    case SC_BetweenTurns: return Make<ScrBetweenTurnsClass>;
    case SC_TerrainFlyover: return Make<ScrTerrainFlyoverClass>;
    case SC_BattleScreen: return Make<ScrBattleScreenClass>;
    case SC_LoadMap: return Make<ScrLoadMapClass>;
    case SC_MapAreaOfOp: return Make<ScrMapAreaOfOpClass>;
    case SC_CineWinLose: return Make<ScrCineWinLoseClass>;
    case SC_BattleScrEventbox: return Make<ScrBattleScrEventboxClass>;
    case SC_ArmyMgmt: return Make<ScrArmyMgmtClass>;
    case SC_SaveGame: return Make<ScrSaveGameClass>;
    case SC_LoadGame: return Make<ScrLoadGameClass>;
    case SC_OptionPopup: return Make<ScrOptionPopupClass>;
    case SC_HotKeysPopup: return Make<ScrHotKeysPopupClass>;
    case SC_Scenario: return Make<ScrScenarioClass>;
    case SC_SystemOptions: return Make<ScrSystemOptionsClass>;
    case SC_MainMenu: return Make<ScrMainMenuClass>;
    case SC_DemoEnd: return Make<ScrDemoEndClass>;
    case SC_Credits: return Make<ScrCreditsClass>;
    case SC_CineOpening: return Make<ScrCineOpeningClass>;
    case SC_CineAreaOfOp: return Make<ScrCineAreaOfOpClass>;
    case SC_CineFinalWin: return Make<ScrCineFinalWinClass>;
    case SC_HighScores: return Make<ScrHighScoreClass>;
    case SC_Multiplayer: return Make<ScrMultiplayerClass>;
    case SC_MultiplayerBattle: return Make<ScrMultiplayerBattleClass>;
    case SC_MplayerConnect: return Make<ScrMplayerConnectClass>;
    case SC_MultiplayerResults: return Make<ScrMultiplayerResultsClass>;
    default: return nullptr;
    }
}
