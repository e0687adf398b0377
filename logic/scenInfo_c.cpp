/*
 * Resets the scenario's settings to their defaults, a ten-turn scenario without texts, bonus
 * points or existing battle groups.
 */
#include "scenInfo_c.h"

#include <cstring>

void scenInfo_c::InitScenInfo() {
    m_name = objectID_c();
    m_description = objectID_c();
    m_briefing = objectID_c();
    m_objectives = objectID_c();
    std::memset(m_artName, 0, sizeof m_artName);
    // The buffer is zeroed beforehand, so the bytes after the short name are defined as well.
    std::strcpy(m_artName, "dummy");
    m_scenarioNumber = 0;
    m_campaignScenYN = 0;
    m_standAloneScenYN = 0;
    m_multiPlayerScenYN = 0;
    m_latitude = 0;
    m_ground = 0;
    m_sky = 0;
    m_front = 0;
    m_frontDuration = 4;
    m_day = 5;
    m_month = 5;
    m_year = 40;
    m_totalTurns = 10;
    // With this default, SetVictoryBasedOnTurn rates a win up to turn 8 as victoryHigh and a later
    // one as victoryLow.
    m_targetTurn = 8;
    m_bonusPoints = 0;
    m_triggerSafeTurn = 20;
    m_triggerStopTurn = 20;
    m_triggerDump[0] = m_triggerDump[1] = 0;
    m_exitsPrimary[0] = m_exitsPrimary[1] = 0;
    m_exitsSecondary[0] = m_exitsSecondary[1] = 0;
    const coord_t none{static_cast<int16_t>(-1), static_cast<int16_t>(-1)};  // 65535 in both halves
    for (battleGroup_t& group : m_battleGroups) {
        // Must precede the assignments below, as it would wipe the defaults that are not zero,
        // such as the side and the focus hexes.
        std::memset(&group, 0, sizeof group);
        group.activation = 0;
        group.countdown = 0;
        group.side = sideNone;
        group.existsYN = 0;
        group.moveTogetherYN = 1;
        group.movedAlreadyYN = 0;
        group.curFocus = none;
        for (coord_t& focus : group.focus) focus = none;
    }
    m_firstPlayer = 0;
    m_surprisedYN = 0;
    std::memset(m_reserved, 0, sizeof m_reserved);
}
