// A listing's lines and the half-width form of its characters.
#include "core/quillpost/listing_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kana/shift_jis.h"

namespace q17::quillpost {
namespace {

std::vector<std::u16string> Lines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    ListingLines reader(text);
    std::u16string_view line;
    while (reader.Next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

TEST(ListingLines, EveryLineEndEndsOneLineAndALastLineNeedsNone) {
    using L = std::vector<std::u16string>;
    const std::pair<std::u16string, L> cases[] = {
        {u"", L{}},
        {u"A", L{u"A"}},
        {u"A\r\n", L{u"A"}},
        {u"A\r\nB\nC\rD", L{u"A", u"B", u"C", u"D"}},
        {u"A\n\nB\r\n", L{u"A", u"", u"B"}},
        {u"\n", L{u""}},
        {u"\r\r\n\n", L{u"", u"", u""}}, // CR, CR LF, LF
        {u"A\n\r", L{u"A", u""}},        // LF then CR: two ends
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(Lines(text), lines);
    }
}

TEST(ForEachChar, JoinsSurrogatePairsAndPassesLoneOnes) {
    std::u32string chars;
    ForEachChar(u"a\xD83D\xDE00\xD800z\xDC00", [&](char32_t ch) { chars.push_back(ch); });
    EXPECT_EQ(chars, (std::u32string{U'a', 0x1F600, 0xD800, U'z', 0xDC00}));
}

TEST(ListingHalfWidth, ConvertsAsTheTextFieldDoes) {
    const std::pair<char32_t, std::string> cases[] = {
        {U'A', "A"},
        {U'~', "~"},
        {U' ', " "},
        {U'\t', " "},
        {0x3000, " "},                    // ideographic space
        {0xFF21, "A"},                    // Ａ
        {0xFF41, "a"},                    // ａ
        {0xFF10, "0"},                    // ０
        {0xFF02, "\""},                   // ＂
        {0xFF5E, "~"},                    // ～ (full-width tilde)
        {0xFF3C, "\\"},                   // ＼
        {0x00A5, "\\"},                   // ¥
        {0xFFE5, "\\"},                   // ￥
        {0x2019, "'"},                    // ’
        {0x201C, "\""},                   // “
        {0xFF76, kana::Jis(u8"ｶ").bytes}, // half-width stays
        {0xFF9F, kana::Jis(u8"ﾟ").bytes},
        {0x304B, kana::Jis(u8"ｶ").bytes},  // か
        {0x304C, kana::Jis(u8"ｶﾞ").bytes}, // が
        {0x30D1, kana::Jis(u8"ﾊﾟ").bytes}, // パ
        {0x30F4, kana::Jis(u8"ｳﾞ").bytes}, // ヴ
        {0x3094, kana::Jis(u8"ｳﾞ").bytes}, // ゔ
        {0x3041, kana::Jis(u8"ｧ").bytes},  // ぁ
        {0x3093, kana::Jis(u8"ﾝ").bytes},  // ん
        {0x30F3, kana::Jis(u8"ﾝ").bytes},  // ン
        {0x30E0, kana::Jis(u8"ﾑ").bytes},  // ム, after code page 932's gap
        {0x30DF, kana::Jis(u8"ﾐ").bytes},  // ミ, before it
        {0x3092, kana::Jis(u8"ｦ").bytes},  // を
        {0x30FC, kana::Jis(u8"ｰ").bytes},  // ー
        {0x3001, kana::Jis(u8"､").bytes},  // 、
        {0x3002, kana::Jis(u8"｡").bytes},  // 。
        {0x300C, kana::Jis(u8"｢").bytes},  // 「
        {0x309B, kana::Jis(u8"ﾞ").bytes},  // ゛
        {0x3099, kana::Jis(u8"ﾞ").bytes},  // the combining ゛
        {0x309A, kana::Jis(u8"ﾟ").bytes},  // the combining ゜
        {0x30F7, kana::Jis(u8"ﾜﾞ").bytes}, // ヷ
        {0x30FA, kana::Jis(u8"ｦﾞ").bytes}, // ヺ
        // Nothing to type.
        {0x6F22, ""},  // 漢
        {0x308E, ""},  // ゎ
        {0x30F5, ""},  // ヵ
        {0x30F6, ""},  // ヶ
        {0x1F600, ""}, // an emoji
        {0x0007, ""},  // a control character
        {0x007F, ""},
        {0x00E9, ""}, // é
        {0xFFFD, ""}, // a replaced malformed byte
        {0xD800, ""}, // a lone surrogate
        {0xFF60, ""}, // ｠
        {0xFFA0, ""}, // half-width hangul filler
    };
    for (const auto& [ch, bytes] : cases) {
        EXPECT_EQ(ListingHalfWidth(ch).view(), bytes) << std::hex << unsigned(ch);
    }
}

} // namespace
} // namespace q17::quillpost
