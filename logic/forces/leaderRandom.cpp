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
    // The division drops fractions: 37 becomes 37 + 7 = 44 at the harder level and 148 / 5 = 29 at
    // the easier one.
    if (level == adjustHarder) return chance + chance / 5;
    if (level == adjustEasier) return 4 * chance / 5;
    return chance;
}

// The class power of each equipment class (index 1..9); none for class 5.
constexpr leaderClassPower_e kClassPowerOfClass[kNumTableClasses] = {classPower0None,
                                                                     classPower1CloseCombat,
                                                                     classPower2Pursuit,
                                                                     classPower3Scouting,
                                                                     classPower4DigIn,
                                                                     classPower0None,
                                                                     classPower5SecondProtectiveFire,
                                                                     classPower6LongerRange,
                                                                     classPower7KeenEye,
                                                                     classPower8AllWeather};

}  // namespace

// An inactive leader or a null player returns 0 before any die is rolled, so the generator does
// not move. After that the order is class, level, powers, and the powers depend on the class being
// set already.
signed char leader_c::RollRandomLeader(player_c* player, signed char kind, signed char keepClassYN,
                                       unsigned char maxLevel) {
    if (!GetActiveYN() || !player) return 0;
    quorGetPointer_c accessor;
    const gamingInfo_c* game = accessor.GameInfo();
    random_c* dice = accessor.Random();
    const unsigned short number = player->WhatPlayerAmI();

    int p = player->GetLeaderQuality();
    // Taken before the level modifier is applied, so that modifier changes the climb but not the
    // chance of powers.
    int s = p;
    p = Scale(p, game->GetDifficultyModifier(kind == 1 ? modifier1AiLeaders : modifier8LeaderLevels, number));

    // With 19 sides the two common-class branches below cannot be reached. They open only for a
    // human player in a campaign when both common classes are known; then 20..27 gives the most
    // common class and 28..31 the second.
    short classSides = 19;
    if (game->GetCampaignYN() && !player->GetComputerYN()) {
        if (game->GetMostCommonLeaderClass() != class0None && game->GetSecondMostCommonLeaderClass() != class0None)
            classSides = 31;
        s = Scale(s, game->GetDifficultyModifier(modifier9LeaderPowers, number));
    }

    // Keeping the class also skips its die, so machines that must agree have to pass the same
    // value here.
    if (!keepClassYN) {
        const int roll = dice->RollDice(1, classSides);
        equipClassType_e c;
        if (roll <= 1)
            c = class9Bomber;
        else if (roll == 2)
            c = class8Fighter;
        else if (roll <= 4)
            c = class7AntiAir;
        else if (roll <= 7)
            c = class6Artillery;
        else if (roll <= 10)
            c = class4AntiTank;
        else if (roll <= 13)
            c = class3Recon;
        else if (roll <= 16)
            c = class2Armour;
        else if (roll <= 19)
            c = class1Infantry;
        else if (roll <= 27)
            c = game->GetMostCommonLeaderClass();
        else
            c = game->GetSecondMostCommonLeaderClass();
        SetEquipClassType(c);
    }

    // Levels above 10 do not exist, so the climb stops there whatever the
    // caller asks.
    const int topLevel = maxLevel < kLevels ? maxLevel : kLevels;
    SetActionMax(2);
    while (m_level < topLevel) {
        // The chance is p in 200 and loses a quarter after each success, rounded down. Starting
        // from 100 it runs 100, 75, 56, 42, or 50 percent, then 37.5, 28 and 21. The first failure
        // ends the climb.
        if (dice->RollDice(1, 200) > p) break;
        SetActionMax(static_cast<unsigned char>(m_level + 1));
        p = 3 * p / 4;
    }

    // Both powers are cleared first because RollLeaderSpecial looks at m_classPower to decide
    // which kind to give. An old class power would make the first call roll a special power.
    SetClassPower(classPower0None);
    SetSpecialPower(power0None);
    // The second roll happens only after the first succeeds, and at half its chance. With s at 100
    // that is 10 percent for the class power, then 5 percent of those for a special power as well.
    if (dice->RollDice(1, 1000) <= s) {
        RollLeaderSpecial(number);
        if (dice->RollDice(1, 2000) <= s) RollLeaderSpecial(number);
    }
    return 1;
}

