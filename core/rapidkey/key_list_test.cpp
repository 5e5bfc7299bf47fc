// The key-list text: encoding, decoding and its junk-token rules.
#include "core/rapidkey/key_list.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

// Scan code = virtual-key code + 0x20, so that every key's bits are known.
class OffsetScanCodes : public ScanCodeMap {
  public:
    std::uint8_t ScanCode(std::uint8_t vk) const override {
        return static_cast<std::uint8_t>(vk + 0x20);
    }
};

std::uint32_t Bits(std::uint8_t vk, bool extended) {
    return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(vk + 0x20)) << 16) |
           (extended ? host::kExtendedBit : 0u);
}

TEST(EncodeKeyList, TokensAreThreeUpperHexDigitsWithTheExtendedFlag) {
    struct Case {
        std::vector<std::uint8_t> codes;
        std::vector<std::uint32_t> bits;
        const char* text;
    } cases[] = {
        {{}, {}, ""},
        {{0x5A}, {0x002C0000}, "05A"},
        {{0x27}, {0x014D0000}, "127"},                       // right arrow, extended
        {{0x11, 0x5A}, {0x001D0000, 0x002C0000}, "011 05A"}, // left Ctrl, Z
        {{0x11, 0x41}, {0x011D0000, 0x001E0000}, "111 041"}, // right Ctrl, A
        {{0xFF, 0x00}, {0x01FF0000, 0x00000000}, "1FF 000"},
    };
    for (const Case& c : cases) {
        KeySet keys{c.codes, c.bits, 0};
        EXPECT_EQ(EncodeKeyList(keys), c.text);
    }
}

TEST(DecodeKeyList, TakesTheFirstThreeCharactersOfEachChunk) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> codes;
        std::vector<bool> extended;
    } cases[] = {
        {"", {}, {}},
        {"011 05A", {0x11, 0x5A}, {false, false}},
        {"127", {0x27}, {true}},
        {"05A1 01", {0x5A}, {false}}, // first chunk cut, second too short
        {"05A 0", {0x5A}, {false}},   // one character left: the loop stops
        {"05a 1fF", {0x5A, 0xFF}, {false, true}},
        {"$5A", {0x5A}, {false}},
        {"0G5 XYZ", {0x00, 0x00}, {false, false}},  // leading hex digits only
        {"05A  041", {0x5A, 0x41}, {false, false}}, // the empty chunk is skipped
        {"12", {}, {}},
        {" 041", {0x41}, {false}},
        {"041 ", {0x41}, {false}},
        {"041 041", {0x41, 0x41}, {false, false}}, // decoding may repeat a code
    };
    OffsetScanCodes scans;
    for (const Case& c : cases) {
        KeySet keys{{0x99}, {0x12340000}, 7};
        DecodeKeyList(c.text, scans, keys);
        EXPECT_EQ(keys.KeyCodes, c.codes) << '"' << c.text << '"';
        std::vector<std::uint32_t> bits;
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            bits.push_back(Bits(c.codes[i], c.extended[i]));
        }
        EXPECT_EQ(keys.KeyBits, bits) << '"' << c.text << '"';
        EXPECT_EQ(keys.KeyWait, 7);
    }
}

TEST(DecodeKeyList, KeepsTheFirst256Keys) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += i == 0 ? "" : " ";
        text += i < 256 ? "041" : "042";
    }
    KeySet keys;
    DecodeKeyList(text, OffsetScanCodes(), keys);
    ASSERT_EQ(keys.KeyCodes.size(), kMaxKeys);
    EXPECT_EQ(keys.KeyBits.size(), kMaxKeys);
    EXPECT_EQ(keys.KeyCodes.back(), 0x41);
}

TEST(DecodeKeyList, EncodingRoundTrips) {
    OffsetScanCodes scans;
    KeySet keys;
    DecodeKeyList("111 041 127 0DE", scans, keys);
    EXPECT_EQ(EncodeKeyList(keys), "111 041 127 0DE");
}

} // namespace
} // namespace q17::rapidkey
