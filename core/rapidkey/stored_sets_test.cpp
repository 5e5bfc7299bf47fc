// The stored-set list's operations on a current set that records what the
// windows would show.
#include "core/rapidkey/stored_sets.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

// The current set as the windows hold it, with a count of the times its
// keys were shown anew.
class RecordingSet : public CurrentSet {
  public:
    KeySet keys;
    bool ordered = false;
    bool rapid = false;
    std::int32_t ms = 200;
    int shown = 0;

    KeySet& Keys() override { return keys; }
    void KeysChanged() override { ++shown; }
    bool Ordered() const override { return ordered; }
    void SetOrdered(bool on) override { ordered = on; }
    bool RapidMode() const override { return rapid; }
    void SetRapidMode(bool on) override { rapid = on; }
    std::int32_t TimeMs() const override { return ms; }
    void SetTimeMs(std::int32_t value) override { ms = value; }
};

// Ctrl's scan code, and 0x10 for any other key: enough to see them derived.
class TwoScanCodes : public ScanCodeMap {
  public:
    std::uint8_t ScanCode(std::uint8_t vk) const override { return vk == 0x11 ? 0x1D : 0x10; }
};

ItemList Three() {
    return {{"one", {0, 0, 100, "041"}},
            {"two", {1, 1, 400, "111 042"}},
            {"three", {0, 0, 3000, "043"}}};
}

std::vector<std::string> Names(const StoredSets& sets) {
    std::vector<std::string> names;
    for (const ItemEntry& entry : sets.Items()) {
        names.push_back(entry.Name);
    }
    return names;
}

TEST(StoredSets, StoreTakesTheKeysTheBarsChoicesAndTheOrderBox) {
    StoredSets sets;
    sets.Reset(Three(), TextForm::Cp932);
    RecordingSet current;
    EXPECT_EQ(sets.Store(current), std::nullopt); // an empty set is not stored
    EXPECT_FALSE(sets.Modified());
    current.keys = {{0x11, 0x5A, 0x27}, {0x011D0000, 0x002C0000, 0x014D0000}, 0};
    current.rapid = true;
    current.ms = 300;
    current.ordered = true;
    EXPECT_EQ(sets.Store(current), 3u);
    EXPECT_TRUE(sets.Modified());
    EXPECT_EQ(sets.Items()[3], (ItemEntry{kNewItemName, {1, 1, 300, "111 05A 127"}}));
}

TEST(StoredSets, AStoredSetIsNamedInTheTextFormOfTheList) {
    struct Case {
        TextForm form;
        std::string name;
    } cases[] = {
        {TextForm::Cp932, "\x90\x56\x8B\x4B\x83\x4C\x81\x5B\x90\xDD\x92\xE8"},
        {TextForm::Utf8, reinterpret_cast<const char*>(u8"新規キー設定")},
    };
    for (const Case& c : cases) {
        StoredSets sets;
        sets.Reset({}, c.form);
        RecordingSet current;
        current.keys = {{0x41}, {0x001E0000}, 0};
        ASSERT_EQ(sets.Store(current), 0u);
        EXPECT_EQ(sets.Items()[0].Name, c.name);
    }
}

TEST(StoredSets, ApplyMakesTheStoredSetCurrentButNotItsWait) {
    StoredSets sets;
    sets.Reset(Three(), TextForm::Cp932);
    RecordingSet current;
    current.keys = {{0x41}, {0x001E0000}, 55};
    sets.Apply(1, TwoScanCodes(), current);
    EXPECT_EQ(current.keys.KeyCodes, (std::vector<std::uint8_t>{0x11, 0x42}));
    EXPECT_EQ(current.keys.KeyBits, (std::vector<std::uint32_t>{0x011D0000, 0x00100000}));
    EXPECT_EQ(current.keys.KeyWait, 55); // set when the capture dialog is confirmed
    EXPECT_EQ(current.shown, 1);
    EXPECT_TRUE(current.ordered);
    EXPECT_TRUE(current.rapid);
    EXPECT_EQ(current.ms, 400);
    sets.Apply(2, TwoScanCodes(), current);
    EXPECT_FALSE(current.rapid);
    EXPECT_FALSE(current.ordered);
    EXPECT_EQ(current.ms, 3000);
    sets.Apply(3, TwoScanCodes(), current); // no such line: nothing
    EXPECT_EQ(current.shown, 2);
    EXPECT_FALSE(sets.Modified());
}

TEST(StoredSets, ARenameChangesOnlyWhatDiffers) {
    StoredSets sets;
    sets.Reset({{"", {}}, {"\x85\x40", {}}}, TextForm::Cp932); // empty, and bytes with no character
    EXPECT_TRUE(sets.Rename(0, "named"));
    EXPECT_TRUE(sets.Modified());
    sets.Reset({{"", {}}, {"\x85\x40", {}}}, TextForm::Cp932);
    EXPECT_FALSE(sets.Rename(1, "\x85\x40"));
    EXPECT_FALSE(sets.Rename(2, "x"));
    EXPECT_FALSE(sets.Modified());
    EXPECT_EQ(sets.Items()[1].Name, "\x85\x40");
}

TEST(StoredSets, MovingIsASwapOfNeighboursWithinTheList) {
    StoredSets sets;
    sets.Reset(Three(), TextForm::Cp932);
    EXPECT_FALSE(sets.Swap(2, 3));
    EXPECT_FALSE(sets.Swap(1, 1));
    EXPECT_FALSE(sets.Modified());
    EXPECT_TRUE(sets.Swap(1, 2));
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"one", "three", "two"}));
    EXPECT_EQ(sets.Items()[2].Item.VKey, "111 042"); // each set keeps its keys
    EXPECT_TRUE(sets.Modified());
}

TEST(StoredSets, DeleteSelectsTheSamePlaceOrTheNewLastLine) {
    StoredSets sets;
    sets.Reset(Three(), TextForm::Cp932);
    EXPECT_EQ(sets.Delete(3), std::nullopt);
    EXPECT_FALSE(sets.Modified());
    EXPECT_EQ(sets.Delete(0), 0u);
    EXPECT_EQ(sets.Delete(1), 0u);
    EXPECT_EQ(Names(sets), std::vector<std::string>{"two"});
    EXPECT_EQ(sets.Delete(0), std::nullopt);
    EXPECT_TRUE(sets.Items().empty());
    EXPECT_TRUE(sets.Modified());
    sets.DropChanges();
    EXPECT_FALSE(sets.Modified());
}

} // namespace
} // namespace q17::rapidkey
