// The settings file of key sets: the exact written bytes and the reading
// rules.
#include "core/rapidkey/item_file.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

// A file kept in memory as its text and encoding; a failing store keeps
// its old text.
class MemoryStore : public ItemFileStore {
  public:
    std::string bytes;
    FileEncoding encoding = FileEncoding::Cp932;
    std::string failure;     // of a replace
    std::string readFailure; // of a read
    int replaces = 0;

    FileText ReadAll() override {
        if (!readFailure.empty()) {
            return {{}, readFailure};
        }
        return {bytes, {}, encoding};
    }
    std::string ReplaceAll(std::string_view newBytes, FileEncoding as) override {
        ++replaces;
        if (failure.empty()) {
            bytes = newBytes;
            encoding = as;
        }
        return failure;
    }
};

ItemList Read(std::string_view text, std::int32_t& wait) {
    ItemList items;
    ParseItemFile(text, TextForm::Cp932, wait, items);
    return items;
}

TEST(WriteItemFile, WritesTheOptionsThenOneSectionPerEntry) {
    ItemList items = {
        {"\x83\x5E\x83\x43\x83\x67\x83\x8B", {1, 0, 300, "011 05A"}}, // タイトル
        {"", {0, 1, -5, ""}},
    };
    MemoryStore store;
    EXPECT_EQ(ItemFile(store).Write(40, items), "");
    EXPECT_EQ(store.bytes, "[Options]\r\nWait=40\r\n\r\n"
                           "[Item01]\r\nName=\x83\x5E\x83\x43\x83\x67\x83\x8B\r\nVKey=011 05A\r\n"
                           "MSec=300\r\nBurst=1\r\nOrder=0\r\n\r\n"
                           "[Item02]\r\nName=\r\nVKey=\r\nMSec=-5\r\nBurst=0\r\nOrder=1\r\n\r\n");
}

TEST(WriteItemFile, NumbersSectionsWithAtLeastTwoDigits) {
    ItemList items(100, ItemEntry{"n", {0, 0, 1, "041"}});
    std::string text = FormatItemFile(40, items);
    for (const char* header :
         {"[Item01]\r\n", "[Item09]\r\n", "[Item10]\r\n", "[Item99]\r\n", "[Item100]\r\n"}) {
        EXPECT_NE(text.find(header), std::string::npos) << header;
    }
    EXPECT_EQ(text.find("[Item001]"), std::string::npos);
}

TEST(WriteItemFile, AFailedReplaceReportsTheReasonAndKeepsTheOldFile) {
    MemoryStore store;
    store.bytes = "old";
    store.failure = "disk full";
    EXPECT_EQ(ItemFile(store).Write(40, {{"a", {}}}), "disk full");
    EXPECT_EQ(store.bytes, "old");
}

TEST(ReadItemFile, OptionsWithWaitZeroGivesAnEmptyListAndWait40) {
    MemoryStore store;
    store.bytes = "[Options]\r\nWait=0\r\n\r\n";
    ItemFile file(store);
    std::int32_t wait = 0;
    ItemList items;
    EXPECT_EQ(file.Read(wait, items), "");
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(wait, 40);
    file.Write(wait, items);
    EXPECT_EQ(store.bytes, "[Options]\r\nWait=40\r\n\r\n");
}

TEST(ItemFile, AFileThatCannotBeReadIsNeverReplacedInThatRunAndSaysSoOnce) {
    MemoryStore store;
    store.bytes = "[Options]\r\nWait=7\r\n[Item01]\r\nName=kept\r\n";
    store.readFailure = "Sharing violation.";
    ItemFile file(store);
    std::int32_t wait = 0;
    ItemList items;
    EXPECT_EQ(file.Read(wait, items), "Sharing violation.");
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(wait, 40);
    EXPECT_EQ(file.Read(wait, items), ""); // told once
    // Readable again later in the run: its sets show, but it stays as it is.
    store.readFailure.clear();
    EXPECT_EQ(file.Read(wait, items), "");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(file.Write(wait, {{"new", {}}}), "");
    EXPECT_EQ(store.replaces, 0);
    // The next run writes it again.
    EXPECT_EQ(ItemFile(store).Write(wait, {{"new", {}}}), "");
    EXPECT_EQ(store.replaces, 1);
}

