// Reading text files in the encodings an editor saves: UTF-8 (with or
// without its byte-order mark) and UTF-16LE decoded here; code page 932 is
// left to the platform's table.
#pragma once

#include <string>
#include <string_view>

namespace q17::text {

// UTF-8 to UTF-16; each malformed sequence (a stray byte, an overlong or cut
// form, a surrogate) becomes one U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);

// UTF-16LE bytes to UTF-16; an odd last byte is dropped.
std::u16string DecodeUtf16Le(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 holding at least one character
// beyond ASCII: how a UTF-8 file without a mark tells itself from code page
// 932, whose kana and kanji bytes almost never form such sequences.
bool IsUtf8BeyondAscii(std::string_view bytes);

} // namespace q17::text
