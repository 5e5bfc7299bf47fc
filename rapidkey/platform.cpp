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
// The attributes a replaced file keeps (a read-only one is never replaced).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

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

// Every byte of an open file from its start.
bool ReadToEnd(HANDLE file, std::string& bytes) {
    char buffer[1 << 16];
    DWORD got = 0;
    BOOL read = FALSE;
    while ((read = ReadFile(file, buffer, sizeof buffer, &got, nullptr)) && got > 0) {
        bytes.append(buffer, got);
    }
    return read != FALSE;
}

// Writes bytes over an open file's content and cuts it after them.
bool Overwrite(HANDLE file, std::string_view bytes) {
    return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && WriteAll(file, bytes) &&
           SetEndOfFile(file) && FlushFileBuffers(file);
}

// The reason of the last failed call; a write fault when it set none.
DWORD LastError() {
    DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT;
}

// The file's text in the encoding's text form: the bytes of a code page 932
// or UTF-8 file as they are, a UTF-16LE file as UTF-8.
std::string Decode(std::string_view bytes, FileEncoding encoding) {
    bytes.remove_prefix(ByteOrderMark(encoding).size());
    if (encoding != FileEncoding::Utf16Le) {
        return std::string(bytes);
    }
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    return win::ToUtf8(text);
}

std::string Encode(std::string_view text, FileEncoding encoding) {
    std::string bytes(ByteOrderMark(encoding));
    if (encoding != FileEncoding::Utf16Le) {
        return bytes.append(text);
    }
    std::wstring wide = win::FromUtf8(text);
    return bytes.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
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

std::wstring ShownName(std::string_view name, TextForm form) {
    return form == TextForm::Utf8 ? win::FromUtf8(name) : win::FromCp932(name);
}

std::string TypedName(std::wstring_view typed, TextForm form) {
    std::string kept = win::ToCp932Marked(typed);
    return form == TextForm::Utf8 ? win::ToUtf8(win::FromCp932(kept)) : kept;
}

FileText Win32ItemFile::ReadAll() {
    win::OwnedFile file(CreateFileW(win::ExtendedPath(path_).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return {};
        }
        return {{}, ErrorText(error)};
    }
    std::string bytes;
    if (!ReadToEnd(file.get(), bytes)) {
        return {{}, ErrorText(GetLastError())};
    }
    FileEncoding encoding = DetectEncoding(bytes);
    return {Decode(bytes, encoding), {}, encoding};
}

std::string Win32ItemFile::ReplaceAll(std::string_view text, FileEncoding encoding) {
    DWORD attributes = GetFileAttributesW(win::ExtendedPath(path_).c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return win::ToCp932Marked(kReadOnlyReason);
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return ErrorText(ERROR_ACCESS_DENIED); // Wine's ReplaceFileW would move a folder away
    }
    return SaveFile(*this, Encode(text, encoding), exists);
}

std::string Win32ItemFile::KeepBackup() {
    if (CopyFileW(win::ExtendedPath(path_).c_str(), win::ExtendedPath(backupPath()).c_str(),
                  FALSE)) {
        return {};
    }
    return ErrorText(GetLastError());
}

std::string Win32ItemFile::ReplaceInOneStep(std::string_view bytes) {
    std::wstring temporary = win::ExtendedPath(temporaryPath());
    std::wstring target = win::ExtendedPath(path_);
    DWORD attributes = GetFileAttributesW(target.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    {
        // The new file starts with the old one's attributes: ReplaceFileW
        // gives it them on Windows, Wine's does not.
        DWORD kept = exists ? attributes & kKeptAttributes : 0;
        win::OwnedFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        CREATE_ALWAYS, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL,
                                        nullptr));
        if (!file) {
            return ErrorText(GetLastError());
        }
        if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
            DWORD error = LastError();
            file.reset();
            DeleteFileW(temporary.c_str());
            return ErrorText(error);
        }
    }
    // ReplaceFileW keeps the old file's attributes and permissions; a new
    // file is simply moved into place.
    if (exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
               : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    DWORD error = GetLastError();
    // Without a backup name, this failure has taken the old file away
    // already: the new one still has to take its place, and stays beside it
    // if it cannot.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)
                   ? std::string()
                   : ErrorText(error);
    }
    DeleteFileW(temporary.c_str());
    return ErrorText(error);
}

std::string Win32ItemFile::WriteInPlace(std::string_view bytes) {
    win::OwnedFile file(CreateFileW(win::ExtendedPath(path_).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    if (!file) {
        return ErrorText(GetLastError());
    }
    std::string old;
    if (!ReadToEnd(file.get(), old)) {
        return ErrorText(GetLastError());
    }
    if (Overwrite(file.get(), bytes)) {
        return {};
    }
    DWORD error = LastError();
    Overwrite(file.get(), old); // as much of the old content as can be put back
    return ErrorText(error);
}

} // namespace q17::rapidkey
