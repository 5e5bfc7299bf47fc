// Reading numbers: the runs of digits, the sign and the decimal value that
// the fields, settings files and scripts build on.
#include "core/text/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace q17::text {
namespace {

constexpr std::uint64_t kNoLimit = UINT64_MAX;

std::wstring Wide(std::string_view ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

TEST(DigitValue, DecimalThenHexadecimalDigitsInEitherCase) {
    for (char32_t c = 0; c < 0x3100; ++c) {
        int expected = -1;
        if (c >= '0' && c <= '9') {
            expected = static_cast<int>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            expected = static_cast<int>(c - 'a') + 10;
        } else if (c >= 'A' && c <= 'F') {
            expected = static_cast<int>(c - 'A') + 10;
        }
        EXPECT_EQ(DigitValue(c), expected) << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(DigitValue(U'\uFF11'), -1); // full-width digit
}

TEST(LeadingDigits, RunUpToTheFirstCharacterThatIsNoDigitOfTheRadix) {
    struct Case {
        const char* text;
        unsigned radix;
        std::uint64_t limit;
        std::size_t length;
        std::uint64_t value;
        bool overflow;
    } cases[] = {
        {"", 10, kNoLimit, 0, 0, false},
        {"abc", 10, kNoLimit, 0, 0, false},
        {"+1", 10, kNoLimit, 0, 0, false},
        {" 7", 10, kNoLimit, 0, 0, false},
        {"0", 10, kNoLimit, 1, 0, false},
        {"007", 10, kNoLimit, 3, 7, false},
        {"12ab", 10, kNoLimit, 2, 12, false},
        {"1 2", 10, kNoLimit, 1, 1, false},
        {"1.5", 10, kNoLimit, 1, 1, false},
        {"ff", 16, kNoLimit, 2, 255, false},
        {"7FfG", 16, kNoLimit, 3, 0x7FF, false},
        {"1012", 2, kNoLimit, 3, 5, false},
        {"178", 8, kNoLimit, 2, 15, false},
        {"\xB6", 10, kNoLimit, 0, 0, false},
        // The limit: reached, passed, passed by leading zeros not at all.
        {"255", 10, 255, 3, 255, false},
        {"256", 10, 255, 3, 256, true},
        {"00000000000255", 10, 255, 14, 255, false},
        {"2560", 10, 255, 4, 2560, true},
        {"FFFFFFFF", 16, 0xFFFFFFFF, 8, 0xFFFFFFFF, false},
        {"100000000", 16, 0xFFFFFFFF, 9, 0x100000000, true},
        // Beyond 64 bits the value wraps and the run is over any limit.
        {"18446744073709551615", 10, kNoLimit, 20, UINT64_MAX, false},
        {"18446744073709551616", 10, kNoLimit, 20, 0, true},
        {"99999999999999999999", 10, kNoLimit, 20, 7766279631452241919u, true},
        {"10000000000000000000000", 16, kNoLimit, 23, 0, true},
    };
    for (const Case& c : cases) {
        for (Digits digits : {LeadingDigits(std::string_view(c.text), c.radix, c.limit),
                              LeadingDigits(std::wstring_view(Wide(c.text)), c.radix, c.limit)}) {
            EXPECT_EQ(digits.length, c.length) << c.text;
            EXPECT_EQ(digits.value, c.value) << c.text;
            EXPECT_EQ(digits.overflow, c.overflow) << c.text;
        }
    }
    EXPECT_EQ(LeadingDigits(std::wstring_view(L"\uFF11\uFF12"), 10, kNoLimit).length, 0u);
}

TEST(WholeNumber, OnlyATextOfDigitsUpToTheLimit) {
    struct Case {
        const char* text;
        unsigned radix;
        std::optional<std::uint64_t> value;
    } cases[] = {
        {"", 10, std::nullopt},
        {"0", 10, 0},
        {"007", 10, 7},
        {"255", 10, 255},
        {"256", 10, std::nullopt},
        {"12a", 10, std::nullopt},
        {" 1", 10, std::nullopt},
        {"1 ", 10, std::nullopt},
        {"+1", 10, std::nullopt},
        {"-1", 10, std::nullopt},
        {"fF", 16, 255},
        {"100", 16, std::nullopt},
        {"101", 2, 5},
        {"102", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeNumber(std::string_view(c.text), c.radix, 255), c.value) << c.text;
        EXPECT_EQ(WholeNumber(std::wstring_view(Wide(c.text)), c.radix, 255), c.value) << c.text;
    }
    EXPECT_EQ(WholeNumber(std::string_view("99999999999999999999"), 10, kNoLimit), std::nullopt);
}

TEST(TakeSign, TakesOneLeadingPlusOrMinus) {
    struct Case {
        const char* text;
        bool negative;
        const char* rest;
    } cases[] = {
        {"", false, ""},   {"7", false, "7"},     {"+7", false, "7"},
        {"-7", true, "7"}, {"--1", true, "-1"},   {"+-1", false, "-1"},
        {"-", true, ""},   {" -1", false, " -1"}, {"-$10", true, "$10"},
    };
    for (const Case& c : cases) {
        std::string_view narrow = c.text;
        EXPECT_EQ(TakeSign(narrow), c.negative) << c.text;
        EXPECT_EQ(narrow, c.rest) << c.text;
        std::wstring wide = Wide(c.text);
        std::wstring_view wideView = wide;
        EXPECT_EQ(TakeSign(wideView), c.negative) << c.text;
        EXPECT_EQ(wideView, Wide(c.rest)) << c.text;
    }
}

TEST(DecimalValue, SignThenDigitsUpToTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"400", 400},
        {"+12", 12},
        {"-50", -50},
        {" 7", 0},
        {"12ab", 12},
        {"1 2", 1},
        {"-", 0},
        {"+", 0},
        {"--1", 0},
        {"0050", 50},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalValue(std::string_view(c.text)), c.value) << c.text;
        EXPECT_EQ(DecimalValue(std::wstring_view(Wide(c.text))), c.value) << c.text;
    }
    EXPECT_EQ(DecimalValue(std::wstring_view(L"\uFF11")), 0); // full-width digit
}

} // namespace
} // namespace q17::text
