"""Standard MIDI File writing: one track (format 0) from timed events."""
import struct


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def note_on(channel, pitch, velocity):
    return bytes([0x90 | channel, pitch, velocity])


def note_off(channel, pitch):
    return bytes([0x80 | channel, pitch, 0])


def program(channel, patch):
    return bytes([0xC0 | channel, patch])


def control(channel, number, value):
    return bytes([0xB0 | channel, number, value])


def tempo(beats_per_minute):
    return bytes([0xFF, 0x51, 0x03]) + round(60_000_000 / beats_per_minute).to_bytes(3, "big")


def write_format0(path, ticks_per_quarter, events):
    """Writes (tick, event bytes) pairs in time order; at one tick the note-offs go first,
    so a note repeated at once is not cut by its predecessor's end."""
    ordered = sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80))
    track = bytearray()
    now = 0
    for time, data in ordered:
        track += var_len(time - now) + data
        now = time
    track += var_len(0) + bytes([0xFF, 0x2F, 0x00])
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks_per_quarter)
    with open(path, "wb") as f:
        f.write(header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track))
