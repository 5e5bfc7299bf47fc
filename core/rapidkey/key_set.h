// The current key set: the keys the bar presses, with the lParam bits of
// their key messages, and the pause after each first key-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/host/emulator_window.h"

namespace q17::rapidkey {

// The engine counts keys in 8 bits: longer sets are cut to this many keys.
constexpr std::size_t kMaxKeys = 256;

struct KeySet {
    std::vector<std::uint8_t> KeyCodes; // virtual-key codes, in pressing order
    std::vector<std::uint32_t> KeyBits; // scan code and extended flag per key
    std::int32_t KeyWait = 0;           // ms after each first key-down

    bool empty() const { return KeyCodes.empty(); }
    void Clear() {
        KeyCodes.clear();
        KeyBits.clear();
    }
};

// The platform's virtual-key-to-scan-code mapping.
class ScanCodeMap {
  public:
    virtual ~ScanCodeMap() = default;
    virtual std::uint8_t ScanCode(std::uint8_t virtualKey) const = 0;
};

} // namespace q17::rapidkey
