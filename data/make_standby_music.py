#!/usr/bin/env python3
"""Writes the stand-by music: a short calm melody as a Standard MIDI File (format 0)."""
import sys

from smf import control, note_off, note_on, program, tempo, write_format0


def main(path):
    ticks = 480  # per quarter note
    # A slow pentatonic tune over soft sustained chords: (pitch, quarters) pairs.
    melody = [(67, 2), (69, 1), (72, 1), (74, 2), (72, 2), (69, 2), (67, 1), (64, 1), (62, 4),
              (64, 2), (67, 1), (69, 1), (72, 2), (69, 2), (67, 2), (64, 1), (62, 1), (60, 4)]
    chords = [(48, 55, 60), (45, 52, 57), (43, 50, 55), (48, 55, 60)]
    events = []  # (time, bytes)
    events.append((0, tempo(60)))
    events.append((0, program(0, 0)))   # piano for the tune
    events.append((0, program(1, 94)))  # a soft pad for the chords (one the freepats set has)
    events.append((0, control(1, 7, 70)))
    t = 0
    for pitch, quarters in melody:
        length = quarters * ticks
        events.append((t, note_on(0, pitch, 72)))
        events.append((t + length - 20, note_off(0, pitch)))
        t += length
    total = t
    bar = total // len(chords)
    for i, chord in enumerate(chords):
        for pitch in chord:
            events.append((i * bar, note_on(1, pitch, 48)))
            events.append(((i + 1) * bar - 10, note_off(1, pitch)))
    write_format0(path, ticks, events)


if __name__ == "__main__":
    main(sys.argv[1])
