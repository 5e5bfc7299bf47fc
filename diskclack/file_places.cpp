// Finding the sound and settings files in the current folder and beside the
// module, by wide paths of any length.
#include "diskclack/file_places.h"

#include <windows.h>

#include "win/paths.h"

namespace q17::diskclack {
namespace {

std::wstring ModulePath() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ModulePath), &self)) {
        return {};
    }
    return win::ModuleFilePath(self);
}

// Whether an open that failed means the file is not in that folder.
bool NotThere(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

std::wstring ModuleFolder() {
    const std::wstring path = ModulePath();
    const size_t name = path.find_last_of(L'\\');
    return name == std::wstring::npos ? std::wstring() : path.substr(0, name + 1);
}

Folders SoundFolders() {
    const std::wstring module = ModuleFolder();
    if (module.empty()) {
        return {L""};
    }
    return {L"", module, module + L"sounds\\"};
}

Folders SettingsFolders() {
    const std::wstring module = ModuleFolder();
    if (module.empty()) {
        return {L""};
    }
    return {L"", module};
}

win::OwnedFile OpenFirst(const Folders& folders, const std::wstring& name) {
    for (const std::wstring& folder : folders) {
        const std::wstring path = folder.empty() ? name : win::ExtendedPath(folder + name);
        win::OwnedFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file || !NotThere(GetLastError())) {
            return file;
        }
    }
    return {};
}

} // namespace q17::diskclack
