// Code page 932 (Shift_JIS) byte classes, and half-width katakana written as
// readable UTF-8 literals in the source but stored as their single bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace q17::kana {

// A lead byte of a double-byte character in code page 932.
constexpr bool IsLeadByte(std::uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Up to two half-width katakana bytes (JIS X 0201), NUL-terminated.
struct JisBytes {
    char bytes[3] = {};
    std::size_t size = 0;
};

// Converts a UTF-8 literal of half-width katakana (U+FF61 to U+FF9F, each the
// three bytes EF BD xx or EF BE xx) to its code page 932 bytes 0xA1 to 0xDF.
// Anything else does not compile.
template <std::size_t N> consteval JisBytes Jis(const char8_t (&utf8)[N]) {
    static_assert((N - 1) % 3 == 0 && (N - 1) / 3 <= 2, "one or two half-width katakana");
    JisBytes out;
    for (std::size_t i = 0; i + 1 < N; i += 3) {
        if (utf8[i] != 0xEF || (utf8[i + 1] != 0xBD && utf8[i + 1] != 0xBE)) {
            throw "not a half-width katakana";
        }
        unsigned codePoint = 0xF000u + ((utf8[i + 1] & 0x3Fu) << 6) + (utf8[i + 2] & 0x3Fu);
        if (codePoint < 0xFF61 || codePoint > 0xFF9F) {
            throw "not a half-width katakana";
        }
        out.bytes[out.size++] = static_cast<char>(codePoint - 0xFF61 + 0xA1);
    }
    return out;
}

// The single byte of one half-width katakana literal.
template <std::size_t N> consteval char JisByte(const char8_t (&utf8)[N]) {
    static_assert(N == 4, "exactly one half-width katakana");
    return Jis(utf8).bytes[0];
}

} // namespace q17::kana
