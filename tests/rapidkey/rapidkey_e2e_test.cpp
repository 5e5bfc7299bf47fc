// Rapidkey.exe end to end against the stand-in emulator program: keys
// captured with SendInput and fired into the stand-in, rapid fire, exit
// during a hold, the speed toggle across processes, full screen, and the
// settings file the key-set list leaves.
#include <filesystem>

#include "rapidkey/key_capture_form.h"
#include "rapidkey/key_set_list_form.h"
#include "rapidkey/main_form.h"
#include "tests/rapidkey/rapidkey_fixture.h"
#include "tests/rapidkey/rapidkey_program.h"
#include "tests/support/built_files.h"
#include "tests/support/child_process.h"
#include "tests/support/key_sequence.h"
#include "tests/support/mouse_drag.h"
#include "tests/support/real_input.h"
#include "tests/support/standin_emulator.h"
#include "win/check_box.h"
#include "win/list_box.h"

namespace q17::rapidkey::test {
namespace {

using q17::test::ChildProcess;
using q17::test::DragWithMouse;
using q17::test::KeyMessage;
using q17::test::KeyRow;
using q17::test::OnScreen;
using q17::test::StandinEmulator;
using q17::test::WaitUntil;

std::size_t CountOf(const std::vector<KeyMessage>& keys, std::uint32_t message,
                    std::uint32_t flags) {
    std::size_t count = 0;
    for (const KeyMessage& key : keys) {
        count += key.message == message && (key.lParam & 0xFE00FFFF) == flags ? 1 : 0;
    }
    return count;
}

struct RapidkeyE2eTest : ::testing::Test {
    StandinEmulator host{L"Q17"};
    RapidkeyProgram rapidkey;
    void SetUp() override {
        ASSERT_TRUE(host.ready());
        ASSERT_NE(rapidkey.Start(), nullptr);
    }
};

TEST_F(RapidkeyE2eTest, ACapturedTwoKeySetHeldFor1000Ms) {
    ASSERT_TRUE(rapidkey.CaptureKeys({{VK_CONTROL, true}, {'Z', false}}));
    rapidkey.SetTime(L"1000");
    rapidkey.Command(IdSendKeys);
    std::vector<KeyMessage> keys;
    ASSERT_TRUE(WaitUntil([&] {
        keys = host.Keys();
        return CountOf(keys, WM_KEYUP, kUp) == 2;
    }));
    // Four repeats, or five when the repeat and the end fall due together.
    std::size_t repeats = CountOf(keys, WM_KEYDOWN, kRepeat) / 2;
    ASSERT_TRUE(repeats == 4 || repeats == 5) << repeats;
    std::uint32_t ctrl = ScanBits(VK_CONTROL, true), z = ScanBits('Z');
    std::vector<KeyRow> expected = {{WM_KEYDOWN, VK_CONTROL, kDown | ctrl},
                                    {WM_KEYDOWN, 'Z', kDown | z}};
    for (std::size_t i = 0; i < repeats; ++i) {
        expected.push_back({WM_KEYDOWN, VK_CONTROL, kRepeat | ctrl});
        expected.push_back({WM_KEYDOWN, 'Z', kRepeat | z});
    }
    expected.push_back({WM_KEYUP, VK_CONTROL, kUp | ctrl});
    expected.push_back({WM_KEYUP, 'Z', kUp | z});
    q17::test::ExpectKeySequence(expected, keys);
    // The schedule: repeats on the 200 ms grid, the release at 1000 ms
    // (a coarse check of the order of events, not of precision).
    ASSERT_EQ(keys.size(), expected.size());
    std::int64_t start = keys[0].usec;
    for (std::size_t i = 0; i < repeats && i < 4; ++i) {
        EXPECT_NEAR(keys[2 + 2 * i].usec - start, 200000 * static_cast<std::int64_t>(i + 1),
                    100000);
    }
    EXPECT_NEAR(keys[keys.size() - 2].usec - start, 1000000, 100000);
    ASSERT_TRUE(
        WaitUntil([&] { return IsWindowEnabled(rapidkey.Control(IdKeySettings)) != FALSE; }));
}

TEST_F(RapidkeyE2eTest, RapidFireAt400PressesFor300MsEvery350MsUntilStopped) {
    ASSERT_TRUE(rapidkey.CaptureKeys({{'A', false}}));
    rapidkey.SetRapidMode(true);
    rapidkey.SetTime(L"400");
    rapidkey.Command(IdSendKeys);
    ASSERT_TRUE(
        WaitUntil([&] { return win::WindowText(rapidkey.Control(IdSendKeys)) == L"連射停止"; }));
    EXPECT_FALSE(IsWindowEnabled(rapidkey.Control(IdRapidMode)));
    ASSERT_TRUE(WaitUntil([&] { return CountOf(host.Keys(), WM_KEYUP, kUp) >= 3; }));
    rapidkey.Command(IdSendKeys);
    ASSERT_TRUE(
        WaitUntil([&] { return win::WindowText(rapidkey.Control(IdSendKeys)) == L"連射開始"; }));
    std::vector<KeyMessage> keys;
    ASSERT_TRUE(WaitUntil([&] {
        keys = host.Keys();
        return !keys.empty() && keys.back().message == WM_KEYUP &&
               IsWindowEnabled(rapidkey.Control(IdRapidMode));
    }));
    keys = host.KeysWhenQuiet(); // no further press may come
    std::size_t presses = CountOf(keys, WM_KEYDOWN, kDown);
    std::uint32_t a = ScanBits('A');
    std::vector<KeyRow> expected;
    for (std::size_t i = 0; i < presses; ++i) {
        expected.push_back({WM_KEYDOWN, 'A', kDown | a});
        expected.push_back({WM_KEYDOWN, 'A', kRepeat | a});
        expected.push_back({WM_KEYUP, 'A', kUp | a});
    }
    q17::test::ExpectKeySequence(expected, keys);
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i + 1 < presses; ++i) {
        EXPECT_NEAR(keys[3 * i + 2].usec - keys[3 * i].usec, 300000, 60000) << i;
        EXPECT_NEAR(keys[3 * i + 3].usec - keys[3 * i].usec, 350000, 60000) << i;
    }
}

TEST_F(RapidkeyE2eTest, QuittingDuringAHoldReleasesTheKeys) {
    ASSERT_TRUE(rapidkey.CaptureKeys({{'A', false}, {VK_RIGHT, true}}));
    rapidkey.SetTime(L"5000");
    rapidkey.Command(IdSendKeys);
    ASSERT_EQ(host.WaitForKeys(2).size(), 2u);
    rapidkey.Command(IdQuit);
    ASSERT_TRUE(rapidkey.process().WaitForExit().has_value());
    // The keys posted at the end may still be on their way to the log.
    std::vector<KeyMessage> keys = host.KeysWhenQuiet();
    ASSERT_GE(keys.size(), 4u);
    std::vector<KeyMessage> last(keys.end() - 2, keys.end());
    q17::test::ExpectKeySequence({{WM_KEYUP, 'A', kUp | ScanBits('A')},
                                  {WM_KEYUP, VK_RIGHT, kUp | ScanBits(VK_RIGHT, true)}},
                                 last);
    EXPECT_EQ(CountOf(keys, WM_KEYUP, kUp), 2u);
}

// Rapid fire stopped during a long hold; the set is cleared and another key
// captured while the press still runs: its end, and the exit, release the key
// that went down, and nothing of the new set reaches the host.
TEST_F(RapidkeyE2eTest, ASetChangedDuringTheLastPressStillReleasesTheKeyThatWentDown) {
    ASSERT_TRUE(rapidkey.CaptureKeys({{'A', false}}));
    rapidkey.SetRapidMode(true);
    rapidkey.SetTime(L"4000"); // holds 3000 ms
    rapidkey.Command(IdSendKeys);
    ASSERT_EQ(host.WaitForKeys(1).size(), 1u);
    rapidkey.Command(IdSendKeys);
    ASSERT_TRUE(
        WaitUntil([&] { return win::WindowText(rapidkey.Control(IdSendKeys)) == L"連射開始"; }));
    HWND dialog = rapidkey.OpenCapture();
    ASSERT_NE(dialog, nullptr);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IdClear, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IdClear)));
    ASSERT_TRUE(
        WaitUntil([&] { return win::WindowText(GetDlgItem(dialog, IdKeyCount)) == L"0個"; }));
    PressKey('B');
    ASSERT_TRUE(
        WaitUntil([&] { return win::WindowText(GetDlgItem(dialog, IdKeyCount)) == L"1個"; }));
    rapidkey.ConfirmCapture(dialog);
    ASSERT_TRUE(WaitUntil([&] { return CountOf(host.Keys(), WM_KEYUP, kUp) == 1; }));
    rapidkey.Command(IdQuit);
    ASSERT_TRUE(rapidkey.process().WaitForExit().has_value());
    // The keys posted at the end may still be on their way to the log.
    std::vector<KeyMessage> keys = host.KeysWhenQuiet();
    std::uint32_t a = ScanBits('A');
    std::vector<KeyRow> expected = {{WM_KEYDOWN, 'A', kDown | a}};
    for (std::size_t i = 0; i + 2 < keys.size(); ++i) {
        expected.push_back({WM_KEYDOWN, 'A', kRepeat | a}); // sent before the stop
    }
    expected.push_back({WM_KEYUP, 'A', kUp | a});
    q17::test::ExpectKeySequence(expected, keys);
}

