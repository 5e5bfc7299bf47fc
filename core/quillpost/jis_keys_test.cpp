// The JIS key table against the JIS keyboard's legends: each key's place in
// its row gives its scan code, its two legends the characters it types
// without and with Shift.
#include "core/quillpost/jis_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace q17::quillpost {
namespace {

struct LegendKey {
    std::uint8_t vk;
    std::string legends; // without Shift, then with Shift (if any)
};

struct Row {
    std::uint8_t firstScanCode;
    std::vector<LegendKey> keys; // left to right, with no gap in scan codes
};

// The JIS keyboard as printed, ASCII legends only (the yen key prints "¥",
// code page 932's 0x5C).
const std::vector<Row> kRows = {
    {0x02,
     {{'1', "1!"},
      {'2', "2\""},
      {'3', "3#"},
      {'4', "4$"},
      {'5', "5%"},
      {'6', "6&"},
      {'7', "7'"},
      {'8', "8("},
      {'9', "9)"},
      {'0', "0"},
      {0xBD, "-="},
      {0xDE, "^~"}}},
    {0x7D, {{0xDC, "\\|"}}},
    {0x10,
     {{'Q', "qQ"},
      {'W', "wW"},
      {'E', "eE"},
      {'R', "rR"},
      {'T', "tT"},
      {'Y', "yY"},
      {'U', "uU"},
      {'I', "iI"},
      {'O', "oO"},
      {'P', "pP"},
      {0xC0, "@`"},
      {0xDB, "[{"}}},
    {0x1E,
     {{'A', "aA"},
      {'S', "sS"},
      {'D', "dD"},
      {'F', "fF"},
      {'G', "gG"},
      {'H', "hH"},
      {'J', "jJ"},
      {'K', "kK"},
      {'L', "lL"},
      {0xBB, ";+"},
      {0xBA, ":*"}}},
    {0x2B, {{0xDD, "]}"}}}, // after the 0x29 and 0x2A of the hankaku key and left Shift
    {0x2C,
     {{'Z', "zZ"},
      {'X', "xX"},
      {'C', "cC"},
      {'V', "vV"},
      {'B', "bB"},
      {'N', "nN"},
      {'M', "mM"},
      {0xBC, ",<"},
      {0xBE, ".>"},
      {0xBF, "/?"}}},
    {0x73, {{0xE2, "\\_"}}}, // the ro key: its backslash is the yen key's already
    {0x39, {{0x20, " "}}},
};

// The first key whose legend shows a character types it.
std::map<std::uint8_t, JisKey> FromLegends() {
    std::map<std::uint8_t, JisKey> keys;
    for (const Row& row : kRows) {
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            const LegendKey& key = row.keys[i];
            auto scan = static_cast<std::uint8_t>(row.firstScanCode + i);
            for (std::size_t shifted = 0; shifted < key.legends.size(); ++shifted) {
                auto ch = static_cast<std::uint8_t>(key.legends[shifted]);
                keys.try_emplace(ch, JisKey{key.vk, shifted == 1, scan});
            }
        }
    }
    return keys;
}

TEST(JisKeyOf, EveryPrintableAsciiCharacterIsOnTheKeyItsLegendShows) {
    std::map<std::uint8_t, JisKey> legends = FromLegends();
    ASSERT_EQ(legends.size(), 95u);
    for (int ch = 0x20; ch <= 0x7E; ++ch) {
        std::optional<JisKey> key = JisKeyOf(static_cast<std::uint8_t>(ch));
        ASSERT_TRUE(key.has_value()) << char(ch);
        EXPECT_EQ(*key, legends.at(static_cast<std::uint8_t>(ch))) << char(ch);
    }
}

TEST(JisKeyOf, OtherBytesHaveNoKey) {
    for (int byte : {0x00, 0x09, 0x0D, 0x1F, 0x7F, 0x80, 0xA1, 0xB6, 0xDF, 0xFF}) {
        EXPECT_FALSE(JisKeyOf(static_cast<std::uint8_t>(byte))) << byte;
    }
}

TEST(JisScanCode, EveryKeyOfTheLegendsHasItsPlacesScanCode) {
    for (const Row& row : kRows) {
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            EXPECT_EQ(JisScanCode(row.keys[i].vk), row.firstScanCode + i) << int(row.keys[i].vk);
        }
    }
    EXPECT_FALSE(JisScanCode(0x0D)); // Return is not among them
    EXPECT_FALSE(JisScanCode(0x60)); // nor the keypad
}

} // namespace
} // namespace q17::quillpost
