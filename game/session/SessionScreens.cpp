// The session's way to the screens built beside it.
#include "SessionScreens.h"

#include "ScreenClass.h"

ScreenClass* ScreenObject(uint32_t index) { return index < kScreenTableSize ? gScreenTable[index] : nullptr; }

uint32_t CurrentScreenCode() { return gpCurrentScreen != nullptr ? gpCurrentScreen->m_dwEntryCode : kNoScreenCode; }

BattleScreenSession* BattleScreenOfSession() {
    return dynamic_cast<BattleScreenSession*>(ScreenObject(SC_BattleScreen));
}

ArmyScreenSession* ArmyScreenOfSession() { return dynamic_cast<ArmyScreenSession*>(ScreenObject(SC_ArmyMgmt)); }

LobbySession* CurrentLobby() {
    if (CurrentScreenCode() != SC_MultiplayerBattle) return nullptr;
    return dynamic_cast<LobbySession*>(gpCurrentScreen);
}

// The unit bar is one of the shared screen objects; until its class is part
// of the program there is no bar to re-sort or scroll.
void ResortUnitBar() {}
void ValidateUnitBar() {}
void ScrollUnitBarToUnit(objectID_c, LONG) {}
