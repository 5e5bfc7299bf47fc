// Stored key sets: the record TItem and the ordered list of named entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace q17::rapidkey {

struct TItem {
    std::uint8_t Burst = 0; // 1: rapid-fire mode
    std::uint8_t Order = 0; // 1: keys pressed one after another
    std::int32_t MSec = 0;  // hold time or rapid-fire interval
    std::string VKey;       // key-list text

    bool operator==(const TItem&) const = default;
};

struct ItemEntry {
    std::string Name; // code page 932, may be empty
    TItem Item;

    bool operator==(const ItemEntry&) const = default;
};

using ItemList = std::vector<ItemEntry>;

} // namespace q17::rapidkey
