// The real-input layer: clicks, typing and key combinations through
// SendInput reach the window under the pointer or in the foreground as a
// user's would, Alt+F4 closes the foreground window, switching windows
// moves the keyboard, and a whole "send, then type again" flow with a tool.
#include "tests/support/real_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kanabar/form_main.h"
#include "tests/support/built_files.h"
#include "tests/support/key_sequence.h"
#include "tests/support/standin_emulator.h"
#include "win/window.h"

namespace q17::test {
namespace {

// A captioned window of the test with two edit controls, recording the
// mouse buttons and close requests that reach it.
class TestWindow : public win::Window {
  public:
    TestWindow(const wchar_t* title, int x, int y) {
        RegisterClassOnce(L"Q17RealInputTest", GetSysColorBrush(COLOR_BTNFACE), CS_DBLCLKS);
        CreateWindowObject(0, L"Q17RealInputTest", title, WS_OVERLAPPEDWINDOW, x, y, 300, 160,
                           nullptr);
        for (int i = 0; i < 2; ++i) {
            edits_[i] =
                CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                10, 10 + 30 * i, 200, 24, hwnd(), nullptr, nullptr, nullptr);
        }
        ShowWindow(hwnd(), SW_SHOW);
        SetForegroundWindow(hwnd());
    }

    HWND edit(int i) const { return edits_[i]; }
    std::wstring Text(int i) const { return win::WindowText(edits_[i]); }
    // The mouse messages of the client area, by name.
    std::vector<std::string> clicks;
    int closes = 0;

  private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_LBUTTONDOWN:
            clicks.push_back("left down");
            break;
        case WM_LBUTTONUP:
            clicks.push_back("left up");
            break;
        case WM_LBUTTONDBLCLK:
            clicks.push_back("left double");
            break;
        case WM_RBUTTONDOWN:
            clicks.push_back("right down");
            break;
        case WM_RBUTTONUP:
            clicks.push_back("right up");
            break;
        case WM_CLOSE:
            ++closes; // kept open: the test ends it
            return 0;
        }
        return Window::OnMessage(message, wParam, lParam);
    }

    HWND edits_[2] = {};
};

TEST(RealInput, ClicksAndTypingReachTheFieldUnderThePointer) {
    TestWindow window(L"typing", 50, 560);
    ASSERT_TRUE(WaitForForeground(window.hwnd())) << ReadInputFocus();
    for (int i : {1, 0}) {
        ASSERT_TRUE(Click(window.edit(i)));
        ASSERT_TRUE(WaitForFocus(window.edit(i))) << ReadInputFocus();
    }
    TypeText(L"aｱ漢"); // as characters, whatever the layout
    TypeKeys(L"B!");   // as key presses, Shift where needed
    PressKey(VK_LEFT);
    PressKey(VK_BACK);
    EXPECT_TRUE(WaitUntil([&] { return window.Text(0) == L"aｱ漢!"; }))
        << ::testing::PrintToString(window.Text(0));
    EXPECT_EQ(window.Text(1), L"");
}

TEST(RealInput, MouseButtonsArriveAsClicksOfTheirKind) {
    struct Case {
        const char* name;
        void (*act)(POINT);
        std::vector<std::string> clicks;
    } cases[] = {
        {"left", [](POINT at) { ClickAt(at); }, {"left down", "left up"}},
        {"right", [](POINT at) { ClickAt(at, Button::Right); }, {"right down", "right up"}},
        {"double", DoubleClickAt, {"left down", "left up", "left double", "left up"}},
    };
    TestWindow window(L"mouse", 50, 560);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.clicks.clear();
        c.act(OnScreen(window.hwnd(), {250, 100}));
        EXPECT_TRUE(WaitUntil([&] { return window.clicks.size() >= c.clicks.size(); }));
        EXPECT_EQ(window.clicks, c.clicks);
    }
}

TEST(RealInput, AltF4AsksTheForegroundWindowAloneToClose) {
    TestWindow behind(L"behind", 50, 560), front(L"front", 400, 560);
    ASSERT_TRUE(ClickToFront(front.hwnd())) << ReadInputFocus();
    PressKeys({VK_MENU, VK_F4});
    EXPECT_TRUE(WaitUntil([&] { return front.closes == 1; })) << ReadInputFocus();
    EXPECT_EQ(behind.closes, 0);
}

KeyRow Row(UINT message, WORD key, uint32_t bits) {
    return {message, key, MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16 | bits};
}

