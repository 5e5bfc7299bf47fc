// The platform's side of the core's interfaces: key names, scan codes and
// the settings file on disk.
#pragma once

#include "core/rapidkey/item_file.h"
#include "core/rapidkey/key_capture.h"
#include "core/rapidkey/key_set.h"

#include <string>

namespace q17::rapidkey {

// Key names from the keyboard layout (GetKeyNameText), in code page 932.
class PlatformKeyNames : public KeyNameSource {
  public:
    std::string KeyName(std::uint32_t keyBits) const override;
};

// Scan codes from the keyboard layout (MapVirtualKey).
class PlatformScanCodes : public ScanCodeMap {
  public:
    std::uint8_t ScanCode(std::uint8_t virtualKey) const override;
};

// The settings file at a path of any length. Replacing writes a temporary
// file in the same folder and moves it over the old one in one step.
class Win32ItemFile : public ItemFileStore {
  public:
    explicit Win32ItemFile(std::wstring path) : path_(std::move(path)) {}

    std::string ReadAll() override;
    std::string ReplaceAll(std::string_view bytes) override;

    const std::wstring& path() const { return path_; }

  private:
    std::wstring path_;
};

} // namespace q17::rapidkey
