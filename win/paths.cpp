// Program and settings paths without fixed-size buffers.
#include "win/paths.h"

#include <windows.h>

namespace q17::win {

std::wstring ModuleFilePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) {
            return {};
        }
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring ProgramPath() {
    return ModuleFilePath(nullptr);
}

std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& extension) {
    size_t name = path.find_last_of(L"\\/");
    size_t dot = path.find_last_of(L'.');
    bool hasExtension = dot != std::wstring::npos && (name == std::wstring::npos || dot > name);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

std::wstring ExtendedPath(const std::wstring& path) {
    if (path.size() < MAX_PATH || path.starts_with(L"\\\\")) {
        return path;
    }
    return L"\\\\?\\" + path;
}

std::wstring ProgramIniPath() {
    return ReplaceExtension(ProgramPath(), L".ini");
}

} // namespace q17::win
