// Sound files in a temporary current directory.
#include "tests/diskclack/sound_folder.h"

#include <windows.h>

#include <cstdio>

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
