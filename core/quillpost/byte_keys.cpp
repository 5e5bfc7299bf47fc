// The byte-to-key rule.
#include "core/quillpost/byte_keys.h"

#include <string_view>

#include "core/quillpost/jis_keys.h"

namespace q17::quillpost {

namespace {

bool IsHalfWidthKatakana(std::uint8_t byte) {
    return byte >= 0xA1 && byte <= 0xDF;
}

bool IsKeypadByte(std::uint8_t byte) {
    return byte >= '*' && byte <= '9';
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
    if (std::optional<JisKey> key = JisKeyOf(byte)) {
        return {key->vk, key->shift};
    }
    if (IsHalfWidthKatakana(byte) && !port.LayoutIsJapanese()) {
        return JisKanaKey(byte);
    }
    if (std::optional<kana::KeyStroke> key = port.LayoutKey(byte)) {
        return *key;
    }
    return IsHalfWidthKatakana(byte) ? JisKanaKey(byte) : kNoKey;
}

std::uint8_t ScanCodeForByte(TypingPort& port, std::uint8_t byte, std::uint8_t vk) {
    if (!IsKeypadByte(byte) && JisKeyOf(byte)) {
        return JisKeyOf(byte)->scanCode;
    }
    return port.ScanCode(vk);
}

} // namespace q17::quillpost
