// The stored text form of a key set: three-digit hexadecimal tokens, the
// virtual-key code plus 0x100 for an extended key, joined by one space.
#pragma once

#include <string>
#include <string_view>

#include "core/rapidkey/key_set.h"

namespace q17::rapidkey {

// The key-list text of the set's keys ("011 05A" for left Ctrl, Z).
std::string EncodeKeyList(const KeySet& keys);

// Replaces the set's KeyCodes and KeyBits by the keys of a key-list text,
// deriving each scan code again; KeyWait is left alone. Junk tokens give
// the value of their leading hexadecimal digits; at most kMaxKeys keys.
void DecodeKeyList(std::string_view text, const ScanCodeMap& scanCodes, KeySet& keys);

} // namespace q17::rapidkey
