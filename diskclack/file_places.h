// Where Diskclack looks for its files: the current folder first (as earlier
// versions did), then the folder that holds Diskclack.q17, then, for the
// sounds, that folder's "sounds" subfolder; so that unpacking the package
// beside the module is enough.
#pragma once

#include <string>
#include <vector>

#include "win/owned.h"

namespace q17::diskclack {

// Folders in the order they are looked in, each ending in a backslash; an
// empty one is the current folder, where a file is opened by its bare name.
using Folders = std::vector<std::wstring>;

// The folder that holds this DLL, of any length, ending in a backslash;
// empty when it cannot be told.
std::wstring ModuleFolder();

// The sound files': the current folder, the module's, its "sounds".
Folders SoundFolders();
// The settings file's: the current folder, the module's.
Folders SettingsFolders();

// Opens name for reading (others may read it too) in the first folder that
// has it: a folder without the file is passed over; a file there that will
// not open ends the search, with nothing open.
win::OwnedFile OpenFirst(const Folders& folders, const std::wstring& name);

} // namespace q17::diskclack
