// The field's text in half-width katakana, as code page 932 bytes, the same
// on every Windows locale.
#pragma once

#include <string>
#include <string_view>

namespace q17::quillpost {

// Hiragana to katakana, then every character with a half-width form to it,
// mapped with the Japanese locale; characters without one (kanji) stay
// double-byte, characters outside code page 932 are dropped.
std::string ToHalfKana(std::wstring_view text);

} // namespace q17::quillpost
