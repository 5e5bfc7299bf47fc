// A listing file in each encoding gives the same text; a binary file none.
#include "core/quillpost/listing_source.h"

#include <gtest/gtest.h>

namespace q17::quillpost {
namespace {

// Code page 932's single bytes: ASCII and half-width katakana.
std::u16string SingleBytes(std::string_view bytes) {
    std::u16string text;
    for (char ch : bytes) {
        auto byte = static_cast<unsigned char>(ch);
        text.push_back(
            static_cast<char16_t>(byte >= 0xA1 && byte <= 0xDF ? byte - 0xA1 + 0xFF61 : byte));
    }
    return text;
}

TEST(ListingTextOf, EveryEncodingGivesTheSameText) {
    const std::u16string expected = u"10 PRINT \"ｶﾅ\"\r\n";
    const std::string cases[] = {
        "10 PRINT \"\xB6\xC5\"\r\n",                 // code page 932
        "10 PRINT \"\xEF\xBD\xB6\xEF\xBE\x85\"\r\n", // UTF-8
        "\xEF\xBB\xBF"
        "10 PRINT \"\xEF\xBD\xB6\xEF\xBE\x85\"\r\n", // UTF-8 with its mark
        std::string("\xFF\xFE"
                    "1\0"
                    "0\0 \0P\0R\0I\0N\0T\0 \0\"\0\x76\xFF\x85\xFF\"\0\r\0\n\0",
                    2 + 2 * 15), // UTF-16LE
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(ListingTextOf(bytes, SingleBytes), expected);
    }
}

TEST(ListingTextOf, AFileHoldingNulIsNoText) {
    EXPECT_FALSE(ListingTextOf(std::string("MZ\x90\0\x03", 5), SingleBytes));
    EXPECT_FALSE(ListingTextOf(std::string("\xFF\xFE"
                                           "A\0\0\0",
                                           6),
                               SingleBytes));
    EXPECT_EQ(ListingTextOf("", SingleBytes), u"");
}

} // namespace
} // namespace q17::quillpost
