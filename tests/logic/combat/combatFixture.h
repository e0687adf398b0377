// A small battle for the combat tests: the flat open map of UnitsFixture
// with hidden units off, and helpers that put fighting units on it with a
// strength, actions and ammunition, give them orders and leader powers, and
// run the combat object.
#pragma once

#include <gtest/gtest.h>

#include "combat_c.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/unitsFixture.h"
#include "scenInfo_c.h"
#include "settings_c.h"

// Reaches the combat object's private steps for tests of one step.
class combatTestAccess_c {
public:
    static unsigned short HurtAttributes(combat_c& c, combatants_e t, short e, short* kills, unsigned short bits,
                                         short* working, unsigned char tier) {
        return c.HurtAttributes(t, e, kills, bits, working, tier);
    }
    static unsigned short EstHurtAttributes(combat_c& c, combatants_e t, short e, short* kills, unsigned short bits,
                                            short* working, unsigned char tier) {
        return c.EstHurtAttributes(t, e, kills, bits, working, tier);
    }
    static void SetEquipmentUsed(combat_c& c, combatants_e t, const equipment_c* e) { c.m_values[t].equipment = e; }
};

class CombatFixture : public UnitsFixture {
protected:
    // Equipment numbers from 21 on: 1..20 are the transports.
    static constexpr int kInfantry = 21;
    static constexpr int kArmour = 22;
    static constexpr int kArtillery = 23;
    static constexpr int kAntiAir = 24;
    static constexpr int kFighter = 25;
    static constexpr int kBomber = 26;
    static constexpr int kAntiTank = 27;
    static constexpr int kFort = 28;
    static constexpr int kRecon = 29;

    void SetUp() override {
        UnitsFixture::SetUp();
        Access().Settings()->SetHiddenOnYN(0);
        Access().GameInfo()->SetViewingSide(side0);
        const int classes[][2] = {
            {kInfantry, class1Infantry}, {kArmour, class2Armour},      {kArtillery, class6Artillery},
            {kAntiAir, class7AntiAir},   {kFighter, class8Fighter},    {kBomber, class9Bomber},
            {kAntiTank, class4AntiTank}, {kFort, class5Fortification}, {kRecon, class3Recon}};
        for (const auto& [number, equipClass] : classes) MakeEquipment(number, equipClass, 2, 1);
        EquipAt(kArtillery).m_firingRange = 4;
        EquipAt(kAntiAir).m_firingRange = 2;
        EquipAt(kFighter).m_defenseType = targetAir;
        EquipAt(kBomber).m_defenseType = targetAir;
        EquipAt(kArmour).m_defenseType = targetHard;
    }

    // A unit ready to fight: strength 10 of 10, five command actions, full
    // ammunition, seen by the enemy, its leader of level 5.
    static unit_c& Fighter(int slot, int equipment, int player, coord_t hex) {
        unit_c& u = MakeUnit(slot, equipment, player, hex);
        u.m_maxStrength = 10;
        u.m_strength = 10;
        u.m_command[1] = 5u << 16;
        u.m_ammo = 20;
        u.m_unitInfo |= unit_c::InfoBit(infoSeen);
        return u;
    }

    // Gives the unit other equipment, and its leader that equipment's class.
    static void Equip(int slot, int equipment) {
        UnitAt(slot).m_equipId = quorGetPointer_c::EquipId(static_cast<unsigned short>(equipment));
        LeaderAt(slot).m_class = EquipAt(equipment).m_class;
    }
    static void MoveTo(int slot, coord_t hex) {
        UnitAt(slot).m_location = hex;
        PlayMap().FillUnitMap();
    }
    // Gives a special order of the unit's class by its button slot.
    static void GiveOrder(unit_c& u, int slot) { u.m_command[0] |= 1u << (9 + slot); }
    static void SpecialPower(int leaderSlot, leaderPowers_e p) { LeaderAt(leaderSlot).m_specialPower = p; }
    static void ClassPower(int leaderSlot, leaderClassPower_e p) { LeaderAt(leaderSlot).m_classPower = p; }

    // The turn's shots booked for the unit (second command-state word).
    static unsigned ShotsTaken(const unit_c& u) { return (u.m_command[1] >> 4) & 0xFu; }

    static combat_c& Combat() { return *Access().Combat(); }
    static objectID_c Id(int slot) { return quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)); }
    static signed char Estimate(int attacker, int defender) {
        return Combat().DoCombat(Id(attacker), Id(defender), 0, 1);
    }
    static signed char Attack(int attacker, int defender) {
        return Combat().DoCombat(Id(attacker), Id(defender), 0, 0);
    }
    static const cardDisplay_t& Card(combatants_e c) { return *Combat().GetCombatCard(c, 0); }
    static const combatValues_t& Values(combatants_e c) { return *Combat().GetCombatValues(c); }
    static const resultRecord_t& Row(short i) { return *Combat().GetResultRecord(i); }
};

// The usual fight: infantry of player 0 in slot 0 attacks infantry of player
// 1 in slot 1 beside it, under a fixed seed.
class TwoInfantryFixture : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        stateBuilder_c().Seed(19400510);
        Fighter(0, kInfantry, 0, Hex(5, 5));
        Fighter(1, kInfantry, 1, Hex(6, 5));
    }
};
