// The bar in-process: its controls, time box, rapid mode, opacity, docking,
// full screen, the host speed toggle and firing into the stand-in.
#include <windows.h>

#include <commctrl.h>

#include "tests/rapidkey/rapidkey_fixture.h"
#include "tests/support/key_sequence.h"
#include "tests/support/real_input.h"
#include "win/list_box.h"

namespace q17::rapidkey::test {
namespace {

using q17::test::WaitUntil;

RECT ClientRectIn(HWND control, HWND parent) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<std::wstring> ComboItems(HWND combo) {
    win::ComboBox box(combo);
    std::vector<std::wstring> items;
    for (int i = 0, count = box.Count(); i < count; ++i) {
        items.push_back(box.Text(i));
    }
    return items;
}

int LayeredAlpha(HWND window) {
    if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) == 0) {
        return 255;
    }
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    return alpha;
}

TEST_F(BarTest, HasItsEightControlsInPlace) {
    struct Expected {
        int id;
        const wchar_t* text;
        RECT place;
    } controls[] = {
        {IdSendKeys, L"Q17に送る", {16, 3, 78, 25}},
        {IdRapidMode, L"連射モード", {94, 3, 156, 25}},
        {IdKeySettings, L"キー設定", {172, 3, 234, 25}},
        {IdTimeLabel, L"ホールド時間", {248, 7, 320, 20}},
        {IdSpeed, L"全速", {404, 3, 466, 25}},
        {IdScreenMode, L"全画面", {482, 3, 544, 25}},
        {IdQuit, L"終了", {560, 3, 622, 25}},
    };
    for (const Expected& c : controls) {
        HWND control = BarControl(c.id);
        EXPECT_EQ(win::WindowText(control), c.text);
        RECT place = ClientRectIn(control, Bar());
        EXPECT_EQ(place.left, c.place.left) << c.id;
        EXPECT_EQ(place.top, c.place.top) << c.id;
        EXPECT_EQ(place.right, c.place.right) << c.id;
        EXPECT_EQ(place.bottom, c.place.bottom) << c.id;
    }
    RECT combo = ClientRectIn(BarControl(IdTime), Bar());
    EXPECT_EQ(combo.left, 325);
    EXPECT_EQ(combo.top, 4);
    EXPECT_EQ(combo.right - combo.left, 62);
    EXPECT_EQ(bar->TimeText(), L"200");
    EXPECT_EQ(ComboItems(BarControl(IdTime)),
              (std::vector<std::wstring>{L"100", L"200", L"500", L"1000", L"3000", L"5000"}));
    EXPECT_FALSE(IsWindowEnabled(BarControl(IdSendKeys)));
    RECT client{};
    GetClientRect(Bar(), &client);
    EXPECT_EQ(client.right, 638);
    EXPECT_EQ(client.bottom, 8 + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(win::WindowText(Bar()), L"Vid Izuvi Zarura for Q17");
    EXPECT_EQ(GetWindowLongPtrW(Bar(), GWL_STYLE) & WS_CAPTION, 0);
}

TEST_F(BarTest, ButtonsShowTheHandCursor) {
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    for (int id : {IdSendKeys, IdRapidMode, IdKeySettings, IdSpeed, IdScreenMode, IdQuit}) {
        SetCursor(nullptr);
        EXPECT_TRUE(SendMessageW(Bar(), WM_SETCURSOR, reinterpret_cast<WPARAM>(BarControl(id)),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)))
            << id;
        EXPECT_EQ(GetCursor(), hand) << id;
    }
    OpenCaptureDialog();
    for (HWND button :
         {dialog->control(IdClear), dialog->control(IdOk), dialog->list()->control(IdStoreItem)}) {
        SetCursor(nullptr);
        HWND parent = GetParent(button);
        EXPECT_TRUE(SendMessageW(parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(button),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(GetCursor(), hand);
    }
    CloseCaptureDialog();
}

TEST_F(BarTest, TheTimeBoxIsWhiteOnlyWhileItHasTheFocus) {
    HDC dc = GetDC(bar->timeEdit());
    auto brush = [&] {
        return reinterpret_cast<HBRUSH>(SendMessageW(Bar(), WM_CTLCOLOREDIT,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(bar->timeEdit())));
    };
    SetFocus(BarControl(IdQuit));
    EXPECT_EQ(brush(), GetSysColorBrush(COLOR_BTNFACE));
    SetFocus(bar->timeEdit());
    EXPECT_EQ(brush(), GetSysColorBrush(COLOR_WINDOW));
    SetFocus(BarControl(IdQuit));
    EXPECT_EQ(brush(), GetSysColorBrush(COLOR_BTNFACE));
    ReleaseDC(bar->timeEdit(), dc);
}

TEST_F(BarTest, ADoubleClickDocksTheBarAgain) {
    SetWindowPos(Bar(), nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(Bar(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    RECT hostRect{}, barRect{};
    GetWindowRect(host->hwnd(), &hostRect);
    GetWindowRect(Bar(), &barRect);
    EXPECT_EQ(barRect.left, hostRect.left);
    EXPECT_EQ(barRect.top, hostRect.bottom);
}

TEST_F(BarTest, DocksRightUnderTheHost) {
    RECT hostRect{}, barRect{};
    GetWindowRect(host->hwnd(), &hostRect);
    GetWindowRect(Bar(), &barRect);
    EXPECT_EQ(barRect.left, hostRect.left);
    EXPECT_EQ(barRect.top, hostRect.bottom);
}

TEST_F(BarTest, GoesOverAHostNearTheBottomOfTheWorkArea) {
    RECT work{}, barRect{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(Bar(), &barRect);
    int barHeight = barRect.bottom - barRect.top;
    SetWindowPos(host->hwnd(), nullptr, 50, work.bottom - 440 - barHeight + 1, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    bar->AlignToHost();
    RECT hostRect{};
    GetWindowRect(host->hwnd(), &hostRect);
    GetWindowRect(Bar(), &barRect);
    EXPECT_EQ(barRect.left, 50);
    EXPECT_EQ(barRect.top, hostRect.top - barHeight);
}

TEST_F(BarTest, RapidModeSwitchesCaptionsAndListsAndKeepsTheText) {
    bar->SetTimeText(L"500");
    SendMessageW(BarControl(IdRapidMode), BM_CLICK, 0, 0);
    EXPECT_TRUE(bar->RapidModeDown());
    EXPECT_EQ(win::WindowText(BarControl(IdSendKeys)), L"連射開始");
    EXPECT_EQ(win::WindowText(BarControl(IdTimeLabel)), L"連射間隔");
    EXPECT_EQ(bar->TimeText(), L"500");
    EXPECT_EQ(ComboItems(BarControl(IdTime)),
              (std::vector<std::wstring>{L"100", L"200", L"300", L"400", L"500", L"600"}));
    SendMessageW(BarControl(IdRapidMode), BM_CLICK, 0, 0);
    EXPECT_FALSE(bar->RapidModeDown());
    EXPECT_EQ(win::WindowText(BarControl(IdSendKeys)), L"Q17に送る");
    EXPECT_EQ(win::WindowText(BarControl(IdTimeLabel)), L"ホールド時間");
    EXPECT_EQ(ComboItems(BarControl(IdTime)),
              (std::vector<std::wstring>{L"100", L"200", L"400", L"1000", L"3000", L"5000"}));
}

TEST_F(BarTest, TimeBoxTakesDigitsOnlyAndNeverLessThan100) {
    HWND edit = bar->timeEdit();
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"5x0-a")) {
        SendMessageW(edit, WM_CHAR, c, 1);
    }
    EXPECT_EQ(bar->TimeText(), L"50");
    SetFocus(BarControl(IdQuit));
    EXPECT_EQ(bar->TimeText(), L"100");
}

TEST_F(BarTest, EnterAndTabInTheTimeBoxMoveTheFocusOn) {
    HWND edit = bar->timeEdit();
    SetFocus(edit);
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    q17::test::DrainMessages();
    EXPECT_EQ(GetFocus(), BarControl(IdSpeed));
    MSG tab{BarControl(IdSpeed), WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {}};
    EXPECT_TRUE(bar->PreTranslate(tab));
    EXPECT_EQ(GetFocus(), BarControl(IdScreenMode));
}

// One notch of the real wheel with the pointer over a window, that window's
// top-level window in front and the focus on `focus`.
void WheelNotchOver(HWND window, HWND focus, int delta) {
    SetForegroundWindow(GetAncestor(window, GA_ROOT));
    SetFocus(focus);
    // The wheel goes where the keyboard is: a window just opened may still
    // be taking the foreground.
    EXPECT_TRUE(q17::test::WaitForFocus(focus)) << q17::test::ReadInputFocus();
    q17::test::MoveMouseTo(q17::test::CenterOf(window));
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.mouseData = static_cast<DWORD>(delta);
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    SendInput(1, &input, sizeof input);
}

TEST_F(BarTest, EachWheelNotchIsOneStepWhereverThePointerIs) {
    OpenCaptureDialog();
    HWND items = dialog->list()->control(IdItems);
    struct Place {
        const char* name;
        HWND over;
        HWND focus;
    } places[] = {
        {"bar", Bar(), BarControl(IdQuit)},
        {"button", BarControl(IdQuit), BarControl(IdQuit)},
        {"label", BarControl(IdTimeLabel), BarControl(IdSpeed)},
        {"capture dialog", dialog->hwnd(), dialog->control(IdOk)},
        {"key names", dialog->control(IdKeyNames), dialog->control(IdKeyNames)},
        {"stored sets", items, items},
    };
    int expected = 255;
    auto reaches = [&](int opacity) {
        return WaitUntil([&] { return bar->opacity() == opacity; }, q17::test::kInputWaitMs);
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        WheelNotchOver(place.over, place.focus, -WHEEL_DELTA);
        expected -= 10;
        EXPECT_TRUE(reaches(expected)) << bar->opacity();
    }
    WheelNotchOver(BarControl(IdQuit), BarControl(IdQuit), WHEEL_DELTA);
    EXPECT_TRUE(reaches(expected + 10)) << bar->opacity();
    // With the time box focused the wheel leaves the opacity alone.
    WheelNotchOver(BarControl(IdTime), bar->timeEdit(), -WHEEL_DELTA);
    EXPECT_EQ(q17::test::CountWhenQuiet([&] { return static_cast<size_t>(bar->opacity()); }),
              static_cast<size_t>(expected + 10));
    CloseCaptureDialog();
}

TEST_F(BarTest, OpacityStepsStayBetween30AndOpaque) {
    SetFocus(BarControl(IdQuit));
    auto turn = [&](int notches, int delta) {
        for (int i = 0; i < notches; ++i) {
            PostMessageW(Bar(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
        }
        q17::test::DrainMessages();
    };
    turn(6, -WHEEL_DELTA);
    EXPECT_EQ(bar->opacity(), 195);
    EXPECT_EQ(LayeredAlpha(Bar()), 195);
    turn(30, -WHEEL_DELTA);
    EXPECT_EQ(bar->opacity(), 30);
    turn(22, WHEEL_DELTA);
    EXPECT_EQ(bar->opacity(), 250);
    EXPECT_EQ(LayeredAlpha(Bar()), 250);
    turn(1, WHEEL_DELTA);
    EXPECT_EQ(bar->opacity(), 255);
    EXPECT_EQ(GetWindowLongPtrW(Bar(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    // A wheel message another program sends is no notch.
    SendMessageW(Bar(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(bar->opacity(), 255);
}

TEST_F(BarTest, FullScreenPlacesHostBarAndBackdropAndComesBack) {
    RECT hostBefore{}, barRect{};
    GetWindowRect(host->hwnd(), &hostBefore);
    SendMessageW(BarControl(IdScreenMode), BM_CLICK, 0, 0);
    EXPECT_TRUE(bar->fullScreen());
    EXPECT_EQ(win::WindowText(BarControl(IdScreenMode)), L"ウィンドウ");
    // The host's move is asked for without waiting for its thread.
    RECT hostRect{};
    EXPECT_TRUE(WaitUntil([&] {
        GetWindowRect(host->hwnd(), &hostRect);
        return hostRect.left == q17::test::kStandinFullScreenCorner.x &&
               hostRect.top == q17::test::kStandinFullScreenCorner.y;
    }));
    EXPECT_EQ(hostRect.right - hostRect.left, hostBefore.right - hostBefore.left);
    GetWindowRect(Bar(), &barRect);
    EXPECT_EQ(barRect.left, 0);
    EXPECT_EQ(barRect.top,
              (hostBefore.bottom - hostBefore.top) + q17::test::kStandinFullScreenCorner.y);
    HWND backdrop = bar->backdrop();
    ASSERT_NE(backdrop, nullptr);
    RECT back{};
    GetWindowRect(backdrop, &back);
    EXPECT_EQ(back.left, -20);
    EXPECT_EQ(back.top, -20);
    EXPECT_EQ(back.right - back.left, 680);
    EXPECT_EQ(back.bottom - back.top, 520);
    EXPECT_TRUE(IsWindowVisible(backdrop));
    EXPECT_FALSE(IsWindowEnabled(backdrop));
    EXPECT_EQ(GetWindowLongPtrW(backdrop, GWL_STYLE) & (WS_CAPTION | WS_BORDER), 0);
    // A double click does not re-dock in full-screen mode.
    SendMessageW(Bar(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    GetWindowRect(Bar(), &barRect);
    EXPECT_EQ(barRect.left, 0);

    SendMessageW(BarControl(IdScreenMode), BM_CLICK, 0, 0);
    EXPECT_FALSE(bar->fullScreen());
    EXPECT_EQ(bar->backdrop(), nullptr);
    EXPECT_FALSE(IsWindow(backdrop));
    EXPECT_EQ(win::WindowText(BarControl(IdScreenMode)), L"全画面");
    GetWindowRect(host->hwnd(), &hostRect);
    EXPECT_EQ(hostRect.left, hostBefore.left);
    EXPECT_EQ(hostRect.top, hostBefore.top);
    GetWindowRect(Bar(), &barRect);
    EXPECT_EQ(barRect.left, hostBefore.left);
    EXPECT_EQ(barRect.top, hostBefore.bottom);
}

// The no-wait box as the stand-in applied it, in order.
std::vector<int> NoWaitEvents(const std::vector<q17::test::LogEvent>& events) {
    std::vector<int> states;
    for (const auto& event : events) {
        if (event.kind == "NOWAIT") {
            states.push_back(static_cast<int>(event.ValueNumber()));
        }
    }
    return states;
}

TEST_F(BarTest, SpeedButtonWorksTheHostsSettingsWindowTwice) {
    SendMessageW(BarControl(IdSpeed), BM_CLICK, 0, 0);
    EXPECT_EQ(win::WindowText(BarControl(IdSpeed)), L"等速");
    EXPECT_TRUE(IsWindowEnabled(BarControl(IdScreenMode)));
    EXPECT_FALSE(IsWindowEnabled(BarControl(IdSendKeys))); // the key set is empty
    SendMessageW(BarControl(IdSpeed), BM_CLICK, 0, 0);
    EXPECT_EQ(win::WindowText(BarControl(IdSpeed)), L"全速");
    ASSERT_TRUE(WaitUntil([&] { return NoWaitEvents(HostEvents()).size() >= 2; }, 5000));
    EXPECT_EQ(NoWaitEvents(HostEvents()), (std::vector<int>{1, 0}));
}

class BarWithSilentHostTest : public BarTest {
  protected:
    BarWithSilentHostTest() : BarTest(SilentHost()) {}
    static standin::StandinOptions SilentHost() {
        standin::StandinOptions options;
        options.dialogNever = true;
        return options;
    }
};

TEST_F(BarWithSilentHostTest, SpeedButtonGivesUpAndEnablesTheBarAgain) {
    program->keys = {{'A'}, {0x001E0000}, 0};
    SendMessageW(BarControl(IdSpeed), BM_CLICK, 0, 0);
    EXPECT_EQ(win::WindowText(BarControl(IdSpeed)), L"全速");
    for (int id :
         {IdSendKeys, IdRapidMode, IdKeySettings, IdTime, IdTimeLabel, IdSpeed, IdScreenMode}) {
        EXPECT_TRUE(IsWindowEnabled(BarControl(id))) << id;
    }
    EXPECT_TRUE(NoWaitEvents(HostEvents()).empty());
}

constexpr std::uint32_t kABits = 0x001E0000;

TEST_F(BarTest, ASinglePressDisablesTheBarUntilItEnds) {
    program->keys = {{'A'}, {kABits}, 0};
    EnableWindow(BarControl(IdSendKeys), TRUE);
    bar->SetTimeText(L"251");
    SendMessageW(BarControl(IdSendKeys), BM_CLICK, 0, 0);
    for (int id : {IdSendKeys, IdRapidMode, IdKeySettings, IdTime, IdSpeed, IdScreenMode}) {
        EXPECT_FALSE(IsWindowEnabled(BarControl(id))) << id;
    }
    EXPECT_FALSE(IsWindowEnabled(bar->timeEdit()));
    EXPECT_TRUE(IsWindowEnabled(BarControl(IdQuit)));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(BarControl(IdSendKeys)) != FALSE; }));
    ASSERT_TRUE(WaitUntil([&] { return HostKeys().size() >= 3; }));
    q17::test::ExpectKeySequence({{WM_KEYDOWN, 'A', 0x00000001 | kABits},
                                  {WM_KEYDOWN, 'A', 0x40000001 | kABits},
                                  {WM_KEYUP, 'A', 0xC0000001 | kABits}},
                                 HostKeys());
    EXPECT_TRUE(IsWindowEnabled(bar->timeEdit()));
}

TEST_F(BarTest, RapidFireRunsUntilStoppedAndEndsWithAFullPress) {
    program->keys = {{'A'}, {kABits}, 0};
    EnableWindow(BarControl(IdSendKeys), TRUE);
    SendMessageW(BarControl(IdRapidMode), BM_CLICK, 0, 0);
    bar->SetTimeText(L"100");
    SendMessageW(BarControl(IdSendKeys), BM_CLICK, 0, 0);
    EXPECT_EQ(win::WindowText(BarControl(IdSendKeys)), L"連射停止");
    EXPECT_TRUE(IsWindowEnabled(BarControl(IdSendKeys)));
    EXPECT_FALSE(IsWindowEnabled(BarControl(IdRapidMode)));
    ASSERT_TRUE(WaitUntil([&] { return HostKeys().size() >= 6; }));
    SendMessageW(BarControl(IdSendKeys), BM_CLICK, 0, 0);
    EXPECT_EQ(win::WindowText(BarControl(IdSendKeys)), L"連射開始");
    EXPECT_TRUE(IsWindowEnabled(BarControl(IdRapidMode)));
    ASSERT_TRUE(
        WaitUntil([&] { return !bar->engine().RapidRunning() && HostKeys().size() % 2 == 0; }));
    // No press may follow the stop.
    q17::test::CountWhenQuiet([&] { return HostKeys().size(); });
    std::vector<q17::test::KeyMessage> keys = HostKeys();
    ASSERT_EQ(keys.size() % 2, 0u);
    std::vector<q17::test::KeyRow> expected;
    for (std::size_t i = 0; i < keys.size() / 2; ++i) {
        expected.push_back({WM_KEYDOWN, 'A', 0x00000001 | kABits});
        expected.push_back({WM_KEYUP, 'A', 0xC0000001 | kABits});
    }
    q17::test::ExpectKeySequence(expected, keys);
}

} // namespace
} // namespace q17::rapidkey::test
