// UTF-8 and UTF-16LE decoding, and telling UTF-8 without a mark from code
// page 932.
#include "core/text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace q17::text {
namespace {

TEST(DecodeUtf8, WellFormedSequencesOfEveryLength) {
    EXPECT_EQ(DecodeUtf8("A\xC2\xA5\xE3\x81\x8B\xEF\xBD\xB6\xF0\x9F\x98\x80"),
              (std::u16string{u'A', 0x00A5, 0x304B, 0xFF76, 0xD83D, 0xDE00}));
    EXPECT_EQ(DecodeUtf8(""), u"");
}

TEST(DecodeUtf8, EachMalformedByteBecomesOneReplacement) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"\x80", u"\uFFFD"},                     // a stray trail byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong
        {"\xE3\x81", u"\uFFFD\uFFFD"},           // cut short
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xB1\x83\x4A", u"\uFFFD\uFFFDJ"}, // code page 932: ｱ カ
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(DecodeUtf8(bytes), text) << bytes;
    }
}

TEST(DecodeUtf16Le, PairsOfBytesLowFirstAndAnOddByteDropped) {
    EXPECT_EQ(DecodeUtf16Le(std::string("A\0\x4B\x30\x3D\xD8\x00\xDE!", 9)),
              (std::u16string{u'A', 0x304B, 0xD83D, 0xDE00}));
}

TEST(IsUtf8BeyondAscii, OnlyWellFormedUtf8WithAMultiByteCharacter) {
    EXPECT_TRUE(IsUtf8BeyondAscii("10 PRINT \"\xE3\x81\x8B\""));
    EXPECT_FALSE(IsUtf8BeyondAscii("10 PRINT \"A\""));                    // ASCII alone
    EXPECT_FALSE(IsUtf8BeyondAscii("10 PRINT \"\xBA\xDD\xC6\xC1\xCA\"")); // code page 932 kana
    EXPECT_FALSE(IsUtf8BeyondAscii("\x82\xA9\x82\xC8"));                  // code page 932 かな
    EXPECT_FALSE(IsUtf8BeyondAscii("\xE3\x81\x8B\xE3"));                  // cut at the end
}

} // namespace
} // namespace q17::text
