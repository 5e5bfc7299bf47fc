// What the capture dialog's keyboard hook records, and how it names the
// keys. (While it captures, the hook lets no key act on the dialog.)
#pragma once

#include <cstdint>
#include <string>

#include "core/rapidkey/key_set.h"

namespace q17::rapidkey {

// The platform's key-name function for a key message's lParam bits.
class KeyNameSource {
  public:
    virtual ~KeyNameSource() = default;
    virtual std::string KeyName(std::uint32_t keyBits) const = 0;
};

// Records a fresh key-down (bit 30 of lParam clear) of a key not yet in the
// set; returns whether the key was added.
bool CaptureKey(KeySet& keys, std::uint32_t virtualKey, std::uint32_t lParam);

// The platform's name (code page 932) cut to 15 bytes without splitting a
// double-byte character, with its first "Right " removed.
std::string TrimKeyName(std::string name);

// A line of the dialog's key list: one blank and the key's name.
std::string KeyLine(const KeyNameSource& names, std::uint32_t keyBits);

// The count label's text, "N個", in code page 932.
std::string KeyCountText(std::size_t count);

} // namespace q17::rapidkey
