// The wait field: reading a wait from any text and the keys it lets through.
#include "core/quillpost/wait_field.h"

#include <gtest/gtest.h>

#include "core/host/emulator_window.h"

namespace q17::quillpost {
namespace {

TEST(WaitFromText, ReadsSignAndDigitsUpToTheFirstOtherCharacterAndKeepsTenAtLeast) {
    const std::pair<const wchar_t*, std::int32_t> cases[] = {
        {L"abc", 10},
        {L"7", 10},
        {L"250", 250},
        {L"+30x", 30},
        {L"", 10},
        {L"-500", 10},
        {L"10", 10},
        {L"11", 11},
        {L"0050", 50},
        {L" 70", 10},
        {L"12abc34", 12},
        {L"+", 10},
        {L"2147483647", 2147483647},
        {L"99999999999999999999", 2147483647},
        {L"-99999999999999999999", 10},
        {L"１００", 10}, // full-width digits are no digits
    };
    for (auto [text, wait] : cases) {
        EXPECT_EQ(WaitFromText(text), wait) << testing::PrintToString(std::wstring(text));
    }
}

TEST(FilterWaitEditParam, KeyDownsOtherThanEditingKeysAndDigitsBecomeKeyZero) {
    for (std::uint32_t vk : {8u, 9u, 0x30u, 0x35u, 0x39u}) {
        EXPECT_EQ(FilterWaitEditParam(host::msg::KeyDown, vk), vk);
    }
    for (std::uint32_t vk : {0x25u, 0x2Eu, 0x41u, 0x60u, 0x69u, 0x20u, 0x1Bu}) {
        EXPECT_EQ(FilterWaitEditParam(host::msg::KeyDown, vk), 0u) << vk;
    }
}

TEST(FilterWaitEditParam, ReturnBecomesTabInEveryMessageAndNothingElseChangesOutsideKeyDowns) {
    EXPECT_EQ(FilterWaitEditParam(host::msg::KeyDown, 13), 9u);
    EXPECT_EQ(FilterWaitEditParam(host::msg::Char, 13), 9u);
    EXPECT_EQ(FilterWaitEditParam(host::msg::KeyUp, 13), 9u);
    EXPECT_EQ(FilterWaitEditParam(0x0200, 13), 9u);
    EXPECT_EQ(FilterWaitEditParam(host::msg::Char, 'a'), static_cast<std::uint32_t>('a'));
    EXPECT_EQ(FilterWaitEditParam(host::msg::KeyUp, 0x41), 0x41u);
}

} // namespace
} // namespace q17::quillpost
