// The device's settings from "dacport.ini" in the process's current directory.
#pragma once

#include <string>

#include "core/dacport/settings.h"

namespace q17::dacport {

// The settings file's path: the current directory, of any length, and the
// file name.
std::wstring SettingsPath();

class ProfileSettings : public SettingsSource {
  public:
    explicit ProfileSettings(const std::wstring& path);
    int32_t ReadInt(const char* key, int32_t fallback) override;

  private:
    std::wstring path_;
};

} // namespace q17::dacport
