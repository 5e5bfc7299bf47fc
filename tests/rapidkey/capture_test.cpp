// The capture dialog in-process: keys sent with SendInput while it is in
// front are recorded once each, named, counted and partly swallowed.
#include "tests/rapidkey/rapidkey_fixture.h"
#include "win/check_box.h"
#include "win/text.h"

namespace q17::rapidkey::test {
namespace {

using q17::test::WaitUntil;

struct CaptureTest : BarTest {
    void SetUp() override {
        BarTest::SetUp();
        OpenCaptureDialog();
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog->hwnd(); }, 5000));
    }
    HWND Names() const { return dialog->control(IdKeyNames); }
    std::wstring Count() const { return win::WindowText(dialog->control(IdKeyCount)); }
    // Input sent to the foreground window of this thread is in its queue
    // once SendInput returns: handling the queue handles the keys.
    void Settle() { q17::test::DrainMessages(); }
};

// Counts the menu loops the thread enters, and ends each at once.
class MenuWatch {
  public:
    MenuWatch() {
        entered_ = 0;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId());
    }
    ~MenuWatch() { UnhookWindowsHookEx(hook_); }
    int entered() const { return entered_; }

  private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->message == WM_ENTERMENULOOP) {
            ++entered_;
            PostMessageW(sent->hwnd, WM_CANCELMODE, 0, 0);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline int entered_ = 0;
    HHOOK hook_;
};

TEST_F(CaptureTest, RecordsEachKeyOnceInPressingOrder) {
    PressKey('A');
    SendKey(VK_SHIFT, false);
    PressKey('A');
    SendKey(VK_SHIFT, true);
    SendKey(VK_CONTROL, false, true); // right Ctrl
    SendKey(VK_CONTROL, false, true); // held: an auto-repeat
    SendKey(VK_CONTROL, true, true);
    Settle();
    EXPECT_EQ(program->keys.KeyCodes, (std::vector<std::uint8_t>{'A', VK_SHIFT, VK_CONTROL}));
    EXPECT_EQ(program->keys.KeyBits, (std::vector<std::uint32_t>{ScanBits('A'), ScanBits(VK_SHIFT),
                                                                 ScanBits(VK_CONTROL, true)}));
    std::wstring a = L" " + win::FromCp932(names.KeyName(ScanBits('A')));
    EXPECT_EQ(ListLines(Names()), (std::vector<std::wstring>{a, L" Shift", L" Ctrl"}));
    EXPECT_EQ(Count(), L"3個");
}

TEST_F(CaptureTest, LeftThenRightShiftIsOneKeyWithTheLeftName) {
    SendKey(VK_LSHIFT, false);
    SendKey(VK_LSHIFT, true);
    SendKey(VK_RSHIFT, false);
    SendKey(VK_RSHIFT, true);
    Settle();
    ASSERT_EQ(program->keys.KeyCodes.size(), 1u);
    EXPECT_EQ(program->keys.KeyCodes[0], VK_SHIFT);
    EXPECT_EQ(Count(), L"1個");
}

// Keys that act on a window: F10 then Down opens the system menu, and so
// does Alt+Space; Space and Enter press the focused button; Tab and the
// arrows move the focus; Esc cancels. While the dialog captures, each is
// recorded and nothing else happens.
TEST_F(CaptureTest, NoCapturedKeyActsOnTheDialog) {
    win::CheckBox(dialog->control(IdOrder)).SetChecked(true);
    program->optionWait = 40;
    SetFocus(dialog->control(IdOk));
    MenuWatch menus;
    PressKey(VK_F10);
    PressKey(VK_DOWN, true);
    SendKey(VK_MENU, false);
    PressKey(VK_SPACE);
    SendKey(VK_MENU, true);
    for (WORD vk : {VK_RETURN, VK_TAB, VK_ESCAPE}) {
        PressKey(vk);
    }
    PressKey(VK_RIGHT, true);
    Settle();
    EXPECT_EQ(program->keys.KeyCodes,
              (std::vector<std::uint8_t>{VK_F10, VK_DOWN, VK_MENU, VK_SPACE, VK_RETURN, VK_TAB,
                                         VK_ESCAPE, VK_RIGHT}));
    EXPECT_EQ(Count(), L"8個");
    EXPECT_EQ(menus.entered(), 0);
    EXPECT_EQ(GetFocus(), dialog->control(IdOk)); // Tab and Right moved nothing
    EXPECT_EQ(program->keys.KeyWait, 0);          // OK was not pressed
    EXPECT_TRUE(IsWindowVisible(dialog->hwnd()));
    EXPECT_EQ(GetForegroundWindow(), dialog->hwnd());
}

