// Kanabar's settings file: section "Env" of the private-profile file.
#pragma once

#include <string>

#include "core/kanabar/settings.h"

namespace q17::kanabar {

// Reads keys of section "Env" with the platform's profile functions, from a
// file whose path is shorter than MAX_PATH; values come back as UTF-8.
class IniSettingsSource : public SettingsSource {
  public:
    explicit IniSettingsSource(std::wstring path) : path_(std::move(path)) {}
    std::optional<std::string> Read(std::string_view key) override;

  private:
    std::wstring path_;
};

// The settings in the file at path, of any length; the defaults when it is
// missing or cannot be read.
Settings ReadSettingsFile(const std::wstring& path);

} // namespace q17::kanabar
