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

} // namespace
} // namespace q17::standin
