#!/usr/bin/env python3
"""Checks the release ZIP: exactly the files a user gets, every binary a
32-bit Windows file that needs no DLL beyond Windows' own, and the drive
sounds short 16-bit mono PCM files at 22,050 or 44,100 Hz that are not
silent; the sample diskclack.ini in CR LF lines."""
import array
import io
import re
import subprocess
import sys
import tempfile
import wave
import zipfile

EXPECTED = {
    "Kanabar.exe", "Rapidkey.exe", "Quillpost.exe", "Diskclack.q17", "Dacport.q17",
    "Kanabar.ini", "dacport.ini", "diskclack.ini", "README-en.txt", "README-ja.txt", "LICENSE.txt",
    "sounds/headdown.wav", "sounds/headup.wav", "sounds/seek.wav",
}
BINARIES = {"Kanabar.exe", "Rapidkey.exe", "Quillpost.exe", "Diskclack.q17", "Dacport.q17"}
# DLLs that every Windows installation has.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "comctl32.dll", "winmm.dll",
    "imm32.dll", "advapi32.dll", "shell32.dll", "ole32.dll", "comdlg32.dll", "uxtheme.dll",
}


SOUNDS = {"sounds/headdown.wav", "sounds/headup.wav", "sounds/seek.wav"}


def sound_failures(name, data):
    """What is wrong with a drive sound, as a list of messages."""
    try:
        with wave.open(io.BytesIO(data)) as w:
            channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
            frames = w.readframes(w.getnframes())
    except (wave.Error, EOFError) as error:
        return [f"{name}: not a PCM WAV file ({error})"]
    if (channels, width) != (1, 2) or rate not in (22050, 44100):
        return [f"{name}: {channels} channels of {width} bytes at {rate} Hz, "
                "not 16-bit mono at 22050 or 44100 Hz"]
    samples = array.array("h", frames)
    failures = []
    if not 0 < len(samples) <= rate:
        failures.append(f"{name}: {len(samples)} samples, not a short sound")
    if max((abs(s) for s in samples), default=0) < 1000:
        failures.append(f"{name}: silent")
    return failures


def crlf_lines(data):
    """Whether the text is lines that each end in CR LF."""
    return data.endswith(b"\r\n") and data.count(b"\n") == data.count(b"\r\n") == data.count(b"\r")


def main(zip_path, objdump):
    failures = []
    with zipfile.ZipFile(zip_path) as package, tempfile.TemporaryDirectory() as tmp:
        names = [n for n in package.namelist() if not n.endswith("/")]
        tops = {n.split("/", 1)[0] for n in names}
        if len(tops) != 1:
            failures.append(f"expected one top folder, found {sorted(tops)}")
        files = {n.split("/", 1)[1] for n in names if "/" in n}
        if files != EXPECTED:
            failures.append(f"missing {sorted(EXPECTED - files)}, unexpected {sorted(files - EXPECTED)}")
        for name in names:
            base = name.split("/", 1)[-1]
            if base in SOUNDS:
                failures += sound_failures(base, package.read(name))
            if base == "diskclack.ini" and not crlf_lines(package.read(name)):
                failures.append(f"{base}: not every line ends in CR LF")
            if base not in BINARIES:
                continue
            path = package.extract(name, tmp)
            dump = subprocess.run([objdump, "-p", path], capture_output=True, text=True).stdout
            if "file format pei-i386" not in dump:
                failures.append(f"{base}: not a 32-bit Windows file")
            dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", dump)}
            foreign = dlls - SYSTEM_DLLS
            if foreign:
                failures.append(f"{base}: needs {sorted(foreign)}")
            if not dlls:
                failures.append(f"{base}: no import table read")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{zip_path}: {'bad' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
