"""Composes a short calm piece: a sixteen-bar tune in the form A A' B A' over a chord
progression, with an accompaniment figure and a low voice, ending on a held tonic chord.
The tune is drawn with a seeded random walk: chord tones on the strong beats, steps
between them, the phrases closing on the tonic."""
import random
from dataclasses import dataclass

from smf import control, note_off, note_on, program, tempo, write_format0

TICKS = 480  # per quarter note

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
}
# The tune may keep to the five notes of the pentatonic scale within its mode.
PENTATONIC = {"major": [0, 1, 2, 4, 5], "minor": [0, 2, 3, 4, 6], "dorian": [0, 2, 3, 4, 6]}

# Calm bar rhythms in quarter notes, and the closing bar of a phrase.
RHYTHMS = {
    4: [[2, 1, 1], [1, 1, 2], [3, 1], [1.5, 0.5, 2], [2, 2], [1, 1, 1, 1], [1, 0.5, 0.5, 2]],
    3: [[2, 1], [1, 1, 1], [1.5, 0.5, 1], [1, 2], [1, 0.5, 0.5, 1]],
}
CLOSINGS = {4: [[2, 2], [1, 1, 2], [3, 1]], 3: [[2, 1], [1, 2], [3]]}

MELODY, ACCOMPANIMENT, LOW = 0, 1, 2


@dataclass
class Piece:
    tonic: int            # MIDI pitch of the tune's tonic
    mode: str             # a key of SCALES
    pentatonic: bool      # the tune keeps to the pentatonic notes
    beats: int            # quarter notes per bar: 3 or 4
    bpm: int
    melody_patch: int     # General MIDI programs
    accompaniment_patch: int
    low_patch: int
    figure: str           # "arpeggio", "broken", "block" or "fingerpick"
    low: str              # "bass" (the root) or "pad" (the held chord)
    verse: list           # four chord roots (scale degrees 0..6) of phrase A
    close: list           # the two roots that end A' in place of A's last two, the last 0
    bridge: list          # four roots of B
    seed: int

    def seconds(self):
        return (16 + 1) * self.beats * 60 / self.bpm


