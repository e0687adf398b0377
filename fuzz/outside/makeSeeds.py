#!/usr/bin/env python3
"""Writes the seed inputs of the movie reader's and the sound loader's fuzz
entry points.

Run from this folder: python3 makeSeeds.py. Each seed is a well-formed file
in the layouts of include/MovieFile.h and include/WaveFile.h.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# The folder of each entry point and its name in tfx_fuzz.
ENTRIES = {"video": "video_movie", "audio": "audio_wave"}


def write(folder, name, data):
    path = os.path.join(HERE, folder, "seeds", ENTRIES[folder], name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def movie(width, height, pictures, rate=(10, 1), sound=None):
    """pictures: lists of width*height 5-6-5 pixels, or None for a repeat."""
    rate_hz, channels, samples = sound if sound else (0, 0, [])
    out = b"TFXM" + struct.pack("<HHIIIIIIHHI", 1, 40, width, height, rate[0], rate[1], len(pictures),
                                rate_hz, channels, 16 if sound else 0, len(samples) // max(channels, 1))
    if sound:
        packed = zlib.compress(struct.pack("<%dh" % len(samples), *samples))
        out += struct.pack("<I", len(packed)) + packed
    for picture in pictures:
        if picture is None:
            out += struct.pack("<BBBBI", 0, 0, 0, 0, 0)
        else:
            packed = zlib.compress(struct.pack("<%dH" % len(picture), *picture))
            out += struct.pack("<BBBBI", 1, 0, 0, 0, len(packed)) + packed
    return out


def wave(rate, channels, bits, samples, extra=b""):
    if bits == 16:
        data = struct.pack("<%dh" % len(samples), *samples)
    else:
        data = bytes(samples)
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra
    body += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    gradient = [(x * 2048 + y * 32) & 0xFFFF for y in range(6) for x in range(8)]
    flat = [0xF800] * 48
    write("video", "three_frames.bik", movie(8, 6, [gradient, flat, None]))
    write("video", "with_sound.bik", movie(8, 6, [flat, gradient], (30000, 1001),
                                           (8000, 2, [(i * 97) % 2000 - 1000 for i in range(160)])))
    write("video", "one_pixel.bik", movie(1, 1, [[0x1234]]))
    tone = [int(8000 * ((i % 40) / 20.0 - 1)) for i in range(400)]
    write("audio", "mono16.wav", wave(22050, 1, 16, tone))
    write("audio", "stereo8.wav", wave(8000, 2, 8, [(i * 7) % 256 for i in range(101 * 2)]))
    write("audio", "with_list.wav", wave(44100, 1, 16, tone[:50], b"LIST" + struct.pack("<I", 5) + b"INFOx\0"))


if __name__ == "__main__":
    main()
