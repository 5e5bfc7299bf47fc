// The JIS layout's ASCII characters, one entry per character.
#include "core/quillpost/jis_keys.h"

#include <array>

#include "core/host/emulator_window.h"

namespace q17::quillpost {

namespace {

struct AsciiKey {
    char ch;
    JisKey key;
};

// Digits and letters lie on the same keys (and scan codes) as on every
// layout; the signs are where the JIS keyboard has them.
constexpr JisKey Key(std::uint8_t vk, std::uint8_t scanCode) {
    return {vk, false, scanCode};
}
constexpr JisKey Shifted(std::uint8_t vk, std::uint8_t scanCode) {
    return {vk, true, scanCode};
}

namespace vk = host::vk;

constexpr std::array<AsciiKey, 33> kSigns{{
    {' ', Key(vk::Space, 0x39)},         {'!', Shifted('1', 0x02)},
    {'"', Shifted('2', 0x03)},           {'#', Shifted('3', 0x04)},
    {'$', Shifted('4', 0x05)},           {'%', Shifted('5', 0x06)},
    {'&', Shifted('6', 0x07)},           {'\'', Shifted('7', 0x08)},
    {'(', Shifted('8', 0x09)},           {')', Shifted('9', 0x0A)},
    {'*', Shifted(vk::Oem1, 0x28)},      {'+', Shifted(vk::OemPlus, 0x27)},
    {',', Key(vk::OemComma, 0x33)},      {'-', Key(vk::OemMinus, 0x0C)},
    {'.', Key(vk::OemPeriod, 0x34)},     {'/', Key(vk::Oem2, 0x35)},
    {':', Key(vk::Oem1, 0x28)},          {';', Key(vk::OemPlus, 0x27)},
    {'<', Shifted(vk::OemComma, 0x33)},  {'=', Shifted(vk::OemMinus, 0x0C)},
    {'>', Shifted(vk::OemPeriod, 0x34)}, {'?', Shifted(vk::Oem2, 0x35)},
    {'@', Key(vk::Oem3, 0x1A)},          {'[', Key(vk::Oem4, 0x1B)},
    {'\\', Key(vk::Oem5, 0x7D)},         {']', Key(vk::Oem6, 0x2B)},
    {'^', Key(vk::Oem7, 0x0D)},          {'_', Shifted(vk::Oem102, 0x73)},
    {'`', Shifted(vk::Oem3, 0x1A)},      {'{', Shifted(vk::Oem4, 0x1B)},
    {'|', Shifted(vk::Oem5, 0x7D)},      {'}', Shifted(vk::Oem6, 0x2B)},
    {'~', Shifted(vk::Oem7, 0x0D)},
}};

// Scan codes of the digit row 1 to 9, 0 and of the letters A to Z.
constexpr std::array<std::uint8_t, 10> kDigitScan{0x0B, 0x02, 0x03, 0x04, 0x05,
                                                  0x06, 0x07, 0x08, 0x09, 0x0A};
constexpr std::array<std::uint8_t, 26> kLetterScan{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The table's entry of a printable ASCII character.
std::optional<JisKey> FindJisKey(std::uint8_t ascii) {
    if (ascii >= '0' && ascii <= '9') {
        return Key(ascii, kDigitScan[ascii - '0']);
    }
    if (ascii >= 'a' && ascii <= 'z') {
        return Key(static_cast<std::uint8_t>(ascii - 'a' + 'A'), kLetterScan[ascii - 'a']);
    }
    if (ascii >= 'A' && ascii <= 'Z') {
        return Shifted(ascii, kLetterScan[ascii - 'A']);
    }
    for (const AsciiKey& sign : kSigns) {
        if (static_cast<std::uint8_t>(sign.ch) == ascii) {
            return sign.key;
        }
    }
    return std::nullopt;
}

// Looked up once per key of a listing: both directions as arrays.
struct JisTables {
    std::array<std::optional<JisKey>, 128> byAscii{};
    std::array<std::optional<std::uint8_t>, 256> scanByVk{};
    JisTables() {
        for (std::uint8_t ascii = 0x20; ascii <= 0x7E; ++ascii) {
            byAscii[ascii] = FindJisKey(ascii);
            std::optional<std::uint8_t>& scan = scanByVk[byAscii[ascii]->vk];
            if (!scan) {
                scan = byAscii[ascii]->scanCode;
            }
        }
    }
};

const JisTables& Tables() {
    static const JisTables tables;
    return tables;
}

} // namespace

std::optional<JisKey> JisKeyOf(std::uint8_t ascii) {
    return ascii < 128 ? Tables().byAscii[ascii] : std::nullopt;
}

std::optional<std::uint8_t> JisScanCode(std::uint8_t vk) {
    return Tables().scanByVk[vk];
}

} // namespace q17::quillpost
