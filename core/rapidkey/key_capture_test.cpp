// What the capture hook records and how it names keys.
#include "core/rapidkey/key_capture.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

constexpr std::uint32_t kUpFlags = 0xC0000001;
constexpr std::uint32_t kRepeatFlags = 0x40000001;

TEST(CaptureKey, RecordsEachFreshKeyDownOnceInPressingOrder) {
    KeySet keys;
    struct Press {
        std::uint32_t vk;
        std::uint32_t lParam;
        bool recorded;
    } presses[] = {
        {0x41, 0x001E0001, true},                 // A
        {0x41, 0x001E0000 | kRepeatFlags, false}, // held: auto-repeat
        {0x41, 0x001E0000 | kUpFlags, false},
        {0x10, 0x002A0001, true},  // left Shift
        {0x41, 0x001E0001, false}, // A again
        {0x10, 0x00360001, false}, // right Shift: same code
        {0x11, 0x211D0001, true},  // right Ctrl, with the context bit
    };
    for (const Press& p : presses) {
        EXPECT_EQ(CaptureKey(keys, p.vk, p.lParam), p.recorded) << p.vk;
    }
    EXPECT_EQ(keys.KeyCodes, (std::vector<std::uint8_t>{0x41, 0x10, 0x11}));
    EXPECT_EQ(keys.KeyBits, (std::vector<std::uint32_t>{0x001E0000, 0x002A0000, 0x011D0000}));
    EXPECT_EQ(KeyCountText(keys.KeyCodes.size()), "3\x8C\xC2");
}

TEST(TrimKeyName, RemovesTheFirstRightAndKeeps15BytesOfWholeCharacters) {
    struct Case {
        const char* platform;
        const char* shown;
    } cases[] = {
        {"Right Ctrl", "Ctrl"},
        {"Right Shift", "Shift"},
        {"Ctrl", "Ctrl"},
        {"Num Right Right", "Num Right"},
        {"RightCtrl", "RightCtrl"},
        {"A very long key name", "A very long key"},
        {"", ""},
        // Double-byte names are cut before a character that would not fit.
        {"\x83\x4C\x81\x5B\x83\x4C\x81\x5B\x83\x4C\x81\x5B\x83\x4C\x81\x5B",
         "\x83\x4C\x81\x5B\x83\x4C\x81\x5B\x83\x4C\x81\x5B\x83\x4C"},
        {"Num \x83\x4C\x81\x5B\x83\x4C\x81\x5B\xB6\xB6\x83\x4C", // ｶ is one byte
         "Num \x83\x4C\x81\x5B\x83\x4C\x81\x5B\xB6\xB6"},
        {"Right \x83\x4C\x81\x5B\x83\x4C\x81\x5B\x83\x4C", "\x83\x4C\x81\x5B\x83\x4C\x81\x5B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimKeyName(c.platform), c.shown) << c.platform;
    }
}

class TableNames : public KeyNameSource {
  public:
    std::string KeyName(std::uint32_t bits) const override {
        return bits == 0x011D0000 ? "Right Ctrl" : "Other";
    }
};

TEST(KeyLine, IsABlankAndTheTrimmedName) {
    EXPECT_EQ(KeyLine(TableNames(), 0x011D0000), " Ctrl");
    EXPECT_EQ(KeyLine(TableNames(), 0x001E0000), " Other");
    EXPECT_EQ(KeyCountText(0), "0\x8C\xC2");
}

} // namespace
} // namespace q17::rapidkey
