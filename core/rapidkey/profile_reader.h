// A reader of private-profile (INI) text that answers like the platform's
// profile functions: sections in file order, section and key names matched
// without regard to ASCII letter case (other characters compared exactly),
// values trimmed and unquoted, integers read as the platform's integer
// reader does. The text is code page 932 or UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace q17::rapidkey {

// How a text holds the characters beyond ASCII.
enum class TextForm { Cp932, Utf8 };

class ProfileReader {
  public:
    ProfileReader(std::string_view text, TextForm form);

    // Every named section's name in file order, duplicates included.
    const std::vector<std::string>& SectionNames() const { return names_; }

    // The value of key in the first section of that name; nullopt when the
    // section or the key is missing. Values are cut to maxBytes bytes.
    std::optional<std::string> String(std::string_view section, std::string_view key,
                                      std::size_t maxBytes) const;

    // The integer value of key; fallback when missing or empty.
    std::int32_t Integer(std::string_view section, std::string_view key,
                         std::int32_t fallback) const;

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    TextForm form_;
    std::vector<std::string> names_;
    std::vector<std::vector<Entry>> entries_;              // per section, in file order
    std::unordered_map<std::string, std::size_t> firstOf_; // folded name -> first section
};

// The platform integer reader's rule: optional sign, then decimal digits, or
// "0x", "0o", "0b" and digits of that base, up to the first other
// character; the result wraps to 32 bits.
std::int32_t ProfileInteger(std::string_view text);

// Letter case folded for ASCII letters only, other characters kept.
std::string FoldCase(std::string_view name, TextForm form);

// The longest start of a text of at most maxBytes bytes that does not split
// a character.
std::string_view CutBytes(std::string_view text, std::size_t maxBytes, TextForm form);

} // namespace q17::rapidkey
