// Profile reading without a fixed buffer: the value buffer grows until the
// whole value fits, and two different defaults tell a missing key from any
// value. The profile functions take paths shorter than MAX_PATH only (in the
// "\\?\" form too they answer as for a missing file): a file with a longer
// path is read through a copy in the temporary folder, so that the same
// rules read it.
#include "kanabar/ini_settings.h"

#include <windows.h>

#include "win/paths.h"
#include "win/text.h"

namespace q17::kanabar {

namespace {

constexpr wchar_t kSection[] = L"Env";

// The value of key, or fallback when the key or the file is missing.
std::wstring ReadValue(const std::wstring& path, const std::wstring& key, const wchar_t* fallback) {
    std::wstring value(256, L'\0');
    for (;;) {
        DWORD n = GetPrivateProfileStringW(kSection, key.c_str(), fallback, value.data(),
                                           static_cast<DWORD>(value.size()), path.c_str());
        if (n + 1 < value.size()) {
            value.resize(n);
            return value;
        }
        value.resize(value.size() * 2);
    }
}

// A copy of a file in the temporary folder, deleted with the object; no
// path when the file or the folder cannot be used.
class TemporaryCopy {
  public:
    explicit TemporaryCopy(const std::wstring& path) {
        wchar_t folder[MAX_PATH + 1];
        wchar_t name[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
        if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"kb", 0, name) == 0) {
            return;
        }
        if (CopyFileW(win::ExtendedPath(path).c_str(), name, FALSE)) {
            path_ = name;
        } else {
            DeleteFileW(name);
        }
    }
    ~TemporaryCopy() {
        if (!path_.empty()) {
            DeleteFileW(path_.c_str());
        }
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    const std::wstring& path() const { return path_; }

  private:
    std::wstring path_;
};

Settings ReadSettingsAt(const std::wstring& path) {
    IniSettingsSource source(path);
    return ReadSettings(source);
}

} // namespace

std::optional<std::string> IniSettingsSource::Read(std::string_view key) {
    const std::wstring wideKey = win::FromUtf8(key);
    std::wstring first = ReadValue(path_, wideKey, L"\x1");
    if (first == L"\x1" && ReadValue(path_, wideKey, L"\x2") == L"\x2") {
        return std::nullopt;
    }
    return win::ToUtf8(first);
}

Settings ReadSettingsFile(const std::wstring& path) {
    if (path.size() < MAX_PATH) {
        return ReadSettingsAt(path);
    }
    TemporaryCopy copy(path);
    return copy.path().empty() ? Settings{} : ReadSettingsAt(copy.path());
}

} // namespace q17::kanabar
