#!/usr/bin/env python3
"""Reads the capture file that capture_writer_test left, with Python's own
wave module, and compares every frame with the samples that were written:
16-bit stereo at the "frequency" setting, both channels (value - 128) * 256."""
import pathlib
import struct
import sys
import wave


def main(folder: pathlib.Path) -> int:
    lines = (folder / "written.txt").read_text().split()
    frequency, values = int(lines[0]), [int(v) for v in lines[1:]]
    capture = folder / "Dacport.wav"
    raw = capture.read_bytes()
    faults = []
    with wave.open(str(capture), "rb") as wav:
        shape = (wav.getnchannels(), wav.getsampwidth(), wav.getframerate(), wav.getnframes())
        if shape != (2, 2, frequency, len(values)):
            faults.append(f"channels, width, rate, frames {shape}, expected "
                          f"{(2, 2, frequency, len(values))}")
        frames = wav.readframes(len(values))
    if struct.unpack_from("<I", raw, 4)[0] != len(raw) - 8:
        faults.append(f"RIFF size {struct.unpack_from('<I', raw, 4)[0]}, file {len(raw)} bytes")
    for index, (left, right) in enumerate(struct.iter_unpack("<hh", frames)):
        expected = (values[index] - 128) * 256
        if (left, right) != (expected, expected):
            faults.append(f"frame {index}: ({left}, {right}), expected ({expected}, {expected})")
            break
    for fault in faults:
        print(f"{capture}: {fault}")
    if not faults:
        print(f"{capture}: {len(values)} frames at {frequency} Hz as written")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
