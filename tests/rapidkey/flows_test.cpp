// Rapidkey.exe as a person uses it, with real clicks and keystrokes
// (SendInput), under a Japanese and a Latin locale: what reached the
// stand-in emulator, where the keyboard is after each step, and what the
// settings file holds after the program was killed.
#include "tests/rapidkey/rapidkey_program.h"
#include "tests/support/key_sequence.h"
#include "tests/support/real_input.h"
#include "tests/support/standin_emulator.h"
#include "win/list_box.h"

namespace q17::rapidkey::test {
namespace {

using q17::test::Click;
using q17::test::KeyMessage;
using q17::test::KeyRow;
using q17::test::ReadInputFocus;
using q17::test::StandinEmulator;
using q17::test::WaitForFocus;
using q17::test::WaitForForeground;

struct FlowTest : ::testing::Test {
    StandinEmulator host{L"Q17"};
    RapidkeyProgram rapidkey;

    void SetUp() override {
        ASSERT_TRUE(host.ready());
        ASSERT_NE(rapidkey.Start(), nullptr);
    }
    HWND Dialog() const { return rapidkey.Window(L"Q17RapidkeyKeyCapture"); }
    HWND List() const { return rapidkey.Window(L"Q17RapidkeyKeySetList"); }

    // キー設定 clicked: the capture dialog comes to the front.
    HWND ClickKeySettings() {
        EXPECT_TRUE(Click(rapidkey.Control(IdKeySettings)));
        HWND dialog = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            dialog = Dialog();
            return dialog != nullptr && GetForegroundWindow() == dialog && List() != nullptr &&
                   IsWindowVisible(List());
        })) << ReadInputFocus();
        return dialog;
    }
    // Keys pressed into the dialog, counted there.
    void PressIntoDialog(HWND dialog, std::initializer_list<WORD> keys) {
        for (WORD vk : keys) {
            q17::test::PressKey(vk);
        }
        std::wstring count = std::to_wstring(keys.size()) + L"個";
        EXPECT_TRUE(WaitUntil([&] {
            return q17::test::TextOf(GetDlgItem(dialog, IdKeyCount)) == count;
        })) << ReadInputFocus();
    }
    // OK clicked: the dialog goes and the send button has the keyboard.
    void ClickOk(HWND dialog) {
        EXPECT_TRUE(Click(GetDlgItem(dialog, IdOk)));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        EXPECT_TRUE(WaitForFocus(rapidkey.Control(IdSendKeys))) << ReadInputFocus();
    }
    void Capture(std::initializer_list<WORD> keys) {
        HWND dialog = ClickKeySettings();
        ASSERT_NE(dialog, nullptr);
        PressIntoDialog(dialog, keys);
        ClickOk(dialog);
    }
    // Types into the time box, replacing its text, and leaves it with Tab.
    void TypeTime(const std::wstring& text) {
        ASSERT_TRUE(Click(rapidkey.Control(IdTime)));
        ASSERT_TRUE(WaitForFocus(rapidkey.TimeEdit())) << ReadInputFocus();
        q17::test::PressKey(VK_END);
        q17::test::PressKeys({VK_SHIFT, VK_HOME}); // the old text selected, to be typed over
        q17::test::TypeKeys(text);
        q17::test::PressKey(VK_TAB);
        ASSERT_TRUE(WaitForFocus(rapidkey.Control(IdSpeed))) << ReadInputFocus();
    }
};

TEST_F(FlowTest, CaptureTwoKeysThenSendThem) {
    Capture({'A', VK_RIGHT});
    ASSERT_TRUE(Click(rapidkey.Control(IdSendKeys)));
    std::uint32_t a = ScanBits('A'), right = ScanBits(VK_RIGHT, true);
    q17::test::ExpectKeysArrive(host, {{WM_KEYDOWN, 'A', kDown | a},
                                       {WM_KEYDOWN, VK_RIGHT, kDown | right},
                                       {WM_KEYUP, 'A', kUp | a},
                                       {WM_KEYUP, VK_RIGHT, kUp | right}});
    // The send brought the emulator to the front for the user's next keys;
    // the bar is usable again once the press is over.
    EXPECT_TRUE(WaitForForeground(host.hwnd())) << ReadInputFocus();
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(rapidkey.Control(IdSendKeys)) != FALSE; }));
}

TEST_F(FlowTest, TheTimeBoxTakesTypedDigitsAndNoLessThan100) {
    TypeTime(L"5x0");
    EXPECT_EQ(q17::test::TextOf(rapidkey.Control(IdTime)), L"100");
    // Not where the last click was: two clicks there would be a double click.
    q17::test::ClickAt(q17::test::OnScreen(rapidkey.TimeEdit(), {4, 4}));
    ASSERT_TRUE(WaitForFocus(rapidkey.TimeEdit())) << ReadInputFocus();
    q17::test::PressKey(VK_RETURN); // Enter moves on like Tab
    EXPECT_TRUE(WaitForFocus(rapidkey.Control(IdSpeed))) << ReadInputFocus();
    EXPECT_TRUE(host.KeysWhenQuiet().empty());
}

