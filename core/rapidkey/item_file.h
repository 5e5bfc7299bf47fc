// The settings file of key sets: section "Options" with the pause of
// ordered sets, then one section per stored set, CR LF lines, code page 932.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/rapidkey/item.h"

namespace q17::rapidkey {

// Values are read into a 2048-byte buffer: at most this many bytes.
constexpr std::size_t kMaxValueBytes = 2047;

// The pause every read leaves when the file holds none above 0.
constexpr std::int32_t kDefaultOptionWait = 40;

// What a read of the file gave.
struct FileText {
    std::string text;    // code page 932; empty for a missing file
    std::string failure; // why a file that exists could not be read
};

// Where the file's text comes from and goes to, in whatever encoding the
// file is kept.
class ItemFileStore {
  public:
    virtual ~ItemFileStore() = default;
    virtual FileText ReadAll() = 0;
    // Replaces the file with this text in one step, so that a failure
    // leaves the old file whole. Returns an empty text on success, else the
    // reason.
    virtual std::string ReplaceAll(std::string_view text) = 0;
};

// The written form of the option and the list.
std::string FormatItemFile(std::int32_t optionWait, const ItemList& items);

// Appends the items of a file's text to items and updates optionWait.
void ParseItemFile(std::string_view text, std::int32_t& optionWait, ItemList& items);

// The settings file over one run of the program. A file that exists but
// cannot be read (locked by another program, no access) is never replaced
// in that run, so that the sets it holds are not lost.
class ItemFile {
  public:
    explicit ItemFile(ItemFileStore& store) : store_(store) {}

    // Appends the file's items to items and updates optionWait. Returns why
    // the file could not be read, the first time only.
    std::string Read(std::int32_t& optionWait, ItemList& items);

    // Replaces the file with the option and the list, unless a read failed
    // in this run. Returns the store's reason when the file could not be
    // replaced.
    std::string Write(std::int32_t optionWait, const ItemList& items);

  private:
    ItemFileStore& store_;
    bool unreadable_ = false;
};

} // namespace q17::rapidkey
