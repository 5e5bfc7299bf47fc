// The keys of the JIS keyboard that type the printable ASCII characters:
// letters (Shift for capitals), the digit row and the signs at their JIS
// places, each with the JIS keyboard's scan code, so that a text types the
// same whatever layout the PC has.
#pragma once

#include <cstdint>
#include <optional>

namespace q17::quillpost {

struct JisKey {
    std::uint8_t vk = 0;
    bool shift = false;
    std::uint8_t scanCode = 0;
    friend bool operator==(const JisKey&, const JisKey&) = default;
};

// The key of a printable ASCII character (0x20 to 0x7E; the backslash 0x5C
// is the yen sign of code page 932, on the yen key); nothing for any other
// byte.
std::optional<JisKey> JisKeyOf(std::uint8_t ascii);

// The JIS scan code of a key of the table (the kana keys are among them);
// nothing for any other key.
std::optional<std::uint8_t> JisScanCode(std::uint8_t vk);

} // namespace q17::quillpost
