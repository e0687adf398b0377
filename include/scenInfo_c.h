// The one scenario object: texts, art-map name, calendar, weather, length,
// trigger and exit rules, the computer opponent's battle groups and the first
// player. So far this class holds the record and its cleared state; the
// scenario file, calendar, weather and end test build on it.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

// One of the computer opponent's unit groups (36 bytes on disk).
struct battleGroup_t {
    int32_t activation;
    uint8_t countdown;
    uint8_t spare1[3];
    int32_t side;
    signed char moveTogetherYN;
    signed char existsYN;
    signed char movedAlreadyYN;
    uint8_t spare2[3];
    coord_t curFocus;
    coord_t focus[3];
    uint8_t spare3[2];
};

class scenInfo_c {
public:
    static constexpr int kArtNameSize = 21;  // at most 20 letters and the NUL

    scenInfo_c() { InitScenInfo(); }

    // No texts, art-map name "dummy", scenario 0, no game kinds, weather 0
    // with a front duration of 4, 5 May 40, 10 turns with target turn 8, no
    // bonus, trigger turns 20, no exits, no battle groups, first player 0,
    // not surprised.
    void InitScenInfo();

public:
    objectID_c m_name;
    objectID_c m_description;
    objectID_c m_briefing;
    objectID_c m_objectives;
    char m_artName[kArtNameSize];
    uint16_t m_scenarioNumber;
    signed char m_campaignScenYN;
    signed char m_standAloneScenYN;
    signed char m_multiPlayerScenYN;
    int32_t m_latitude;
    int32_t m_ground;
    int32_t m_sky;
    int32_t m_front;
    uint8_t m_frontDuration;
    int16_t m_day;
    int16_t m_month;
    int16_t m_year;
    uint8_t m_totalTurns;
    uint8_t m_targetTurn;
    uint32_t m_bonusPoints;
    uint8_t m_triggerSafeTurn;
    uint8_t m_triggerStopTurn;
    int16_t m_triggerDump[kSides];
    uint8_t m_exitsPrimary[kSides];
    uint8_t m_exitsSecondary[kSides];
    battleGroup_t m_battleGroups[kMaxBattleGroups];
    uint8_t m_firstPlayer;
    signed char m_surprisedYN;
    uint8_t m_reserved[79];
};
