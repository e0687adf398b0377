// Units ready for orders, for the orders and booking tests: a unit of a
// class with 3 move and 3 fire points, a move of 6, whole and dug in as far
// as it goes, its turn just begun; and the command-state bits as the tests
// set and read them.
#pragma once

#include "kit/rules/unitsFixture.h"

// Word 1: given, spent, acted, the lasting effects.
constexpr uint32_t kGiven(int slot) { return 1u << (9 + slot); }
constexpr uint32_t kUsed(int slot) { return 1u << (16 + slot); }
constexpr uint32_t kFireGiven = 1u << 0, kMoveGiven = 1u << 1, kRefitGiven = 1u << 6, kReserveGiven = 1u << 8;
constexpr uint32_t kActed = 1u << 14;
constexpr uint32_t kE0 = 1u << 24, kE1 = 1u << 25, kE3 = 1u << 27, kE4 = 1u << 28;

// Word 2: the turn's counts and the command actions left.
inline uint32_t Counts(unsigned moves, unsigned shots, unsigned orders, unsigned left) {
    return moves | shots << 4 | orders << 8 | left << 16;
}
inline unsigned Moves(const unit_c& u) { return u.m_command[1] & 0xFu; }
inline unsigned Shots(const unit_c& u) { return (u.m_command[1] >> 4) & 0xFu; }
inline unsigned Orders(const unit_c& u) { return (u.m_command[1] >> 8) & 0xFu; }

class OrdersFixture : public UnitsFixture {
protected:
    // Unit `slot` of a player with equipment 20 + class (an aircraft flies)
    // and ammunition in half rounds out of 200.
    static unit_c& Ready(int slot, int equipClass, int level = 10, int player = 0, coord_t hex = Hex(5, 5),
                         unsigned char ammo = 10) {
        equipment_c& e = MakeEquipment(20 + equipClass, equipClass);
        e.m_attributes[attribMove] = 3;
        e.m_attributes[attribFire] = 3;
        e.m_maxMove = 6;
        e.m_maxAmmo = 100;
        if (equipClass == class8Fighter || equipClass == class9Bomber) e.m_moveMode = static_cast<moveMode_e>(2);
        unit_c& u = MakeUnit(slot, 20 + equipClass, player, hex);
        LeaderAt(slot).m_level = static_cast<unsigned char>(level);
        u.m_maxStrength = u.m_strength = 10;
        u.m_ammo = ammo;
        u.m_entrenchLevel = (equipClass == class1Infantry || equipClass == class4AntiTank) ? 3 : 1;
        u.StartTurnUnitFlags();
        return u;
    }

    // A towed gun riding its transport.
    static void TowedAndMounted(unit_c& u) {
        u.Equipment()->m_flags |= equipment_c::flagTowed;
        u.ForceMounted(1);
    }
};
