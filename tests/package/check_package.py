#!/usr/bin/env python3
"""Checks the release ZIP: exactly the files a user gets, every binary a
32-bit Windows file that needs no DLL beyond Windows' own."""
import re
import subprocess
import sys
import tempfile
import zipfile

EXPECTED = {
    "Kanabar.exe", "Rapidkey.exe", "Quillpost.exe", "Diskclack.q17", "Dacport.q17",
    "Kanabar.ini", "dacport.ini", "README-en.txt", "README-ja.txt", "LICENSE.txt",
}
BINARIES = {"Kanabar.exe", "Rapidkey.exe", "Quillpost.exe", "Diskclack.q17", "Dacport.q17"}
# DLLs that every Windows installation has.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "comctl32.dll", "winmm.dll",
    "imm32.dll", "advapi32.dll", "shell32.dll", "ole32.dll", "comdlg32.dll", "uxtheme.dll",
}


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
