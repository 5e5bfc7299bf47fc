// Kanabar's full-screen mode on a Wine virtual desktop (where the display
// mode can change), with the stand-in on the same desktop: the display, the
// host's and the bar's places, the commands of each mode, the menu-bar box,
// double clicks, the pop-up menu's commands and exit.
#include "kanabar/form_main.h"
#include "tests/kanabar/kanabar_rig.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

namespace q17::test {
namespace {

using namespace q17::kanabar;

SIZE DisplaySize() {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return {static_cast<LONG>(mode.dmPelsWidth), static_cast<LONG>(mode.dmPelsHeight)};
}

// The display size, once the change has reached this process (Wine tells
// other processes of a mode change a moment later).
void ExpectDisplay(int width, int height) {
    WaitUntil([&] { return DisplaySize().cx == width && DisplaySize().cy == height; }, 5000);
    EXPECT_EQ(DisplaySize().cx, width);
    EXPECT_EQ(DisplaySize().cy, height);
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

void ExpectRect(const RECT& actual, int left, int top, int width, int height) {
    EXPECT_EQ(actual.left, left);
    EXPECT_EQ(actual.top, top);
    EXPECT_EQ(actual.right - actual.left, width);
    EXPECT_EQ(actual.bottom - actual.top, height);
}

class KanabarScreen : public ::testing::Test {
  protected:
    explicit KanabarScreen(const std::string* ini = nullptr) : bar(ini) {}

    void SetUp() override {
        ASSERT_TRUE(host.ready());
        ASSERT_TRUE(bar.ready());
        WaitUntil([] { return DisplaySize().cx == 1024; }, 5000);
        ASSERT_EQ(DisplaySize().cx, 1024);
    }

    void Command(int id) { bar.Press(id); }

    void ExpectFullScreenCommands() {
        EXPECT_FALSE(bar.Visible(IDC_BTNFULLSCREEN));
        EXPECT_FALSE(bar.Visible(IDC_PNLTITLEBAR));
        EXPECT_TRUE(bar.Visible(IDC_BTNBACK2WINDOWS));
        EXPECT_TRUE(bar.Visible(IDC_CBDISPMENU));
    }

    void ExpectWindowModeCommands() {
        EXPECT_TRUE(bar.Visible(IDC_BTNFULLSCREEN));
        EXPECT_TRUE(bar.Visible(IDC_PNLTITLEBAR));
        EXPECT_FALSE(bar.Visible(IDC_BTNBACK2WINDOWS));
        EXPECT_FALSE(bar.Visible(IDC_CBDISPMENU));
    }

    StandinEmulator host{L"Q17", {}, kDockHost};
    KanabarUnderTest bar;
};

TEST_F(KanabarScreen, ToFullScreenLaysHostAndBarOutOverTheBackdrop) {
    Command(IDC_BTNFULLSCREEN);
    ExpectDisplay(640, 480);
    ExpectRect(WindowRectOf(host.hwnd()), -3, -21, 646, 469);
    EXPECT_TRUE(bar.Topmost(host.hwnd()));
    ExpectRect(bar.BarRect(), 0, 448, 646, 56);
    EXPECT_TRUE(bar.Topmost(bar.bar()));
    EXPECT_TRUE(IsWindowVisible(bar.backdrop()));
    EXPECT_FALSE(bar.Topmost(bar.backdrop()));
    ExpectRect(WindowRectOf(bar.backdrop()), 0, 0, 640, 480);
    ExpectFullScreenCommands();
    EXPECT_TRUE(bar.Checked(IDC_CBDISPMENU));
    EXPECT_EQ(GetForegroundWindow(), bar.bar());
    EXPECT_EQ(bar.Focus(), bar.Control(IDC_EDT2B));
}

TEST_F(KanabarScreen, MenuBoxMovesHostAndBarUpAndBack) {
    Command(IDC_BTNFULLSCREEN);
    Command(IDC_CBDISPMENU);
    EXPECT_FALSE(bar.Checked(IDC_CBDISPMENU));
    ExpectRect(WindowRectOf(host.hwnd()), -3, -41, 646, 469);
    ExpectRect(bar.BarRect(), 0, 428, 646, 56);
    Command(IDC_CBDISPMENU);
    ExpectRect(WindowRectOf(host.hwnd()), -3, -21, 646, 469);
    ExpectRect(bar.BarRect(), 0, 448, 646, 56);
}

TEST_F(KanabarScreen, BackToWindowModeRestoresDisplayAndHost) {
    Command(IDC_BTNFULLSCREEN);
    Command(IDC_CBDISPMENU);
    Command(IDC_BTNBACK2WINDOWS);
    ExpectDisplay(1024, 768);
    ExpectRect(WindowRectOf(host.hwnd()), 100, 50, 646, 469);
    EXPECT_FALSE(bar.Topmost(host.hwnd()));
    EXPECT_FALSE(bar.Topmost(bar.bar()));
    EXPECT_FALSE(IsWindowVisible(bar.backdrop()));
    ExpectRect(bar.BarRect(), 0, 428, 646, 56); // stays where it was last placed
    ExpectWindowModeCommands();

    // The box is ticked again at the next switch.
    Command(IDC_BTNFULLSCREEN);
    EXPECT_TRUE(bar.Checked(IDC_CBDISPMENU));
    ExpectRect(WindowRectOf(host.hwnd()), -3, -21, 646, 469);
}

TEST_F(KanabarScreen, ExitFromFullScreenRestoresFirst) {
    Command(IDC_BTNFULLSCREEN);
    bar.Click(IDC_BTNEXIT);
    ASSERT_TRUE(bar.process().WaitForExit().has_value());
    ExpectDisplay(1024, 768);
    ExpectRect(WindowRectOf(host.hwnd()), 100, 50, 646, 469);
    EXPECT_FALSE(bar.Topmost(host.hwnd()));
}

TEST_F(KanabarScreen, DoubleClicksHideAndBringBackTheBar) {
    SendMessageW(bar.bar(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 10));
    EXPECT_TRUE(IsWindowVisible(bar.bar())); // window mode: nothing happens

    Command(IDC_BTNFULLSCREEN);
    SendMessageW(bar.bar(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 10));
    EXPECT_FALSE(IsWindowVisible(bar.bar()));

    SendMessageW(bar.backdrop(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 200));
    EXPECT_TRUE(IsWindowVisible(bar.bar()));
    EXPECT_EQ(GetForegroundWindow(), bar.bar());
    EXPECT_EQ(bar.Focus(), bar.Control(IDC_EDT2B));
}

TEST_F(KanabarScreen, PopupMenuCommandsFollowTheMode) {
    auto menuCommand = [&](int id) { SendMessageW(bar.bar(), WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    // "ウインドウモードへ(&W)" is disabled in window mode: nothing moves.
    menuCommand(IDM_BACK2WINDOWS);
    ExpectRect(WindowRectOf(host.hwnd()), 100, 50, 646, 469);
    ExpectDisplay(1024, 768);

    menuCommand(IDM_FULLSCREEN);
    ExpectDisplay(640, 480);
    ExpectRect(WindowRectOf(host.hwnd()), -3, -21, 646, 469);
    menuCommand(IDM_FULLSCREEN); // disabled now
    menuCommand(IDM_BACK2WINDOWS);
    ExpectDisplay(1024, 768);
    ExpectRect(WindowRectOf(host.hwnd()), 100, 50, 646, 469);

    menuCommand(IDM_EXIT);
    EXPECT_TRUE(bar.process().WaitForExit().has_value());
}

TEST_F(KanabarScreen, HiddenButtonsTakeNoCommands) {
    // "&Win" is hidden in window mode; a click sent to it changes nothing.
    SendMessageW(bar.bar(), WM_COMMAND, MAKEWPARAM(IDC_BTNBACK2WINDOWS, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar.Control(IDC_BTNBACK2WINDOWS)));
    ExpectRect(WindowRectOf(host.hwnd()), 100, 50, 646, 469);
}

const std::string kPlacementSettings =
    "[Env]\r\nPosLeft=abc\r\nwithMenuPosTop=0x10\r\nwithoutMenuPosTop=-0X1E\r\n";

class KanabarScreenSettings : public KanabarScreen {
  protected:
    KanabarScreenSettings() : KanabarScreen(&kPlacementSettings) {}
};

TEST_F(KanabarScreenSettings, PlacementSettingsAreRead) {
    Command(IDC_BTNFULLSCREEN);
    ExpectRect(WindowRectOf(host.hwnd()), -3, 16, 646, 469); // abc gives the default -3
    Command(IDC_CBDISPMENU);
    ExpectRect(WindowRectOf(host.hwnd()), -3, -30, 646, 469);
    ExpectRect(bar.BarRect(), 0, 439, 646, 56);
}

} // namespace
} // namespace q17::test
