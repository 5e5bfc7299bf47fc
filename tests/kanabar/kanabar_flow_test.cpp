// What a person does with Kanabar, with real clicks and keystrokes: after a
// send, a direct key or a switch to another window and back, the next keys
// land where the user was typing; every way out of full-screen mode puts
// the display and the host back. Run under a Japanese and a Latin locale.
#include <gtest/gtest.h>

#include "kanabar/form_main.h"
#include "tests/kanabar/kanabar_rig.h"
#include "tests/support/concat.h"
#include "tests/support/key_sequence.h"
#include "tests/support/real_input.h"
#include "tests/support/wait.h"

namespace q17::test {
namespace {

using namespace q17::kanabar;

class KanabarFlow : public ::testing::Test {
  protected:
    explicit KanabarFlow(const std::string* ini = nullptr) : bar(ini) {}

    void SetUp() override {
        ASSERT_TRUE(host.ready());
        ASSERT_TRUE(bar.ready());
    }

    // Clicks a box and waits until the keyboard is there. A box that has the
    // focus already gets it from the other box first, so that the wait ends
    // only once the click has been taken.
    void ClickInto(int box) {
        if (ReadInputFocus().focus == bar.Control(box)) {
            ClickInto(box == IDC_EDT2B ? IDC_EDTKANA : IDC_EDT2B);
        }
        ASSERT_TRUE(Click(bar.Control(box)));
        ASSERT_TRUE(WaitForFocus(bar.Control(box))) << ReadInputFocus();
    }

    // Clicks フル(&F) and waits until the bar is over the host, in front, with
    // the keyboard in the input box.
    void EnterFullScreen() {
        ASSERT_TRUE(Click(bar.Control(IDC_BTNFULLSCREEN)));
        ASSERT_TRUE(WaitUntil([&] { return bar.Topmost(bar.bar()); }));
        ASSERT_TRUE(WaitForFocus(bar.Control(IDC_EDT2B))) << ReadInputFocus();
    }

    // Types a character and waits until it shows in the box.
    void TypeInto(int box, const std::wstring& text) {
        TypeText(text);
        EXPECT_TRUE(WaitUntil([&] { return TextOf(bar.Control(box)) == text; }, kInputWaitMs))
            << ReadInputFocus();
    }