TEST_F(FlowTest, RapidFireStartedAndStoppedWithClicks) {
    Capture({'A'});
    ASSERT_TRUE(Click(rapidkey.Control(IdRapidMode)));
    ASSERT_TRUE(
        WaitUntil([&] { return q17::test::TextOf(rapidkey.Control(IdSendKeys)) == L"連射開始"; }));
    TypeTime(L"300");
    ASSERT_TRUE(Click(rapidkey.Control(IdSendKeys)));
    ASSERT_GE(host.WaitForKeys(4).size(), 4u);
    ASSERT_TRUE(Click(rapidkey.Control(IdSendKeys)));
    ASSERT_TRUE(
        WaitUntil([&] { return q17::test::TextOf(rapidkey.Control(IdSendKeys)) == L"連射開始"; }));
    // The press that runs ends; none follows.
    std::vector<KeyMessage> keys = host.KeysWhenQuiet();
    std::uint32_t a = ScanBits('A');
    std::vector<KeyRow> expected;
    for (std::size_t i = 0; i < keys.size() / 2; ++i) {
        expected.push_back({WM_KEYDOWN, 'A', kDown | a});
        expected.push_back({WM_KEYUP, 'A', kUp | a});
    }
    q17::test::ExpectKeySequence(expected, keys);
}

TEST_F(FlowTest, AStoredSetIsKeptAndLoadsInTheNextRun) {
    Capture({'A', 'B'});
    HWND dialog = ClickKeySettings();
    ASSERT_NE(dialog, nullptr);
    HWND list = List();
    ASSERT_TRUE(Click(GetDlgItem(list, IdStoreItem)));
    HWND edit = GetDlgItem(list, IdItemName);
    ASSERT_TRUE(WaitForFocus(edit)) << ReadInputFocus();
    q17::test::TypeText(L"ジャンプ");
    ASSERT_TRUE(WaitUntil([&] { return q17::test::TextOf(edit) == L"ジャンプ"; }));
    q17::test::PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(edit); }));
    ClickOk(dialog);
    ASSERT_TRUE(rapidkey.Kill());
    EXPECT_NE(FileBytes(rapidkey.ini())
                  .find("[Item01]\r\nName=\x83\x57\x83\x83\x83\x93\x83\x76\r\nVKey=041 042\r\n"),
              std::string::npos);

    // The next run: a double click loads the set, OK, send.
    ASSERT_NE(rapidkey.Start(), nullptr);
    dialog = ClickKeySettings();
    ASSERT_NE(dialog, nullptr);
    HWND items = GetDlgItem(List(), IdItems);
    RECT line = q17::win::ListBox(items).LineRect(0);
    q17::test::DoubleClickAt(q17::test::OnScreen(items, {line.left + 5, line.top + 3}));
    ASSERT_TRUE(
        WaitUntil([&] { return q17::test::TextOf(GetDlgItem(dialog, IdKeyCount)) == L"2個"; }));
    ClickOk(dialog);
    ASSERT_TRUE(Click(rapidkey.Control(IdSendKeys)));
    std::uint32_t a = ScanBits('A'), b = ScanBits('B');
    q17::test::ExpectKeysArrive(host, {{WM_KEYDOWN, 'A', kDown | a},
                                       {WM_KEYDOWN, 'B', kDown | b},
                                       {WM_KEYUP, 'A', kUp | a},
                                       {WM_KEYUP, 'B', kUp | b}});
}

// Back in the bar after the emulator had the keyboard, the control last
// used has it again: Space presses it.
TEST_F(FlowTest, BackInTheBarTheLastControlHasTheKeyboard) {
    ASSERT_TRUE(Click(rapidkey.Control(IdRapidMode)));
    ASSERT_TRUE(WaitForFocus(rapidkey.Control(IdRapidMode))) << ReadInputFocus();
    ASSERT_TRUE(q17::test::SwitchTo(host.hwnd()));
    q17::test::ClickAt(q17::test::OnScreen(rapidkey.bar(), {240, 12})); // its background
    ASSERT_TRUE(WaitForFocus(rapidkey.Control(IdRapidMode))) << ReadInputFocus();
    q17::test::PressKey(VK_SPACE);
    EXPECT_TRUE(
        WaitUntil([&] { return q17::test::TextOf(rapidkey.Control(IdSendKeys)) == L"Q17に送る"; }));
    EXPECT_TRUE(host.KeysWhenQuiet().empty());
}

// Ways to end the program during a long hold: the keys go up.
struct Ending {
    const char* name;
    void (*end)(RapidkeyProgram&);
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

const Ending kEndings[] = {
    {"QuitButton", [](RapidkeyProgram& rapidkey) { Click(rapidkey.Control(IdQuit)); }},
    {"AltF4",
     [](RapidkeyProgram& rapidkey) {
         ASSERT_TRUE(q17::test::SwitchTo(rapidkey.bar()));
         q17::test::PressKeys({VK_MENU, VK_F4});
     }},
};

struct EndingTest : FlowTest, ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, ReleasesTheHeldKeys) {
    Capture({'A'});
    TypeTime(L"20000");
    ASSERT_TRUE(Click(rapidkey.Control(IdSendKeys)));
    ASSERT_EQ(host.WaitForKeys(1).size(), 1u);
    GetParam().end(rapidkey);
    ASSERT_TRUE(rapidkey.process().WaitForExit().has_value());
    // The keys posted at the end may still be on their way to the log.
    std::vector<KeyMessage> keys = host.KeysWhenQuiet();
    ASSERT_FALSE(keys.empty());
    std::uint32_t a = ScanBits('A');
    q17::test::ExpectKeySequence({{WM_KEYUP, 'A', kUp | a}},
                                 std::vector<KeyMessage>(keys.end() - 1, keys.end()));
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q17::rapidkey::test
