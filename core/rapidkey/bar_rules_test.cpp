// The bar's window-free rules.
#include "core/rapidkey/bar_rules.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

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
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalValue(std::string_view(c.text)), c.value) << c.text;
        std::wstring wide(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(DecimalValue(std::wstring_view(wide)), c.value) << c.text;
    }
    EXPECT_EQ(DecimalValue(std::wstring_view(L"\uFF11")), 0); // full-width digit
}

TEST(FilterTimeChar, LetsEditingKeysAndDigitsPass) {
    for (std::uint32_t c = 0; c < 0x3100; ++c) {
        bool passes = c == 8 || c == 9 || c == 13 || (c >= '0' && c <= '9');
        EXPECT_EQ(FilterTimeChar(c), passes ? c : 0u) << c;
    }
}

TEST(NextOpacity, StepsByTenBetween30And255) {
    int opacity = 255;
    for (int i = 0; i < 6; ++i) {
        opacity = NextOpacity(opacity, -120);
    }
    EXPECT_EQ(opacity, 195);
    for (int i = 6; i < 23; ++i) {
        opacity = NextOpacity(opacity, -120);
    }
    EXPECT_EQ(opacity, 30);
    EXPECT_EQ(NextOpacity(30, -120), 30);
    EXPECT_EQ(NextOpacity(250, 120), 255);
    EXPECT_EQ(NextOpacity(255, 1), 255);
    EXPECT_EQ(NextOpacity(100, 0), 90); // no forward turn: backward
}

TEST(BarTopBesideHost, UnderTheHostWhenItFitsElseOver) {
    EXPECT_EQ(BarTopBesideHost(100, 500, 35, 768, false), 500);
    EXPECT_EQ(BarTopBesideHost(100, 733, 35, 768, false), 733); // exactly fits
    EXPECT_EQ(BarTopBesideHost(100, 734, 35, 768, false), 65);
    EXPECT_EQ(BarTopBesideHost(-21, 740, 35, 480, true), 740);
}

} // namespace
} // namespace q17::rapidkey
