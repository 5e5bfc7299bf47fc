// Setting and restoring the prefix's LogPixels.
#include "tests/support/display_dpi.h"

namespace q17::test {

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";

std::optional<DWORD> ReadLogPixels() {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

void WriteLogPixels(std::optional<DWORD> dpi) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    if (dpi.has_value()) {
        RegSetValueExW(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*dpi),
                       sizeof *dpi);
    } else {
        RegDeleteValueW(key, kLogPixels);
    }
    RegCloseKey(key);
}

} // namespace

DWORD PrefixDisplayDpi() {
    return ReadLogPixels().value_or(96);
}

ScopedDisplayDpi::ScopedDisplayDpi(DWORD dpi) : previous_(ReadLogPixels()) {
    WriteLogPixels(dpi);
}

ScopedDisplayDpi::~ScopedDisplayDpi() {
    WriteLogPixels(previous_);
}

} // namespace q17::test
