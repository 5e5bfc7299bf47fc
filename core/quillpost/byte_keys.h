// Which key types each byte of the half-width text: the keypad for digits
// and * + , - . /, the JIS kana layout for half-width katakana unless our
// own layout is Japanese and has a key, our layout for everything else.
#pragma once

#include <cstdint>

#include "core/quillpost/typing_port.h"

namespace q17::quillpost {

// Posted for a byte that our layout cannot type.
inline constexpr kana::KeyStroke kNoKey{255, true};

kana::KeyStroke KeyForByte(TypingPort& port, std::uint8_t byte);

} // namespace q17::quillpost
