// Where a program keeps its settings: beside the program file.
#pragma once

#include <string>

namespace q17::win {

// The full path of the running program, of any length.
std::wstring ProgramPath();

// The program's path with its extension replaced by ".ini" (appended when
// the file name has none).
std::wstring ProgramIniPath();

// Replaces the extension of the last path component (or appends one).
std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& extension);

} // namespace q17::win
