#!/usr/bin/env python3
"""Writes the seed inputs of the rules library's fuzz entry points.

Run from this folder: python3 makeSeeds.py. Each seed is a well-formed file
(or a deliberately odd one) in the little-endian layouts the readers expect.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, filename, data):
    folder = os.path.join(HERE, "seeds", name)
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


write("logic_artmap", "flat.amp", art_map(terrain=lambda x, y: 0))
write("logic_artmap", "varied.amp", art_map(frozen=1))
write("logic_artmap", "oversized_header.amp", art_map(width=65535, height=200, terrain=lambda x, y: 1000 * x - y))
write("logic_artmap", "header_only.amp", art_map()[:7])
write("logic_scenmap", "halves.scm", scen_map())
write("logic_scenmap", "short.scm", scen_map()[:1000])
write("logic_leader", "scenario.ldr", leader(False))
write("logic_leader", "saved.ldr", leader(True, name=b"x" * 30, level=200, klass=99))
write("logic_equipment", "three.eqp",
      equipment(0, 1, 0, 1, 0) + equipment(1, 10, 0, 1) + equipment(2, 8, 2, 4))
write("logic_equipment", "odd_values.eqp",
      equipment(0, 0, 0, 0) + equipment(1, 0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0xFFFFFFFF))
