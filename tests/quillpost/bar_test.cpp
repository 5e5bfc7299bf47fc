// Quillpost's bar against the stand-ins: the start-up choice of the target,
// docking, the enabling of the two buttons, and the wait field.
#include <gtest/gtest.h>

#include "quillpost/control_ids.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/mouse_drag.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

using quillpost::kQuitButtonId;
using quillpost::kScreenButtonId;
using quillpost::kSpeedButtonId;
using quillpost::kTargetBoxId;
using quillpost::kTargetLabelId;
using quillpost::kWaitBoxId;

int Selected(const QuillpostDriver& quillpost, int id) {
    return static_cast<int>(quillpost.Send(quillpost.Control(id), CB_GETCURSEL));
}

bool Enabled(const QuillpostDriver& quillpost, int id) {
    return IsWindowEnabled(quillpost.Control(id)) != FALSE;
}

TEST(QuillpostBar, WithoutEmulatorStartsCentredOnQ17AndReturnKeepsTheText) {
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    RECT bar = quillpost.BarRect();
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_NEAR((bar.left + bar.right) / 2, screenWidth / 2, 1);
    EXPECT_NEAR((bar.top + bar.bottom) / 2, screenHeight / 2, 1);
    EXPECT_EQ(Selected(quillpost, kTargetBoxId), 0);
    EXPECT_EQ(quillpost.Text(quillpost.bar()), L"Quillscribe");
    quillpost.TypeLine(L"かな");
    EXPECT_EQ(quillpost.Text(quillpost.TextEdit()), L"かな");
}

