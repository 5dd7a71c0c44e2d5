#!/usr/bin/env python3
"""Writes the nine bundled pieces into a folder as 1.mid .. 9.mid: calm tunes of 30 to 60
seconds, each in its own key, tempo and instruments. Every instrument is one that the
freepats patch set has, so each voice sounds with the plain Timidity set-up too."""
import os
import sys

from compose import Piece, write_piece

# General MIDI programs, each present in freepats.
PIANO, CELESTA, RHODES, DULCIMER, NYLON_GUITAR, FRETLESS_BASS, ACOUSTIC_BASS = 0, 8, 4, 15, 24, 35, 32
VIOLIN, CELLO, HARP, STRINGS = 40, 42, 46, 48
OBOE, CLARINET, FLUTE, PAN_FLUTE, OCARINA = 68, 71, 73, 75, 79
NEW_AGE, HALO_PAD = 88, 94

PIECES = [
    # tonic, mode, pentatonic, beats, bpm, melody, accompaniment, low voice, figure, low,
    # verse, close, bridge, seed
    Piece(72, "major", True, 4, 72, PIANO, PIANO, STRINGS, "arpeggio", "pad",
          [0, 5, 3, 4], [4, 0], [3, 0, 3, 4], 11),                                   # C major
    Piece(67, "major", False, 3, 66, FLUTE, HARP, CELLO, "arpeggio", "bass",
          [0, 2, 3, 4], [4, 0], [5, 3, 1, 4], 22),                                   # G major
    Piece(64, "minor", True, 4, 76, PAN_FLUTE, HALO_PAD, FRETLESS_BASS, "block", "bass",
          [0, 5, 2, 6], [6, 0], [3, 0, 5, 6], 33),                                   # E minor
    Piece(65, "major", False, 3, 84, CELESTA, RHODES, ACOUSTIC_BASS, "broken", "bass",
          [0, 4, 5, 3], [4, 0], [1, 4, 0, 4], 44),                                   # F major
    Piece(69, "minor", False, 4, 70, VIOLIN, STRINGS, CELLO, "block", "bass",
          [0, 3, 6, 2], [4, 0], [5, 2, 3, 4], 55),                                   # A minor
    Piece(62, "major", False, 4, 80, CLARINET, NYLON_GUITAR, ACOUSTIC_BASS, "fingerpick", "bass",
          [0, 4, 5, 3], [4, 0], [1, 4, 3, 4], 66),                                   # D major
    Piece(70, "major", True, 3, 60, OCARINA, DULCIMER, NEW_AGE, "arpeggio", "pad",
          [0, 3, 0, 4], [4, 0], [5, 1, 3, 4], 77),                                   # B flat major
    Piece(63, "major", False, 4, 74, RHODES, NEW_AGE, FRETLESS_BASS, "block", "bass",
          [0, 5, 1, 4], [4, 0], [3, 2, 5, 4], 88),                                   # E flat major
    Piece(71, "dorian", True, 3, 69, OBOE, NYLON_GUITAR, HALO_PAD, "arpeggio", "pad",
          [0, 3, 0, 6], [6, 0], [2, 3, 0, 6], 99),                                   # B dorian
]


def main(folder):
    assert len({p.tonic % 12 for p in PIECES}) == len(PIECES), "every piece has its own key"
    assert len({p.melody_patch for p in PIECES}) == len(PIECES), "every tune has its own instrument"
    assert len({(p.bpm, p.beats) for p in PIECES}) == len(PIECES), "every piece has its own pace"
    os.makedirs(folder, exist_ok=True)
    for number, piece in enumerate(PIECES, start=1):
        assert 30 <= piece.seconds() <= 60, f"piece {number} lasts {piece.seconds():.1f} s"
        write_piece(piece, os.path.join(folder, f"{number}.mid"))


if __name__ == "__main__":
    main(sys.argv[1])
