// Random leaders: class, level and powers rolled on the game generator, in a
// fixed order so that every machine of a network game rolls the same leader.
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"

namespace {

// Scales a chance by a difficulty level: a fifth more at level 2, a fifth
// less at level 0.
int Scale(int chance, difficultyAdjustment_e level) {
    if (level == adjustHarder) return chance + chance / 5;
    if (level == adjustEasier) return 4 * chance / 5;
    return chance;
}

// The class power of each equipment class (index 1..9); 0 for none.
constexpr int kClassPowerOfClass[10] = {0, 1, 2, 3, 4, 0, 5, 6, 7, 8};

}  // namespace

signed char leader_c::RollRandomLeader(player_c* player, signed char kind, signed char keepClassYN,
                                       unsigned char maxLevel) {
    if (!GetActiveYN() || !player) return 0;
    quorGetPointer_c accessor;
    const gamingInfo_c* game = accessor.GameInfo();
    random_c* dice = accessor.Random();
    const unsigned short number = player->WhatPlayerAmI();

    int p = player->GetLeaderQuality();
    int s = p;
    p = Scale(p, game->GetDifficultyModifier(kind == 1 ? 1 : 8, number));

    short classSides = 19;
    if (game->GetCampaignYN() && !player->GetComputerYN()) {
        if (game->GetMostCommonLeaderClass() != 0 && game->GetSecondMostCommonLeaderClass() != 0) classSides = 31;
        s = Scale(s, game->GetDifficultyModifier(9, number));
    }

    if (!keepClassYN) {
        int roll = dice->RollDice(1, classSides);
        int c;
        if (roll <= 1)
            c = 9;
        else if (roll == 2)
            c = 8;
        else if (roll <= 4)
            c = 7;
        else if (roll <= 7)
            c = 6;
        else if (roll <= 10)
            c = 4;
        else if (roll <= 13)
            c = 3;
        else if (roll <= 16)
            c = 2;
        else if (roll <= 19)
            c = 1;
        else if (roll <= 27)
            c = game->GetMostCommonLeaderClass();
        else
            c = game->GetSecondMostCommonLeaderClass();
        SetEquipClassType(static_cast<equipClassType_e>(c));
    }

    // Levels above 10 do not exist, so the climb stops there whatever the
    // caller asks.
    const int topLevel = maxLevel < kLevels ? maxLevel : kLevels;
    SetActionMax(2);
    while (m_level < topLevel) {
        if (dice->RollDice(1, 200) > p) break;
        SetActionMax(static_cast<unsigned char>(m_level + 1));
        p = 3 * p / 4;
    }

    SetClassPower(classPowerNone);
    SetSpecialPower(powerNone);
    if (dice->RollDice(1, 1000) <= s) {
        RollLeaderSpecial(number);
        if (dice->RollDice(1, 2000) <= s) RollLeaderSpecial(number);
    }
    return 1;
}

signed char leader_c::RollLeaderSpecial(unsigned short player) {
    if (m_classPower == classPowerNone) {
        int power = (m_class >= 1 && m_class <= 9) ? kClassPowerOfClass[m_class] : 0;
        if (power == 0) return 0;
        return SetClassPower(static_cast<leaderClassPower_e>(power));
    }
    random_c* dice = quorGetPointer_c().Random();
    for (int attempt = 0; attempt < 10; ++attempt) {
        short power = dice->RollDice(1, kMaxLeaderPower);
        if (IsLeaderPowerValidYN(power, player)) return SetSpecialPower(static_cast<leaderPowers_e>(power));
    }
    return SetSpecialPower(static_cast<leaderPowers_e>(32));
}

signed char leader_c::IsLeaderPowerValidYN(short power, unsigned short player) const {
    const int c = m_class;
    const gamingInfo_c* game = quorGetPointer_c().GameInfo();
    bool valid;
    switch (power) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 7:
    case 12:
    case 17:
    case 18:
    case 22:
    case 27:
    case 32: valid = true; break;
    case 2:
    case 9:
    case 19:
    case 23:
    case 30: valid = c < 8; break;
    case 4:
    case 13: valid = c != 6; break;
    case 8:
    case 16:
    case 26:
    case 28: valid = c < 8 && c != 6 && c != 7; break;
    case 10: valid = c < 8 && c != 2 && c != 6 && c != 7; break;
    case 11: valid = c < 8 && c != 1 && c != 6 && c != 7; break;
    case 14: valid = c != 3; break;
    case 15: valid = c == 8 || c == 9; break;
    case 20:
    case 29:
    case 33: valid = c == 1; break;
    case 21: valid = c == 2 || c == 4; break;
    case 24: valid = c != 6 && c != 9; break;
    case 25: valid = game->GetDifficultyModifier(6, player) != adjustHarder; break;
    case 31: valid = c != 1 && game->GetDifficultyModifier(4, player) != adjustHarder; break;
    default: valid = false; break;
    }
    return valid ? 1 : 0;
}