// Names with characters code page 932 lacks (an emoji, é, the wave dash
// U+301C) in a file an editor saved as UTF-8 or UTF-16.
constexpr char kUtf8Sets[] =
    "[Options]\r\nWait=40\r\n\r\n"
    "[Item01]\r\nName=a\xF0\x9F\x98\x80\r\nVKey=041\r\nMSec=1\r\nBurst=0\r\nOrder=0\r\n\r\n"
    "[Item02]\r\nName=caf\xC3\xA9\r\nVKey=042\r\nMSec=2\r\nBurst=0\r\nOrder=0\r\n\r\n"
    "[Item03]\r\nName=\xE3\x80\x9Cx\r\nVKey=043\r\nMSec=3\r\nBurst=0\r\nOrder=0\r\n\r\n";

TEST(ItemFile, NamesOfAUtf8OrUtf16FileAreKeptAsTheFileSpellsThem) {
    for (FileEncoding encoding : {FileEncoding::Utf8, FileEncoding::Utf16Le}) {
        MemoryStore store;
        store.bytes = kUtf8Sets;
        store.encoding = encoding;
        ItemFile file(store);
        std::int32_t wait = 0;
        ItemList items;
        file.Read(wait, items);
        EXPECT_EQ(file.form(), TextForm::Utf8);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].Name, "a\xF0\x9F\x98\x80");
        EXPECT_EQ(items[2].Name, "\xE3\x80\x9Cx");
        EXPECT_EQ(file.Write(wait, items), "");
        EXPECT_EQ(store.bytes, kUtf8Sets);
        EXPECT_EQ(store.encoding, encoding);
    }
}

TEST(ItemFile, TellsWhenTheFileOnDiskIsNoLongerTheOneItRead) {
    struct Case {
        const char* what;
        std::string bytes;
        FileEncoding encoding;
        std::string readFailure;
        bool changed;
    } cases[] = {
        {"unchanged", kUtf8Sets, FileEncoding::Utf8, "", false},
        {"a set added", std::string(kUtf8Sets) + "[Item04]\r\nName=d\r\n", FileEncoding::Utf8, "",
         true},
        {"saved again as UTF-16", kUtf8Sets, FileEncoding::Utf16Le, "", true},
        {"removed", "", FileEncoding::Cp932, "", true},
        {"locked now", kUtf8Sets, FileEncoding::Utf8, "Sharing violation.", false},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        store.bytes = kUtf8Sets;
        store.encoding = FileEncoding::Utf8;
        ItemFile file(store);
        std::int32_t wait = 0;
        ItemList items;
        file.Read(wait, items);
        store.bytes = c.bytes;
        store.encoding = c.encoding;
        store.readFailure = c.readFailure;
        EXPECT_EQ(file.ChangedOnDisk(), c.changed) << c.what;
    }
}

TEST(ItemFile, AFileItWroteItselfIsNotAChangedOne) {
    MemoryStore store;
    ItemFile file(store);
    std::int32_t wait = 0;
    ItemList items;
    file.Read(wait, items);
    store.bytes = "[Options]\r\nWait=9\r\n"; // made by another program
    EXPECT_TRUE(file.ChangedOnDisk());
    EXPECT_EQ(file.Write(wait, {{"n", {}}}), "");
    EXPECT_FALSE(file.ChangedOnDisk());
}

TEST(ReadItemFile, WaitRules) {
    struct Case {
        const char* text;
        std::int32_t before;
        std::int32_t after;
    } cases[] = {
        {"", 0, 40},
        {"garbage\x01\x02 without sections", 0, 40},
        {"[Options]\r\nWait=-7\r\n", 0, 40},
        {"[Options]\r\nWait=25\r\n", 0, 25},
        {"[Options]\r\n", 33, 33},          // missing key: the current value
        {"[Options]\r\nWait=\r\n", 33, 33}, // empty value likewise
        {"[Options]\r\nWait=4294967296\r\n", 33, 40},
    };
    for (const Case& c : cases) {
        std::int32_t wait = c.before;
        Read(c.text, wait);
        EXPECT_EQ(wait, c.after) << c.text;
    }
}

