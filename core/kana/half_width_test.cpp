// The half-width conversion: every double-byte character of code page 932 is
// checked, kana against expectations derived independently from Unicode
// (the katakana of the input equals the NFKC normalisation of the result).
#include "core/kana/half_width.h"

#include <gtest/gtest.h>

#include <map>

namespace q17::kana {
namespace {

struct Case {
    std::uint16_t code;
    const char* expected;
};

// Every hiragana (U+3041..) and katakana (U+30A1..) of code page 932, with the
// half-width sequence whose NFKC form is its katakana (hiragana + 0x60),
// generated with Python's unicodedata; "" where no such sequence exists.
const Case kKanaCases[] = {
    {0x829F, "\xA7"},     // ぁ -> ｧ
    {0x82A0, "\xB1"},     // あ -> ｱ
    {0x82A1, "\xA8"},     // ぃ -> ｨ
    {0x82A2, "\xB2"},     // い -> ｲ
    {0x82A3, "\xA9"},     // ぅ -> ｩ
    {0x82A4, "\xB3"},     // う -> ｳ
    {0x82A5, "\xAA"},     // ぇ -> ｪ
    {0x82A6, "\xB4"},     // え -> ｴ
    {0x82A7, "\xAB"},     // ぉ -> ｫ
    {0x82A8, "\xB5"},     // お -> ｵ
    {0x82A9, "\xB6"},     // か -> ｶ
    {0x82AA, "\xB6\xDE"}, // が -> ｶﾞ
    {0x82AB, "\xB7"},     // き -> ｷ
    {0x82AC, "\xB7\xDE"}, // ぎ -> ｷﾞ
    {0x82AD, "\xB8"},     // く -> ｸ
    {0x82AE, "\xB8\xDE"}, // ぐ -> ｸﾞ
    {0x82AF, "\xB9"},     // け -> ｹ
    {0x82B0, "\xB9\xDE"}, // げ -> ｹﾞ
    {0x82B1, "\xBA"},     // こ -> ｺ
    {0x82B2, "\xBA\xDE"}, // ご -> ｺﾞ
    {0x82B3, "\xBB"},     // さ -> ｻ
    {0x82B4, "\xBB\xDE"}, // ざ -> ｻﾞ
    {0x82B5, "\xBC"},     // し -> ｼ
    {0x82B6, "\xBC\xDE"}, // じ -> ｼﾞ
    {0x82B7, "\xBD"},     // す -> ｽ
    {0x82B8, "\xBD\xDE"}, // ず -> ｽﾞ
    {0x82B9, "\xBE"},     // せ -> ｾ
    {0x82BA, "\xBE\xDE"}, // ぜ -> ｾﾞ
    {0x82BB, "\xBF"},     // そ -> ｿ
    {0x82BC, "\xBF\xDE"}, // ぞ -> ｿﾞ
    {0x82BD, "\xC0"},     // た -> ﾀ
    {0x82BE, "\xC0\xDE"}, // だ -> ﾀﾞ
    {0x82BF, "\xC1"},     // ち -> ﾁ
    {0x82C0, "\xC1\xDE"}, // ぢ -> ﾁﾞ
    {0x82C1, "\xAF"},     // っ -> ｯ
    {0x82C2, "\xC2"},     // つ -> ﾂ
    {0x82C3, "\xC2\xDE"}, // づ -> ﾂﾞ
    {0x82C4, "\xC3"},     // て -> ﾃ
    {0x82C5, "\xC3\xDE"}, // で -> ﾃﾞ
    {0x82C6, "\xC4"},     // と -> ﾄ
    {0x82C7, "\xC4\xDE"}, // ど -> ﾄﾞ
    {0x82C8, "\xC5"},     // な -> ﾅ
    {0x82C9, "\xC6"},     // に -> ﾆ
    {0x82CA, "\xC7"},     // ぬ -> ﾇ
    {0x82CB, "\xC8"},     // ね -> ﾈ
    {0x82CC, "\xC9"},     // の -> ﾉ
    {0x82CD, "\xCA"},     // は -> ﾊ
    {0x82CE, "\xCA\xDE"}, // ば -> ﾊﾞ
    {0x82CF, "\xCA\xDF"}, // ぱ -> ﾊﾟ
    {0x82D0, "\xCB"},     // ひ -> ﾋ
    {0x82D1, "\xCB\xDE"}, // び -> ﾋﾞ
    {0x82D2, "\xCB\xDF"}, // ぴ -> ﾋﾟ
    {0x82D3, "\xCC"},     // ふ -> ﾌ
    {0x82D4, "\xCC\xDE"}, // ぶ -> ﾌﾞ
    {0x82D5, "\xCC\xDF"}, // ぷ -> ﾌﾟ
    {0x82D6, "\xCD"},     // へ -> ﾍ
    {0x82D7, "\xCD\xDE"}, // べ -> ﾍﾞ
    {0x82D8, "\xCD\xDF"}, // ぺ -> ﾍﾟ
    {0x82D9, "\xCE"},     // ほ -> ﾎ
    {0x82DA, "\xCE\xDE"}, // ぼ -> ﾎﾞ
    {0x82DB, "\xCE\xDF"}, // ぽ -> ﾎﾟ
    {0x82DC, "\xCF"},     // ま -> ﾏ
    {0x82DD, "\xD0"},     // み -> ﾐ
    {0x82DE, "\xD1"},     // む -> ﾑ
    {0x82DF, "\xD2"},     // め -> ﾒ
    {0x82E0, "\xD3"},     // も -> ﾓ
    {0x82E1, "\xAC"},     // ゃ -> ｬ
    {0x82E2, "\xD4"},     // や -> ﾔ
    {0x82E3, "\xAD"},     // ゅ -> ｭ
    {0x82E4, "\xD5"},     // ゆ -> ﾕ
    {0x82E5, "\xAE"},     // ょ -> ｮ
    {0x82E6, "\xD6"},     // よ -> ﾖ
    {0x82E7, "\xD7"},     // ら -> ﾗ
    {0x82E8, "\xD8"},     // り -> ﾘ
    {0x82E9, "\xD9"},     // る -> ﾙ
    {0x82EA, "\xDA"},     // れ -> ﾚ
    {0x82EB, "\xDB"},     // ろ -> ﾛ
    {0x82EC, ""},         // ゎ (none)
    {0x82ED, "\xDC"},     // わ -> ﾜ
    {0x82EE, ""},         // ゐ (none)
    {0x82EF, ""},         // ゑ (none)
    {0x82F0, "\xA6"},     // を -> ｦ
    {0x82F1, "\xDD"},     // ん -> ﾝ
    {0x8340, "\xA7"},     // ァ -> ｧ
    {0x8341, "\xB1"},     // ア -> ｱ
    {0x8342, "\xA8"},     // ィ -> ｨ
    {0x8343, "\xB2"},     // イ -> ｲ
    {0x8344, "\xA9"},     // ゥ -> ｩ
    {0x8345, "\xB3"},     // ウ -> ｳ
    {0x8346, "\xAA"},     // ェ -> ｪ
    {0x8347, "\xB4"},     // エ -> ｴ
    {0x8348, "\xAB"},     // ォ -> ｫ
    {0x8349, "\xB5"},     // オ -> ｵ
    {0x834A, "\xB6"},     // カ -> ｶ
    {0x834B, "\xB6\xDE"}, // ガ -> ｶﾞ
    {0x834C, "\xB7"},     // キ -> ｷ
    {0x834D, "\xB7\xDE"}, // ギ -> ｷﾞ
    {0x834E, "\xB8"},     // ク -> ｸ
    {0x834F, "\xB8\xDE"}, // グ -> ｸﾞ
    {0x8350, "\xB9"},     // ケ -> ｹ
    {0x8351, "\xB9\xDE"}, // ゲ -> ｹﾞ
    {0x8352, "\xBA"},     // コ -> ｺ
    {0x8353, "\xBA\xDE"}, // ゴ -> ｺﾞ
    {0x8354, "\xBB"},     // サ -> ｻ
    {0x8355, "\xBB\xDE"}, // ザ -> ｻﾞ
    {0x8356, "\xBC"},     // シ -> ｼ
    {0x8357, "\xBC\xDE"}, // ジ -> ｼﾞ
    {0x8358, "\xBD"},     // ス -> ｽ
    {0x8359, "\xBD\xDE"}, // ズ -> ｽﾞ
    {0x835A, "\xBE"},     // セ -> ｾ
    {0x835B, "\xBE\xDE"}, // ゼ -> ｾﾞ
    {0x835C, "\xBF"},     // ソ -> ｿ
    {0x835D, "\xBF\xDE"}, // ゾ -> ｿﾞ
    {0x835E, "\xC0"},     // タ -> ﾀ
    {0x835F, "\xC0\xDE"}, // ダ -> ﾀﾞ
    {0x8360, "\xC1"},     // チ -> ﾁ
    {0x8361, "\xC1\xDE"}, // ヂ -> ﾁﾞ
    {0x8362, "\xAF"},     // ッ -> ｯ
    {0x8363, "\xC2"},     // ツ -> ﾂ
    {0x8364, "\xC2\xDE"}, // ヅ -> ﾂﾞ
    {0x8365, "\xC3"},     // テ -> ﾃ
    {0x8366, "\xC3\xDE"}, // デ -> ﾃﾞ
    {0x8367, "\xC4"},     // ト -> ﾄ
    {0x8368, "\xC4\xDE"}, // ド -> ﾄﾞ
    {0x8369, "\xC5"},     // ナ -> ﾅ
    {0x836A, "\xC6"},     // ニ -> ﾆ
    {0x836B, "\xC7"},     // ヌ -> ﾇ
    {0x836C, "\xC8"},     // ネ -> ﾈ
    {0x836D, "\xC9"},     // ノ -> ﾉ
    {0x836E, "\xCA"},     // ハ -> ﾊ
    {0x836F, "\xCA\xDE"}, // バ -> ﾊﾞ
    {0x8370, "\xCA\xDF"}, // パ -> ﾊﾟ
    {0x8371, "\xCB"},     // ヒ -> ﾋ
    {0x8372, "\xCB\xDE"}, // ビ -> ﾋﾞ
    {0x8373, "\xCB\xDF"}, // ピ -> ﾋﾟ
    {0x8374, "\xCC"},     // フ -> ﾌ
    {0x8375, "\xCC\xDE"}, // ブ -> ﾌﾞ
    {0x8376, "\xCC\xDF"}, // プ -> ﾌﾟ
    {0x8377, "\xCD"},     // ヘ -> ﾍ
    {0x8378, "\xCD\xDE"}, // ベ -> ﾍﾞ
    {0x8379, "\xCD\xDF"}, // ペ -> ﾍﾟ
    {0x837A, "\xCE"},     // ホ -> ﾎ
    {0x837B, "\xCE\xDE"}, // ボ -> ﾎﾞ
    {0x837C, "\xCE\xDF"}, // ポ -> ﾎﾟ
    {0x837D, "\xCF"},     // マ -> ﾏ
    {0x837E, "\xD0"},     // ミ -> ﾐ
    {0x8380, "\xD1"},     // ム -> ﾑ
    {0x8381, "\xD2"},     // メ -> ﾒ
    {0x8382, "\xD3"},     // モ -> ﾓ
    {0x8383, "\xAC"},     // ャ -> ｬ
    {0x8384, "\xD4"},     // ヤ -> ﾔ
    {0x8385, "\xAD"},     // ュ -> ｭ
    {0x8386, "\xD5"},     // ユ -> ﾕ
    {0x8387, "\xAE"},     // ョ -> ｮ
    {0x8388, "\xD6"},     // ヨ -> ﾖ
    {0x8389, "\xD7"},     // ラ -> ﾗ
    {0x838A, "\xD8"},     // リ -> ﾘ
    {0x838B, "\xD9"},     // ル -> ﾙ
    {0x838C, "\xDA"},     // レ -> ﾚ
    {0x838D, "\xDB"},     // ロ -> ﾛ
    {0x838E, ""},         // ヮ (none)
    {0x838F, "\xDC"},     // ワ -> ﾜ
    {0x8390, ""},         // ヰ (none)
    {0x8391, ""},         // ヱ (none)
    {0x8392, "\xA6"},     // ヲ -> ｦ
    {0x8393, "\xDD"},     // ン -> ﾝ
    {0x8394, "\xB3\xDE"}, // ヴ -> ｳﾞ
    {0x8395, ""},         // ヵ (none)
    {0x8396, ""},         // ヶ (none)
};

// The full-width space, marks, signs and digits.
const Case kMarkCases[] = {
    {0x8140, " "},    // full-width space
    {0x814A, "\xDE"}, // ゛
    {0x814B, "\xDF"}, // ゜
    {0x815B, "\xB0"}, // ー
    {0x8141, "\xA4"}, // 、
    {0x8142, "\xA1"}, // 。
    {0x8145, "\xA5"}, // ・
    {0x8175, "\xA2"}, // 「
    {0x8176, "\xA3"}, // 」
    {0x8196, "*"},    {0x817B, "+"}, {0x8143, ","}, {0x8144, "."}, {0x817C, "-"}, {0x815E, "/"},
    {0x824F, "0"},    {0x8250, "1"}, {0x8251, "2"}, {0x8252, "3"}, {0x8253, "4"}, {0x8254, "5"},
    {0x8255, "6"},    {0x8256, "7"}, {0x8257, "8"}, {0x8258, "9"},
};

std::string Bytes(std::uint16_t code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::map<std::uint16_t, std::string> ExpectedConversions() {
    std::map<std::uint16_t, std::string> expected;
    for (const Case& c : kKanaCases) {
        expected[c.code] = c.expected;
    }
    for (const Case& c : kMarkCases) {
        expected[c.code] = c.expected;
    }
    return expected;
}

TEST(CharToHalfWidth, EveryDoubleByteCharacter) {
    const auto expected = ExpectedConversions();
    int converted = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            auto it = expected.find(code);
            std::string want = it != expected.end() ? it->second : "";
            EXPECT_EQ(CharToHalfWidth(Bytes(code)), want) << std::hex << code;
            converted += want.empty() ? 0 : 1;
        }
    }
    EXPECT_EQ(converted, 186);
    EXPECT_EQ(HalfWidthTable.size(), 186u);
}

TEST(CharToHalfWidth, OnlyWholeTwoByteStringsMatch) {
    EXPECT_EQ(CharToHalfWidth(""), "");
    EXPECT_EQ(CharToHalfWidth("\x82"), "");
    EXPECT_EQ(CharToHalfWidth("\x82\xa9\x82"), "");
    EXPECT_EQ(CharToHalfWidth("\x82\xa9"), "\xB6");
}

TEST(StrToHalfWidth, Texts) {
    struct TextCase {
        std::string text, expected;
    } cases[] = {
        {"", ""},
        {"\x82\xaa\x82\xc1\x82\xb1\x82\xa4", "\xB6\xDE\xAF\xBA\xB3"}, // がっこう -> ｶﾞｯｺｳ
        {"\x83\x94", "\xB3\xDE"},                                     // ヴ -> ｳﾞ
        {"\x82\x9f\x83\x40", "\xA7\xA7"},                             // ぁァ -> ｧｧ
        {"\x82\x50\x82\x51\x82\x52"
         "123",
         "123123"},                                       // １２３123
        {"\x81\x40", " "},                                // full-width space
        {"Kana bar!", "Kana bar!"},                       // ASCII passes
        {"\xB6\xC5\xDE", "\xB6\xC5\xDE"},                 // ｶﾅﾞ typed directly
        {"\x82\xee\x83\x95\x8a\xbf\x82\x60\x81\x49", ""}, // ゐヵ漢Ａ！ vanish
        {"A\x82", "A"},                                   // lone lead byte at the end
        {"\x82\xa9\x82", "\xB6"},                         // か and a lone lead byte
        // メ's trail byte 0x81 lies in the lead-byte range but is a trail byte.
        {"\x83\x81\x82\xa9", "\xD2\xB6"}, // メか -> ﾒｶ
        {"\x83\x81\x81\x40", "\xD2 "},    // メ　 -> ﾒ and a space
        {std::string("a\x00"
                     "b",
                     3),
         std::string("a\x00"
                     "b",
                     3)}, // NUL passes
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(StrToHalfWidth(c.text), c.expected) << c.text;
    }
}

TEST(StrToHalfWidth, ResultHasNoLeadBytesAndIsNeverLonger) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += static_cast<char>((i * 7919 + i / 256) & 0xFF);
    }
    std::string result = StrToHalfWidth(text);
    EXPECT_LE(result.size(), text.size());
    for (char byte : result) {
        EXPECT_FALSE(
            (static_cast<std::uint8_t>(byte) >= 0x81 && static_cast<std::uint8_t>(byte) <= 0x9F) ||
            (static_cast<std::uint8_t>(byte) >= 0xE0 && static_cast<std::uint8_t>(byte) <= 0xFC));
    }
}

} // namespace
} // namespace q17::kana
