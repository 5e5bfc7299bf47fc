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
