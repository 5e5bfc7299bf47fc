// Conversions between the UI's UTF-16 text and Shift_JIS or UTF-8 bytes.
// Shift_JIS is always code page 932, never the system's ANSI code page, so
// that the tools behave on any Windows locale as on Japanese Windows.
#pragma once

#include <string>
#include <string_view>

namespace q17::win {

// UTF-16 to code page 932; a character that has no Shift_JIS form becomes
// one "?", as the platform's ANSI conversion writes it: nothing is dropped.
std::string ToCp932Marked(std::wstring_view text);

// Code page 932 to UTF-16.
std::wstring FromCp932(std::string_view bytes);

// UTF-8 to UTF-16 (a malformed sequence becomes U+FFFD) and back.
std::wstring FromUtf8(std::string_view bytes);
std::string ToUtf8(std::wstring_view text);

} // namespace q17::win
