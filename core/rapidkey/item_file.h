// The settings file of key sets: section "Options" with the pause of
// ordered sets, then one section per stored set, CR LF lines, code page 932.
#pragma once

#include "core/rapidkey/item.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace q17::rapidkey {

// Values are read into a 2048-byte buffer: at most this many bytes.
constexpr std::size_t kMaxValueBytes = 2047;

// The pause every read leaves when the file holds none above 0.
constexpr std::int32_t kDefaultOptionWait = 40;

// Where the file's bytes come from and go to.
class ItemFileStore {
  public:
    virtual ~ItemFileStore() = default;
    // The whole file; empty when it is missing or unreadable.
    virtual std::string ReadAll() = 0;
    // Replaces the file with these bytes in one step, so that a failure
    // leaves the old file whole. Returns an empty text on success, else the
    // reason.
    virtual std::string ReplaceAll(std::string_view bytes) = 0;
};

// The written form of the option and the list.
std::string FormatItemFile(std::int32_t optionWait, const ItemList& items);

// Appends the items of a file's text to items and updates optionWait.
void ParseItemFile(std::string_view text, std::int32_t& optionWait, ItemList& items);

void ReadItemFile(ItemFileStore& store, std::int32_t& optionWait, ItemList& items);

// Returns the store's reason when the file could not be replaced.
std::string WriteItemFile(ItemFileStore& store, std::int32_t optionWait, const ItemList& items);

} // namespace q17::rapidkey