TEST(ReadItemFile, EverySectionButExactOptionsIsAnItemInFileOrder) {
    std::int32_t wait = 0;
    ItemList items = Read("[Foo]\r\nName=foo\r\nVKey=041\r\nMSec=1000\r\nBurst=1\r\nOrder=1\r\n"
                          "[options]\r\nName=lower\r\n"
                          "[Options]\r\nWait=12\r\n"
                          "[OPTIONS]\r\nName=upper\r\n",
                          wait);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], (ItemEntry{"foo", {1, 1, 1000, "041"}}));
    // "options" and "OPTIONS" are items; their lookups reach the first
    // section of that name regardless of case, as the platform's do.
    EXPECT_EQ(items[1].Name, "lower");
    EXPECT_EQ(items[2].Name, "lower");
    EXPECT_EQ(wait, 40); // "Wait" was looked up in [options], which has none
    Read("[Options]\r\nWait=12\r\n[options]\r\nWait=13\r\n", wait);
    EXPECT_EQ(wait, 12);
    MemoryStore store;
    ItemFile(store).Write(wait, {items[0]});
    EXPECT_EQ(store.bytes.find("[Foo]"), std::string::npos);
    EXPECT_NE(store.bytes.find("[Item01]\r\nName=foo\r\n"), std::string::npos);
}

TEST(ReadItemFile, ItemValueRules) {
    struct Case {
        const char* text;
        TItem item;
        const char* name;
    } cases[] = {
        {"[I]\r\nVKey=\r\nVKeys=011 05A\r\n", {0, 0, 0, "011 05A"}, ""},
        {"[I]\r\nVKeys=011\r\nVKey=05A\r\n", {0, 0, 0, "05A"}, ""},
        {"[I]\r\nBurst=2\r\nOrder=1\r\n", {0, 1, 0, ""}, ""},
        {"[I]\r\nBurst=1\r\nOrder=-1\r\n", {1, 0, 0, ""}, ""},
        {"[I]\r\nBurst=0x1\r\nOrder=257\r\n", {1, 0, 0, ""}, ""},
        {"[I]\r\nMSec=-250\r\nName=  n  \r\n", {0, 0, -250, ""}, "n"},
        {"[I]\r\nMSec=99999999999\r\n", {0, 0, 1215752191, ""}, ""},
        {"[I]\r\nMSec=12abc\r\n", {0, 0, 12, ""}, ""},
    };
    for (const Case& c : cases) {
        std::int32_t wait = 40;
        ItemList items = Read(c.text, wait);
        ASSERT_EQ(items.size(), 1u) << c.text;
        EXPECT_EQ(items[0], (ItemEntry{c.name, c.item})) << c.text;
    }
}

TEST(ReadItemFile, CutsValuesAt2047Bytes) {
    std::int32_t wait = 40;
    std::string megabyte(1 << 20, 'x');
    ItemList items = Read("[I]\r\nName=" + megabyte + "\r\nVKey=" + megabyte + "\r\n", wait);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Name.size(), kMaxValueBytes);
    EXPECT_EQ(items[0].Item.VKey.size(), kMaxValueBytes);
}

TEST(ReadItemFile, TenThousandSectionsAreAllRead) {
    std::string text;
    for (int i = 0; i < 10000; ++i) {
        text += "[S" + std::to_string(i) + "]\r\nName=n" + std::to_string(i) + "\r\n";
    }
    std::int32_t wait = 0;
    ItemList items = Read(text, wait);
    ASSERT_EQ(items.size(), 10000u);
    EXPECT_EQ(items[9999].Name, "n9999");
}

TEST(ReadItemFile, WrittenFilesReadBackUnchanged) {
    ItemList items = {
        {"\x90\xDD\x92\xE8 1", {1, 1, 120, "111 041"}},
        {"", {0, 0, 0, ""}},
        {"x", {0, 1, -2147483647 - 1, "127"}},
    };
    std::int32_t wait = 0;
    ItemList read = Read(FormatItemFile(55, items), wait);
    EXPECT_EQ(read, items);
    EXPECT_EQ(wait, 55);
}

TEST(ReadItemFile, CutsUtf8ValuesAt2047BytesWithoutSplittingACharacter) {
    std::int32_t wait = 40;
    std::string kana; // あ, three bytes each: 682 of them fill 2046 bytes
    for (int i = 0; i < 700; ++i) {
        kana += "\xE3\x81\x82";
    }
    ItemList items;
    ParseItemFile("[I]\r\nName=" + kana + "\r\n", TextForm::Utf8, wait, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Name, kana.substr(0, 2046));
}

} // namespace
} // namespace q17::rapidkey
