#!/usr/bin/env python3
"""Writes the seed inputs of the rules library's file-record fuzz entry points:
the art map, scenario map and play map (map/), and the equipment, leader,
unit and player records (forces/).

Run from this folder: python3 makeSeeds.py. Each seed is a well-formed record
or file in the little-endian layout its reader expects (naming the fuzz
state's equipment, leaders and players where it names any), or a deliberately
odd one with values out of every range. The scenario and saved-game seeds are
written by scenario/makeSeeds.cpp.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, filename, data):
    """Writes seeds/<name>/<filename> in the area folder the name starts with."""
    area = name.split("_")[0]
    folder = os.path.join(HERE, area, "seeds", name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, filename), "wb") as f:
        f.write(data)


def art_map(width=39, height=34, frozen=0, terrain=lambda x, y: (x + y) % 22):
    out = struct.pack("<hHHb", 7, width, height, frozen)
    for x in range(39):
        for y in range(34):
            elevation = ((x * 37 + y * 11) % 9) * 110 - 220
            road = (1 << ((x + y) % 6 + 1)) if (x + y) % 5 == 0 else 0
            name = (0x27000004 + 32 * (x * 34 + y)) if (x * y) % 7 == 1 else 0
            out += struct.pack("<ihBbBI", terrain(x, y), elevation, road, (x + y) & 1, 0, name)
    return out


def scen_map():
    out = b""
    for x in range(39):
        for y in range(34):
            player = 0 if x < 20 else 1
            bits = player | (player << 1) | (0x0C if (x, y) in ((5, 5), (30, 20)) else 0)
            owner = 0x63000000 + 32 * player
            deploy = owner if x in (0, 38) else 0
            out += struct.pack("<HIIIII", bits, owner, deploy, 0, deploy, owner)
    return out


def leader(portrait, name=b"Hans Gruber", level=4, klass=3):
    out = struct.pack("<H6s", 1, b"\0" * 6)
    out += struct.pack("<II", 0x62000024, 0x62000028)
    if portrait:
        out += struct.pack("<I", 0x6B000020)
    out += name.ljust(30, b"\0")[:30]
    out += struct.pack("<BIHIIB", 100, klass, 100 * level, 12, 3, level)
    out += struct.pack("<10H", *range(10))
    out += struct.pack("<10I", *([0x65000024] + [0] * 9))
    out += struct.pack("<Ib9s", 4, 1, b"\0" * 9)
    return out


def equipment(number, klass, move_mode, nation, flags=1):
    out = struct.pack("<IIII", flags, 0x24000004 + 32 * number, 0x24000008 + 32 * number, klass)
    out += bytes([3, 2, 10, 5, 1, 10, 10, 10, 10, 0, 0, 0])
    out += struct.pack("<I", 0)
    out += bytes([1, 2, 2, 0])
    out += struct.pack("<I", move_mode)
    out += bytes([8, 10, 0, 0])
    out += struct.pack("<I", nation)
    out += bytes([40, 5]) + b"\0" * 14
    return out


def object_id(owner, kind, number, string=0, group=0):
    return (owner << 29) | (kind << 24) | (group << 16) | ((number & 0x7FF) << 5) | (string << 2)


def unit_id(slot):
    return object_id(3, 6, slot)


def leader_id(slot):
    return object_id(3, 2, slot)


def player_id(slot):
    return object_id(3, 3, slot)


def equip_id(number):
    return object_id(1, 4, number)


def unit(info=0, command=(0, 0), status=4, strength=10, suppression=1, hits=0b1010, refits=0, ammo=9,
         entrench=1, combats=0, location=(5, 5), mission=1, focus=(7, 7), activation=2, turn=1, ai_status=1,
         group=0, cur_move=3, replacement=0, max_strength=12, equip=21, leader=0, player=0, own=0,
         reserved=b"\0" * 12):
    out = struct.pack("<III", info, command[0], command[1])
    out += struct.pack("<iBBHBBBB", status, strength, suppression, hits, refits, ammo, entrench, combats)
    out += struct.pack("<hh", *location)
    out += struct.pack("<ihhi", mission, focus[0], focus[1], activation)
    out += struct.pack("<B3x", turn)
    out += struct.pack("<i", ai_status)
    out += struct.pack("<B3x", group)
    out += struct.pack("<BBB", cur_move, replacement, max_strength)
    out += struct.pack("<IIII", equip_id(equip) if equip >= 0 else 0xFFFFFFFF, leader_id(leader), player_id(player),
                       unit_id(own))
    out += reserved
    assert len(out) == 83
    return out


def player(leaders, equipment, roster, side=0, flags=0x11, password=b"secret", nation=1, kit_value=None):
    out = b"".join(struct.pack("<I", leaders[i] if i < len(leaders) else 0) for i in range(140))
    out += b"".join(struct.pack("<I", equipment[i][0] if i < len(equipment) else 0) for i in range(40))
    out += bytes(equipment[i][1] if i < len(equipment) else 0 for i in range(40))
    out += b"".join(struct.pack("<I", roster[i] if i < len(roster) else 0) for i in range(37))
    out += b"".join(struct.pack("<I", equip_id(30 + i) if i < 3 else 0) for i in range(30))
    kits = [kit_value(k, c) if kit_value else (equip_id(1 + (k * 10 + c) % 39) if k < 5 else 0)
            for k in range(9) for c in range(10)]
    out += b"".join(struct.pack("<I", v) for v in kits)
    out += bytes((k + c) % 4 for k in range(9) for c in range(10))
    out += struct.pack("<i", side)
    out += bytes(12 for _ in range(30))
    out += struct.pack("<B", flags)
    out += b"".join(struct.pack("<H", i * 3) for i in range(10))
    out += b"".join(struct.pack("<H", i) for i in range(10))
    out += struct.pack("<BBBB", 1, 2, 1, 0)
    out += struct.pack("<i", 42)
    out += password.ljust(20, b"\0")[:20]
    out += struct.pack("<BBBBHi", 8, 20, 2, 1, 100, nation)
    out += struct.pack("<b", 0)
    out += b"\0" * 19
    assert len(out) == 1611
    return out


def play_map(cell):
    out = b""
    for x in range(39):
        for y in range(34):
            out += cell(x, y)
    assert len(out) == 53040
    return out


def play_cell(x, y):
    spot = bytes(((x + y) * 7 % 100, (x * y) % 100, (x * 3) % 100, (y * 5) % 100))
    by_air = bytes(((x + 2 * y) % 60, 0))
    screen = bytes((0, (x * y) % 5))
    screening = struct.pack("<II", 0, unit_id((x + y) % 60) if (x + y) % 9 == 0 else 0)
    flags = bytes(((x + y) & 3,))
    concentration = bytes((x % 3, y % 3))
    continent = bytes(((x // 10) + 1,))
    units = struct.pack("<II", unit_id((x * 34 + y) % 60) if (x * y) % 17 == 1 else 0, 0)
    ground = 0xFFFF if (x + y) % 4 else 0x0100 | (x % 20)
    air = 0xFFFF if (x + y) % 3 else 0x0400 | (y % 20)
    moves = struct.pack("<HBBHBB", ground, (x + y) % 7, 0, air, (x * y) % 7, 0)
    return spot + by_air + screen + screening + flags + concentration + continent + units + moves + b"\0" * 4


def odd_cell(x, y):
    return bytes(((x * 131 + y * 71 + i * 29) & 0xFF) for i in range(40))


def main():
    write("map_artmap", "flat.amp", art_map(terrain=lambda x, y: 0))
    write("map_artmap", "varied.amp", art_map(frozen=1))
    write("map_artmap", "oversized_header.amp", art_map(width=65535, height=200, terrain=lambda x, y: 1000 * x - y))
    write("map_artmap", "header_only.amp", art_map()[:7])
    write("map_scenmap", "halves.scm", scen_map())
    write("map_scenmap", "short.scm", scen_map()[:1000])
    write("forces_leader", "scenario.ldr", leader(False))
    write("forces_leader", "saved.ldr", leader(True, name=b"x" * 30, level=200, klass=99))
    write("forces_equipment", "three.eqp",
          equipment(0, 1, 0, 1, 0) + equipment(1, 10, 0, 1) + equipment(2, 8, 2, 4))
    write("forces_equipment", "odd_values.eqp",
          equipment(0, 0, 0, 0) + equipment(1, 0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0xFFFFFFFF))

    write("forces_unit", "on_map.unt", unit())
    write("forces_unit", "air_transported.unt", unit(info=(1 << 14) | (1 << 12) | (1 << 3), equip=28, own=3,
                                                    command=(0x03FFFFFF, 0x00030000)))
    write("forces_unit", "odd_values.unt", unit(status=9, location=(-1, 40), ai_status=7, group=200, max_strength=40,
                                               strength=90, hits=0xFFFF, equip=-1, leader=2047, player=1000,
                                               own=59, info=0xFFFFFFFF, reserved=b"\xff" * 12))
    write("forces_unit", "short.unt", unit()[:50])

    write("forces_player", "in_use.ply", player([leader_id(i) for i in range(10)],
                                               [(equip_id(21), 3), (equip_id(22), 1)],
                                               [unit_id(0), unit_id(1)]))
    write("forces_player", "odd_values.ply", player([0xFFFFFFFF] * 140, [(0xFFFFFFFF, 255)] * 40, [0xFFFFFFFF] * 37,
                                                   side=7, flags=0xFF, password=b"A" * 20, nation=99,
                                                   kit_value=lambda k, c: 0xFFFFFFFF))
    write("forces_player", "short.ply", player([], [], [])[:1000])

    write("map_playmap", "varied.pmp", play_map(play_cell))
    write("map_playmap", "odd_values.pmp", play_map(odd_cell))
    write("map_playmap", "short.pmp", play_map(play_cell)[:4000])


if __name__ == "__main__":
    main()
