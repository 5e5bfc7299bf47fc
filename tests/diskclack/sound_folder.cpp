// Sound files in a temporary current directory, and a copy of the module in
// folders of its own.
#include "tests/diskclack/sound_folder.h"

#include <windows.h>

#include <cstdio>

#include "tests/support/built_files.h"

namespace q17::diskclack::test {
namespace {

std::wstring Widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

std::wstring CurrentDirectory() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
    return std::wstring(buffer, length);
}

} // namespace

SoundFolder::SoundFolder(const std::map<std::string, drivesound::testing::Bytes>& files)
    : previous_(CurrentDirectory()), files_(files) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int made = 0;
    path_ = std::wstring(temp) + L"diskclack-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++made);
    CreateDirectoryW(path_.c_str(), nullptr);
    for (const auto& [name, bytes] : files_) {
        FILE* file = _wfopen((path_ + L"\\" + Widened(name)).c_str(), L"wb");
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    SetCurrentDirectoryW(path_.c_str());
}

SoundFolder::~SoundFolder() {
    SetCurrentDirectoryW(previous_.c_str());
    for (const auto& entry : files_) {
        DeleteFileW((path_ + L"\\" + Widened(entry.first)).c_str());
    }
    RemoveDirectoryW(path_.c_str());
}

} // namespace q17::diskclack::test

namespace q17::diskclack::test {
namespace {

std::wstring Extended(const std::wstring& path) {
    return path.size() < MAX_PATH ? path : L"\\\\?\\" + path;
}

// Creates the folder and those above it that are missing, at any length.
bool MakeFolders(const std::wstring& folder) {
    for (size_t at = folder.find(L'\\', 3); at != std::wstring::npos;
         at = folder.find(L'\\', at + 1)) {
        CreateDirectoryW((L"\\\\?\\" + folder.substr(0, at)).c_str(), nullptr);
    }
    return CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr) ||
           GetLastError() == ERROR_ALREADY_EXISTS;
}

// Removes the folder and everything in it, at any length.
void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((L"\\\\?\\" + folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolder(path);
            } else {
                DeleteFileW((L"\\\\?\\" + path).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW((L"\\\\?\\" + folder).c_str());
}

} // namespace

ModuleFolders::ModuleFolders(const std::wstring& name, bool beyondMaxPath)
    : previous_(CurrentDirectory()) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int made = 0;
    base_ = std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++made);
    RemoveFolder(base_); // left by an earlier process of the same id
    current_ = base_ + L"\\current";
    module_ = base_ + L"\\module";
    while (beyondMaxPath && module_.size() < MAX_PATH + 40) {
        module_ += L"\\" + std::wstring(40, L'm');
    }
    ready_ = MakeFolders(current_) && MakeFolders(module_ + L"\\sounds") &&
             CopyFileW(q17::test::DiskclackModule().c_str(), ModulePath().c_str(), TRUE) &&
             SetCurrentDirectoryW(current_.c_str());
}

ModuleFolders::~ModuleFolders() {
    SetCurrentDirectoryW(previous_.c_str());
    RemoveFolder(base_);
}

std::wstring ModuleFolders::PathOf(Place place, const std::wstring& name) const {
    switch (place) {
    case Place::Current:
        return current_ + L"\\" + name;
    case Place::Module:
        return Extended(module_ + L"\\" + name);
    case Place::Sounds:
        return Extended(module_ + L"\\sounds\\" + name);
    }
    return {};
}

bool ModuleFolders::Put(Place place, const std::wstring& name,
                        const drivesound::testing::Bytes& bytes) {
    HANDLE file = CreateFileW(PathOf(place, name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool whole =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    return CloseHandle(file) && whole;
}

} // namespace q17::diskclack::test