TEST(RealInput, KeyCombinationsArriveInOrderWithTheirBits) {
    StandinEmulator host(L"Q17");
    ASSERT_TRUE(host.ready());
    ASSERT_TRUE(WaitForFocus(host.hwnd())) << ReadInputFocus();
    PressKeys({VK_SHIFT, VK_F1});
    PressKeys({VK_CONTROL, 'X'});
    PressKeys({VK_MENU, 'X'});
    PressKey(VK_LEFT);
    constexpr uint32_t kDown = 0x00000001, kUp = 0xC0000001, kAlt = 0x20000000;
    constexpr uint32_t kExtended = 0x01000000;
    ExpectKeySequence(
        {Row(WM_KEYDOWN, VK_SHIFT, kDown), Row(WM_KEYDOWN, VK_F1, kDown), Row(WM_KEYUP, VK_F1, kUp),
         Row(WM_KEYUP, VK_SHIFT, kUp), Row(WM_KEYDOWN, VK_CONTROL, kDown),
         Row(WM_KEYDOWN, 'X', kDown), Row(WM_KEYUP, 'X', kUp), Row(WM_KEYUP, VK_CONTROL, kUp),
         Row(WM_SYSKEYDOWN, VK_MENU, kAlt | kDown), Row(WM_SYSKEYDOWN, 'X', kAlt | kDown),
         Row(WM_SYSKEYUP, 'X', kAlt | kUp), Row(WM_KEYUP, VK_MENU, kUp),
         Row(WM_KEYDOWN, VK_LEFT, kExtended | kDown), Row(WM_KEYUP, VK_LEFT, kExtended | kUp)},
        host.KeysWhenQuiet());
}

TEST(RealInput, SwitchingWindowsMovesTheKeyboard) {
    TestWindow window(L"switching", 50, 560);
    StandinEmulator host(L"Q17", {L"--noactivate"});
    ASSERT_TRUE(host.ready());
    ASSERT_TRUE(Click(window.edit(0)));
    ASSERT_TRUE(WaitForFocus(window.edit(0))) << ReadInputFocus();

    ASSERT_TRUE(SwitchTo(host.hwnd())) << ReadInputFocus();
    EXPECT_TRUE(WaitForFocus(host.hwnd())) << ReadInputFocus();
    PressKey('Q');
    // Keys go to the focus of when they are read: let them arrive first.
    ASSERT_EQ(host.WaitForKeys(2).size(), 2u);
    ASSERT_TRUE(ClickToFront(window.hwnd())) << ReadInputFocus();
    ASSERT_TRUE(Click(window.edit(0)));
    ASSERT_TRUE(WaitForFocus(window.edit(0))) << ReadInputFocus();
    TypeKeys(L"w");
    EXPECT_TRUE(WaitUntil([&] { return window.Text(0) == L"w"; }));

    ASSERT_TRUE(ClickToFront(host.hwnd())) << ReadInputFocus();
    PressKey('E');
    ExpectKeySequence({Row(WM_KEYDOWN, 'Q', 0x00000001), Row(WM_KEYUP, 'Q', 0xC0000001),
                       Row(WM_KEYDOWN, 'E', 0x00000001), Row(WM_KEYUP, 'E', 0xC0000001)},
                      host.KeysWhenQuiet());
    EXPECT_EQ(window.Text(0), L"w");
}

// The shape of a tool's everyday flow: type, send, type again; the next
// keystroke lands in the field and nothing more reaches the emulator.
TEST(RealInputFlow, KanabarSendThenTypeAgain) {
    StandinEmulator host(L"Q17", {L"--noactivate"}, {100, 50, 646, 469});
    ASSERT_TRUE(host.ready());
    ChildProcess kanabar(KanabarExe(), L"");
    HWND bar = kanabar.WaitForWindow(L"TfrmMain");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(bar) != FALSE; }));
    HWND input = GetDlgItem(bar, kanabar::IDC_EDT2B);
    ASSERT_TRUE(Click(input));
    ASSERT_TRUE(WaitForFocus(input)) << ReadInputFocus();
    TypeText(L"ｱ");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(input) == L"ｱ"; }));
    PressKey(VK_RETURN);
    const std::vector<KeyRow> sent = {{WM_KEYDOWN, '3', 1},
                                      {WM_KEYUP, '3', 1},
                                      {WM_KEYDOWN, VK_RETURN, 1},
                                      {WM_KEYUP, VK_RETURN, 1}};
    host.WaitForKeys(sent.size());
    EXPECT_TRUE(WaitForFocus(input)) << ReadInputFocus();
    TypeText(L"ｲ");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(input) == L"ｲ"; })) << ReadInputFocus();
    ExpectKeySequence(sent, host.KeysWhenQuiet());
}

} // namespace
} // namespace q17::test
