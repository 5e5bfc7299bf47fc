// Build-tree paths from the compile definitions Q17_BUILD_DIR and
// Q17_STANDIN_EXE (Linux paths, set by tests/support/CMakeLists.txt).
#include "tests/support/built_files.h"

#include <windows.h>

namespace q17::test {

std::wstring WindowsPathOf(const std::string& linuxPath) {
    int size = MultiByteToWideChar(CP_UTF8, 0, linuxPath.data(), static_cast<int>(linuxPath.size()),
                                   nullptr, 0);
    std::wstring path(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, linuxPath.data(), static_cast<int>(linuxPath.size()),
                        path.data(), size);
    for (wchar_t& c : path) {
        c = c == L'/' ? L'\\' : c;
    }
    return L"Z:" + path;
}

std::wstring BuiltFile(const std::wstring& relative) {
    std::wstring path = WindowsPathOf(Q17_BUILD_DIR) + L"\\";
    for (wchar_t c : relative) {
        path += c == L'/' ? L'\\' : c;
    }
    return path;
}

std::wstring StandinExe() {
    return WindowsPathOf(Q17_STANDIN_EXE);
}

std::wstring KanabarExe() {
    return BuiltFile(L"kanabar/Kanabar.exe");
}

std::wstring RapidkeyExe() {
    return BuiltFile(L"rapidkey/Rapidkey.exe");
}

std::wstring QuillpostExe() {
    return BuiltFile(L"quillpost/Quillpost.exe");
}

std::wstring DiskclackModule() {
    return BuiltFile(L"diskclack/Diskclack.q17");
}

std::wstring DacportModule() {
    return BuiltFile(L"dacport/Dacport.q17");
}

} // namespace q17::test
