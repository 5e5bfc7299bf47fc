// The profile reader against the platform's answers: section order, name
// matching, value trimming and the integer rule.
#include "core/rapidkey/profile_reader.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

TEST(ProfileInteger, ReadsAsThePlatformsIntegerReader) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0x20", 32},   {"$20", 0},   {"abc", 0},         {"-5", -5}, {"12abc", 12},
        {" 7", 7},      {"+3", 3},    {"4294967295", -1}, {"0", 0},   {"2147483648", INT32_MIN},
        {"-0x10", -16}, {"0b101", 5}, {"0o17", 15},       {"08", 8},  {"-", 0},
        {"1 2", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileInteger(c.text), c.value) << c.text;
    }
}

TEST(ProfileReader, ListsSectionsInFileOrderWithDuplicates) {
    ProfileReader file("; comment\r\nkey=before any section\r\n[B]\r\n  [ A ] \r\n[]\r\n"
                       "[B]\r\n[no close\r\n[x]y]\r\n",
                       TextForm::Cp932);
    std::vector<std::string> expected = {"B", " A ", "B", "x]y"};
    EXPECT_EQ(file.SectionNames(), expected);
}

TEST(ProfileReader, MatchesNamesWithoutLetterCaseAndTrimsValues) {
    ProfileReader file("[Item]\r\n  NAME  =  two words  \r\nq=\"quoted\"\r\nq1='x'\r\n"
                       "q2=\"open\r\nname=second\r\nempty=\r\n[item]\r\nOther=1\r\n",
                       TextForm::Cp932);
    EXPECT_EQ(file.String("iTEM", "name", 2047), "two words");
    EXPECT_EQ(file.String("Item", "q", 2047), "quoted");
    EXPECT_EQ(file.String("Item", "q1", 2047), "x");
    EXPECT_EQ(file.String("Item", "q2", 2047), "\"open");
    EXPECT_EQ(file.String("Item", "empty", 2047), "");
    // Lookups go to the first section of a name.
    EXPECT_EQ(file.String("item", "Other", 2047), std::nullopt);
    EXPECT_EQ(file.String("Missing", "name", 2047), std::nullopt);
    EXPECT_EQ(file.Integer("Item", "empty", 77), 77);
    EXPECT_EQ(file.Integer("Item", "none", -3), -3);
}

TEST(ProfileReader, KeepsCodePage932BytesAndFoldsOnlySingleByteLetters) {
    // 83 41 (ア) and 83 61 (ヂ) differ only in a trail byte that looks like
    // a letter: they are different sections.
    std::string text = "[\x83\x41]\r\nName=\x90\xDD\x92\xE8\r\n[\x83\x61]\r\nName=b\r\n";
    ProfileReader file(text, TextForm::Cp932);
    std::vector<std::string> expected = {"\x83\x41", "\x83\x61"};
    EXPECT_EQ(file.SectionNames(), expected);
    EXPECT_EQ(file.String("\x83\x41", "NAME", 2047), "\x90\xDD\x92\xE8");
    EXPECT_EQ(file.String("\x83\x61", "name", 2047), "b");
}

TEST(ProfileReader, CutsValuesWithoutSplittingADoubleByteCharacter) {
    std::string longValue(3000, 'v');
    std::string kanji = std::string(2046, 'k') + "\x8C\xC2";
    ProfileReader file("[S]\r\nlong=" + longValue + "\r\nkanji=" + kanji + "\r\n", TextForm::Cp932);
    EXPECT_EQ(file.String("S", "long", 2047), std::string(2047, 'v'));
    EXPECT_EQ(file.String("S", "kanji", 2047), std::string(2046, 'k'));
}

TEST(ProfileReader, CutsValuesOfEitherFormWithoutSplittingACharacter) {
    const std::string pad(2045, 'p');
    struct Case {
        TextForm form;
        std::string value;
        std::string read;
    } cases[] = {
        {TextForm::Cp932, pad + "\x8C\xC2\x8C\xC2", pad + "\x8C\xC2"},
        {TextForm::Utf8, pad + "\xC3\xA9\xC3\xA9", pad + "\xC3\xA9"}, // é: 2 bytes
        {TextForm::Utf8, pad + "a\xE3\x80\x9C", pad + "a"},           // 〜: 3 bytes
        {TextForm::Utf8, pad + "\xF0\x9F\x98\x80", pad},              // an emoji: 4
        {TextForm::Utf8, pad + "\x83\x41\x83\x41", pad + "\x83\x41"}, // not UTF-8
    };
    for (const Case& c : cases) {
        ProfileReader file("[S]\r\nv=" + c.value + "\r\n", c.form);
        EXPECT_EQ(file.String("S", "v", 2047), c.read) << c.value.substr(2045);
    }
}

TEST(ProfileReader, FoldsEveryAsciiLetterOfAUtf8Text) {
    // 0xC4 0x81 (ā) ends in a byte that would lead a code page 932
    // character; the letter after it still folds.
    ProfileReader file("[\xC4\x81"
                       "A]\r\nNAME=x\r\n",
                       TextForm::Utf8);
    EXPECT_EQ(file.String("\xC4\x81"
                          "a",
                          "name", 2047),
              "x");
}

TEST(ProfileReader, StopsStringsAtANulByte) {
    constexpr char kText[] = "[S\0x]\r\nkey=ab\0cd\r\n";
    ProfileReader file(std::string(kText, sizeof kText - 1), TextForm::Cp932);
    ASSERT_EQ(file.SectionNames().size(), 1u);
    EXPECT_EQ(file.SectionNames()[0], "S");
    EXPECT_EQ(file.String("S", "key", 2047), "ab");
}

} // namespace
} // namespace q17::rapidkey
