// A player's counts, roster slots per turn and score.
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "rulesLinks.h"

namespace {

bool KillClassInRange(int equipClass) { return equipClass >= 1 && equipClass <= 9; }

uint16_t Saturated(uint16_t count) { return count == UINT16_MAX ? count : static_cast<uint16_t>(count + 1); }

}  // namespace

int player_c::Difficulty(int modifier) const {
    return quorGetPointer_c().GameInfo()->GetDifficultyModifier(modifier, WhatPlayerAmI());
}

unsigned short player_c::GetKills(int equipClass) const {
    return KillClassInRange(equipClass) ? m_kills[equipClass] : 0;
}

signed char player_c::SetKills(int equipClass, unsigned short kills) {
    if (!KillClassInRange(equipClass)) return 0;
    m_kills[equipClass] = kills;
    return 1;
}

unsigned short player_c::GetMyDead(int equipClass) const {
    return KillClassInRange(equipClass) ? m_losses[equipClass] : 0;
}

signed char player_c::SetMyDead(int equipClass, unsigned short dead) {
    if (!KillClassInRange(equipClass)) return 0;
    m_losses[equipClass] = dead;
    return 1;
}

signed char player_c::IncKills(int equipClass) {
    if (!KillClassInRange(equipClass)) return 0;
    m_scenarioScore += 1;
    m_kills[equipClass] = Saturated(m_kills[equipClass]);
    if (!GetComputerYN() && quorGetPointer_c().GameInfo()->GetCampaignYN()) rulesLinks::CampaignIncKills(equipClass);
    return 1;
}

signed char player_c::IncMyDead(int equipClass) {
    if (!KillClassInRange(equipClass)) return 0;
    m_losses[equipClass] = Saturated(m_losses[equipClass]);
    if (!GetComputerYN() && quorGetPointer_c().GameInfo()->GetCampaignYN()) rulesLinks::CampaignIncMyDead(equipClass);
    return 1;
}

signed char player_c::IncTargetUnitsKilled() {
    if (m_targetUnitsKilled == 255) return 0;
    ++m_targetUnitsKilled;
    if (rulesLinks::TargetUnitsAlive(GetSide()) == 0) rulesLinks::ScenarioEndTest();
    return 1;
}

signed char player_c::IncExitedUnits() {
    const side_e side = GetSide();
    const unsigned primaryDone = rulesLinks::PrimaryExited(side);
    const unsigned primaryAllowed = rulesLinks::ExitsAllowedPrimary(side);
    if (primaryDone < primaryAllowed) {
        m_exitedPrimary = static_cast<uint8_t>(primaryDone + 1);
        return primaryDone + 1 == primaryAllowed ? 1 : 0;
    }
    const unsigned secondaryDone = rulesLinks::SecondaryExited(side);
    const unsigned secondaryAllowed = rulesLinks::ExitsAllowedSecondary(side);
    if (secondaryDone < secondaryAllowed) {
        m_exitedSecondary = static_cast<uint8_t>(secondaryDone + 1);
        return secondaryDone + 1 == secondaryAllowed ? 1 : 0;
    }
    return 0;
}

signed char player_c::SetMaxSlots(unsigned char n, unsigned char turn) {
    if (n > kPlayerUnitSlots || turn >= kTurnSlots) return 0;
    m_slotsPerTurn[turn] = n;
    return 1;
}

unsigned char player_c::GetMaxSlots(unsigned char turn) const {
    if (turn >= kTurnSlots) return 0;
    const int slots = m_slotsPerTurn[turn] - m_auxLeadersKilled;
    return static_cast<unsigned char>(slots > 0 ? slots : 0);
}

unsigned char player_c::GetModifiedMaxSlots(unsigned char turn) const {
    int slots = GetMaxSlots(turn);
    const int level = Difficulty(3);
    if (level == adjustHarder)
        slots += 1;
    else if (level == adjustEasier && slots > 0)
        slots -= 1;
    if (quorGetPointer_c().GameInfo()->GetCampaignYN() && WhatPlayerAmI() == 0) {
        const unsigned char played = rulesLinks::CampaignScenariosPlayed();
        if (played >= 1 && rulesLinks::CampaignVictoryLevel(static_cast<unsigned char>(played - 1)) == victoryHigh)
            slots += 1;
    }
    return static_cast<unsigned char>(slots > kPlayerUnitSlots ? kPlayerUnitSlots : slots);
}

int32_t player_c::GetScore() const {
    int32_t counts[rulesLinks::kVictoryCounts];
    rulesLinks::TotalVictoryCount(counts);
    const unsigned short slot = WhatPlayerAmI();
    const int other = GetSide() == side0 ? 1 : 0;
    // Weights 4, 4, 1 for primary, secondary and other objectives: the
    // player's net captures against what the other side still holds.
    int64_t mine = m_scenarioScore;
    if (slot < kMaxPlayers) {
        const int32_t* own = counts + 27 + 3 * slot;
        mine += 5 * (4 * (static_cast<int64_t>(own[0]) + own[1]) + own[2]);
    }
    const int32_t* held = counts + 3 + 3 * other;
    const int64_t theirs = 5 * (4 * (static_cast<int64_t>(held[0]) + held[1]) + held[2]);
    // Time: a bonus for finishing before the target turn, a penalty after it.
    const gamingInfo_c* info = quorGetPointer_c().GameInfo();
    if (!info->GetMultiPlayerYN() && mine > 0) {
        const int64_t t = info->GetGameTurn();
        const int64_t target = rulesLinks::TargetTurn();
        if (target > t) {
            mine += (target - t) * mine / 5;
        } else {
            const int64_t late = t - target;
            mine = late > 10 ? 0 : mine - late * mine / 10;
        }
    }
    if (theirs <= 0) return 0;
    const int64_t score = mine * 1000 / theirs;
    if (score > INT32_MAX) return INT32_MAX;
    if (score < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(score);
}
