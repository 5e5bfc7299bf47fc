#!/usr/bin/env python3
"""Reads every capture that the Wine tests left in the folders below RUNS
(each folder with a "written.txt": the rate, the fewest frames the file may
hold, and the samples written to the device), with Python's own wave module,
as a user's tools would read it after the host ended or was killed. Each must
be a whole file, 16-bit stereo at the "frequency" setting, holding at least
the fewest frames, each one both channels (value - 128) * 256 of the sample
written at its place."""
import pathlib
import struct
import sys
import wave


def faults_of(folder: pathlib.Path) -> list:
    lines = (folder / "written.txt").read_text().split("\n")
    frequency, fewest = (int(word) for word in lines[0].split())
    values = [int(v) for v in lines[1:] if v]
    capture = folder / "Dacport.wav"
    raw = capture.read_bytes()
    faults = []
    try:
        with wave.open(str(capture), "rb") as wav:
            shape = (wav.getnchannels(), wav.getsampwidth(), wav.getframerate())
            count = wav.getnframes()
            frames = wav.readframes(count)
    except (wave.Error, EOFError) as error:
        return [f"not read as a WAV file: {error}"]
    if shape != (2, 2, frequency):
        faults.append(f"channels, width, rate {shape}, expected {(2, 2, frequency)}")
    if not fewest <= count <= len(values):
        faults.append(f"{count} frames, expected {fewest} to {len(values)}")
    if struct.unpack_from("<I", raw, 4)[0] != len(raw) - 8 or len(raw) != 44 + 4 * count:
        faults.append(f"RIFF size {struct.unpack_from('<I', raw, 4)[0]} and {count} frames "
                      f"in a file of {len(raw)} bytes")
    for index, (left, right) in enumerate(struct.iter_unpack("<hh", frames)):
        expected = (values[index] - 128) * 256 if index < len(values) else None
        if (left, right) != (expected, expected):
            faults.append(f"frame {index}: ({left}, {right}), expected ({expected}, {expected})")
            break
    return faults


def main(runs: pathlib.Path) -> int:
    folders = sorted(path.parent for path in runs.glob("*/written.txt"))
    if not folders:
        print(f"{runs}: no captures to read")
        return 1
    failed = 0
    for folder in folders:
        faults = faults_of(folder)
        for fault in faults:
            print(f"{folder.name}: {fault}")
        if not faults:
            print(f"{folder.name}: whole, every frame as written")
        failed += 1 if faults else 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
