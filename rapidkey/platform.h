// The platform's side of the core's interfaces: key names, scan codes and
// the settings file on disk.
#pragma once

#include <string>

#include "core/rapidkey/file_save.h"
#include "core/rapidkey/item_file.h"
#include "core/rapidkey/key_capture.h"
#include "core/rapidkey/key_set.h"

namespace q17::rapidkey {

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

// A name of the stored-set list (in the list's text form) as it is shown.
std::wstring ShownName(std::string_view name, TextForm form);

// A name the user typed, as the list keeps it: through code page 932 (a
// character it lacks becomes "?"), in the list's text form.
std::string TypedName(std::wstring_view typed, TextForm form);

// The settings file at a path of any length, in code page 932 or, when a
// byte-order mark says so, UTF-8 or UTF-16LE. Every replace first keeps the
// file as it is as the backup ".bak" beside it, then writes a temporary
// file in the same folder and puts it in the file's place in one step,
// with the file's attributes and permissions; where that cannot be done the
// file is written in place. A read-only file is never replaced.
class Win32ItemFile : public ItemFileStore, private FileSaveSteps {
  public:
    explicit Win32ItemFile(std::wstring path) : path_(std::move(path)) {}

    FileText ReadAll() override;
    std::string ReplaceAll(std::string_view text, FileEncoding encoding) override;

    const std::wstring& path() const { return path_; }
    std::wstring backupPath() const { return path_ + L".bak"; }
    std::wstring temporaryPath() const { return path_ + L".new"; }

  private:
    std::string KeepBackup() override;
    std::string ReplaceInOneStep(std::string_view bytes) override;
    std::string WriteInPlace(std::string_view bytes) override;

    std::wstring path_;
};

} // namespace q17::rapidkey
