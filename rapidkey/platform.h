// The platform's side of the core's interfaces: key names, scan codes and
// the settings file on disk.
#pragma once

#include <string>

#include "core/rapidkey/item_file.h"
#include "core/rapidkey/key_capture.h"
#include "core/rapidkey/key_set.h"
#include "core/text/file_encoding.h"

namespace q17::rapidkey {

using text::ByteOrderMark;
using text::DetectEncoding;
using text::FileEncoding;

// Key names from the keyboard layout (GetKeyNameText), in code page 932;
// characters it lacks become "?", so that the list shows what is kept.
class PlatformKeyNames : public KeyNameSource {
  public:
    std::string KeyName(std::uint32_t keyBits) const override;
};

// Scan codes from the keyboard layout (MapVirtualKey).
class PlatformScanCodes : public ScanCodeMap {
  public:
    std::uint8_t ScanCode(std::uint8_t virtualKey) const override;
};

// The settings file at a path of any length, in code page 932 or, when a
// byte-order mark says so, UTF-8 or UTF-16LE; it is written back in the
// encoding it was read in (a new file in code page 932). Replacing writes a
// temporary file in the same folder and moves it over the old one in one
// step; the first replace of the object's life keeps the old file as the
// backup ".bak" beside it. A read-only file is never replaced.
class Win32ItemFile : public ItemFileStore {
  public:
    explicit Win32ItemFile(std::wstring path) : path_(std::move(path)) {}

    FileText ReadAll() override;
    std::string ReplaceAll(std::string_view text) override;

    const std::wstring& path() const { return path_; }
    std::wstring backupPath() const { return path_ + L".bak"; }

  private:
    std::string KeepBackup();
    std::string WriteReplacement(const std::wstring& temporary, std::string_view bytes);

    std::wstring path_;
    FileEncoding encoding_ = FileEncoding::Cp932;
    bool backupTaken_ = false;
};

} // namespace q17::rapidkey
