// Encoding and decoding of the key-list text.
#include "core/rapidkey/key_list.h"

#include <cstdio>

#include "core/text/number.h"

namespace q17::rapidkey {

namespace {

// The value of the leading hexadecimal digits, after an optional "$".
unsigned TokenValue(std::string_view token) {
    if (!token.empty() && token.front() == '$') {
        token.remove_prefix(1);
    }
    return static_cast<unsigned>(text::LeadingDigits(token, 16, UINT32_MAX).value);
}

} // namespace

std::string EncodeKeyList(const KeySet& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.KeyCodes.size(); ++i) {
        unsigned value =
            keys.KeyCodes[i] | ((keys.KeyBits[i] & host::kExtendedBit) != 0 ? 0x100u : 0u);
        char token[8];
        std::snprintf(token, sizeof token, "%03X", value);
        if (!text.empty()) {
            text += ' ';
        }
        text += token;
    }
    return text;
}

void DecodeKeyList(std::string_view text, const ScanCodeMap& scanCodes, KeySet& keys) {
    keys.Clear();
    do {
        std::size_t space = text.find(' ');
        std::string_view chunk = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        if (chunk.size() < 3 || keys.KeyCodes.size() >= kMaxKeys) {
            continue;
        }
        unsigned value = TokenValue(chunk.substr(0, 3));
        auto code = static_cast<std::uint8_t>(value & 0xFF);
        keys.KeyCodes.push_back(code);
        keys.KeyBits.push_back(host::KeyBits(scanCodes.ScanCode(code), (value & 0x100u) != 0));
    } while (text.size() >= 2);
}

} // namespace q17::rapidkey
