// The stored key sets while the key-set list window is open: read from the
// settings file when it opens, changed by its operations, written back when
// it closes if they were changed. The window's list box only shows them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/rapidkey/current_set.h"
#include "core/rapidkey/item.h"
#include "core/rapidkey/profile_reader.h"

namespace q17::rapidkey {

// The name a stored set gets when it is stored ("新規キー設定"), in code
// page 932 and in UTF-8.
inline constexpr char kNewItemName[] = "\x90\x56\x8B\x4B\x83\x4C\x81\x5B\x90\xDD\x92\xE8";
inline constexpr char kNewItemNameUtf8[] =
    "\xE6\x96\xB0\xE8\xA6\x8F\xE3\x82\xAD\xE3\x83\xBC\xE8\xA8\xAD\xE5\xAE\x9A";

class StoredSets {
  public:
    // The sets just read from the file, their names in its text form:
    // nothing changed yet.
    void Reset(ItemList items, TextForm form);

    const ItemList& Items() const { return items_; }
    TextForm form() const { return form_; }
    std::size_t size() const { return items_.size(); }
    bool Modified() const { return modified_; }

    // StoreItem: the current set, with the bar's mode and time and the order
    // box, appended under the new name; its line, or nothing for an empty set.
    std::optional<std::size_t> Store(CurrentSet& current);

    // ApplyItem: makes the stored set of that line the current set.
    void Apply(std::size_t line, const ScanCodeMap& scanCodes, CurrentSet& current) const;

    // Gives the line a new name; a name equal to the old one changes nothing
    // (its bytes stay as they were). True when the name changed.
    bool Rename(std::size_t line, std::string name);

    // Swaps two lines (moving one up or down); false when either is missing.
    bool Swap(std::size_t line, std::size_t other);

    // Deletes the line; the line to select afterwards (the same place, or
    // the new last line), nothing when the list is empty.
    std::optional<std::size_t> Delete(std::size_t line);

    // A close request of the list window: the changes are not written.
    void DropChanges() { modified_ = false; }

  private:
    ItemList items_;
    TextForm form_ = TextForm::Cp932;
    bool modified_ = false;
};

} // namespace q17::rapidkey
