// The kana key layout, checked against the rows of a Japanese keyboard as
// printed on its keys, and the lookup's handling of bytes without a key.
#include "core/kana/kana_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/kana/half_width.h"

namespace q17::kana {
namespace {

KeyStroke Key(char ch) {
    return HalfWidthToKey(std::string_view(&ch, 1));
}

// The key legends of a JIS keyboard, row by row: the character that each key
// code types, without Shift and with Shift (space: no shifted character).
struct Row {
    const char* keys; // virtual-key codes
    const char8_t* plain;
    const char8_t* shifted;
};

// Decodes a UTF-8 run of half-width katakana (and spaces) to code page 932 bytes.
std::string Cp932(const char8_t* utf8) {
    std::string out;
    for (const char8_t* p = utf8; *p != 0;) {
        if (*p == u8' ') {
            out += ' ';
            ++p;
            continue;
        }
        unsigned codePoint = 0xF000u + ((p[1] & 0x3Fu) << 6) + (p[2] & 0x3Fu);
        out += static_cast<char>(codePoint - 0xFF61 + 0xA1);
        p += 3;
    }
    return out;
}

const Row kRows[] = {
    {"1234567890", u8"ﾇﾌｱｳｴｵﾔﾕﾖﾜ", u8"  ｧｩｪｫｬｭｮｦ"},
    {"\xBD\xDE\xDC", u8"ﾎﾍｰ", u8"   "}, // - ^ yen
    {"QWERTYUIOP", u8"ﾀﾃｲｽｶﾝﾅﾆﾗｾ", u8"  ｨ       "},
    {"\xC0\xDB", u8"ﾞﾟ", u8" ｢"}, // @ [
    {"ASDFGHJKL", u8"ﾁﾄｼﾊｷｸﾏﾉﾘ", u8"         "},
    {"\xBB\xBA\xDD", u8"ﾚｹﾑ", u8"  ｣"}, // ; : ]
    {"ZXCVBNM", u8"ﾂｻｿﾋｺﾐﾓ", u8"ｯ      "},
    {"\xBC\xBE\xBF\xE2", u8"ﾈﾙﾒﾛ", u8"､｡･ "}, // , . / backslash
};

TEST(HalfWidthToKey, EveryKanaIsOnItsKeyboardKey) {
    std::set<char> covered;
    for (const Row& row : kRows) {
        std::string keys = row.keys, plain = Cp932(row.plain), shifted = Cp932(row.shifted);
        ASSERT_EQ(plain.size(), keys.size());
        ASSERT_EQ(shifted.size(), keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            auto code = static_cast<std::uint8_t>(keys[i]);
            EXPECT_EQ(Key(plain[i]), (KeyStroke{code, false})) << std::hex << int(code);
            covered.insert(plain[i]);
            if (shifted[i] != ' ') {
                EXPECT_EQ(Key(shifted[i]), (KeyStroke{code, true})) << std::hex << int(code);
                covered.insert(shifted[i]);
            }
        }
    }
    // The whole half-width katakana block 0xA1..0xDF lies on the keyboard.
    EXPECT_EQ(covered.size(), 63u);
    EXPECT_EQ(*covered.begin(), '\xA1');
}

TEST(HalfWidthToKey, SpaceDigitsAndSignsGoToSpaceAndKeypad) {
    const std::pair<char, std::uint8_t> cases[] = {
        {' ', 0x20}, {'0', 0x60}, {'5', 0x65}, {'9', 0x69}, {'*', 0x6A},
        {'+', 0x6B}, {',', 0x6C}, {'-', 0x6D}, {'.', 0x6E}, {'/', 0x6F},
    };
    for (auto [ch, code] : cases) {
        EXPECT_EQ(Key(ch), (KeyStroke{code, false})) << ch;
    }
}

TEST(HalfWidthToKey, EveryOtherByteHasNoKey) {
    int withKey = 0;
    for (int byte = 0; byte < 256; ++byte) {
        KeyStroke key = Key(static_cast<char>(byte));
        bool expected =
            byte == ' ' || (byte >= '0' && byte <= '9') ||
            std::string_view("*+,-./").find(static_cast<char>(byte)) != std::string_view::npos ||
            (byte >= 0xA1 && byte <= 0xDF);
        EXPECT_EQ(key.code != 0, expected) << byte;
        if (!expected) {
            EXPECT_FALSE(key.shift) << byte;
        }
        withKey += key.code != 0 ? 1 : 0;
    }
    EXPECT_EQ(withKey, 80);
    EXPECT_EQ(KanaKeyTable.size(), 80u);
}

TEST(HalfWidthToKey, OnlyOneByteStringsAreLookedUp) {
    EXPECT_EQ(HalfWidthToKey(""), KeyStroke{});
    EXPECT_EQ(HalfWidthToKey("\xB6\xDE"), KeyStroke{});
    EXPECT_EQ(HalfWidthToKey("A"), KeyStroke{});
}

TEST(HalfWidthToKey, ConvertedTextsMapToKeys) {
    struct TextCase {
        const char* text;
        std::vector<KeyStroke> keys;
    } cases[] = {
        // がっこう -> ｶﾞｯｺｳ -> T, @, Shift+Z, B, 4
        {"\x82\xaa\x82\xc1\x82\xb1\x82\xa4",
         {{'T', false}, {0xC0, false}, {'Z', true}, {'B', false}, {'4', false}}},
        {"\x82\x9f", {{'3', true}}}, // ぁ -> Shift+3
        {"\x82\x50\x82\x51\x82\x52", {{0x61, false}, {0x62, false}, {0x63, false}}}, // １２３
        {"123", {{0x61, false}, {0x62, false}, {0x63, false}}},
        {"\x81\x40", {{0x20, false}}},                // full-width space
        {"\x81\x41,", {{0xBC, true}, {0x6C, false}}}, // 、 and ASCII comma
        {"ab", {{0, false}, {0, false}}},
    };
    for (const TextCase& c : cases) {
        std::string halfWidth = StrToHalfWidth(c.text);
        std::vector<KeyStroke> keys;
        for (char ch : halfWidth) {
            keys.push_back(Key(ch));
        }
        EXPECT_EQ(keys, c.keys) << c.text;
    }
}

} // namespace
} // namespace q17::kana
