// UTF-16 <-> code page 932 and UTF-8. Text without unconvertible characters
// converts in one call; otherwise one character at a time, so that each
// character without a Shift_JIS form becomes one "?".
#include "win/text.h"

#include <windows.h>

namespace q17::win {

namespace {

constexpr UINT kShiftJis = 932;

// The whole text in one conversion; false when a character has no form.
bool WholeToMultiByte(UINT codePage, DWORD flags, std::wstring_view text, std::string& out) {
    if (text.empty()) {
        return true;
    }
    BOOL defaulted = FALSE;
    BOOL* checked = codePage == CP_UTF8 ? nullptr : &defaulted;
    int length = static_cast<int>(text.size());
    int n = WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, checked);
    if (n <= 0 || defaulted) {
        return false;
    }
    out.resize(static_cast<size_t>(n));
    WideCharToMultiByte(codePage, flags, text.data(), length, out.data(), n, nullptr, nullptr);
    return true;
}

std::wstring WholeToWide(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    int length = static_cast<int>(bytes.size());
    int n = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) {
        MultiByteToWideChar(codePage, 0, bytes.data(), length, out.data(), n);
    }
    return out;
}

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

// "?" for each character (one or two UTF-16 units) that has no Shift_JIS
// form.
std::string ToCp932Marked(std::wstring_view text) {
    std::string out;
    if (WholeToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, text, out)) {
        return out;
    }
    out.clear();
    for (size_t i = 0; i < text.size();) {
        size_t len = (IsHighSurrogate(text[i]) && i + 1 < text.size()) ? 2 : 1;
        std::string ch;
        out += WholeToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, text.substr(i, len), ch)
                   ? ch
                   : std::string("?");
        i += len;
    }
    return out;
}

std::wstring FromCp932(std::string_view bytes) {
    return WholeToWide(kShiftJis, bytes);
}

std::wstring FromUtf8(std::string_view bytes) {
    return WholeToWide(CP_UTF8, bytes);
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    WholeToMultiByte(CP_UTF8, 0, text, out);
    return out;
}

} // namespace q17::win