TEST_F(CaptureTest, KeysAreNotRecordedWhileAnotherWindowIsInFront) {
    SetForegroundWindow(dialog->list()->hwnd());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog->list()->hwnd(); }, 5000));
    PressKey('B');
    Settle();
    EXPECT_TRUE(program->keys.empty());
    EXPECT_EQ(Count(), L"0個");
}

TEST_F(CaptureTest, ClearEmptiesSetAndListAndOkThenGivesNoWait) {
    PressKey('A');
    PressKey('B');
    Settle();
    ASSERT_EQ(program->keys.KeyCodes.size(), 2u);
    win::CheckBox(dialog->control(IdOrder)).SetChecked(true);
    SendMessageW(dialog->control(IdClear), BM_CLICK, 0, 0);
    EXPECT_TRUE(program->keys.empty());
    EXPECT_TRUE(ListLines(Names()).empty());
    EXPECT_EQ(Count(), L"0個");
    program->keys.KeyWait = 99;
    program->optionWait = 40;
    SendMessageW(dialog->control(IdOk), BM_CLICK, 0, 0);
    EXPECT_EQ(program->keys.KeyWait, 0);
}

TEST_F(CaptureTest, OkWithTheOrderBoxTakesTheOptionWait) {
    PressKey('A');
    Settle();
    program->optionWait = 55;
    win::CheckBox(dialog->control(IdOrder)).SetChecked(true);
    SendMessageW(dialog->control(IdOk), BM_CLICK, 0, 0);
    EXPECT_EQ(program->keys.KeyWait, 55);
    // Opened again, the order box shows that the set has a pause.
    CloseCaptureDialog();
    OpenCaptureDialog();
    EXPECT_TRUE(win::CheckBox(dialog->control(IdOrder)).Checked());
    EXPECT_EQ(ListLines(Names()).size(), 1u);
}

TEST_F(CaptureTest, TheCloseBoxKeepsTheKeysAndTheWait) {
    PressKey('A');
    Settle();
    program->keys.KeyWait = 7;
    win::CheckBox(dialog->control(IdOrder)).SetChecked(false);
    SendMessageW(dialog->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program->keys.KeyWait, 7);
    EXPECT_EQ(program->keys.KeyCodes.size(), 1u);
}

TEST_F(CaptureTest, TheListWindowSitsBesideTheDialogAndFollowsIt) {
    RECT dialogRect{}, listRect{};
    GetWindowRect(dialog->hwnd(), &dialogRect);
    GetWindowRect(dialog->list()->hwnd(), &listRect);
    EXPECT_EQ(listRect.left, dialogRect.right - 1);
    EXPECT_EQ(listRect.top, dialogRect.top);
    SetWindowPos(dialog->hwnd(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(dialog->hwnd(), &dialogRect);
    GetWindowRect(dialog->list()->hwnd(), &listRect);
    EXPECT_EQ(listRect.left, dialogRect.right - 1);
    EXPECT_EQ(listRect.top, 150);
    HMENU system = GetSystemMenu(dialog->list()->hwnd(), FALSE);
    EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    RECT client{};
    GetClientRect(dialog->hwnd(), &client);
    EXPECT_EQ(client.right, 105);
    EXPECT_EQ(client.bottom, 185);
    EXPECT_EQ(win::WindowText(dialog->hwnd()), L"キー設定");
}

} // namespace
} // namespace q17::rapidkey::test
