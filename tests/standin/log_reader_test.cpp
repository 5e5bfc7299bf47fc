// The test support's reading of the stand-in's log and its key-sequence
// report, on fixed lines and rows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/key_sequence.h"
#include "tests/support/standin_log.h"

namespace q17::test {
namespace {

TEST(KeySequenceCheck, ReportsEveryDifferenceSideBySide) {
    std::vector<KeyMessage> received = {{WM_KEYDOWN, 'T', 1, 0, 0},
                                        {WM_KEYUP, 'T', 0x80000001, 0, 0}};
    std::vector<KeyRow> expected = {
        {WM_KEYDOWN, 'T', 1}, {WM_KEYUP, 'T', 0xC0000001}, {WM_KEYDOWN, 'U', 1}};
    EXPECT_EQ(KeySequenceDifference(expected, received),
              "     #  expected                             received\n"
              "     0  WM_KEYDOWN    w=0x54 l=0x00000001    WM_KEYDOWN    w=0x54 l=0x00000001\n"
              "*    1  WM_KEYUP      w=0x54 l=0xC0000001    WM_KEYUP      w=0x54 l=0x80000001\n"
              "*    2  WM_KEYDOWN    w=0x55 l=0x00000001    (none)\n");
    EXPECT_EQ(KeySequenceDifference(RowsOf(received), received), "");
    EXPECT_NONFATAL_FAILURE(ExpectKeySequence(expected, received), "3 expected, 2 received");
}

TEST(StandinLogReader, ParsesLinesIntoKindValueAndFields) {
    std::optional<LogEvent> key =
        ParseLogLine("123456 KEY WM_SYSKEYUP w=0x12 l=0xC0380001 scroll=1");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->usec, 123456);
    EXPECT_EQ(key->kind, "KEY");
    EXPECT_EQ(key->value, "WM_SYSKEYUP");
    EXPECT_EQ(key->Number("w"), 0x12);
    EXPECT_EQ(key->Number("l"), 0xC0380001);
    EXPECT_EQ(key->Number("scroll"), 1);
    EXPECT_EQ(key->Number("missing", 7), 7);
    EXPECT_EQ(KeyMessagesOf({*key})[0].message, static_cast<uint32_t>(WM_SYSKEYUP));

    std::optional<LogEvent> move = ParseLogLine("5 MOVE x=-3 y=-21 w=646 h=440 topmost=1");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Number("x"), -3);
    EXPECT_EQ(move->Number("y"), -21);
    EXPECT_EQ(move->value, "");
    EXPECT_EQ(ParseLogLine("9 NOWAIT 1")->ValueNumber(), 1);
    EXPECT_EQ(ParseLogLine("9 DISPLAY 640x480")->value, "640x480");

    for (const char* bad : {"", "123", "12a KEY", "KEY WM_KEYDOWN", "-5 KEY"}) {
        EXPECT_FALSE(ParseLogLine(bad)) << bad;
    }
}

} // namespace
} // namespace q17::test