// What a user sees of the bar: captions, rapid mode, which controls are
// enabled, whether the capture dialog is up.
struct BarState {
    std::vector<std::wstring> captions;
    bool rapidDown = false;
    std::vector<bool> enabled;
    bool dialog = false;
    bool operator==(const BarState&) const = default;
};

BarState StateOf(const RapidkeyProgram& rapidkey) {
    BarState state;
    for (int id = IdSendKeys; id <= IdQuit; ++id) {
        state.captions.push_back(win::WindowText(rapidkey.Control(id)));
        state.enabled.push_back(IsWindowEnabled(rapidkey.Control(id)) != FALSE);
    }
    state.rapidDown = win::CheckBox(rapidkey.Control(IdRapidMode)).Checked();
    state.dialog = rapidkey.Window(L"Q17RapidkeyKeyCapture") != nullptr;
    return state;
}

enum class Doing { Nothing, RapidFire, Holding };

// A command posted by another program for a control the user cannot use
// now, naming some control (or none) as its sender.
struct HostileCommand {
    const char* name;
    int id;
    int sender; // the control whose handle is the lParam; 0 for none
    Doing doing;
};

const HostileCommand kHostileCommands[] = {
    {"KeySettingsDuringRapidFire", IdKeySettings, IdKeySettings, Doing::RapidFire},
    {"KeySettingsNamingQuitDuringAHold", IdKeySettings, IdQuit, Doing::Holding},
    {"SendWithoutAKeySet", IdSendKeys, IdSendKeys, Doing::Nothing},
    {"SendWithoutSenderDuringAHold", IdSendKeys, 0, Doing::Holding},
    {"RapidModeDuringRapidFire", IdRapidMode, IdRapidMode, Doing::RapidFire},
    {"ScreenModeDuringAHold", IdScreenMode, IdScreenMode, Doing::Holding},
    {"SpeedNamingQuitDuringRapidFire", IdSpeed, IdQuit, Doing::RapidFire},
    {"NoSuchControl", 0x7777, IdQuit, Doing::Nothing},
};