def pitch_of(piece, degree, octave_shift=0):
    scale = SCALES[piece.mode]
    return piece.tonic + 12 * (degree // 7 + octave_shift) + scale[degree % 7]


def chord_classes(piece, root):
    return {pitch_of(piece, root + step) % 12 for step in (0, 2, 4)}


def tune_pitches(piece):
    """Every pitch the tune may use, from a fifth below the tonic to a tenth above."""
    degrees = PENTATONIC[piece.mode] if piece.pentatonic else range(7)
    classes = {SCALES[piece.mode][d] for d in degrees}
    return [p for p in range(piece.tonic - 7, piece.tonic + 17) if (p - piece.tonic) % 12 in classes]


class Tune:
    def __init__(self, piece):
        self.piece = piece
        self.dice = random.Random(piece.seed)
        self.pitches = tune_pitches(piece)
        self.centre = piece.tonic + 4
        self.last = piece.tonic + (7 if self.dice.random() < 0.5 else 4)

    def nearest(self, candidates):
        # Small leaps first, a repeated note seldom, with a pull back towards the middle.
        return min(candidates, key=lambda p: abs(p - self.last) + (4 if p == self.last else 0)
                   + 0.3 * abs(p - self.centre) + self.dice.random() * 3)

    def step(self):
        i = min(range(len(self.pitches)), key=lambda k: abs(self.pitches[k] - self.last))
        move = self.dice.choice([-1, -1, 1, 1, -2, 2])
        if self.last > self.centre + 5:
            move = -abs(move)
        elif self.last < self.centre - 5:
            move = abs(move)
        return self.pitches[max(0, min(len(self.pitches) - 1, i + move))]

    def bar(self, root, rhythm, ending=()):
        """One bar of (pitch, quarters) over the chord on root; ending: pitch classes, the
        first the tune has is the bar's last note."""
        notes = []
        at = 0
        for k, length in enumerate(rhythm):
            strong = at == 0 or (self.piece.beats == 4 and at == 2)
            chord = [p for p in self.pitches if p % 12 in chord_classes(self.piece, root)]
            closing = [c for c in ending if any(p % 12 == c for p in self.pitches)]
            if closing and k == len(rhythm) - 1:
                pitch = self.nearest([p for p in self.pitches if p % 12 == closing[0]])
            elif strong and chord:
                pitch = self.nearest(chord)
            else:
                pitch = self.step()
            notes.append((pitch, length))
            self.last = pitch
            at += length
        return notes

    def phrase(self, roots, ending, opening=()):
        """Four bars over roots, the last closing on ending; opening bars are kept as given."""
        bars = list(opening)
        if bars:
            self.last = bars[-1][-1][0]
        for root in roots[len(bars):3]:
            bars.append(self.bar(root, self.dice.choice(RHYTHMS[self.piece.beats])))
        bars.append(self.bar(roots[3], self.dice.choice(CLOSINGS[self.piece.beats]), ending))
        return bars


def classes_of(piece, degrees):
    return [pitch_of(piece, d) % 12 for d in degrees]


def compose_tune(piece):
    """Sixteen bars of (pitch, quarters) lists: A (open ending), A' (A's first half, then a
    close on the tonic), B (ending on the last chord's root or fifth), and A' again."""
    tune = Tune(piece)
    verse = tune.phrase(piece.verse, classes_of(piece, [1, 4, 2]))
    answer = tune.phrase(piece.verse[:2] + piece.close, classes_of(piece, [0]), opening=verse[:2])
    last = piece.bridge[3]
    bridge = tune.phrase(piece.bridge, classes_of(piece, [last, last + 4, last + 2]))
    return verse + answer + bridge + answer


def accompaniment(piece, root, start, velocity):
    """The figure of one bar over the chord on root, an octave below the tune."""
    low = [pitch_of(piece, root + step, -1) for step in (0, 2, 4)]
    bar = piece.beats * TICKS
    events = []

    def play(pitches, at, length, vel=velocity):
        for p in pitches:
            events.append((start + at, note_on(ACCOMPANIMENT, p, vel)))
            events.append((start + at + length - 10, note_off(ACCOMPANIMENT, p)))

    eighth = TICKS // 2
    if piece.figure == "block":
        play(low, 0, bar)
    elif piece.figure == "broken":
        play([low[0] - 12], 0, bar, velocity + 4)
        for beat in range(1, piece.beats):
            play(low[1:] + [low[0] + 12], beat * TICKS, TICKS)
    else:
        up = [low[0], low[2], low[0] + 12, low[1] + 12, low[2] + 12, low[1] + 12, low[0] + 12, low[2]]
        if piece.figure == "fingerpick":
            up = [low[0] - 12, low[2], low[1] + 12, low[2], low[0] + 12, low[2], low[1] + 12, low[2]]
        for k in range(piece.beats * 2):
            # Each note rings on to the end of the bar, as on a harp or a guitar.
            play([up[k % len(up)]], k * eighth, bar - k * eighth, velocity - (0 if k % 2 == 0 else 8))
    return events


def low_voice(piece, root, start, length):
    if piece.low == "bass":
        pitches = [pitch_of(piece, root, -2)]
        velocity = 58
    else:
        pitches = [pitch_of(piece, root + step, -1) for step in (0, 2, 4)]
        velocity = 40
    events = []
    for p in pitches:
        events.append((start, note_on(LOW, p, velocity)))
        events.append((start + length - 10, note_off(LOW, p)))
    return events


def write_piece(piece, path):
    dice = random.Random(piece.seed + 1)
    events = [(0, tempo(piece.bpm))]
    for channel, patch, volume, pan in ((MELODY, piece.melody_patch, 100, 64),
                                        (ACCOMPANIMENT, piece.accompaniment_patch, 78, 44),
                                        (LOW, piece.low_patch, 72, 84)):
        events += [(0, program(channel, patch)), (0, control(channel, 7, volume)),
                   (0, control(channel, 10, pan)), (0, control(channel, 91, 50))]
    bar = piece.beats * TICKS
    answer = piece.verse[:2] + piece.close
    roots = piece.verse + answer + piece.bridge + answer
    for index, notes in enumerate(compose_tune(piece)):
        start = index * bar
        at = start
        for pitch, quarters in notes:
            length = int(quarters * TICKS)
            events.append((at, note_on(MELODY, pitch, 72 + dice.randint(-6, 6))))
            events.append((at + length - 12, note_off(MELODY, pitch)))
            at += length
        events += accompaniment(piece, roots[index], start, 50 + dice.randint(-4, 4))
        events += low_voice(piece, roots[index], start, bar)
    # A closing bar: the tonic held by every voice.
    end = 16 * bar
    chord = [pitch_of(piece, step, -1) for step in (0, 2, 4)]
    for channel, pitches, velocity in ((MELODY, [piece.tonic], 66), (ACCOMPANIMENT, chord, 44)):
        for p in pitches:
            events += [(end, note_on(channel, p, velocity)), (end + bar - 10, note_off(channel, p))]
    events += low_voice(piece, 0, end, bar)
    write_format0(path, TICKS, events)
