#!/usr/bin/env python3
"""Writes expression.mid, the example the command-line host runs through the plug-in.

One track, 500 ticks per quarter note at 120 beats per minute, so one tick is
exactly one millisecond (48 samples at 48 kHz): times below are milliseconds.
On channel 1: three notes, one volume change, a stepped expression (CC 11)
curve and a pitch-bend wiggle; on channel 2: two expression values.

Usage: make_expression_example.py [OUTPUT]   (default: expression.mid beside this script)
"""
import os
import struct
import sys

TICKS_PER_QUARTER = 500
MICROSECONDS_PER_QUARTER = 500000  # 120 bpm

CH1, CH2 = 0, 1
EXPRESSION, VOLUME = 11, 7

# (time in ms, MIDI message bytes)
EVENTS = [
    (0, [0xB0 | CH1, EXPRESSION, 0]),
    (0, [0x90 | CH1, 60, 100]),
    (50, [0xB0 | CH1, VOLUME, 100]),
    (100, [0xB0 | CH1, EXPRESSION, 40]),
    (600, [0xB0 | CH1, EXPRESSION, 80]),
    (1000, [0x80 | CH1, 60, 64]),
    (1000, [0x90 | CH1, 64, 90]),
    (1200, [0xB0 | CH1, EXPRESSION, 20]),
    (1800, [0xB0 | CH1, EXPRESSION, 100]),
    (2000, [0x80 | CH1, 64, 64]),
    (2000, [0x90 | CH1, 67, 80]),
    (2600, [0xB0 | CH1, EXPRESSION, 60]),
    (2900, [0xE0 | CH1, 0x00, 0x50]),  # bend up: 0x2800
    (3000, [0x80 | CH1, 67, 64]),
    (3000, [0xE0 | CH1, 0x00, 0x40]),  # back to the centre: 0x2000
    (3100, [0xB0 | CH2, EXPRESSION, 90]),
    (3300, [0xB0 | CH2, EXPRESSION, 30]),
]
END_OF_TRACK_MS = 3500


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def track_bytes():
    data = bytearray()
    data += variable_length(0) + bytes([0xFF, 0x51, 3]) + MICROSECONDS_PER_QUARTER.to_bytes(3, "big")
    data += variable_length(0) + bytes([0xFF, 0x58, 4, 4, 2, 24, 8])  # 4/4
    now = 0
    for time, message in EVENTS:
        data += variable_length(time - now) + bytes(message)
        now = time
    data += variable_length(END_OF_TRACK_MS - now) + bytes([0xFF, 0x2F, 0])
    return bytes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "expression.mid")
    track = track_bytes()
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)


if __name__ == "__main__":
    main()