TEST(QuillpostBar, PicksNp2AloneAndDocksRightUnderItWith650Pixels) {
    StandinEmulator np2(L"NP2");
    ASSERT_TRUE(np2.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    EXPECT_EQ(Selected(quillpost, kTargetBoxId), 2);
    RECT bar = quillpost.BarRect();
    EXPECT_EQ(bar.left, 100);
    EXPECT_EQ(bar.top, 80 + 440);
    EXPECT_EQ(bar.right - bar.left, 650);
    // Both buttons stay enabled until the target is picked by hand.
    EXPECT_TRUE(Enabled(quillpost, kSpeedButtonId));
    EXPECT_TRUE(Enabled(quillpost, kScreenButtonId));
}

TEST(QuillpostBar, PrefersQ17ThenP8WThenNp2ThenXmill) {
    StandinEmulator xmill(L"Xmill", {}, {50, 40, 646, 400});
    StandinEmulator p8w(L"P8W", {}, {120, 60, 646, 400});
    ASSERT_TRUE(xmill.ready() && p8w.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    EXPECT_EQ(Selected(quillpost, kTargetBoxId), 1);
    RECT bar = quillpost.BarRect();
    EXPECT_EQ(bar.left, 120);
    EXPECT_EQ(bar.top, 460);
    EXPECT_EQ(bar.right - bar.left, 648);
}

TEST(QuillpostBar, PickingATargetSetsTheButtonsAndDocksToIt) {
    StandinEmulator q17(L"Q17", {}, {10, 20, 646, 400});
    StandinEmulator xmill(L"Xmill", {}, {200, 100, 646, 300});
    ASSERT_TRUE(q17.ready() && xmill.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    struct Case {
        int index;
        bool speed, screen;
        int left, top, width;
    };
    const Case cases[] = {
        {1, false, true, 10, 420, 648}, // P8W is not running: the bar stays, only resized later
        {3, true, false, 200, 400, 646},
        {2, true, false, 200, 400, 646}, // NP2 is not running
        {0, true, true, 10, 420, 646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.index);
        quillpost.PickTarget(c.index);
        EXPECT_EQ(Enabled(quillpost, kSpeedButtonId), c.speed);
        EXPECT_EQ(Enabled(quillpost, kScreenButtonId), c.screen);
        RECT bar = quillpost.BarRect();
        EXPECT_EQ(bar.left, c.left);
        EXPECT_EQ(bar.top, c.top);
        if (c.index != 1 && c.index != 2) {
            EXPECT_EQ(bar.right - bar.left, c.width);
        }
    }
}

TEST(QuillpostBar, GoesOverATargetThatLeavesNoRoomBelow) {
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    StandinEmulator q17(L"Q17", {}, {100, screenHeight - 420, 646, 410});
    ASSERT_TRUE(q17.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    RECT bar = quillpost.BarRect();
    EXPECT_EQ(bar.bottom, screenHeight - 420);
    EXPECT_EQ(bar.left, 100);
}

TEST(QuillpostBar, DoubleClickRedocksAfterTheTargetMoved) {
    StandinEmulator q17(L"Q17");
    ASSERT_TRUE(q17.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    SetWindowPos(q17.hwnd(), nullptr, 30, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    quillpost.DoubleClickBar();
    RECT bar = quillpost.BarRect();
    EXPECT_EQ(bar.left, 30);
    EXPECT_EQ(bar.top, 50 + 440);
}

TEST(QuillpostBar, DraggingTheBackgroundOrALabelMovesTheBar) {
    StandinEmulator q17(L"Q17");
    ASSERT_TRUE(q17.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    const RECT docked = quillpost.BarRect();
    const POINT background = OnScreen(quillpost.bar(), {342, 12});
    ASSERT_EQ(WindowFromPoint(background), quillpost.bar());
    ASSERT_TRUE(DragWithMouse(quillpost.bar(), background, {background.x + 40, background.y - 25}));
    EXPECT_EQ(quillpost.BarRect().left, docked.left + 40);
    EXPECT_EQ(quillpost.BarRect().top, docked.top - 25);
    const POINT label = OnScreen(quillpost.bar(), {364, 14});
    ASSERT_EQ(WindowFromPoint(label), quillpost.Control(kTargetLabelId));
    ASSERT_TRUE(DragWithMouse(quillpost.bar(), label, {label.x - 60, label.y + 30}));
    EXPECT_EQ(quillpost.BarRect().left, docked.left - 20);
    EXPECT_EQ(quillpost.BarRect().top, docked.top + 5);
}

// Commands that another program posts and no user could give: the id of a
// disabled control (whatever window the message claims to come from), or a
// label's click without the mouse button down. The bar ignores them.
TEST(QuillpostBar, IgnoresCommandsOfControlsAUserCannotUse) {
    // Each target running, so that a command that got through would act.
    StandinEmulator q17(L"Q17", {L"--command-ffff", L"--dialog-tab", L"1"});
    StandinEmulator p8w(L"P8W", {L"--noactivate"}, {120, 60, 646, 400});
    StandinEmulator np2(L"NP2", {L"--noactivate"}, {140, 70, 646, 400});
    ASSERT_TRUE(q17.ready() && p8w.ready() && np2.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    const RECT docked = quillpost.BarRect();
    auto post = [&](int id, WORD code, int claimed) {
        PostMessageW(quillpost.bar(), WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(quillpost.Control(claimed)));
        quillpost.Send(quillpost.bar(), WM_NULL);
    };
    struct Case {
        const char* state;
        int pick; // target picked first (-1: none)
        int id;
        WORD code;
        int claimed; // the control whose handle the message carries
    };
    const Case cases[] = {
        {"speed button disabled for P8W", 1, kSpeedButtonId, BN_CLICKED, kSpeedButtonId},
        {"... claiming the enabled quit button", 1, kSpeedButtonId, BN_CLICKED, kQuitButtonId},
        {"screen button disabled for NP2", 2, kScreenButtonId, BN_CLICKED, kScreenButtonId},
        {"no control has the id", 0, 999, BN_CLICKED, kQuitButtonId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.pick >= 0) {
            quillpost.PickTarget(c.pick);
        }
        post(c.id, c.code, c.claimed);
        EXPECT_EQ(quillpost.Text(quillpost.Control(kSpeedButtonId)), L"全速");
        EXPECT_EQ(quillpost.Text(quillpost.Control(kScreenButtonId)), L"全画面");
        EXPECT_TRUE(quillpost.process().running());
    }
    // A label's click without the button down starts no drag: the bar takes
    // a close at once and the program ends.
    quillpost.PickTarget(0);
    post(kTargetLabelId, STN_CLICKED, kTargetLabelId);
    EXPECT_EQ(quillpost.BarRect().top, docked.top);
    EXPECT_FALSE(q17.WaitForEvent("COMMAND", {}, 200).has_value());
    PostMessageW(quillpost.bar(), WM_CLOSE, 0, 0);
    EXPECT_EQ(quillpost.process().WaitForExit(), std::optional<DWORD>(0));
}

TEST(QuillpostBar, WaitFieldReadsSignAndDigitsAndKeepsTenAtLeast) {
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"abc", L"10"}, {L"7", L"10"}, {L"250", L"250"}, {L"+30x", L"30"}, {L"-40", L"10"}};
    for (auto [typed, applied] : cases) {
        quillpost.SetWait(typed);
        EXPECT_EQ(quillpost.Text(quillpost.Control(kWaitBoxId)), applied) << typed;
    }
}

TEST(QuillpostBar, WaitFieldIgnoresKeyDownsOtherThanDigitsAndEditingKeys) {
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    HWND edit = quillpost.WaitEdit();
    quillpost.SetText(quillpost.Control(kWaitBoxId), L"250");
    quillpost.Send(edit, EM_SETSEL, 0, 0);
    quillpost.PressKey(edit, VK_DELETE, 0, true); // would delete the "2"
    EXPECT_EQ(quillpost.Text(quillpost.Control(kWaitBoxId)), L"250");
    quillpost.Send(edit, EM_SETSEL, 3, 3);
    quillpost.PressKey(edit, VK_BACK, L'\b'); // editing keys still work
    EXPECT_EQ(quillpost.Text(quillpost.Control(kWaitBoxId)), L"25");
}

TEST(QuillpostBar, ReturnInTheWaitFieldMovesTheFocusOnAndAppliesTheWait) {
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    DWORD barThread = GetWindowThreadProcessId(quillpost.bar(), nullptr);
    ASSERT_TRUE(AttachThreadInput(GetCurrentThreadId(), barThread, TRUE));
    SetForegroundWindow(quillpost.bar());
    SetFocus(quillpost.WaitEdit());
    ASSERT_EQ(GetFocus(), quillpost.WaitEdit());
    quillpost.SetText(quillpost.Control(kWaitBoxId), L"+30x");
    quillpost.PressKey(quillpost.WaitEdit(), VK_RETURN, L'\r');
    HWND focus = GetFocus();
    AttachThreadInput(GetCurrentThreadId(), barThread, FALSE);
    EXPECT_NE(focus, quillpost.WaitEdit());
    EXPECT_NE(focus, nullptr);
    EXPECT_EQ(quillpost.Text(quillpost.Control(kWaitBoxId)), L"30");
}

} // namespace
} // namespace q17::test
