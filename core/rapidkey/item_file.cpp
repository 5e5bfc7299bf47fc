// Reading and writing the settings file of key sets.
#include "core/rapidkey/item_file.h"

#include <cstdio>

#include "core/rapidkey/profile_reader.h"

namespace q17::rapidkey {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string SectionNumber(std::size_t position) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02zu", position);
    return digits;
}

std::string ReadString(const ProfileReader& file, std::string_view section, std::string_view key) {
    return file.String(section, key, kMaxValueBytes).value_or(std::string());
}

TItem ReadItem(const ProfileReader& file, std::string_view section) {
    TItem item;
    item.VKey = ReadString(file, section, "VKey");
    if (item.VKey.empty()) {
        item.VKey = ReadString(file, section, "VKeys");
    }
    item.MSec = file.Integer(section, "MSec", 0);
    item.Burst = file.Integer(section, "Burst", 0) == 1 ? 1 : 0;
    item.Order = file.Integer(section, "Order", 0) == 1 ? 1 : 0;
    return item;
}

} // namespace

TextForm TextFormOf(FileEncoding encoding) {
    return encoding == FileEncoding::Cp932 ? TextForm::Cp932 : TextForm::Utf8;
}

std::string FormatItemFile(std::int32_t optionWait, const ItemList& items) {
    std::string text = "[Options]\r\nWait=" + std::to_string(optionWait) + "\r\n\r\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemEntry& entry = items[i];
        text += "[Item" + SectionNumber(i + 1) + "]";
        text += kCrLf;
        text += "Name=" + entry.Name;
        text += kCrLf;
        text += "VKey=" + entry.Item.VKey;
        text += kCrLf;
        text += "MSec=" + std::to_string(entry.Item.MSec);
        text += kCrLf;
        text += "Burst=" + std::to_string(entry.Item.Burst);
        text += kCrLf;
        text += "Order=" + std::to_string(entry.Item.Order);
        text += kCrLf;
        text += kCrLf;
    }
    return text;
}

void ParseItemFile(std::string_view text, TextForm form, std::int32_t& optionWait,
                   ItemList& items) {
    ProfileReader file(text, form);
    for (const std::string& section : file.SectionNames()) {
        if (section == "Options") {
            optionWait = file.Integer(section, "Wait", optionWait);
            continue;
        }
        items.push_back(ItemEntry{ReadString(file, section, "Name"), ReadItem(file, section)});
    }
    if (optionWait <= 0) {
        optionWait = kDefaultOptionWait;
    }
}

std::string ItemFile::Read(std::int32_t& optionWait, ItemList& items) {
    seen_ = store_.ReadAll();
    ParseItemFile(seen_.text, form(), optionWait, items);
    if (seen_.failure.empty() || unreadable_) {
        return {};
    }
    unreadable_ = true;
    return seen_.failure;
}

bool ItemFile::ChangedOnDisk() {
    if (unreadable_) {
        return false;
    }
    FileText now = store_.ReadAll();
    return now.failure.empty() && now != seen_;
}

std::string ItemFile::Write(std::int32_t optionWait, const ItemList& items) {
    if (unreadable_) {
        return {};
    }
    std::string text = FormatItemFile(optionWait, items);
    std::string failure = store_.ReplaceAll(text, seen_.encoding);
    if (failure.empty()) {
        seen_.text = std::move(text);
    }
    return failure;
}

} // namespace q17::rapidkey
