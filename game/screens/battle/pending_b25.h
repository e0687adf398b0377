// Operations of the game session that the battle screens call and that are
// not part of the program yet: the game messages the orders go out as, the
// render bridge's highlights and weather, the last-turn save, and the
// interface through which the session reaches the battle screen. They are
// declared here as the session declares them; pending_b25.cpp stands in for
// them (a debug line, nothing changes) until the session's own code takes
// their place.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"
#include "win/wintypes.h"

class ListboxClass;

// ---- Game messages (each broadcast and applied here) ----
LONG SendMoveUnit(objectID_c unit, coord_t hex);
LONG SendAttackUnit(objectID_c attacker, objectID_c target);
LONG SendUnitAction(objectID_c unit, commandActionList_e action, bool autoTakeback);
LONG SendEndTurn(objectID_c player);
LONG SendEndInitDeploy(objectID_c player);
LONG SendDeployUnit(objectID_c unit, coord_t hex, deployWhen_e when);
LONG SendUndeployUnit(objectID_c unit, deployWhen_e when);
LONG SendActivateUnit(objectID_c unit);
inline constexpr uint32_t kChatSpareBytes = 3;
LONG SendChatText(const char* text, uint32_t spareBytes = kChatSpareBytes);

// ---- Render bridge ----
bool SendHighlightTerrain();
bool SendDeployHighlight(objectID_c unit, bool centreCamera);
bool SendWeatherState();

// ---- Saved games ----
bool SaveLastTurn();

// ---- One unit as a combat card shows it (the combat object's rows) ----
struct cardDisplay_t {
    objectID_c unitID;
    objectID_c equipID;
    uint8_t strength;
    uint8_t entrenchLevel;
    uint8_t suppression;
    uint8_t maxStrength;
    status_e status;
    uint8_t suppressed;
    uint8_t attribute0Used, attribute0Okay, attribute0Damaged;
    uint8_t attribute1Used, attribute1Okay, attribute1Damaged;
    uint8_t damageLevel;
    uint8_t targetType;
    uint8_t leaderKilled, leaderWounded, overrunSucceeded, eliminatedWithoutRetreat, leaderSpared;
    leaderPowers_e newSpecialPower;
    leaderClassPower_e newClassPower;
    uint16_t damagedAttributes;
    int16_t effectiveStrength;
};

// ---- What the session asks of the battle screen ----
class BattleScreenSession {
public:
    virtual ~BattleScreenSession() = default;
    virtual uint32_t GetConsoleMode() const = 0;
    virtual void SetConsoleMode(uint32_t mode) = 0;
    virtual bool UpdateConsole(objectID_c hover, const cardDisplay_t* left, const cardDisplay_t* right,
                               int32_t ambushSide) = 0;
    virtual bool RenderChatCanvas() = 0;
    virtual ListboxClass* ConsoleMessageList() = 0;
    virtual void EnableConsoleCancel(bool enabled) = 0;
};

// ---- The rules operations behind gBattleRules (BattleRules.h) ----
bool RulesEstimateAttack(objectID_c attacker, objectID_c target, struct combatPrediction_t* prediction);
int32_t RulesCommandButtonState(const class unit_c& unit, int32_t button, commandActionList_e* command);
uint32_t RulesSumOfVisibleLeaderLevels(objectID_c player);
void RulesAutoDeployPlayerUnits(objectID_c player);
