#!/usr/bin/env python3
"""Writes the seed inputs of the campaign fuzz entry points: campaign files,
campaign histories and high-score files, each well formed or holding odd
values in the fields the game uses as counts, indices and ids.

Run from this folder: python3 makeSeeds.py.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, filename, data):
    folder = os.path.join(HERE, "seeds", name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, filename), "wb") as f:
        f.write(data)


def object_id(owner, kind, number, string=0, group=0):
    return (owner << 29) | (kind << 24) | (group << 16) | ((number & 0x7FF) << 5) | (string << 2)


def scen(n):
    return object_id(3, 5, n)


def brief(n, string):
    return object_id(3, 12, n, string, 1)


def link(next_scen=0, zone=0, promotions=0, flags=(0, 0, 0, 0), bonus=()):
    out = struct.pack("<III", brief(1, 2) if next_scen else 0, next_scen, brief(1, 1) if next_scen else 0)
    out += struct.pack("<BB", zone, promotions) + bytes(flags)
    entries = list(bonus) + [(0, 0, 0)] * (6 - len(bonus))
    for number, klass, rarity in entries:
        out += struct.pack("<B3xII", number, klass & 0xFFFFFFFF, rarity & 0xFFFFFFFF)
    assert len(out) == 90
    return out


def campaign(records, starts, n=None, side=0, nation=1, reserved=b"\0" * 16):
    n = len(records) if n is None else n
    out = struct.pack("<IIIiiB", object_id(3, 9, 1, 1), object_id(3, 9, 1, 2), object_id(3, 10, 1), side, nation, n)
    out += reserved
    for i in range(4):
        nxt, zone = starts[i] if i < len(starts) else (0, 0)
        out += struct.pack("<IIB", brief(i, 2) if nxt else 0, nxt, zone)
    for scenario, links in records:
        out += struct.pack("<I", scenario)
        for k in range(8):
            out += links[k] if k < len(links) else link()
    return out


def history(played, records=None, name=b"Gen. Lee", campaign=1, difficulty=10, nation=1):
    out = struct.pack("<II", object_id(3, 9, campaign), object_id(3, 9, 1, 4))
    out += name.ljust(30, b"\0")[:30]
    out += struct.pack("<hiB", difficulty, nation, played)
    for i in range(played + 1):
        r = records[i] if records and i < len(records) else {}
        out += struct.pack("<IiB", r.get("scen", scen(11 + i) if i <= played else 0), r.get("level", 0 if i < played else -1),
                           r.get("link", 1))
        out += struct.pack("<10H", *r.get("kills", [i] * 10))
        out += struct.pack("<10H", *r.get("dead", [1] * 10))
        out += struct.pack("<iii", r.get("score", 100 * i), r.get("bonus", 5), r.get("cumulative", 90 + i))
        out += struct.pack("<bbBBB", r.get("protoLeader", 1), r.get("protoEquip", 0), r.get("promotions", 3),
                           r.get("zone", 2), r.get("zone", 2))
        out += struct.pack("<I", r.get("name", object_id(3, 5, 11 + i, 1, 1)))
        out += r.get("reserved", b"\0" * 11)
    assert len(out) == 45 + 81 * (played + 1)
    return out


def main():
    two = campaign(
        [(scen(11), [link(scen(12), 3, 2, (0, 0, 1, 0)), link(scen(12), 4, 1, (1, 0, 0, 1), [(2, 2, 1), (1, 4, 3)])]),
         (scen(12), [])],
        [(scen(11), 1)])
    assert len(two) == 1521
    write("campaign_file", "two_scenarios.cmp", two)
    odd_links = [link(scen(60 - k), 255, 255, (2, 1, 1, 1), [(255, 0x7FFFFFFF, -1), (9, 10, 9), (1, -5, 4)])
                 for k in range(8)]
    odd = campaign([(scen(n), odd_links) for n in range(1, 61)], [(scen(5), 200), (0, 0), (scen(61), 9)], side=7,
                   nation=99, reserved=b"\xff" * 16)
    write("campaign_file", "sixty_odd.cmp", odd)
    write("campaign_file", "too_many.cmp", campaign([(scen(11), [])], [(scen(11), 1)], n=61))

    write("campaign_history", "two_played.his", history(2))
    write("campaign_history", "thirty_played.his", history(30))
    odd_records = [{"level": 7, "link": 200, "promotions": 255, "zone": 255, "scen": 0xFFFFFFFF, "score": -2**31,
                    "cumulative": 2**31 - 1, "protoLeader": 5, "kills": [65535] * 10, "reserved": b"\xff" * 11}]
    write("campaign_history", "odd_values.his", history(0, odd_records, name=b"N" * 30, nation=77, difficulty=-32768))
    write("campaign_history", "too_many.his", history(31)[:45 + 81 * 3])

    write("campaign_highscores", "empty.ini", bytes([0]))
    write("campaign_highscores", "full.ini", bytes([10]) + b"".join(
        history(i % 4, [{"cumulative": 1000 - 37 * i}] * 5, name=b"General %d" % i) for i in range(10)))
    write("campaign_highscores", "eleven.ini", bytes([11]) + b"".join(history(0) for _ in range(11)))


if __name__ == "__main__":
    main()
