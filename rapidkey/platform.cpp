// Key names, scan codes and file access through the Win32 API.
#include "rapidkey/platform.h"

#include "win/text.h"

#include <windows.h>

namespace q17::rapidkey {

namespace {

constexpr int kKeyNameChars = 16;

// Paths beyond MAX_PATH need the "\\?\" form to reach the file API.
std::wstring ExtendedPath(const std::wstring& path) {
    if (path.size() < MAX_PATH || path.starts_with(L"\\\\")) {
        return path;
    }
    return L"\\\\?\\" + path;
}

std::string ErrorText(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text != nullptr ? text : L"";
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    if (message.empty()) {
        message = L"error " + std::to_wstring(error);
    }
    return win::ToCp932(message);
}

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// Writes all bytes; false with GetLastError set on the first failure.
bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

std::string PlatformKeyNames::KeyName(std::uint32_t keyBits) const {
    wchar_t name[kKeyNameChars] = {};
    GetKeyNameTextW(static_cast<LONG>(keyBits), name, kKeyNameChars);
    return win::ToCp932(name);
}

std::uint8_t PlatformScanCodes::ScanCode(std::uint8_t virtualKey) const {
    return static_cast<std::uint8_t>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
}

std::string Win32ItemFile::ReadAll() {
    FileHandle file(CreateFileW(ExtendedPath(path_).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    if (!file.valid()) {
        return bytes;
    }
    char buffer[1 << 16];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    return bytes;
}

std::string Win32ItemFile::ReplaceAll(std::string_view bytes) {
    std::wstring temporary = ExtendedPath(path_ + L".new");
    DWORD error = ERROR_SUCCESS;
    {
        FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            return ErrorText(GetLastError());
        }
        if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
            error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
        }
    }
    if (error == ERROR_SUCCESS && MoveFileExW(temporary.c_str(), ExtendedPath(path_).c_str(),
                                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    if (error == ERROR_SUCCESS) {
        error = GetLastError();
    }
    DeleteFileW(temporary.c_str());
    return ErrorText(error);
}

} // namespace q17::rapidkey
