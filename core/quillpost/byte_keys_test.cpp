// The byte-to-key rule: the keypad, the JIS keys for ASCII letters and signs,
// the JIS kana layout on non-Japanese layouts and our own layout's keys
// elsewhere.
#include "core/quillpost/byte_keys.h"

#include <gtest/gtest.h>

#include "core/kana/shift_jis.h"
#include "core/quillpost/recording_port.h"

namespace q17::quillpost {
namespace {

using kana::JisByte;
using kana::KeyStroke;

std::uint8_t B(char ch) {
    return static_cast<std::uint8_t>(ch);
}

TEST(KeyForByte, DigitsAndSixSignsAlwaysComeFromTheKeypad) {
    test::RecordingPort port;
    // Even a layout that has keys for them is not asked.
    for (char ch : std::string("0123456789*+,-./")) {
        port.layoutKeys[B(ch)] = {'Q', true};
    }
    const std::pair<char, std::uint8_t> cases[] = {
        {'0', 0x60}, {'5', 0x65}, {'9', 0x69}, {'*', 0x6A}, {'+', 0x6B},
        {',', 0x6C}, {'-', 0x6D}, {'.', 0x6E}, {'/', 0x6F},
    };
    for (auto [ch, vk] : cases) {
        EXPECT_EQ(KeyForByte(port, B(ch)), (KeyStroke{vk, false})) << ch;
    }
}

TEST(KeyForByte, HalfWidthKanaUseTheJisTableOnANonJapaneseLayout) {
    test::RecordingPort port;
    port.japanese = false;
    // Wine's US layout answers "?" (Shift+/) for characters it cannot find.
    port.layoutKeys[B(JisByte(u8"ｶ"))] = {0xBF, true};
    EXPECT_EQ(KeyForByte(port, B(JisByte(u8"ｶ"))), (KeyStroke{'T', false}));
    EXPECT_EQ(KeyForByte(port, B(JisByte(u8"ｯ"))), (KeyStroke{'Z', true}));
    EXPECT_EQ(KeyForByte(port, B(JisByte(u8"ﾞ"))), (KeyStroke{0xC0, false}));
    EXPECT_EQ(KeyForByte(port, B(JisByte(u8"｡"))), (KeyStroke{0xBE, true}));
}

TEST(KeyForByte, HalfWidthKanaUseAJapaneseLayoutsKeyWhenItHasOne) {
    test::RecordingPort port;
    port.japanese = true;
    port.layoutKeys[B(JisByte(u8"ｶ"))] = {'K', false};
    EXPECT_EQ(KeyForByte(port, B(JisByte(u8"ｶ"))), (KeyStroke{'K', false}));
    // No key on the Japanese layout (as under Wine): the JIS table.
    EXPECT_EQ(KeyForByte(port, B(JisByte(u8"ﾅ"))), (KeyStroke{'U', false}));
}

TEST(KeyForByte, AsciiLettersAndSignsAreOnTheirJisKeysWhateverOurLayout) {
    for (bool japanese : {false, true}) {
        test::RecordingPort port;
        port.japanese = japanese;
        // A German layout's keys, which are not asked.
        port.layoutKeys[B('y')] = {'Z', false};
        port.layoutKeys[B('@')] = {'Q', false};
        port.layoutKeys[B(':')] = {0xBE, true};
        const std::pair<char, KeyStroke> cases[] = {
            {'a', {'A', false}},  {'A', {'A', true}},   {'y', {'Y', false}},   {' ', {0x20, false}},
            {'!', {'1', true}},   {'"', {'2', true}},   {'(', {'8', true}},    {')', {'9', true}},
            {'@', {0xC0, false}}, {':', {0xBA, false}}, {'\\', {0xDC, false}}, {'_', {0xE2, true}},
        };
        for (auto [ch, key] : cases) {
            EXPECT_EQ(KeyForByte(port, B(ch)), key) << ch;
        }
    }
}

TEST(KeyForByte, OtherBytesUseOurLayoutOrKey255WithShift) {
    for (bool japanese : {false, true}) {
        test::RecordingPort port;
        port.japanese = japanese;
        port.layoutKeys[0x7F] = {0x2E, false};
        EXPECT_EQ(KeyForByte(port, 0x7F), (KeyStroke{0x2E, false}));
        EXPECT_EQ(KeyForByte(port, 0x88), kNoKey); // a lead byte alone
        EXPECT_EQ(KeyForByte(port, 0x09), kNoKey);
    }
}

TEST(ScanCodeForByte, JisScanCodesForAsciiLettersAndSignsOursForTheRest) {
    test::RecordingPort port;
    EXPECT_EQ(ScanCodeForByte(port, B('a'), 'A'), 0x1E);
    EXPECT_EQ(ScanCodeForByte(port, B('_'), 0xE2), 0x73);
    EXPECT_EQ(ScanCodeForByte(port, B('\\'), 0xDC), 0x7D);
    EXPECT_EQ(ScanCodeForByte(port, B('1'), 0x61), test::FakeScanCode(0x61)); // keypad
    char kana = JisByte(u8"ｶ");
    EXPECT_EQ(ScanCodeForByte(port, B(kana), 'T'), test::FakeScanCode('T'));
}

} // namespace
} // namespace q17::quillpost
