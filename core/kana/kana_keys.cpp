// Lookup of the kana layout by byte, through a 256-entry index built once at
// compile time.
#include "core/kana/kana_keys.h"

namespace q17::kana {

namespace {

constexpr std::array<KeyStroke, 256> IndexByByte() {
    std::array<KeyStroke, 256> index{};
    for (const KanaKey& entry : KanaKeyTable) {
        index[static_cast<std::uint8_t>(entry.ch)] = entry.key;
    }
    return index;
}

constexpr std::array<KeyStroke, 256> kKeyByByte = IndexByByte();

constexpr bool EveryCharacterOnce() {
    int used = 0;
    for (const KeyStroke& key : kKeyByByte) {
        used += key.code != 0 ? 1 : 0;
    }
    return used == static_cast<int>(KanaKeyTable.size());
}
static_assert(EveryCharacterOnce(), "a character of the kana layout is listed twice");

} // namespace

KeyStroke HalfWidthToKey(std::string_view ch) {
    if (ch.size() != 1) {
        return {};
    }
    return kKeyByByte[static_cast<std::uint8_t>(ch[0])];
}

} // namespace q17::kana
