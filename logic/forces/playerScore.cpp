// A player's counts, roster slots per turn and score.
#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"

namespace {

// A count of the game progress that may be negative, as a count of units.
unsigned AtLeastZero(int32_t n) { return n > 0 ? static_cast<unsigned>(n) : 0; }

// Gates the campaign-wide tallies: a computer player's kills and losses stay in its own record,
// and so do a human's outside a campaign.
bool HumanInCampaign(const player_c& player) {
    return !player.GetComputerYN() && quorGetPointer_c().GameInfo()->GetCampaignYN();
}

// Stops at 65535 instead of wrapping round to 0, which would read as no kills or losses.
uint16_t Saturated(uint16_t count) { return count == UINT16_MAX ? count : static_cast<uint16_t>(count + 1); }

}  // namespace

// The modifier is looked up by player slot, so it needs this very record to be in the player
// table; for a copy, WhatPlayerAmI gives kMaxPlayers.
int player_c::Difficulty(int modifier) const {
    return quorGetPointer_c().GameInfo()->GetDifficultyModifier(modifier, WhatPlayerAmI());
}

unsigned short player_c::GetKills(int equipClass) const {
    return IsKillClassInRange(equipClass) ? m_kills[equipClass] : 0;
}

// A class out of range returns 0 and changes nothing. The getter answers 0 for such a class too,
// so its 0 does not prove a valid class.
signed char player_c::SetKills(int equipClass, unsigned short kills) {
    if (!IsKillClassInRange(equipClass)) return 0;
    m_kills[equipClass] = kills;
    return 1;
}

unsigned short player_c::GetMyDead(int equipClass) const {
    return IsKillClassInRange(equipClass) ? m_losses[equipClass] : 0;
}

signed char player_c::SetMyDead(int equipClass, unsigned short dead) {
    if (!IsKillClassInRange(equipClass)) return 0;
    m_losses[equipClass] = dead;
    return 1;
}

// Each kill also earns one raw point, which GetScore later weighs with the objectives. The point
// is added even when the kill count itself stands at its ceiling.
signed char player_c::IncKills(int equipClass) {
    if (!IsKillClassInRange(equipClass)) return 0;
    m_scenarioScore += 1;
    m_kills[equipClass] = Saturated(m_kills[equipClass]);
    if (HumanInCampaign(*this))
        quorGetPointer_c().CampaignHistory()->IncKills(static_cast<equipClassType_e>(equipClass));
    return 1;
}

// Losses cost no score points; apart from the score it mirrors IncKills.
signed char player_c::IncMyDead(int equipClass) {
    if (!IsKillClassInRange(equipClass)) return 0;
    m_losses[equipClass] = Saturated(m_losses[equipClass]);
    if (HumanInCampaign(*this))
        quorGetPointer_c().CampaignHistory()->IncMyDead(static_cast<equipClassType_e>(equipClass));
    return 1;
}

// Raises the count before asking for the end of the scenario, so the end check meets the new
// figure. At 255 it returns 0 without running that check.
signed char player_c::IncTargetUnitsKilled() {
    if (m_targetUnitsKilled == 255) return 0;
    ++m_targetUnitsKilled;
    quorGetPointer_c access;
    if (AtLeastZero(access.GameInfo()->GetNumTargetUnitsAlive(GetSide())) == 0)
        access.ScenInfo()->HasTheScenarioEndedYN(nullptr);
    return 1;
}

// Counts an exit toward the primary allowance until that is full, then toward the secondary one.
// It returns 1 only for the exit that just fills an allowance: with 3 allowed and 2 done it stores
// 3 and returns 1. A result of 0 means either that more exits are needed or that neither allowance
// had room.
signed char player_c::IncExitedUnits() {
    quorGetPointer_c access;
    const gamingInfo_c* game = access.GameInfo();
    const scenInfo_c* scenario = access.ScenInfo();
    const side_e side = GetSide();
    const unsigned primaryDone = AtLeastZero(game->GetNumPrimaryExited(side));
    const unsigned primaryAllowed = scenario->GetUnitsMayExitForPrimary(side);
    if (primaryDone < primaryAllowed) {
        m_exitedPrimary = static_cast<uint8_t>(primaryDone + 1);
        return primaryDone + 1 == primaryAllowed ? 1 : 0;
    }
    const unsigned secondaryDone = AtLeastZero(game->GetNumSecondaryExited(side));
    const unsigned secondaryAllowed = scenario->GetUnitsMayExitForSecondary(side);
    if (secondaryDone < secondaryAllowed) {
        m_exitedSecondary = static_cast<uint8_t>(secondaryDone + 1);
        return secondaryDone + 1 == secondaryAllowed ? 1 : 0;
    }
    return 0;
}