    StandinEmulator host{L"Q17", {L"--noactivate"}, kDockHost};
    KanabarUnderTest bar;
};

// Each way to send something from the input box: afterwards the keyboard is
// in the input box again and what the user types next lands there.
struct SendFlow {
    const char* name;
    int box; // where the user types first
    const wchar_t* text;
    void (*send)(KanabarUnderTest& bar);
    std::vector<KeyRow> sent;
};

const SendFlow kSendFlows[] = {
    {"ReturnKey",
     IDC_EDT2B,
     L"ｱ",
     [](KanabarUnderTest&) { PressKey(VK_RETURN); },
     {{WM_KEYDOWN, '3', 1},
      {WM_KEYUP, '3', 1},
      {WM_KEYDOWN, VK_RETURN, 1},
      {WM_KEYUP, VK_RETURN, 1}}},
    {"ReturnInTheLowerBox",
     IDC_EDTKANA,
     L"ｲ",
     [](KanabarUnderTest&) { PressKey(VK_RETURN); },
     {{WM_KEYDOWN, 'E', 1},
      {WM_KEYUP, 'E', 1},
      {WM_KEYDOWN, VK_RETURN, 1},
      {WM_KEYUP, VK_RETURN, 1}}},
    {"SendButton",
     IDC_EDT2B,
     L"ｱ",
     [](KanabarUnderTest& bar) { EXPECT_TRUE(Click(bar.Control(IDC_BTNSEND))); },
     {{WM_KEYDOWN, '3', 1},
      {WM_KEYUP, '3', 1},
      {WM_KEYDOWN, VK_RETURN, 1},
      {WM_KEYUP, VK_RETURN, 1}}},
    {"LoneSpace",
     IDC_EDT2B,
     nullptr,
     [](KanabarUnderTest&) { TypeText(L" "); },
     {{WM_KEYDOWN, VK_SPACE, 1}, {WM_KEYUP, VK_SPACE, 1}}},
    {"FunctionKey",
     IDC_EDT2B,
     nullptr,
     [](KanabarUnderTest&) { PressKey(VK_F2); },
     {{WM_KEYDOWN, VK_F2, 1}, {WM_KEYUP, VK_F2, 1}}},
};

void PrintTo(const SendFlow& flow, std::ostream* out) {
    *out << flow.name;
}

class KanabarSendFlow : public KanabarFlow, public ::testing::WithParamInterface<SendFlow> {};

TEST_P(KanabarSendFlow, SendThenTypeAgainLandsInTheInputBox) {
    const SendFlow& flow = GetParam();
    ClickInto(flow.box);
    if (flow.text != nullptr) {
        TypeInto(flow.box, flow.text);
    }
    flow.send(bar);
    host.WaitForKeys(flow.sent.size());
    EXPECT_TRUE(WaitForFocus(bar.Control(IDC_EDT2B))) << ReadInputFocus();
    TypeInto(IDC_EDT2B, L"ｳ");
    EXPECT_EQ(TextOf(bar.Control(IDC_EDTKANA)), L"ｳ");
    ExpectKeySequence(flow.sent, host.KeysWhenQuiet());
}

INSTANTIATE_TEST_SUITE_P(Flows, KanabarSendFlow, ::testing::ValuesIn(kSendFlows),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user presses, holds and releases while a text goes out reaches
// the host not at all: it waits for the send to end and then lands in the
// bar, in order, with the bar's idea of which keys are down right; the host,
// in front meanwhile, gets the text's keys and, after them, what the user
// sent meanwhile, and F6 afterwards (Shift+F1 when nothing is held, plain F6
// with Shift or Ctrl) shows the bar's modifier state.
enum class Moment {
    FirstKey, // the text's first key-down has arrived
    Middle,   // two of its five keys have gone
    Return,   // the Return after it has gone down
};

struct Step {
    Moment moment;
    void (*act)();
};

struct DuringSend {
    const char* name;
    void (*start)(); // what sends, with the text in the input box
    std::vector<Step> steps;
    void (*after)();           // once the keyboard is in the input box again
    const wchar_t* text;       // the input box's text then
    std::vector<KeyRow> sends; // what reaches the host after the text
};

void PressReturn() {
    PressKey(VK_RETURN);
}

void PressF6() {
    PressKey(VK_F6);
}

const DuringSend kDuringSend[] = {
    {"ShiftTapped",
     PressReturn,
     {{Moment::FirstKey, [] { PressKey(VK_SHIFT); }}},
     PressF6,
     L"",
     ShiftPress(VK_F1)},
    {"CtrlTapped",
     PressReturn,
     {{Moment::Middle, [] { PressKey(VK_CONTROL); }}},
     PressF6,
     L"",
     ShiftPress(VK_F1)},
    {"ShiftHeldFromTheFirstKeyToTheReturn",
     PressReturn,
     {{Moment::FirstKey, [] { KeyDown(VK_SHIFT); }}, {Moment::Return, [] { KeyUp(VK_SHIFT); }}},
     PressF6,
     L"",
     ShiftPress(VK_F1)},
    {"ShiftHeldAtTheReturnThatSends",
     [] {
         KeyDown(VK_SHIFT);
         PressKey(VK_RETURN);
     },
     {{Moment::FirstKey, [] { KeyUp(VK_SHIFT); }}},
     PressF6,
     L"",
     ShiftPress(VK_F1)},
    {"CtrlHeldPastTheEnd",
     PressReturn,
     {{Moment::Middle, [] { KeyDown(VK_CONTROL); }}},
     [] {
         PressKey(VK_F6);
         KeyUp(VK_CONTROL);
     },
     L"",
     Press(VK_F6)},
    {"ReturnReleasedAfterTheFirstKey",
     [] { KeyDown(VK_RETURN); },
     {{Moment::FirstKey, [] { KeyUp(VK_RETURN); }}},
     PressF6,
     L"",
     ShiftPress(VK_F1)},
    {"Kana",
     PressReturn,
     {{Moment::Middle, [] { TypeText(L"ｻﾝ"); }}},
     PressF6,
     L"ｻﾝ",
     ShiftPress(VK_F1)},
    {"KeysWithShift",
     PressReturn,
     {{Moment::FirstKey, [] { TypeKeys(L"xY"); }}},
     PressF6,
     L"xY",
     ShiftPress(VK_F1)},
    {"ALineAndReturn",
     PressReturn,
     {{Moment::Middle,
       [] {
           TypeText(L"ｶ");
           PressKey(VK_RETURN);
       }}},
     PressF6,
     L"",
     Concat({Press('T'), Press(VK_RETURN), ShiftPress(VK_F1)})},
    {"ReturnAtTheReturn",
     PressReturn,
     {{Moment::Return, PressReturn}},
     PressF6,
     L"",
     Concat({Press(VK_RETURN), ShiftPress(VK_F1)})},
};

// Whether the host had the keyboard focus whenever a key went down in it:
// the host is in front while keys go to it. (The Shift key-up after a
// shifted key goes without a wait, so the bar may be in front again by the
// time the host reads it.)
bool FocusedAtEveryKeyDown(const std::vector<LogEvent>& events) {
    bool focused = false;
    for (const LogEvent& event : events) {
        if (event.kind == "FOCUS") {
            focused = event.ValueNumber() == 1;
        } else if (event.kind == "KEY" && event.value == "WM_KEYDOWN" && !focused) {
            return false;
        }
    }
    return true;
}

void PrintTo(const DuringSend& flow, std::ostream* out) {
    *out << flow.name;
}

// Long enough to press and release keys at each part of a send: twelve
// waits of 200 ms.
const std::string kTiming200 = "[Env]\r\nTiming=200\r\n";

class KanabarDuringSend : public KanabarFlow, public ::testing::WithParamInterface<DuringSend> {
  protected:
    KanabarDuringSend() : KanabarFlow(&kTiming200) {}

    void WaitFor(Moment moment) {
        const size_t keys[] = {1, 4, 11};
        const size_t count = keys[static_cast<int>(moment)];
        ASSERT_EQ(host.WaitForKeys(count).size(), count);
    }
};

TEST_P(KanabarDuringSend, NothingReachesTheHostAndEverythingLandsInTheBarAfterwards) {
    const DuringSend& flow = GetParam();
    HWND input = bar.Control(IDC_EDT2B);
    ClickInto(IDC_EDT2B);
    TypeInto(IDC_EDT2B, L"アイウエオ");
    flow.start();
    for (const Step& step : flow.steps) {
        WaitFor(step.moment);
        step.act();
    }
    const std::vector<KeyRow> text =
        Concat({Press('3'), Press('E'), Press('4'), Press('5'), Press('6'), Press(VK_RETURN)});
    host.WaitForKeys(text.size());
    ASSERT_TRUE(WaitForFocus(input)) << ReadInputFocus();
    EXPECT_TRUE(WaitUntil([&] { return TextOf(input) == flow.text; }, kInputWaitMs))
        << ReadInputFocus();
    flow.after();
    const std::vector<KeyRow> sent = Concat({text, flow.sends});
    host.WaitForKeys(sent.size());
    EXPECT_TRUE(WaitForFocus(input)) << ReadInputFocus();
    EXPECT_EQ(TextOf(input), flow.text);
    ExpectKeySequence(sent, host.KeysWhenQuiet());
    EXPECT_TRUE(FocusedAtEveryKeyDown(host.Events()));
}

INSTANTIATE_TEST_SUITE_P(Flows, KanabarDuringSend, ::testing::ValuesIn(kDuringSend),
                         [](const auto& info) { return std::string(info.param.name); });

class KanabarExitDuringSend : public KanabarFlow {
  protected:
    KanabarExitDuringSend() : KanabarFlow(&kTiming200) {}
};

// 終了 clicked in the middle of a send while the user holds a key down: the
// press, kept for a bar that has gone, never goes down in the host, and the
// send's own keys stop with a key-up.
TEST_F(KanabarExitDuringSend, AKeyHeldMeanwhileNeverGoesDownInTheHost) {
    ClickInto(IDC_EDT2B);
    TypeInto(IDC_EDT2B, L"アイウエオ");
    PressKey(VK_RETURN);
    host.WaitForKeys(1);
    KeyDown('X');
    ASSERT_TRUE(Click(bar.Control(IDC_BTNEXIT)));
    ASSERT_TRUE(bar.process().WaitForExit().has_value());
    KeyUp('X');
    std::vector<KeyMessage> keys = host.KeysWhenQuiet();
    ASSERT_FALSE(keys.empty());
    size_t downs = 0, ups = 0;
    for (const KeyMessage& key : keys) {
        if (key.message == WM_KEYDOWN) {
            ++downs;
            EXPECT_EQ(key.lParam, 1u) << "a key-down of the user's: 0x" << std::hex << key.wParam;
        } else if (key.lParam == 1) {
            ++ups;
        }
    }
    EXPECT_EQ(downs, ups); // Kanabar's last key went up
}

// Each way back to the bar: the keyboard is in the box that had it.
struct ReturnFlow {
    const char* name;
    int box;
    void (*back)(KanabarUnderTest& bar);
};

const ReturnFlow kReturnFlows[] = {
    {"SwitchBack", IDC_EDT2B, [](KanabarUnderTest& bar) { EXPECT_TRUE(SwitchTo(bar.bar())); }},
    {"SwitchBackToTheLowerBox", IDC_EDTKANA,
     [](KanabarUnderTest& bar) { EXPECT_TRUE(SwitchTo(bar.bar())); }},
    {"ClickOnThePanel", IDC_EDT2B,
     [](KanabarUnderTest& bar) {
         ClickAt(OnScreen(bar.bar(), {450, 10}));
     }},
    {"ClickOnThePanelToTheLowerBox", IDC_EDTKANA,
     [](KanabarUnderTest& bar) {
         ClickAt(OnScreen(bar.bar(), {450, 10}));
     }},
};

void PrintTo(const ReturnFlow& flow, std::ostream* out) {
    *out << flow.name;
}

class KanabarReturnFlow : public KanabarFlow, public ::testing::WithParamInterface<ReturnFlow> {};

TEST_P(KanabarReturnFlow, SwitchAwayAndBackThenTypeLandsWhereItWas) {
    const ReturnFlow& flow = GetParam();
    ClickInto(flow.box);
    ASSERT_TRUE(SwitchTo(host.hwnd())) << ReadInputFocus();
    flow.back(bar);
    EXPECT_TRUE(WaitForFocus(bar.Control(flow.box))) << ReadInputFocus();
    TypeInto(flow.box, L"ｱ");
    EXPECT_TRUE(host.KeysWhenQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Flows, KanabarReturnFlow, ::testing::ValuesIn(kReturnFlows),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way out of full-screen mode gives the display and the host's place
// back, as the exit command does, and sends the host nothing.
struct WayOut {
    const char* name;
    void (*take)(KanabarUnderTest& bar);
    bool ends; // the program ends
};

const WayOut kWaysOut[] = {
    // 終了 lies on the screen although the host is taller than Q17's window.
    {"ExitButton", [](KanabarUnderTest& bar) { EXPECT_TRUE(Click(bar.Control(IDC_BTNEXIT))); },
     true},
    {"AltF4",
     [](KanabarUnderTest&) {
         PressKeys({VK_MENU, VK_F4});
     },
     true},
    {"TaskbarClose",
     [](KanabarUnderTest& bar) { PostMessageW(bar.bar(), WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
    {"CloseMessage", [](KanabarUnderTest& bar) { PostMessageW(bar.bar(), WM_CLOSE, 0, 0); }, true},
    {"LogOff",
     [](KanabarUnderTest& bar) {
         SendMessageW(bar.bar(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
         SendMessageW(bar.bar(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
     },
     false},
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class KanabarWayOut : public KanabarFlow, public ::testing::WithParamInterface<WayOut> {};

TEST_P(KanabarWayOut, FromFullScreenRestoresDisplayAndHost) {
    EnterFullScreen();
    ASSERT_TRUE(DisplayIs(640, 480));
    GetParam().take(bar);
    if (GetParam().ends) {
        ASSERT_TRUE(bar.process().WaitForExit().has_value());
    }
    EXPECT_TRUE(DisplayIs(1024, 768));
    EXPECT_TRUE(WindowAt(host.hwnd(), 100, 50, 646, 469));
    EXPECT_FALSE(bar.Topmost(host.hwnd()));
    EXPECT_TRUE(host.KeysWhenQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, KanabarWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q17::test
