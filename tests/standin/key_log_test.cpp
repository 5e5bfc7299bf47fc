// Keys posted from this process reach the stand-in emulator and come back
// from its log exactly, with the window thread's Scroll Lock state.
#include <gtest/gtest.h>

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
    int64_t before = NowMicroseconds();
    Sleep(20);
    PostMessageW(standin.hwnd(), WM_KEYDOWN, 'A', 1);
    std::vector<KeyMessage> keys = standin.WaitForKeys(1);
    int64_t after = NowMicroseconds();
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

TEST(StandinKeyLog, RefusesALogItCannotCreate) {
    ChildProcess standin(StandinExe(), L"--log Z:\\no-such-folder-q17\\standin.log");
    EXPECT_EQ(standin.WaitForExit(), std::optional<DWORD>(3));
    ChildProcess wrong(StandinExe(), L"--class Q18");
    EXPECT_EQ(wrong.WaitForExit(), std::optional<DWORD>(2));
}

} // namespace
} // namespace q17::test
