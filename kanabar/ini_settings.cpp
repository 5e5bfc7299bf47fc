// Profile reading without a fixed buffer: the value buffer grows until the
// whole value fits, and two different defaults tell a missing key from any
// value.
#include "kanabar/ini_settings.h"

#include <windows.h>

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

} // namespace

std::optional<std::string> IniSettingsSource::Read(std::string_view key) {
    const std::wstring wideKey = FromUtf8(key);
    std::wstring first = ReadValue(path_, wideKey, L"\x1");
    if (first == L"\x1" && ReadValue(path_, wideKey, L"\x2") == L"\x2") {
        return std::nullopt;
    }
    return ToUtf8(first);
}

std::wstring FromUtf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    }
    return out;
}

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                            nullptr, nullptr);
    }
    return out;
}

} // namespace q17::kanabar
