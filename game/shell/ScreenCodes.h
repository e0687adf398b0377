// Screen codes. A full screen code is the screen's code plus 100 times a
// variant that tells the screen how it is entered (126 is the battle screen
// entered for deployment, 213 the user-error popup that explains); the screen
// table is indexed by the code modulo 100.
#pragma once

#include <cstdint>

enum ScreenCode : uint32_t {
    SC_MainMenu = 0,
    SC_LoadGame = 1,
    SC_Scenario = 2,
    SC_ArmyMgmt = 3,
    SC_HotKeysPopup = 4,
    SC_Campaign = 5,
    SC_EncyclopediaPopup = 6,  // no screen
    SC_Tutorial = 7,           // no screen
    SC_Credits = 8,
    SC_SystemOptions = 9,
    SC_OptionPopup = 10,
    SC_Multiplayer = 11,
    SC_MplayerConnect = 12,
    SC_UserError = 13,
    SC_StratMap = 14,
    SC_ContinueYN = 15,
    SC_BattleScrInfobox = 16,
    SC_MultiplayerBattle = 17,
    SC_MissionResults = 18,
    SC_ViewAllUnits = 19,
    SC_ServiceRecord = 20,  // no screen
    SC_SaveGame = 21,
    SC_BetweenTurns = 22,
    SC_MapAreaOfOp = 23,
    SC_TopScores = 24,  // no screen
    SC_TerrainFlyover = 25,
    SC_BattleScreen = 26,
    SC_BattleReportPopup = 27,  // no screen
    SC_LoadMap = 28,
    SC_MultiplayerResults = 29,
    SC_CineOpening = 30,
    SC_CineAreaOfOp = 31,
    SC_CineWinLose = 32,
    SC_CineFinalWin = 33,
    SC_HighScores = 34,
    SC_BattleScrEventbox = 35,
    SC_DemoEnd = 36,
};

// Variants named by the screens.
inline constexpr uint32_t SC_DeploymentScreen = 126;
inline constexpr uint32_t SC_UserErrorBack = 113;
inline constexpr uint32_t SC_UserErrorTitled = 213;

// Codes 0..36 are screen codes; the table has room for 40.
inline constexpr uint32_t kScreenCodeCount = 37;
inline constexpr uint32_t kScreenTableSize = 40;

inline constexpr uint32_t ScreenIndex(uint32_t fullCode) { return fullCode % 100; }