// Gives the class power when there is none yet, and otherwise rolls a special power. A class whose
// table entry is empty returns 0 and stays without a class power, so a second call for it ends the
// same way.
signed char leader_c::RollLeaderSpecial(unsigned short player) {
    if (m_classPower == classPower0None) {
        // The range test keeps the table index within 1..9.
        const leaderClassPower_e power =
            (m_class >= class1Infantry && m_class <= class9Bomber) ? kClassPowerOfClass[m_class] : classPower0None;
        if (power == classPower0None) return 0;
        return SetClassPower(power);
    }
    random_c* dice = quorGetPointer_c().Random();
    // Invalid numbers are rolled again, up to ten times, so the count of dice used depends on the
    // class and the difficulty settings. Those must match wherever the same leader is to be
    // rolled.
    for (int attempt = 0; attempt < 10; ++attempt) {
        short power = dice->RollDice(1, kMaxLeaderPower);
        if (IsLeaderPowerValidYN(power, player)) return SetSpecialPower(static_cast<leaderPowers_e>(power));
    }
    // The fallback after ten misses is a power that IsLeaderPowerValidYN accepts for every class,
    // so it needs no check.
    return SetSpecialPower(power32Survivor);
}

// Judges by the current class, so a class change afterwards is not checked again here. Ground
// means the classes below the fighter, which includes artillery and anti-aircraft; powers that do
// not suit those two exclude them by name.
signed char leader_c::IsLeaderPowerValidYN(short power, unsigned short player) const {
    const int c = m_class;
    const bool ground = c < class8Fighter;
    const gamingInfo_c* game = quorGetPointer_c().GameInfo();
    bool valid;
    switch (power) {
    case power1AttackBonus:
    case power3AmbushProof:
    case power5HardToKill:
    case power6ExtraStrength:
    case power7SavesAmmunition:
    case power12ExtraMove:
    case power17Deadly:
    case power18IgnoresZonesOfControl:
    case power22Tireless:
    case power27Lucky:
    case power32Survivor: valid = true; break;
    case power2DefenceBonus:
    case power9AllTerrain:
    case power19LargerProfile:
    case power23RiverCrossing:
    case power30Conqueror: valid = ground; break;
    case power4FiresFirst:
    case power13ExtraSpotting: valid = c != class6Artillery; break;
    case power8Shock:
    case power16CloseAssault:
    case power26LongerRange:
    case power28Crushing: valid = ground && c != class6Artillery && c != class7AntiAir; break;
    case power10Overrun: valid = ground && c != class2Armour && c != class6Artillery && c != class7AntiAir; break;
    case power11InfantrySupport:
        valid = ground && c != class1Infantry && c != class6Artillery && c != class7AntiAir;
        break;
    case power14FreeFirstMove: valid = c != class3Recon; break;
    case power15TankHunter: valid = c == class8Fighter || c == class9Bomber; break;
    case power20QuickEntrench:
    case power29NoSupportFire:
    case power33NightDrop: valid = c == class1Infantry; break;
    case power21SupportingFire: valid = c == class2Armour || c == class4AntiTank; break;
    case power24Suppressor: valid = c != class6Artillery && c != class9Bomber; break;
    // Refused only when this player's refit modifier is at the harder level; the extra ammunition
    // power below treats the ammunition modifier the same way.
    case power25ThriftyRefit: valid = game->GetDifficultyModifier(modifier6Refit, player) != adjustHarder; break;
    case power31ExtraAmmunition:
        valid = c != class1Infantry && game->GetDifficultyModifier(modifier4Ammunition, player) != adjustHarder;
        break;
    default: valid = false; break;
    }
    return valid ? 1 : 0;
}