void PrintTo(const HostileCommand& command, std::ostream* out) {
    *out << command.name;
}

struct HostileCommandTest : RapidkeyE2eTest, ::testing::WithParamInterface<HostileCommand> {};

// The bar answers at once, nothing a user sees changes and no key goes out;
// the user then ends what runs, and every key that went down comes up.
TEST_P(HostileCommandTest, IsIgnored) {
    const HostileCommand& command = GetParam();
    if (command.doing != Doing::Nothing) {
        ASSERT_TRUE(rapidkey.CaptureKeys({{'A', false}}));
        rapidkey.SetRapidMode(command.doing == Doing::RapidFire);
        rapidkey.SetTime(command.doing == Doing::RapidFire ? L"400" : L"20000");
        rapidkey.Command(IdSendKeys);
        ASSERT_EQ(host.WaitForKeys(1).size(), 1u);
    }
    BarState before = StateOf(rapidkey);
    std::size_t keysBefore = host.Keys().size();
    LPARAM sender =
        command.sender != 0 ? reinterpret_cast<LPARAM>(rapidkey.Control(command.sender)) : 0;
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(rapidkey.bar(), WM_COMMAND, MAKEWPARAM(command.id, BN_CLICKED),
                                    sender, SMTO_ABORTIFHUNG, 5000, &result))
        << "the bar did not answer: a dialog of its own may be up";
    EXPECT_EQ(StateOf(rapidkey), before);
    if (command.doing == Doing::Nothing) {
        EXPECT_EQ(host.KeysWhenQuiet().size(), keysBefore);
    }
    if (command.doing == Doing::RapidFire) {
        ASSERT_TRUE(q17::test::Click(rapidkey.Control(IdSendKeys)));
        ASSERT_TRUE(WaitUntil(
            [&] { return win::WindowText(rapidkey.Control(IdSendKeys)) == L"連射開始"; }));
    }
    rapidkey.Command(IdQuit);
    ASSERT_TRUE(rapidkey.process().WaitForExit().has_value());
    // The keys posted at the end may still be on their way to the log.
    std::vector<KeyMessage> keys = host.KeysWhenQuiet();
    EXPECT_EQ(CountOf(keys, WM_KEYDOWN, kDown), CountOf(keys, WM_KEYUP, kUp));
    EXPECT_TRUE(keys.empty() || keys.back().message == WM_KEYUP);
}

