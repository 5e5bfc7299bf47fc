// Kanabar's full-screen mode on a Wine virtual desktop (where the display
// mode can change), with the stand-in on the same desktop: the display, the
// host's and the bar's places, the commands of each mode, the menu-bar box,
// double clicks, the pop-up menu's commands and exit.
#include <gtest/gtest.h>

#include <vector>

#include "kanabar/form_main.h"
#include "tests/kanabar/kanabar_rig.h"
#include "tests/support/mouse_drag.h"
#include "tests/support/wait.h"

namespace q17::test {
namespace {

using namespace q17::kanabar;

// The stand-in's full-screen places, measured from its window.
constexpr POINT kWithMenu = kStandinFullScreenCorner;
constexpr POINT kWithoutMenu = kStandinFullScreenCornerWithoutMenu;

// The colour drawn at a client point of a window, once it has been painted.
void ExpectColourAt(HWND window, int x, int y, COLORREF expected) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    WaitUntil([&] { return GetPixel(screen, at.x, at.y) == expected; }, 5000);
    EXPECT_EQ(GetPixel(screen, at.x, at.y), expected) << x << "," << y;
    ReleaseDC(nullptr, screen);
}

class KanabarScreen : public ::testing::Test {
  protected:
    explicit KanabarScreen(const std::string* ini = nullptr) : bar(ini) {}

