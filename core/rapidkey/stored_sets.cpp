// The stored-set list's operations.
#include "core/rapidkey/stored_sets.h"

#include <algorithm>
#include <utility>

#include "core/rapidkey/key_list.h"

namespace q17::rapidkey {

void StoredSets::Reset(ItemList items, TextForm form) {
    items_ = std::move(items);
    form_ = form;
    modified_ = false;
}

std::optional<std::size_t> StoredSets::Store(CurrentSet& current) {
    if (current.Keys().empty()) {
        return std::nullopt;
    }
    TItem item;
    item.VKey = EncodeKeyList(current.Keys());
    item.MSec = current.TimeMs();
    item.Burst = current.RapidMode() ? 1 : 0;
    item.Order = current.Ordered() ? 1 : 0;
    items_.push_back(ItemEntry{form_ == TextForm::Utf8 ? kNewItemNameUtf8 : kNewItemName, item});
    modified_ = true;
    return items_.size() - 1;
}

void StoredSets::Apply(std::size_t line, const ScanCodeMap& scanCodes, CurrentSet& current) const {
    if (line >= items_.size()) {
        return;
    }
    const TItem& item = items_[line].Item;
    DecodeKeyList(item.VKey, scanCodes, current.Keys());
    current.KeysChanged();
    current.SetOrdered(item.Order == 1); // KeyWait follows when the dialog is confirmed
    current.SetRapidMode(item.Burst == 1);
    current.SetTimeMs(item.MSec);
}

bool StoredSets::Rename(std::size_t line, std::string name) {
    if (line >= items_.size() || items_[line].Name == name) {
        return false;
    }
    items_[line].Name = std::move(name);
    modified_ = true;
    return true;
}

bool StoredSets::Swap(std::size_t line, std::size_t other) {
    if (line >= items_.size() || other >= items_.size() || line == other) {
        return false;
    }
    std::swap(items_[line], items_[other]);
    modified_ = true;
    return true;
}

std::optional<std::size_t> StoredSets::Delete(std::size_t line) {
    if (line >= items_.size()) {
        return std::nullopt;
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(line));
    modified_ = true;
    if (items_.empty()) {
        return std::nullopt;
    }
    return std::min(line, items_.size() - 1);
}

} // namespace q17::rapidkey
