#!/usr/bin/env python3
"""Writes the stand-by music: a short calm melody as a Standard MIDI File (format 0)."""
import struct
import sys


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def main(path):
    ticks = 480  # per quarter note
    # A slow pentatonic tune over soft sustained chords: (pitch, quarters) pairs.
    melody = [(67, 2), (69, 1), (72, 1), (74, 2), (72, 2), (69, 2), (67, 1), (64, 1), (62, 4),
              (64, 2), (67, 1), (69, 1), (72, 2), (69, 2), (67, 2), (64, 1), (62, 1), (60, 4)]
    chords = [(48, 55, 60), (45, 52, 57), (43, 50, 55), (48, 55, 60)]
    events = []  # (time, bytes)
    events.append((0, bytes([0xFF, 0x51, 0x03]) + (1000000).to_bytes(3, "big")))  # 60 bpm
    events.append((0, bytes([0xC0, 0])))   # piano for the tune
    events.append((0, bytes([0xC1, 89])))  # warm pad for the chords
    events.append((0, bytes([0xB1, 7, 70])))
    t = 0
    for pitch, quarters in melody:
        length = quarters * ticks
        events.append((t, bytes([0x90, pitch, 72])))
        events.append((t + length - 20, bytes([0x80, pitch, 0])))
        t += length
    total = t
    bar = total // len(chords)
    for i, chord in enumerate(chords):
        for pitch in chord:
            events.append((i * bar, bytes([0x91, pitch, 48])))
            events.append(((i + 1) * bar - 10, bytes([0x81, pitch, 0])))
    events.sort(key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80))
    track = bytearray()
    now = 0
    for time, data in events:
        track += var_len(time - now) + data
        now = time
    track += var_len(0) + bytes([0xFF, 0x2F, 0x00])
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks)
    with open(path, "wb") as f:
        f.write(header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


if __name__ == "__main__":
    main(sys.argv[1])
