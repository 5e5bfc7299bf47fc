// The code page 932 conversions give the same bytes whatever the system's
// ANSI code page (the test suite runs under a Japanese and a Latin locale).
#include "win/text.h"

#include <gtest/gtest.h>

namespace q17::win {
namespace {

TEST(Cp932, KanaAndAsciiRoundTrip) {
    const std::wstring text = L"かなｶﾅ A1";
    const std::string bytes = "\x82\xa9\x82\xc8\xb6\xc5 A1";
    EXPECT_EQ(ToCp932Marked(text), bytes);
    EXPECT_EQ(FromCp932(bytes), text);
}

TEST(Cp932, MarkedConversionGivesOneQuestionMarkPerMissingCharacter) {
    // The wave dash U+301C has no form of its own: no best fit to U+FF5E.
    EXPECT_EQ(ToCp932Marked(L"a\U0001F600\u00e9\u301c\uff5eb"), "a???\x81\x60"
                                                                "b");
    EXPECT_EQ(ToCp932Marked(L"ジャンプ"), "\x83\x57\x83\x83\x83\x93\x83\x76");
}

TEST(Utf8, RoundTripsEveryPlaneAndMarksMalformedBytes) {
    const std::wstring text = L"Aかな\U0001F600";
    const std::string bytes = "A\xE3\x81\x8B\xE3\x81\xAA\xF0\x9F\x98\x80";
    EXPECT_EQ(ToUtf8(text), bytes);
    EXPECT_EQ(FromUtf8(bytes), text);
    EXPECT_EQ(FromUtf8("a\xFF"
                       "b"),
              L"a\ufffdb");
    EXPECT_EQ(ToUtf8(L""), "");
}

} // namespace
} // namespace q17::win
