// Reading the sound files: looked for in their folders, opened shared for
// reading, never created.
#include "diskclack/win32_file_reader.h"

#include <cstring>

namespace q17::diskclack {

bool Win32FileReader::Open(const char* name) {
    Close();
    file_ = OpenFirst(folders_, std::wstring(name, name + std::strlen(name)));
    return static_cast<bool>(file_);
}

bool Win32FileReader::Seek(int32_t distance, Origin origin) {
    const DWORD method = origin == Origin::Begin     ? FILE_BEGIN
                         : origin == Origin::Current ? FILE_CURRENT
                                                     : FILE_END;
    LARGE_INTEGER move;
    move.QuadPart = distance;
    return SetFilePointerEx(file_.get(), move, nullptr, method) != FALSE;
}

int32_t Win32FileReader::Read(void* buffer, int32_t count) {
    DWORD got = 0;
    if (count < 0 || !ReadFile(file_.get(), buffer, static_cast<DWORD>(count), &got, nullptr)) {
        return -1;
    }
    return static_cast<int32_t>(got);
}

int64_t Win32FileReader::Length() {
    LARGE_INTEGER size;
    return GetFileSizeEx(file_.get(), &size) ? size.QuadPart : -1;
}

void Win32FileReader::Close() {
    file_.reset();
}

} // namespace q17::diskclack
