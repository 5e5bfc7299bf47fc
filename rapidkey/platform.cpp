// Key names, scan codes and file access through the Win32 API.
#include "rapidkey/platform.h"

#include <windows.h>

#include <cstring>

#include "win/error_text.h"
#include "win/owned.h"
#include "win/paths.h"
#include "win/text.h"

namespace q17::rapidkey {

namespace {

constexpr int kKeyNameChars = 16;
constexpr wchar_t kReadOnlyReason[] = L"読み取り専用のファイルです。";

std::string ErrorText(DWORD error) {
    return win::ToCp932Marked(win::ErrorText(error));
}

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

// The file's text in code page 932; characters that it lacks become "?".
std::string Decode(std::string_view bytes, FileEncoding encoding) {
    bytes.remove_prefix(ByteOrderMark(encoding).size());
    switch (encoding) {
    case FileEncoding::Utf8:
        return win::ToCp932Marked(win::FromUtf8(bytes));
    case FileEncoding::Utf16Le: {
        std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
        return win::ToCp932Marked(text);
    }
    case FileEncoding::Cp932:
        break;
    }
    return std::string(bytes);
}

std::string Encode(std::string_view text, FileEncoding encoding) {
    std::string bytes(ByteOrderMark(encoding));
    switch (encoding) {
    case FileEncoding::Utf8:
        bytes += win::ToUtf8(win::FromCp932(text));
        break;
    case FileEncoding::Utf16Le: {
        std::wstring wide = win::FromCp932(text);
        bytes.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
        break;
    }
    case FileEncoding::Cp932:
        bytes += text;
        break;
    }
    return bytes;
}

} // namespace

std::string PlatformKeyNames::KeyName(std::uint32_t keyBits) const {
    wchar_t name[kKeyNameChars] = {};
    GetKeyNameTextW(static_cast<LONG>(keyBits), name, kKeyNameChars);
    return win::ToCp932Marked(name);
}

std::uint8_t PlatformScanCodes::ScanCode(std::uint8_t virtualKey) const {
    return static_cast<std::uint8_t>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
}

FileText Win32ItemFile::ReadAll() {
    win::OwnedFile file(CreateFileW(win::ExtendedPath(path_).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    encoding_ = FileEncoding::Cp932;
    if (!file) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return {};
        }
        return {{}, ErrorText(error)};
    }
    std::string bytes;
    char buffer[1 << 16];
    DWORD got = 0;
    BOOL read = FALSE;
    while ((read = ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) && got > 0) {
        bytes.append(buffer, got);
    }
    if (!read) {
        return {{}, ErrorText(GetLastError())};
    }
    encoding_ = DetectEncoding(bytes);
    return {Decode(bytes, encoding_), {}};
}

std::string Win32ItemFile::ReplaceAll(std::string_view text) {
    DWORD attributes = GetFileAttributesW(win::ExtendedPath(path_).c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return win::ToCp932Marked(kReadOnlyReason);
    }
    if (exists && !backupTaken_) {
        std::string failure = KeepBackup();
        if (!failure.empty()) {
            return failure;
        }
    }
    std::string failure =
        WriteReplacement(win::ExtendedPath(path_ + L".new"), Encode(text, encoding_));
    if (failure.empty()) {
        backupTaken_ = true;
    }
    return failure;
}

std::string Win32ItemFile::KeepBackup() {
    if (CopyFileW(win::ExtendedPath(path_).c_str(), win::ExtendedPath(backupPath()).c_str(),
                  FALSE)) {
        return {};
    }
    std::wstring backup = backupPath();
    std::wstring name = backup.substr(backup.find_last_of(L"\\/") + 1);
    return win::ToCp932Marked(name) + ": " + ErrorText(GetLastError());
}

std::string Win32ItemFile::WriteReplacement(const std::wstring& temporary, std::string_view bytes) {
    DWORD error = ERROR_SUCCESS;
    {
        win::OwnedFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            return ErrorText(GetLastError());
        }
        if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
            error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
        }
    }
    if (error == ERROR_SUCCESS && MoveFileExW(temporary.c_str(), win::ExtendedPath(path_).c_str(),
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
