// Reads the settings keys with the system's profile reader, so that a missing
// file, section or key gives the default.
#include "dacport/profile_settings.h"

#include <windows.h>

#include <cstring>

namespace q17::dacport {

namespace {

// The settings names are ASCII.
std::wstring Widen(const char* ascii) {
    return std::wstring(ascii, ascii + strlen(ascii));
}

std::wstring CurrentDirectory() {
    std::wstring directory;
    for (;;) {
        const DWORD needed = GetCurrentDirectoryW(0, nullptr);
        if (needed == 0) {
            return {};
        }
        directory.resize(needed);
        const DWORD length = GetCurrentDirectoryW(needed, directory.data());
        if (length < needed) {
            directory.resize(length);
            return directory;
        }
        // The directory changed between the two calls and grew: ask again.
    }
}

// The profile reader cannot open a path of MAX_PATH characters or more; the
// file's short name, when the volume has one, reaches it all the same.
std::wstring ReachablePath(const std::wstring& path) {
    if (path.size() < MAX_PATH) {
        return path;
    }
    std::wstring shortPath(path.size() + 1, L'\0');
    const DWORD length =
        GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
    if (length == 0 || length >= shortPath.size()) {
        return path;
    }
    shortPath.resize(length);
    return shortPath;
}

} // namespace

ProfileSettings::ProfileSettings(const std::wstring& path) : path_(ReachablePath(path)) {}

std::wstring SettingsPath() {
    std::wstring path = CurrentDirectory();
    if (path.empty() || path.back() != L'\\') {
        path += L'\\';
    }
    return path + Widen(kSettingsFileName);
}

int32_t ProfileSettings::ReadInt(const char* key, int32_t fallback) {
    return static_cast<int32_t>(GetPrivateProfileIntW(Widen(kSettingsSection).c_str(),
                                                      Widen(key).c_str(), fallback, path_.c_str()));
}

} // namespace q17::dacport
