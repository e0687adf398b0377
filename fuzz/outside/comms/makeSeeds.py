#!/usr/bin/env python3
"""Writes the seed inputs of the networking library's receive-path fuzz entry point.

Run from this folder: python3 makeSeeds.py. Each seed is a list of records
(operation byte, 16-bit little-endian length, bytes) as commsPacket_fuzz.cpp
reads them, built from the packets its session would see: the host (id 100)
with players A (101) and B (102) on links 1 and 2, and a link 3 that has not
said hello.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = 60
SESSION_NAME = 64


def name(text, field=NAME):
    raw = text.encode()[: field - 1]
    return raw + b"\0" * (field - len(raw))


def hello(session, player):
    return bytes([1]) + struct.pack("<HI", 1, session) + name(player)


def data(sender, to, payload):
    return bytes([5]) + struct.pack("<II", sender, to) + payload


def players(entries):
    return bytes([4, len(entries)]) + b"".join(struct.pack("<I", i) + name(n) for i, n in entries)


def probe(nonce):
    return b"TFXQ" + struct.pack("<HI", 1, nonce)


def answer(nonce, session, most, count, is_open, title):
    return b"TFXA" + struct.pack("<HIIBBB", 1, nonce, session, most, count, is_open) + name(title, SESSION_NAME)


def record(op, payload):
    return bytes([op]) + struct.pack("<H", len(payload)) + payload


def write(filename, records):
    folder = os.path.join(HERE, "seeds", "comms_packet")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, filename), "wb") as f:
        f.write(b"".join(record(op, p) for op, p in records))


write("broadcasts", [(0, data(101, 0, b"chat from A")), (1, data(102, 101, b"to A")),
                     (3, data(100, 0, b"from the host")), (3, data(102, 101, b"B to A"))])
write("join_and_leave", [(2, hello(4242, "C")), (2, data(103, 0, b"C here")), (6, bytes([1])),
                         (3, players([(100, "Host"), (101, "Joiner")])), (3, bytes([6]) + struct.pack("<I", 102))])
write("forged", [(0, data(102, 0, b"I am B")), (2, data(101, 0, b"no hello")), (4, data(100, 0, b"stranger")),
                 (3, data(101, 0, b"my own id")), (1, players([(102, "B")]))])
write("discovery", [(5, probe(7)), (5, answer(7, 4242, 4, 2, 1, "Kursk")), (5, answer(7, 0, 0, 9, 3, "bad"))])
write("time", [(2, b""), (7, bytes([40])), (3, bytes([3]) + struct.pack("<I", 0x8877014A))])
write("large", [(0, data(101, 0, bytes(range(256)) * 200))])
