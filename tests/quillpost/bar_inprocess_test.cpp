// The bar in the test's own process, for what cannot be seen from outside:
// the input method opened in the text field and closed in the wait field,
// Tab moving the focus through the controls in creation order, and the hand
// cursor over two of the buttons.
#include <windows.h>

#include <imm.h>

#include <gtest/gtest.h>

#include "quillpost/control_ids.h"
#include "quillpost/typer_bar.h"
#include "tests/support/wait.h"

namespace q17::test {
namespace {

using namespace quillpost;

HWND EditOf(HWND combo) {
    return FindWindowExW(combo, nullptr, L"Edit", nullptr);
}

bool ImeOpen(HWND window) {
    HIMC context = ImmGetContext(window);
    bool open = ImmGetOpenStatus(context) != FALSE;
    ImmReleaseContext(window, context);
    return open;
}

TEST(TyperBarInProcess, OpensTheImeInTheTextFieldAndClosesItInTheWaitField) {
    TyperBar bar;
    bar.Show();
    HWND textBox = GetDlgItem(bar.hwnd(), kTextBoxId);
    SetFocus(EditOf(GetDlgItem(bar.hwnd(), kWaitBoxId)));
    DrainMessages();
    EXPECT_FALSE(ImeOpen(textBox));
    SetFocus(EditOf(textBox));
    DrainMessages();
    EXPECT_TRUE(ImeOpen(textBox));
    SetFocus(EditOf(GetDlgItem(bar.hwnd(), kWaitBoxId)));
    DrainMessages();
    EXPECT_FALSE(ImeOpen(textBox));
}

TEST(TyperBarInProcess, TabAndShiftTabMoveThroughTheControlsInCreationOrder) {
    TyperBar bar;
    bar.Show();
    auto control = [&](int id) { return GetDlgItem(bar.hwnd(), id); };
    // The labels take no focus; the combo boxes' edit controls stand for them.
    const HWND order[] = {EditOf(control(kTextBoxId)), control(kSpeedButtonId),
                          control(kTargetBoxId),       control(kScreenButtonId),
                          control(kQuitButtonId),      EditOf(control(kWaitBoxId))};
    SetFocus(order[0]);
    for (std::size_t i = 1; i <= std::size(order); ++i) {
        MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
        EXPECT_TRUE(bar.HandleTabKey(tab));
        EXPECT_EQ(GetFocus(), order[i % std::size(order)]) << "after tab " << i;
    }
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    MSG shiftTab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_TRUE(bar.HandleTabKey(shiftTab));
    EXPECT_EQ(GetFocus(), order[std::size(order) - 1]);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    MSG other{GetFocus(), WM_KEYDOWN, 'A', 1, 0, {}};
    EXPECT_FALSE(bar.HandleTabKey(other));
}

TEST(TyperBarInProcess, TheScreenAndQuitButtonsShowTheHandCursor) {
    TyperBar bar;
    bar.Show();
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    for (int id : {kScreenButtonId, kQuitButtonId, kSpeedButtonId}) {
        SetCursor(nullptr);
        const LRESULT handled = SendMessageW(bar.hwnd(), WM_SETCURSOR,
                                             reinterpret_cast<WPARAM>(GetDlgItem(bar.hwnd(), id)),
                                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        const bool handButton = id != kSpeedButtonId;
        EXPECT_EQ(handled != FALSE, handButton) << id;
        EXPECT_EQ(GetCursor() == hand, handButton) << id;
    }
}

} // namespace
} // namespace q17::test
