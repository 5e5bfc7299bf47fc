// Keys posted from this process reach the stand-in emulator and come back
// from its log exactly, with the window thread's Scroll Lock state.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "tests/support/built_files.h"
#include "tests/support/key_sequence.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

const std::vector<KeyRow> kPostedKeys = {
    {WM_KEYDOWN, 'T', 0x00000001},      {WM_KEYUP, 'T', 0x00000001},
    {WM_KEYDOWN, VK_SHIFT, 0x002A0001}, {WM_KEYDOWN, VK_F1, 0x003B0001},
    {WM_KEYDOWN, VK_F1, 0x403B0001},    {WM_KEYUP, VK_F1, 0xC03B0001},
    {WM_KEYUP, VK_SHIFT, 0xC02A0001},   {WM_KEYDOWN, VK_RETURN, 0x011C0001},
    {WM_KEYUP, VK_RETURN, 0xC11C0001},  {WM_SYSKEYDOWN, VK_MENU, 0x20380001},
    {WM_SYSKEYUP, VK_MENU, 0xC0380001}, {WM_CHAR, 0xB6, 0x00000001},
    {WM_KEYDOWN, 0xF0, 0x00000001},     {WM_KEYUP, 0xF0, 0xC0000001},
};

void PostRows(HWND window, const std::vector<KeyRow>& rows) {
    for (const KeyRow& row : rows) {
        PostMessageW(window, row.message, row.wParam, static_cast<LPARAM>(row.lParam));
    }
}

TEST(StandinKeyLog, PostedKeysArriveExactlyInOrder) {
    for (const wchar_t* kind : {L"Q17", L"P8W", L"NP2", L"Xmill"}) {
        SCOPED_TRACE(testing::Message() << "class " << std::string(kind, kind + wcslen(kind)));
        StandinEmulator standin(kind, {L"--noactivate"});
        ASSERT_TRUE(standin.ready());
        PostRows(standin.hwnd(), kPostedKeys);
        std::vector<KeyMessage> keys = standin.WaitForKeys(kPostedKeys.size());
        ExpectKeySequence(kPostedKeys, keys);
        for (const KeyMessage& key : keys) {
            EXPECT_EQ(key.scroll, 0);
        }
    }
}

TEST(StandinKeyLog, FindsTheWindowByClassAcrossProcesses) {
    StandinEmulator standin(L"NP2", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    EXPECT_EQ(FindWindowA("NP2-MainWindow", nullptr), standin.hwnd());
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(standin.hwnd(), &pid), standin.threadId());
    EXPECT_EQ(pid, standin.pid());
}

TEST(StandinKeyLog, TimestampsAreMicrosecondsOfThisMachinesClock) {
    StandinEmulator standin(L"Q17", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    int64_t before = MicrosecondNow();
    Sleep(20);
    PostMessageW(standin.hwnd(), WM_KEYDOWN, 'A', 1);
    std::vector<KeyMessage> keys = standin.WaitForKeys(1);
    int64_t after = MicrosecondNow();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_GE(keys[0].usec, before + 20000);
    EXPECT_LE(keys[0].usec, after);
}

TEST(StandinKeyLog, MovesAndTopmostAreLogged) {
    StandinEmulator standin(L"Q17", {L"--noactivate"}, {30, 40, 500, 300});
    ASSERT_TRUE(standin.ready());
    auto moves = [&] {
        std::vector<std::string> lines;
        for (const LogEvent& event : standin.Events()) {
            if (event.kind == "MOVE") {
                lines.push_back(
                    std::to_string(event.Number("x")) + "," + std::to_string(event.Number("y")) +
                    " " + std::to_string(event.Number("w")) + "x" +
                    std::to_string(event.Number("h")) + " top=" + event.fields.at("topmost"));
            }
        }
        return lines;
    };
    SetWindowPos(standin.hwnd(), HWND_TOPMOST, -3, -21, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(standin.hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    SetWindowPos(standin.hwnd(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageW(standin.hwnd(), WM_KEYDOWN, 'Z', 1); // a marker after the moves
    standin.WaitForKeys(1);
    std::vector<std::string> expected = {"30,40 500x300 top=0", "-3,-21 500x300 top=1",
                                         "-3,-21 500x300 top=0", "10,20 500x300 top=0"};
    EXPECT_EQ(moves(), expected);
}

TEST(StandinKeyLog, ClosesGracefullyAndLogsIt) {
    StandinEmulator standin(L"Q17", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    EXPECT_EQ(standin.Close(), std::optional<DWORD>(0));
    std::vector<LogEvent> events = standin.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, "CLOSE");
    EXPECT_FALSE(IsWindow(standin.hwnd()));
}

TEST(StandinKeyLog, TakesTheForegroundUnlessToldNotTo) {
    for (bool quiet : {false, true}) {
        StandinEmulator standin(L"Q17", quiet ? std::vector<std::wstring>{L"--noactivate"}
                                              : std::vector<std::wstring>{});
        ASSERT_TRUE(standin.ready());
        std::vector<std::string> before;
        for (const LogEvent& event : standin.Events()) {
            if (event.kind == "READY") {
                break;
            }
            before.push_back(event.kind + " " + event.value);
        }
        std::vector<std::string> activated = {"ACTIVATE 1", "FOCUS 1", "MOVE "};
        EXPECT_EQ(before, quiet ? std::vector<std::string>{"MOVE "} : activated);
    }
}

TEST(StandinKeyLog, RefusesALogItCannotCreate) {
    ChildProcess standin(StandinExe(), L"--log Z:\\no-such-folder-q17\\standin.log");
    EXPECT_EQ(standin.WaitForExit(), std::optional<DWORD>(3));
    ChildProcess wrong(StandinExe(), L"--class Q18");
    EXPECT_EQ(wrong.WaitForExit(), std::optional<DWORD>(2));
}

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
