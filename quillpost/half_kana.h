// The field's text in half-width katakana, as code page 932 bytes, the same
// on every Windows locale; the input method's open composition measured in
// the same bytes.
#pragma once

#include <windows.h>

#include <imm.h>

#include <string>
#include <string_view>

namespace q17::quillpost {

// Hiragana to katakana, then every character with a half-width form to it,
// mapped with the Japanese locale; characters without one (kanji) stay
// double-byte, and each character outside code page 932 becomes one "?", as
// the platform's ANSI conversion gives it.
std::string ToHalfKana(std::wstring_view text);

// The open composition's length as an ANSI query gives it: code page 932
// bytes, one for a half-width character and one "?" for a character outside
// code page 932; negative when the query fails.
LONG CompositionBytes(HIMC context);

} // namespace q17::quillpost
