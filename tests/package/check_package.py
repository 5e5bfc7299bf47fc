#!/usr/bin/env python3
"""Checks the release ZIP: exactly the files a user gets, every binary a
32-bit Windows file that needs no DLL beyond Windows' own, with a version
resource that says what it is and whose it is, each program with an icon of
its own, every text file with Windows line ends, the drive sounds short
16-bit mono PCM files at 22,050 or 44,100 Hz that are not silent, and both
read-mes naming every caption, file and settings key of the programs (taken
from the programs' sources and the packaged samples)."""
import array
import io
import pathlib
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
PROGRAMS = {"Kanabar.exe", "Rapidkey.exe", "Quillpost.exe"}
TEXTS = {"Kanabar.ini", "dacport.ini", "diskclack.ini", "README-en.txt", "README-ja.txt", "LICENSE.txt"}
READMES = ("README-en.txt", "README-ja.txt")

# Where the programs' windows get their texts: rows of the control and menu
# tables, caption and title constants, and texts set on a window later.
CAPTION_PATTERNS = [
    re.compile(r'\{L"(?:BUTTON|STATIC)",\s*\w+,\s*L"([^"]+)"'),
    re.compile(r'\{IDM_\w+,\s*L"([^"]+)"\}'),
    re.compile(r'constexpr wchar_t k\w*(?:Caption|Title|Label|Text)\[\]\s*=\s*L"([^"]+)"'),
    re.compile(r'CreateWindowObject\([^,]*,\s*\w+,\s*L"([^"]+)"'),
]
SET_TEXT = re.compile(r"SetWindowTextW\([^;]*")
WIDE_LITERAL = re.compile(r'L"([^"]+)"')


def program_captions(source_dir):
    """Every caption of each program's windows, accelerator marks removed."""
    captions = {}
    for program in ("kanabar", "rapidkey", "quillpost"):
        found = set()
        for path in sorted((source_dir / program).glob("*.[ch]*")):
            source = path.read_text(encoding="utf-8")
            for pattern in CAPTION_PATTERNS:
                found.update(pattern.findall(source))
            for call in SET_TEXT.findall(source):
                found.update(WIDE_LITERAL.findall(call))
        captions[program] = {c.replace("&", "") for c in found if c != "-"}
    return captions


def settings_keys(source_dir, package, top):
    """The keys of the settings files: the packaged samples' (set or
    commented out) and the keys that Rapidkey writes."""
    keys = set()
    for sample in ("Kanabar.ini", "dacport.ini", "diskclack.ini"):
        text = package.read(f"{top}/{sample}").decode("ascii")
        keys.update(re.findall(r"^;?(\w+)=", text, re.MULTILINE))
    item_file = (source_dir / "core/rapidkey/item_file.cpp").read_text(encoding="utf-8")
    keys.update(re.findall(r'"(\w+)="', item_file))
    return keys


def readme_failures(package, top, source_dir, files):
    """What the read-mes leave out of what a user sees and handles."""
    failures = []
    captions = program_captions(source_dir)
    for program, found in captions.items():
        if len(found) < 6:
            failures.append(f"{program}: only {sorted(found)} found as captions in its sources")
    named = set().union(*captions.values()) | settings_keys(source_dir, package, top)
    named |= {pathlib.PurePosixPath(f).name for f in files}
    named.add("Rapidkey.ini")
    for readme in READMES:
        text = package.read(f"{top}/{readme}").decode("utf-8-sig")
        missing = sorted(n for n in named if n not in text)
        if missing:
            failures.append(f"{readme} does not name {missing}")
        # The captions write ウィンドウ; other spellings only inside a caption.
        prose = text
        for caption in named:
            prose = prose.replace(caption, "")
        if "ウインドウ" in prose:
            failures.append(f"{readme} writes ウインドウ where the captions write ウィンドウ")
    return failures


def resource_failures(name, resources):
    """What is missing from a binary's resources (windres' listing)."""
    failures = []
    values = dict(re.findall(r'VALUE "(\w+)", "([^"]*)"', resources))
    description = values.get("FileDescription", "")
    stem = name.rsplit(".", 1)[0]
    if not description.startswith(stem) or len(description.split()) < 4:
        failures.append(f"{name}: FileDescription {description!r} does not say what it is")
    if not values.get("LegalCopyright", "").startswith("Copyright"):
        failures.append(f"{name}: no LegalCopyright")
    if name in PROGRAMS and "RT_GROUP_ICON" not in resources:
        failures.append(f"{name}: no icon")
    return failures


def icon_bytes(resources):
    """The image data of a binary's icons, as windres lists it."""
    return re.findall(r"RT_ICON \*/\n(BEGIN.*?\nEND)", resources, re.DOTALL)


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


def main(zip_path, objdump, windres, source_dir):
    failures = []
    icons = {}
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
            if base in TEXTS and re.search(rb"(?<!\r)\n", package.read(name)):
                failures.append(f"{base}: a line that does not end in CR LF")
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
            resources = subprocess.run([windres, "-i", path, "-O", "rc"], capture_output=True,
                                       text=True, encoding="utf-8", errors="replace").stdout
            failures += resource_failures(base, resources)
            if base in PROGRAMS:
                icons[base] = icon_bytes(resources)
        if len({repr(i) for i in icons.values()}) != len(PROGRAMS):
            failures.append("the programs do not each have an icon of their own")
        if len(tops) == 1:
            failures += readme_failures(package, tops.pop(), pathlib.Path(source_dir), files)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{zip_path}: {'bad' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
