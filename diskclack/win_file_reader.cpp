// Reading the sound files: opened shared for reading, never created.
#include "diskclack/win_file_reader.h"

#include "win/text.h"

namespace q17::diskclack {

bool WinFileReader::Open(const char* name) {
    Close();
    file_ = CreateFileW(win::FromCp932(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file_ != INVALID_HANDLE_VALUE;
}

bool WinFileReader::Seek(int32_t distance, Origin origin) {
    const DWORD method = origin == Origin::Begin     ? FILE_BEGIN
                         : origin == Origin::Current ? FILE_CURRENT
                                                     : FILE_END;
    LARGE_INTEGER move;
    move.QuadPart = distance;
    return SetFilePointerEx(file_, move, nullptr, method) != FALSE;
}

int32_t WinFileReader::Read(void* buffer, int32_t count) {
    DWORD got = 0;
    if (count < 0 || !ReadFile(file_, buffer, static_cast<DWORD>(count), &got, nullptr)) {
        return -1;
    }
    return static_cast<int32_t>(got);
}

void WinFileReader::Close() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
}

} // namespace q17::diskclack