    void SetUp() override {
        ASSERT_TRUE(host.ready());
        ASSERT_TRUE(bar.ready());
        ASSERT_TRUE(DisplayIs(1024, 768));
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

    StandinEmulator host{L"Q17", {}, kQ17Host};
    KanabarUnderTest bar;
};

TEST_F(KanabarScreen, ToFullScreenLaysHostAndBarOutOverTheBackdrop) {
    Command(IDC_BTNFULLSCREEN);
    EXPECT_TRUE(DisplayIs(640, 480));
    EXPECT_TRUE(WindowAt(host.hwnd(), kWithMenu.x, kWithMenu.y, 646, 444));
    EXPECT_TRUE(bar.Topmost(host.hwnd()));
    EXPECT_TRUE(WindowAt(bar.bar(), 0, kWithMenu.y + 444, 646, 56));
    EXPECT_TRUE(bar.Topmost(bar.bar()));
    EXPECT_TRUE(IsWindowVisible(bar.backdrop()));
    EXPECT_FALSE(bar.Topmost(bar.backdrop()));
    EXPECT_TRUE(WindowAt(bar.backdrop(), 0, 0, 640, 480));
    ExpectFullScreenCommands();
    EXPECT_TRUE(bar.Checked(IDC_CBDISPMENU));
    EXPECT_EQ(GetForegroundWindow(), bar.bar());
    EXPECT_EQ(bar.Focus(), bar.Control(IDC_EDT2B));
}

TEST_F(KanabarScreen, MenuBoxMovesHostAndBarUpAndBack) {
    Command(IDC_BTNFULLSCREEN);
    Command(IDC_CBDISPMENU);
    EXPECT_FALSE(bar.Checked(IDC_CBDISPMENU));
    EXPECT_TRUE(WindowAt(host.hwnd(), kWithoutMenu.x, kWithoutMenu.y, 646, 444));
    EXPECT_TRUE(WindowAt(bar.bar(), 0, kWithoutMenu.y + 444, 646, 56));
    Command(IDC_CBDISPMENU);
    EXPECT_TRUE(WindowAt(host.hwnd(), kWithMenu.x, kWithMenu.y, 646, 444));
    EXPECT_TRUE(WindowAt(bar.bar(), 0, kWithMenu.y + 444, 646, 56));
}

TEST_F(KanabarScreen, BackToWindowModeRestoresDisplayAndHost) {
    Command(IDC_BTNFULLSCREEN);
    Command(IDC_CBDISPMENU);
    Command(IDC_BTNBACK2WINDOWS);
    EXPECT_TRUE(DisplayIs(1024, 768));
    EXPECT_TRUE(WindowAt(host.hwnd(), 100, 50, 646, 444));
    EXPECT_FALSE(bar.Topmost(host.hwnd()));
    EXPECT_FALSE(bar.Topmost(bar.bar()));
    EXPECT_FALSE(IsWindowVisible(bar.backdrop()));
    EXPECT_TRUE(
        WindowAt(bar.bar(), 0, kWithoutMenu.y + 444, 646, 56)); // stays where it was last placed
    ExpectWindowModeCommands();

    // The box is ticked again at the next switch.
    Command(IDC_BTNFULLSCREEN);
    EXPECT_TRUE(bar.Checked(IDC_CBDISPMENU));
    EXPECT_TRUE(WindowAt(host.hwnd(), kWithMenu.x, kWithMenu.y, 646, 444));
}

// The taskbar's rule: a visible window gets a button when it is unowned and
// no tool window, or when it asks for one.
bool HasTaskbarButton(HWND window) {
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    if (!IsWindowVisible(window)) {
        return false;
    }
    return (exStyle & WS_EX_APPWINDOW) != 0 ||
           (GetWindow(window, GW_OWNER) == nullptr && (exStyle & WS_EX_TOOLWINDOW) == 0);
}

TEST_F(KanabarScreen, InFullScreenOnlyTheBarHasATaskbarButton) {
    Command(IDC_BTNFULLSCREEN);
    ASSERT_TRUE(IsWindowVisible(bar.backdrop()));
    EXPECT_TRUE(HasTaskbarButton(bar.bar()));
    EXPECT_FALSE(HasTaskbarButton(bar.backdrop()));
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
    EXPECT_TRUE(WindowAt(host.hwnd(), 100, 50, 646, 444));
    EXPECT_TRUE(DisplayIs(1024, 768));

    menuCommand(IDM_FULLSCREEN);
    EXPECT_TRUE(DisplayIs(640, 480));
    EXPECT_TRUE(WindowAt(host.hwnd(), kWithMenu.x, kWithMenu.y, 646, 444));
    menuCommand(IDM_FULLSCREEN); // disabled now
    menuCommand(IDM_BACK2WINDOWS);
    EXPECT_TRUE(DisplayIs(1024, 768));
    EXPECT_TRUE(WindowAt(host.hwnd(), 100, 50, 646, 444));

    menuCommand(IDM_EXIT);
    EXPECT_TRUE(bar.process().WaitForExit().has_value());
}

// Commands that other programs send: only a click of a control that a user
// could click now acts, whatever window the message names as its sender.
struct HostileCommand {
    const char* name;
    bool fullScreen; // the mode when it comes
    int id;          // the command's id
    int sender;      // the control whose handle comes with it, 0 for none
    bool acts;       // it switches the mode
};

const HostileCommand kHostileCommands[] = {
    {"HiddenWinWithTheSendButton", false, IDC_BTNBACK2WINDOWS, IDC_BTNSEND, false},
    {"HiddenMenuBox", false, IDC_CBDISPMENU, IDC_CBDISPMENU, false},
    {"HiddenFullWithTheWinButton", true, IDC_BTNFULLSCREEN, IDC_BTNBACK2WINDOWS, false},
    {"HiddenFull", true, IDC_BTNFULLSCREEN, IDC_BTNFULLSCREEN, false},
    {"WithoutSenderIsNoClick", false, IDC_BTNFULLSCREEN, 0, false},
    {"MenuItemIdFromAControl", false, IDM_FULLSCREEN, IDC_BTNSEND, false},
    {"VisibleFullFromAnotherControl", false, IDC_BTNFULLSCREEN, IDC_EDTKANA, true},
};

void PrintTo(const HostileCommand& command, std::ostream* out) {
    *out << command.name;
}

class KanabarHostileCommand : public KanabarScreen,
                              public ::testing::WithParamInterface<HostileCommand> {};

TEST_P(KanabarHostileCommand, ActsOnlyForAClickableControl) {
    const HostileCommand& command = GetParam();
    if (command.fullScreen) {
        Command(IDC_BTNFULLSCREEN);
    }
    LPARAM sender =
        reinterpret_cast<LPARAM>(command.sender == 0 ? nullptr : bar.Control(command.sender));
    SendMessageW(bar.bar(), WM_COMMAND, MAKEWPARAM(command.id, BN_CLICKED), sender);
    const bool fullScreen = command.fullScreen != command.acts;
    EXPECT_EQ(bar.Visible(IDC_BTNBACK2WINDOWS), fullScreen);
    EXPECT_TRUE(DisplayIs(fullScreen ? 640 : 1024, fullScreen ? 480 : 768));
    // Back by the visible button: the display and the host's place of the start.
    if (fullScreen) {
        Command(IDC_BTNBACK2WINDOWS);
    }
    EXPECT_TRUE(DisplayIs(1024, 768));
    EXPECT_TRUE(WindowAt(host.hwnd(), 100, 50, 646, 444));
}

INSTANTIATE_TEST_SUITE_P(Commands, KanabarHostileCommand, ::testing::ValuesIn(kHostileCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// The form as designed: places, sizes and captions in the bar's client
// area, Tab order, colours and the borderless bar and backdrop.
TEST_F(KanabarScreen, FormLayout) {
    struct Place {
        int id, x, y, width, height;
        const wchar_t* caption;
    } places[] = {
        {IDC_PNLTITLEBAR, 1, 1, 15, 54, L""},
        {IDC_EDT2B, 18, 5, 265, 20, L""},
        {IDC_EDTKANA, 18, 31, 265, 20, L""},
        {IDC_BTNSEND, 294, 23, 49, 26, L"転送(&S)"},
        {IDC_CBDISPMENU, 476, 33, 97, 17, L"ﾒﾆｭｰ表示(&M)"},
        {IDC_BTNBACK2WINDOWS, 580, 8, 59, 17, L"&Win"},
        {IDC_BTNEXIT, 580, 32, 59, 17, L"終了(&X)"},
        {IDC_BTNFULLSCREEN, 580, 8, 59, 17, L"フル(&F)"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.id);
        RECT rect = WindowRectOf(bar.Control(place.id));
        MapWindowPoints(nullptr, bar.bar(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, place.x);
        EXPECT_EQ(rect.top, place.y);
        EXPECT_EQ(rect.right - rect.left, place.width);
        EXPECT_EQ(rect.bottom - rect.top, place.height);
        wchar_t caption[64] = {};
        GetWindowTextW(bar.Control(place.id), caption, 64);
        EXPECT_STREQ(caption, place.caption);
    }
    RECT client{};
    GetClientRect(bar.bar(), &client);
    EXPECT_EQ(client.right, 646);
    EXPECT_EQ(client.bottom, 56);
    EXPECT_TRUE(WindowAt(bar.bar(), 100, 494, 646, 56)); // no frame around the client area
    wchar_t caption[32] = {};
    GetWindowTextW(bar.bar(), caption, 32);
    EXPECT_STREQ(caption, L"Kanabar");
    GetWindowTextW(bar.backdrop(), caption, 32);
    EXPECT_STREQ(caption, L"Kanabar");
    // Colours as drawn: the panel's button face, the strip's caption colour.
    ExpectColourAt(bar.bar(), 450, 10, GetSysColor(COLOR_BTNFACE));
    ExpectColourAt(bar.bar(), 8, 27, GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(GetWindowLongW(bar.bar(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    EXPECT_EQ(GetWindowLongW(bar.backdrop(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    EXPECT_TRUE(bar.Checked(IDC_CBDISPMENU));
    EXPECT_EQ(bar.Focus(), bar.Control(IDC_EDT2B));
}

TEST_F(KanabarScreen, TabOrderOfEachMode) {
    auto order = [&] {
        std::vector<int> ids;
        HWND first = bar.Control(IDC_EDT2B);
        HWND control = first;
        do {
            ids.push_back(GetDlgCtrlID(control));
            control = GetNextDlgTabItem(bar.bar(), control, FALSE);
        } while (control != nullptr && control != first && ids.size() < 10);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{IDC_EDT2B, IDC_EDTKANA, IDC_BTNSEND, IDC_BTNEXIT,
                                         IDC_BTNFULLSCREEN}));
    Command(IDC_BTNFULLSCREEN);
    EXPECT_EQ(order(), (std::vector<int>{IDC_EDT2B, IDC_EDTKANA, IDC_BTNSEND, IDC_CBDISPMENU,
                                         IDC_BTNBACK2WINDOWS, IDC_BTNEXIT}));
}

// A real mouse drag of the strip at the bar's left edge moves the bar.
TEST_F(KanabarScreen, DraggingTheStripMovesTheBar) {
    const POINT strip = OnScreen(bar.bar(), {8, 27});
    ASSERT_EQ(WindowFromPoint(strip), bar.Control(IDC_PNLTITLEBAR));
    ASSERT_TRUE(DragWithMouse(bar.bar(), strip, {strip.x + 50, strip.y - 30}))
        << "the system's move loop has taken the mouse";
    EXPECT_TRUE(WindowAt(bar.bar(), 150, 464, 646, 56));
}

const std::string kPlacementSettings =
    "[Env]\r\nPosLeft=abc\r\nwithMenuPosTop=0x10\r\nwithoutMenuPosTop=-0X1E\r\n";

class KanabarScreenSettings : public KanabarScreen {
  protected:
    KanabarScreenSettings() : KanabarScreen(&kPlacementSettings) {}
};

TEST_F(KanabarScreenSettings, PlacementSettingsAreRead) {
    Command(IDC_BTNFULLSCREEN);
    // abc is no number: the left edge is measured.
    EXPECT_TRUE(WindowAt(host.hwnd(), kWithMenu.x, 16, 646, 444));
    Command(IDC_CBDISPMENU);
    EXPECT_TRUE(WindowAt(host.hwnd(), kWithMenu.x, -30, 646, 444));
    EXPECT_TRUE(WindowAt(bar.bar(), 0, 414, 646, 56));
}

} // namespace
} // namespace q17::test
