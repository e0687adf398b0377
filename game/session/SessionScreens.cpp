// The session's way to the screens built beside it.
#include "SessionScreens.h"

#include "ScreenClass.h"
#include "SharedScreenObjects.h"
#include "UnitBarClass.h"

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

// The unit bar is one of the shared screen objects: none before the first
// screen object is made.
void ResortUnitBar() {
    if (gpUnitBar != nullptr) gpUnitBar->Resort();
}

void ValidateUnitBar() {
    if (gpUnitBar != nullptr) gpUnitBar->ValidateUnits();
}

void ScrollUnitBarToUnit(objectID_c unit, LONG plates) {
    if (gpUnitBar != nullptr) gpUnitBar->ScrollToUnit(unit, plates);
}
