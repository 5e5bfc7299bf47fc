// A listing's text as Quillpost types it: its lines (CR LF, LF and CR each
// end one), its characters (UTF-16, surrogate pairs joined) and the
// half-width form of each, converted as the text field converts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace q17::quillpost {

// The code page 932 bytes of one character's half-width form: one or two
// bytes, none when it cannot be typed.
struct HalfChar {
    char bytes[2] = {};
    std::uint8_t size = 0;
    std::string_view view() const { return {bytes, size}; }
};

// Full-width letters, digits and signs become ASCII, the ideographic space
// a space, curly quotes straight ones, the yen signs the byte 0x5C (the yen
// key; the field drops them), hiragana and katakana half-width
// katakana (a voiced kana two bytes); ASCII and half-width katakana stay. A
// tab counts as a space. Kanji, emoji, other signs and control characters
// give nothing.
HalfChar ListingHalfWidth(char32_t ch);

// The lines of a text, one after another. A line end ends its line; a text
// that ends with one has no empty line after it, and an empty text has no
// line.
class ListingLines {
  public:
    explicit ListingLines(std::u16string_view text) : rest_(text) {}
    // The next line without its line end; false after the last.
    bool Next(std::u16string_view& line);

  private:
    std::u16string_view rest_;
};

// Calls visit(codePoint) for each character of a line; a lone surrogate is
// passed as it is (and gives nothing when converted).
template <typename Visit> void ForEachChar(std::u16string_view line, Visit&& visit) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        char32_t unit = line[i];
        bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < line.size() &&
                    line[i + 1] >= 0xDC00 && line[i + 1] <= 0xDFFF;
        if (pair) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (line[i + 1] - 0xDC00);
            ++i;
        }
        visit(unit);
    }
}

} // namespace q17::quillpost
