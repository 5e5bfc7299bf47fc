// Reading the sound files: opened shared for reading, never created.
#include "diskclack/win32_file_reader.h"

namespace q17::diskclack {
namespace {

constexpr UINT kShiftJis = 932;

} // namespace

bool Win32FileReader::Open(const char* name) {
    Close();
    // A fixed buffer rather than a string: nothing here may throw across the
    // module's boundary. Names of up to 260 characters.
    wchar_t wideName[MAX_PATH];
    if (MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, name, -1, wideName, MAX_PATH) == 0) {
        return false;
    }
    file_.reset(CreateFileW(wideName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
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
