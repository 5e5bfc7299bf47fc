// Where the tests find the binaries of this build, as Windows paths (Wine
// maps the Linux root to Z:).
#pragma once

#include <string>

namespace q17::test {

// A file of the build tree by its path below the build folder, e.g.
// BuiltFile(L"kanabar/Kanabar.exe") gives "Z:\...\build\win32\kanabar\Kanabar.exe".
std::wstring BuiltFile(const std::wstring& relative);

// The stand-in emulator program.
std::wstring StandinExe();

// The deliverables, where their folders' builds put them.
std::wstring KanabarExe();
std::wstring RapidkeyExe();
std::wstring QuillpostExe();
std::wstring DiskclackModule();
std::wstring DacportModule();

// A Linux path as Wine sees it: "Z:" and backslashes.
std::wstring WindowsPathOf(const std::string& linuxPath);

} // namespace q17::test
