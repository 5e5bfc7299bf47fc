// The code page 932 conversions give the same bytes whatever the system's
// ANSI code page (the test suite runs under a Japanese and a Latin locale).
#include "win/text.h"

#include <gtest/gtest.h>

namespace q17::win {
namespace {

TEST(Cp932, KanaAndAsciiRoundTrip) {
    const std::wstring text = L"かなｶﾅ A1";
    const std::string bytes = "\x82\xa9\x82\xc8\xb6\xc5 A1";
    EXPECT_EQ(ToCp932(text), bytes);
    EXPECT_EQ(FromCp932(bytes), text);
}

TEST(Cp932, CharactersWithoutShiftJisFormAreDropped) {
    // An emoji (a surrogate pair) and a Latin-1 letter have no Shift_JIS form.
    EXPECT_EQ(ToCp932(L"a\U0001F600\u00e9b"), "ab");
}

} // namespace
} // namespace q17::win
