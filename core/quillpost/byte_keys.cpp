// The byte-to-key rule.
#include "core/quillpost/byte_keys.h"

#include <string_view>

namespace q17::quillpost {

namespace {

bool IsHalfWidthKatakana(std::uint8_t byte) {
    return byte >= 0xA1 && byte <= 0xDF;
}

kana::KeyStroke JisKanaKey(std::uint8_t byte) {
    char ch = static_cast<char>(byte);
    return kana::HalfWidthToKey(std::string_view(&ch, 1));
}

} // namespace

kana::KeyStroke KeyForByte(TypingPort& port, std::uint8_t byte) {
    if (byte >= '*' && byte <= '/') {
        return {static_cast<std::uint8_t>(host::vk::Multiply + (byte - '*')), false};
    }
    if (byte >= '0' && byte <= '9') {
        return {static_cast<std::uint8_t>(host::vk::Numpad0 + (byte - '0')), false};
    }
    if (IsHalfWidthKatakana(byte) && !port.LayoutIsJapanese()) {
        return JisKanaKey(byte);
    }
    if (std::optional<kana::KeyStroke> key = port.LayoutKey(byte)) {
        return *key;
    }
    return IsHalfWidthKatakana(byte) ? JisKanaKey(byte) : kNoKey;
}

} // namespace q17::quillpost