INSTANTIATE_TEST_SUITE_P(Commands, HostileCommandTest, ::testing::ValuesIn(kHostileCommands),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<int> NoWaitStates(const StandinEmulator& host) {
    std::vector<int> states;
    for (const auto& event : host.Events()) {
        if (event.kind == "NOWAIT") {
            states.push_back(static_cast<int>(event.ValueNumber()));
        }
    }
    return states;
}

struct SpeedE2eTest : ::testing::Test {
    StandinEmulator host{L"Q17", {L"--command-ffff"}};
    RapidkeyProgram rapidkey;
};

TEST_F(SpeedE2eTest, TheSpeedButtonWorksTheHostsSettingsWindowTwice) {
    ASSERT_TRUE(host.ready());
    ASSERT_NE(rapidkey.Start(), nullptr);
    rapidkey.Command(IdSpeed);
    ASSERT_TRUE(WaitUntil([&] { return win::WindowText(rapidkey.Control(IdSpeed)) == L"等速"; }));
    rapidkey.Command(IdSpeed);
    ASSERT_TRUE(WaitUntil([&] { return win::WindowText(rapidkey.Control(IdSpeed)) == L"全速"; }));
    ASSERT_TRUE(WaitUntil([&] { return NoWaitStates(host).size() == 2; }));
    EXPECT_EQ(NoWaitStates(host), (std::vector<int>{1, 0}));
    EXPECT_TRUE(
        WaitUntil([&] { return IsWindowEnabled(rapidkey.Control(IdScreenMode)) != FALSE; }));
}

struct SilentHostE2eTest : ::testing::Test {
    StandinEmulator host{L"Q17", {L"--command-ffff", L"--dialog", L"never"}};
    RapidkeyProgram rapidkey;
};

TEST_F(SilentHostE2eTest, TheSpeedButtonGivesUpAfterTheTimeLimit) {
    ASSERT_TRUE(host.ready());
    ASSERT_NE(rapidkey.Start(), nullptr);
    rapidkey.Command(IdSpeed);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(rapidkey.Control(IdSpeed)); }, 3000));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(rapidkey.Control(IdSpeed)) != FALSE; }));
    EXPECT_EQ(win::WindowText(rapidkey.Control(IdSpeed)), L"全速");
    EXPECT_TRUE(IsWindowEnabled(rapidkey.Control(IdScreenMode)));
    EXPECT_FALSE(IsWindowEnabled(rapidkey.Control(IdSendKeys))); // no keys yet
    EXPECT_TRUE(NoWaitStates(host).empty());
}

bool HasEvent(const StandinEmulator& host, const std::string& kind, const std::string& value) {
    for (const auto& event : host.Events()) {
        if (event.kind == kind && event.value == value) {
            return true;
        }
    }
    return false;
}

