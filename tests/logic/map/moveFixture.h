// A small battlefield for the movement tests: a 9 x 7 map of open ground
// (odd columns end at row 5), player 0 (side 0, human) and player 1 (side 1,
// computer), and a mover of player 0 at (4, 3) whose turn has begun. The
// move maps print as text, one row per map row, three characters a hex:
// "  #" impassable, "  ." passable but not reached, else the points left.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "kit/rules/unitsFixture.h"

class MoveFixture : public UnitsFixture {
protected:
    static constexpr int kWidth = 9, kHeight = 7;
    static constexpr coord_t kStart{4, 3};

    void SetUp() override {
        UnitsFixture::SetUp();
        stateBuilder_c().MapSize(kWidth, kHeight);
        Access().GameInfo()->SetActiveSide(side0);
        Access().GameInfo()->SetViewingSide(side0);
    }

    // Equipment `number` of a class and move mode with a move of `move`.
    static equipment_c& MoverEquipment(int number, int equipClass, int moveMode, unsigned char move) {
        equipment_c& e = MakeEquipment(number, equipClass);
        e.m_moveMode = static_cast<moveMode_e>(moveMode);
        e.m_maxMove = move;
        e.m_attributes[attribMove] = 3;
        e.m_attributes[attribFire] = 3;
        return e;
    }

    // A unit whose turn has begun: full move, level-5 leader.
    static unit_c& Mover(int slot, int number, int player, coord_t hex) {
        unit_c& u = MakeUnit(slot, number, player, hex);
        u.m_maxStrength = u.m_strength = 10;
        u.m_ammo = 10;
        u.StartTurnUnitFlags();
        return u;
    }

    // An enemy (player 1) unit, seen or hidden.
    static unit_c& Enemy(int slot, int number, coord_t hex, bool seen) {
        unit_c& u = Mover(slot, number, 1, hex);
        u.m_unitInfo = seen ? unit_c::InfoBit(infoSeen) : 0;
        return u;
    }

    static std::vector<std::string> Points(moveMedium_e medium) {
        return Render(medium, "   ", [](unsigned short d) {
            char cell[8];
            if (d == kNoMoveData)
                std::snprintf(cell, sizeof cell, "  #");
            else if (d & playMap_c::kMoveNotReached)
                std::snprintf(cell, sizeof cell, "  .");
            else
                std::snprintf(cell, sizeof cell, "%3u", d & playMap_c::kMovePoints);
            return std::string(cell);
        });
    }

    // The flags of the cells, one character a hex: Z a seen enemy's zone of
    // control, z a hidden enemy's, H a hidden enemy, p pass only, u an
    // unseen enemy that does not block, b and h a seen and a hidden enemy
    // below a paratroop drop, x an exit hex, # impassable, . none.
    static std::vector<std::string> Flags(moveMedium_e medium) {
        return Render(medium, " ", [](unsigned short d) {
            if (d == kNoMoveData) return std::string("#");
            static constexpr struct {
                unsigned short flag;
                const char* mark;
            } kMarks[] = {{playMap_c::kMoveSeenZoc, "Z"},     {playMap_c::kMoveHiddenEnemy, "H"},
                          {playMap_c::kMoveHiddenZoc, "z"},   {playMap_c::kMovePassOnly, "p"},
                          {playMap_c::kMoveUnseenUnit, "u"},  {playMap_c::kMoveSeenBelow, "b"},
                          {playMap_c::kMoveHiddenBelow, "h"}, {playMap_c::kMoveExitHex, "x"}};
            for (const auto& m : kMarks)
                if (d & m.flag) return std::string(m.mark);
            return std::string(".");
        });
    }

private:
    // One row of text per map row, each hex's cell by `cell` (`off` for a
    // hex off the map), trailing blanks dropped.
    template <typename Cell>
    static std::vector<std::string> Render(moveMedium_e medium, const char* off, Cell cell) {
        std::vector<std::string> rows;
        for (int y = 0; y < kHeight; ++y) {
            std::string row;
            for (int x = 0; x < kWidth; ++x) {
                const coord_t hex = Hex(x, y);
                row += Access().Map()->m_artMap.IsHexOnMapYN(hex) ? cell(PlayMap().GetMoveData(hex, medium)) : off;
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
            rows.push_back(row);
        }
        return rows;
    }
};
