// UTF-16 <-> code page 932, one character at a time where a character may
// not convert, so that nothing else is lost.
#include "win/text.h"

#include <windows.h>

namespace q17::win {

namespace {

constexpr UINT kShiftJis = 932;

// Converts one UTF-16 character (one or two units); empty if it has no
// Shift_JIS form.
std::string CharToCp932(std::wstring_view ch) {
    char out[8];
    BOOL defaulted = FALSE;
    int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, ch.data(),
                                static_cast<int>(ch.size()), out, sizeof out, nullptr, &defaulted);
    if (n <= 0 || defaulted) {
        return {};
    }
    return std::string(out, static_cast<size_t>(n));
}

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

std::string ToCp932(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        size_t len = (IsHighSurrogate(text[i]) && i + 1 < text.size()) ? 2 : 1;
        out += CharToCp932(text.substr(i, len));
        i += len;
    }
    return out;
}

std::wstring FromCp932(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    int n =
        MultiByteToWideChar(kShiftJis, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) {
        MultiByteToWideChar(kShiftJis, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(),
                            n);
    }
    return out;
}

} // namespace q17::win
