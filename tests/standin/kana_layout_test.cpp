// The stand-in's kana reading of keys: the JIS kana layout's keys give each
// of the 63 half-width katakana exactly once.
#include "standin/emulator/kana_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace q17::standin {
namespace {

TEST(StandinKanaLayout, EveryHalfWidthKanaComesFromExactlyOneKey) {
    std::map<wchar_t, int> seen;
    for (WPARAM key = 0; key < 256; ++key) {
        wchar_t plain = KanaOfKey(key, false);
        wchar_t shifted = KanaOfKey(key, true);
        EXPECT_EQ(plain == 0, shifted == 0) << key;
        if (plain != 0) {
            ++seen[plain];
        }
        if (shifted != 0 && shifted != plain) {
            ++seen[shifted];
        }
    }
    for (wchar_t kana = 0xFF61; kana <= 0xFF9F; ++kana) {
        EXPECT_EQ(seen[kana], 1) << "U+" << std::hex << static_cast<int>(kana);
    }
    EXPECT_EQ(seen.size(), 63u);
}

TEST(StandinKanaLayout, KnownKeys) {
    struct Case {
        WPARAM key;
        bool shift;
        wchar_t kana;
    } cases[] = {
        {'T', false, L'ｶ'},      {'U', false, L'ﾅ'},        {'3', false, L'ｱ'},
        {'3', true, L'ｧ'},       {'Z', true, L'ｯ'},         {VK_OEM_3, false, L'ﾞ'},
        {VK_OEM_4, false, L'ﾟ'}, {VK_OEM_102, false, L'ﾛ'}, {VK_OEM_5, false, L'ｰ'},
        {'T', true, L'ｶ'},       {VK_SPACE, false, 0},      {VK_NUMPAD1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KanaOfKey(c.key, c.shift), c.kana) << c.key;
    }
}

// With kana mode off: every printable ASCII character from exactly one main
// key (the backslash from the ro key, the yen key giving the yen sign).
TEST(StandinLetterLayout, EveryPrintableAsciiCharacterComesFromOneMainKey) {
    std::map<wchar_t, int> seen;
    for (WPARAM key = 0; key < 256; ++key) {
        if (key >= VK_NUMPAD0 && key <= VK_DIVIDE) {
            continue;
        }
        for (bool shift : {false, true}) {
            if (wchar_t ch = LetterOfKey(key, shift); ch != 0 && !(key == VK_SPACE && shift)) {
                ++seen[ch];
            }
        }
    }
    for (wchar_t ch = 0x20; ch <= 0x7E; ++ch) {
        EXPECT_EQ(seen[ch], 1) << static_cast<char>(ch);
    }
    EXPECT_EQ(seen[L'¥'], 1);
    EXPECT_EQ(LetterOfKey(VK_NUMPAD7, true), L'7');
    EXPECT_EQ(LetterOfKey(VK_DIVIDE, false), L'/');
    EXPECT_EQ(LetterOfKey(VK_RETURN, false), 0);
}

} // namespace
} // namespace q17::standin
