// One key's messages with their waits: press, repeat and release, posted in
// that order, each carrying the scan code and the extended bit.
#pragma once

#include <cstdint>

#include "core/quillpost/typing_port.h"

namespace q17::quillpost {

// Action bits, combinable.
enum KeyAction : std::uint8_t {
    KeyPress = 1,   // WM_KEYDOWN, then 2 waits
    KeyRelease = 2, // WM_KEYUP with bits 30 and 31, then 1 wait
    KeyRepeat = 4,  // WM_KEYDOWN with bit 30, then 1 wait
};

// The lParam base of a key: scan code in bits 16-23, extended flag in bit 24.
std::uint32_t KeyParamBase(TypingPort& port, std::uint8_t vk, bool extended);

void PostKeyStroke(TypingPort& port, std::int32_t waitMs, std::uint8_t vk, std::uint8_t actions,
                   bool extended);

// The same with a given scan code instead of our layout's.
void PostKeyStrokeWithScan(TypingPort& port, std::int32_t waitMs, std::uint8_t vk,
                           std::uint8_t scanCode, std::uint8_t actions, bool extended);

} // namespace q17::quillpost
