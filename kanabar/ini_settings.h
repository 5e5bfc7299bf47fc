// Kanabar's settings file: section "Env" of the private-profile file.
#pragma once

#include "core/kana/bar/settings.h"

#include <string>

namespace q17::kanabar {

// Reads keys of section "Env" with the platform's profile functions; values
// come back as UTF-8.
class IniSettingsSource : public SettingsSource {
  public:
    explicit IniSettingsSource(std::wstring path) : path_(std::move(path)) {}
    std::optional<std::string> Read(std::string_view key) override;

  private:
    std::wstring path_;
};

// UTF-8 <-> UTF-16 for settings values and class names.
std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

} // namespace q17::kanabar
