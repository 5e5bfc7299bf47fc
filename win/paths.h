// Where a program keeps its settings: beside the program file.
#pragma once

#include <windows.h>

#include <string>

namespace q17::win {

// The full path of a loaded module's file (an exe or a DLL), of any length;
// empty when it cannot be read.
std::wstring ModuleFilePath(HMODULE module);

// The full path of the running program, of any length.
std::wstring ProgramPath();

// The program's path with its extension replaced by ".ini" (appended when
// the file name has none).
std::wstring ProgramIniPath();

// Replaces the extension of the last path component (or appends one).
std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& extension);

// A full path of MAX_PATH characters or more in the "\\?\" form, which the
// file functions take at any length; a shorter one, or one that begins with
// "\\" already, as it is.
std::wstring ExtendedPath(const std::wstring& path);

} // namespace q17::win
