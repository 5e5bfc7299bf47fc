// Conversion of Shift_JIS (code page 932) text to half-width katakana text:
// full-width kana, spaces, digits and some signs become their half-width
// forms, every other double-byte character is dropped, single bytes pass.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace q17::kana {

// A double-byte character (lead byte << 8 | trail byte) and its half-width
// form of zero, one or two bytes.
struct HalfWidthEntry {
    std::uint16_t code;
    std::string_view result;
};

// The 186 converted characters, sorted by code: the full-width space, 80
// hiragana, 81 katakana and 24 marks, signs and digits.
extern const std::array<HalfWidthEntry, 186> HalfWidthTable;

// The half-width form of one double-byte character; empty when ch is not
// exactly two bytes that the table holds.
std::string_view CharToHalfWidth(std::string_view ch);

// Converts a whole text, reading lead and trail bytes from its start. A lone
// lead byte at the end is dropped.
std::string StrToHalfWidth(std::string_view text);

} // namespace q17::kana
