// A fresh current directory holding the sound files a test gives, for the
// module to load; the old directory comes back and the folder goes away at
// the end.
#pragma once

#include <map>
#include <string>

#include "core/drivesound/test_files.h"

namespace q17::diskclack::test {

class SoundFolder {
  public:
    explicit SoundFolder(const std::map<std::string, drivesound::testing::Bytes>& files = {});
    ~SoundFolder();
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    const std::wstring& path() const { return path_; }

  private:
    std::wstring previous_;
    std::wstring path_;
    std::map<std::string, drivesound::testing::Bytes> files_;
};

} // namespace q17::diskclack::test

namespace q17::diskclack::test {

// The places Diskclack looks for its files in.
enum class Place { Current, Module, Sounds };

// A copy of Diskclack.q17 in a module folder with a "sounds" subfolder, and a
// current folder beside it, under a fresh folder of the temporary folder whose
// name the test gives; the module folder lies deeper than MAX_PATH when asked.
// The old current folder comes back and everything goes away at the end.
class ModuleFolders {
  public:
    ModuleFolders(const std::wstring& name, bool beyondMaxPath);
    ~ModuleFolders();
    ModuleFolders(const ModuleFolders&) = delete;
    ModuleFolders& operator=(const ModuleFolders&) = delete;

    // Writes a file into the place; false when it cannot.
    bool Put(Place place, const std::wstring& name, const drivesound::testing::Bytes& bytes);
    // The full path of a file in the place, in the "\\?\" form when long.
    std::wstring PathOf(Place place, const std::wstring& name) const;
    // The copy of the module, as LoadLibraryW takes it.
    std::wstring ModulePath() const { return PathOf(Place::Module, L"Diskclack.q17"); }
    const std::wstring& ModuleFolder() const { return module_; }
    bool ready() const { return ready_; }

  private:
    std::wstring previous_;
    std::wstring base_;
    std::wstring current_;
    std::wstring module_;
    bool ready_ = false;
};

} // namespace q17::diskclack::test