// A refused count or turn leaves the stored allowance as it was, which is why CopyPlayer sets 0
// itself after a refusal.
signed char player_c::SetMaxSlots(unsigned char n, unsigned char turn) {
    if (n > kPlayerUnitSlots || turn >= kTurnSlots) return 0;
    m_slotsPerTurn[turn] = n;
    return 1;
}

// Each auxiliary leader killed takes one slot off every turn's allowance, while the stored figure
// stays untouched. An allowance of 5 with 2 killed gives 3, and with 7 killed gives 0, not a
// negative number wrapped into a byte.
unsigned char player_c::GetMaxSlots(unsigned char turn) const {
    if (turn >= kTurnSlots) return 0;
    const int slots = m_slotsPerTurn[turn] - m_auxLeadersKilled;
    return static_cast<unsigned char>(slots > 0 ? slots : 0);
}

// Starts from the allowance already cut by GetMaxSlots, then applies difficulty, then the campaign
// bonus. With 10 slots the easier level gives 9, and a high victory in the last scenario brings
// the player in slot 0 back to 10. The sum is capped at the roster's size.
unsigned char player_c::GetModifiedMaxSlots(unsigned char turn) const {
    int slots = GetMaxSlots(turn);
    const int level = Difficulty(modifier3RosterSlots);
    if (level == adjustHarder)
        slots += 1;
    else if (level == adjustEasier && slots > 0)
        slots -= 1;
    if (quorGetPointer_c().GameInfo()->GetCampaignYN() && WhatPlayerAmI() == 0) {
        const campaignHistory_c* history = quorGetPointer_c().CampaignHistory();
        const unsigned char played = history->GetNumScensPlayed();
        // The scenarios played are a count, so the last one has index played - 1. The test for at
        // least one comes first, because 0 - 1 would become index 255.
        if (played >= 1 && history->GetVictoryLevel(static_cast<unsigned char>(played - 1)) == victoryHigh) slots += 1;
    }
    return static_cast<unsigned char>(slots > kPlayerUnitSlots ? kPlayerUnitSlots : slots);
}

// Gives the player's points in thousandths of the other side's starting stake. If that side began
// with one primary objective its stake is 20, so 10 points score 500 before any change for time.
int32_t player_c::GetScore() const {
    quorGetPointer_c access;
    vicHexCount_t counts{};
    access.ScenInfo()->GetTotalVictoryCount(&counts);
    // Weights 4, 4, 1 for primary, secondary and other objectives: the
    // player's net captures against the other side's stake at the start (its
    // objectives by original owner), so what the player takes does not also
    // shrink the measure it is taken against.
    auto weighted = [](int64_t primary, int64_t secondary, int64_t rest) {
        // A primary or secondary objective comes to 20 points and any other to 5, against the
        // single point of a kill.
        return 5 * (4 * (primary + secondary) + rest);
    };
    const unsigned short slot = WhatPlayerAmI();
    const int other = GetSide() == side0 ? 1 : 0;
    int64_t mine = m_scenarioScore;
    // A record outside the player table has no row in the counts, so only its kill points are
    // used.
    if (slot < kMaxPlayers)
        mine += weighted(counts.NetPlayer(slot, vicHexCount_t::colPrimary),
                         counts.NetPlayer(slot, vicHexCount_t::colSecondary),
                         counts.NetPlayer(slot, vicHexCount_t::colOther));
    const int64_t theirs = weighted(counts.OriginalSide(other, vicHexCount_t::colPrimary),
                                    counts.OriginalSide(other, vicHexCount_t::colSecondary),
                                    counts.OriginalSide(other, vicHexCount_t::colOther));
    // Time: a bonus for finishing before the target turn, a penalty after it.
    const gamingInfo_c* info = access.GameInfo();
    // Scaling applies to positive totals alone: on a negative one the bonus would deepen the loss
    // and the penalty would shrink it.
    if (!info->GetMultiPlayerYN() && mine > 0) {
        const int64_t t = info->GetGameTurn();
        const int64_t target = access.ScenInfo()->GetTargetTurn();
        if (target > t) {
            // A fifth of the points for each turn saved: 50 points on turn 10 with target turn 12
            // become 50 + 2 * 50 / 5 = 70.
            mine += (target - t) * mine / 5;
        } else {
            const int64_t late = t - target;
            // A tenth of the points is lost for each late turn, so 50 points three turns late
            // become 35. Past ten turns the result is held at 0, where the formula would go
            // negative. On the target turn itself nothing changes.
            mine = late > 10 ? 0 : mine - late * mine / 10;
        }
    }
    // With no stake to measure against there is no ratio, and the division below would be by zero.
    if (theirs <= 0) return 0;
    const int64_t score = mine * 1000 / theirs;
    if (score > INT32_MAX) return INT32_MAX;
    if (score < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(score);
}