TEST_F(RapidkeyE2eTest, FullScreenSwitchesTheDisplayAndPlacesBarAndBackdrop) {
    RECT hostBefore{};
    GetWindowRect(host.hwnd(), &hostBefore);
    rapidkey.Command(IdScreenMode);
    HWND backdrop = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        backdrop = rapidkey.Window(L"Q17RapidkeyBackdrop");
        return backdrop != nullptr && IsWindowVisible(backdrop);
    }));
    EXPECT_EQ(win::WindowText(rapidkey.Control(IdScreenMode)), L"ウィンドウ");
    ASSERT_TRUE(host.WaitForEvent("MOVE",
                                  [](const q17::test::LogEvent& e) {
                                      return e.Number("x") ==
                                                 q17::test::kStandinFullScreenCorner.x &&
                                             e.Number("y") == q17::test::kStandinFullScreenCorner.y;
                                  })
                    .has_value());
    EXPECT_TRUE(WaitUntil([&] { return HasEvent(host, "DISPLAY", "640x480"); }, 5000));
    RECT bar{}, back{};
    GetWindowRect(rapidkey.bar(), &bar);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.top,
              (hostBefore.bottom - hostBefore.top) + q17::test::kStandinFullScreenCorner.y);
    GetWindowRect(backdrop, &back);
    EXPECT_EQ(back.left, -20);
    EXPECT_EQ(back.top, -20);
    EXPECT_EQ(back.right - back.left, 680);
    EXPECT_EQ(back.bottom - back.top, 520);
    // Quitting in full-screen mode puts the display and the host back.
    rapidkey.Command(IdQuit);
    ASSERT_TRUE(rapidkey.process().WaitForExit().has_value());
    RECT hostAfter{};
    GetWindowRect(host.hwnd(), &hostAfter);
    EXPECT_EQ(hostAfter.left, hostBefore.left);
    EXPECT_EQ(hostAfter.top, hostBefore.top);
    EXPECT_TRUE(WaitUntil([&] { return HasEvent(host, "DISPLAY", "1024x768"); }, 5000));
}

// A real mouse drag of the bar's background, then of the time label, moves
// the bar by as much as the mouse moved.
TEST_F(RapidkeyE2eTest, DraggingTheBarOrItsTimeLabelMovesIt) {
    RECT docked{};
    GetWindowRect(rapidkey.bar(), &docked);
    const POINT background = OnScreen(rapidkey.bar(), {240, 12});
    ASSERT_TRUE(DragWithMouse(rapidkey.bar(), background, {background.x + 40, background.y - 25}));
    const POINT label = OnScreen(rapidkey.bar(), {300, 12});
    ASSERT_TRUE(DragWithMouse(rapidkey.bar(), label, {label.x - 60, label.y + 30}));
    RECT moved{};
    GetWindowRect(rapidkey.bar(), &moved);
    EXPECT_EQ(moved.left, docked.left - 20);
    EXPECT_EQ(moved.top, docked.top + 5);
}

TEST_F(RapidkeyE2eTest, StoredSetsAreWrittenOnCloseAndACloseRequestKeepsTheOldFile) {
    ASSERT_TRUE(rapidkey.CaptureKeys({{'A', false}, {'B', false}, {VK_CONTROL, true}}));
    rapidkey.SetRapidMode(true);
    rapidkey.SetTime(L"300");
    HWND dialog = rapidkey.OpenCapture();
    ASSERT_NE(dialog, nullptr);
    win::CheckBox(GetDlgItem(dialog, IdOrder)).SetChecked(true);
    HWND list = rapidkey.Window(L"Q17RapidkeyKeySetList");
    PostMessageW(list, WM_COMMAND, MAKEWPARAM(IdStoreItem, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(list, IdStoreItem)));
    HWND edit = GetDlgItem(list, IdItemName);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(edit) != FALSE; }));
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Jump"));
    PostMessageW(edit, WM_CHAR, VK_RETURN, 1);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(edit); }));
    rapidkey.ConfirmCapture(dialog);
    const std::string stored = "[Options]\r\nWait=40\r\n\r\n"
                               "[Item01]\r\nName=Jump\r\nVKey=041 042 111\r\nMSec=300\r\n"
                               "Burst=1\r\nOrder=1\r\n\r\n";
    EXPECT_EQ(FileBytes(rapidkey.ini()), stored);

    // Deleted, then the list window asked to close: the file stays.
    dialog = rapidkey.OpenCapture();
    list = rapidkey.Window(L"Q17RapidkeyKeySetList");
    HWND items = GetDlgItem(list, IdItems);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(win::ListBox(items).Count(), 1);
    win::ListBox(items).Select(0);
    SendMessageW(list, WM_COMMAND, MAKEWPARAM(IdDeleteItem, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(list, IdDeleteItem)));
    ASSERT_EQ(win::ListBox(items).Count(), 0);
    SendMessageW(list, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(list));
    rapidkey.ConfirmCapture(dialog);
    EXPECT_EQ(FileBytes(rapidkey.ini()), stored);
}

} // namespace
} // namespace q17::rapidkey::test
