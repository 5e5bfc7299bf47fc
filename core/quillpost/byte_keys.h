// Which key types each byte of the half-width text: the keypad for digits
// and * + , - . /, the JIS layout's keys (and scan codes) for the other
// ASCII letters and signs, the JIS kana layout for half-width katakana
// unless our own layout is Japanese and has a key, our layout for
// everything else.
#pragma once

#include <cstdint>

#include "core/quillpost/typing_port.h"

namespace q17::quillpost {

// Posted for a byte that our layout cannot type.
inline constexpr kana::KeyStroke kNoKey{255, true};

kana::KeyStroke KeyForByte(TypingPort& port, std::uint8_t byte);

// The scan code that key (KeyForByte's) carries for byte: the JIS one for an
// ASCII letter or sign, our layout's otherwise.
std::uint8_t ScanCodeForByte(TypingPort& port, std::uint8_t byte, std::uint8_t vk);

} // namespace q17::quillpost
