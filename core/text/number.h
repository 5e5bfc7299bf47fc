// Reading numbers from text, digit by digit: the rule every field, settings
// file and script of the tools shares. Callers add their own on top (blanks,
// radix prefixes, what a text that is no number gives).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace q17::text {

// The value of c as a digit (0-9, then a-f or A-F for 10-15), or -1.
int DigitValue(char32_t c);

// The run of digits of a radix (2 to 16) at the start of a text.
struct Digits {
    std::size_t length = 0;  // characters that are digits, up to the first other one
    std::uint64_t value = 0; // their value, modulo 2^64
    bool overflow = false;   // whether their value is greater than the limit asked for
};
Digits LeadingDigits(std::string_view text, unsigned radix, std::uint64_t limit);
Digits LeadingDigits(std::wstring_view text, unsigned radix, std::uint64_t limit);

// The value of a text that is nothing but digits of a radix, at most limit;
// nothing for any other text (the empty one too).
std::optional<std::uint64_t> WholeNumber(std::string_view text, unsigned radix,
                                         std::uint64_t limit);
std::optional<std::uint64_t> WholeNumber(std::wstring_view text, unsigned radix,
                                         std::uint64_t limit);

// Takes a leading "+" or "-" off text; true for "-".
bool TakeSign(std::string_view& text);
bool TakeSign(std::wstring_view& text);

// An optional "+" or "-", then decimal digits up to the first other
// character; no blanks skipped; empty or non-numeric text is 0. Values
// beyond 32 bits are held at the nearest limit.
std::int32_t DecimalValue(std::string_view text);
std::int32_t DecimalValue(std::wstring_view text);

} // namespace q17::text
