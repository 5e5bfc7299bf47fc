// What a person does with Quillpost, with real clicks and keystrokes: after
// a send, keys sent straight to the emulator or a switch to another window
// and back, the next keys land where the user was typing and nothing stray
// reaches the emulator; what the user types or clicks during a send lands in
// the bar after it; every way out of full-screen mode puts the display
// and the emulator back. Run under a Japanese and a Latin locale.
#include <gtest/gtest.h>

#include "quillpost/control_ids.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/key_sequence.h"
#include "tests/support/real_input.h"
#include "tests/support/standin_emulator.h"
#include "tests/support/wait.h"

namespace q17::test {
namespace {

using namespace quillpost;

class QuillpostFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(rig.ready());
        ASSERT_TRUE(WaitForFocus(quillpost().TextEdit())) << ReadInputFocus();
    }

    QuillpostDriver& quillpost() { return rig.quillpost; }

    // Clicks an edit control and waits until the keyboard is there. One that
    // has the keyboard already is not clicked: the wait could not tell when
    // the click has been taken, and a click taken late would activate the
    // bar again after a switch away.
    void ClickInto(HWND edit) {
        if (ReadInputFocus().focus != edit) {
            ASSERT_TRUE(Click(edit));
        }
        ASSERT_TRUE(WaitForFocus(edit)) << ReadInputFocus();
    }

    // Types text and waits until the edit control shows text.
    void TypeInto(HWND edit, const std::wstring& text) {
        TypeText(text);
        EXPECT_TRUE(WaitUntil([&] { return TextOf(edit) == text; }, kInputWaitMs))
            << ReadInputFocus();
    }

    QuillpostRig rig{L"Q17", {L"--noactivate"}};
};

// Each way to send something from the text field: afterwards the keyboard is
// in the field again, what the user types next lands there, and the
// emulator got exactly what was sent.
struct Step {
    WORD key;
    std::vector<KeyRow> sends; // what reaches the emulator
};

struct SendFlow {
    const char* name;
    const wchar_t* text; // typed into the field first (none when null)
    std::vector<Step> steps;
};

const std::vector<KeyRow> kKaReturn = Concat({StrokeRows('T'), StrokeRows(VK_RETURN)});

const SendFlow kSendFlows[] = {
    {"ReturnWithText", L"か", {{VK_RETURN, kKaReturn}}},
    {"ReturnOnEmpty", nullptr, {{VK_RETURN, StrokeRows(VK_RETURN)}}},
    {"Space", nullptr, {{VK_SPACE, StrokeRows(VK_SPACE)}}},
    {"Escape", nullptr, {{VK_ESCAPE, StrokeRows(VK_ESCAPE)}}},
    {"Up", nullptr, {{VK_UP, StrokeRows(VK_UP, true)}}},
    {"SpaceLeftBackspace",
     nullptr,
     {{VK_SPACE, StrokeRows(VK_SPACE)},
      {VK_LEFT, StrokeRows(VK_LEFT, true)},
      {VK_BACK, StrokeRows(VK_BACK)}}},
    {"TwoLines",
     L"か",
     {{VK_RETURN, kKaReturn},
      {'U', {}},
      {VK_RETURN, Concat({StrokeRows('U'), StrokeRows(VK_RETURN)})}}},
};

void PrintTo(const SendFlow& flow, std::ostream* out) {
    *out << flow.name;
}

class QuillpostSendFlow : public QuillpostFlow, public ::testing::WithParamInterface<SendFlow> {};

TEST_P(QuillpostSendFlow, SendThenTypeAgainLandsInTheTextField) {
    const SendFlow& flow = GetParam();
    HWND field = quillpost().TextEdit();
    ClickInto(field);
    if (flow.text != nullptr) {
        TypeInto(field, flow.text);
    }
    // Each key once the one before has done its work: what it sent has
    // arrived and the keyboard is back in the field.
    std::vector<KeyRow> sent;
    for (const Step& step : flow.steps) {
        PressKey(step.key);
        sent = Concat({sent, step.sends});
        rig.host.WaitForKeys(sent.size());
        ASSERT_TRUE(WaitForFocus(field)) << ReadInputFocus();
    }
    TypeInto(field, L"な");
    ExpectKeySequence(sent, rig.host.KeysWhenQuiet());
}

INSTANTIATE_TEST_SUITE_P(Flows, QuillpostSendFlow, ::testing::ValuesIn(kSendFlows),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user types or clicks while a line is being sent waits for the
// send to end and then lands in the bar, in order; the emulator gets the
// line, and what the user sent meanwhile after it, once.
enum class Moment {
    KanaModeOn, // the emulator is in kana mode, before the line's first key
    FirstKey,   // the line's first key has arrived
    Return,     // the Return after the line has gone down
};

struct DuringSend {
    const char* name;
    Moment moment;
    void (*act)(QuillpostBar& bar);
    bool inWaitField;          // the keyboard ends there, else in the text field
    const wchar_t* text;       // the text field's text afterwards
    std::vector<KeyRow> sends; // what reaches the emulator after the line
};

void ClickTheWaitField(QuillpostBar& q) {
    EXPECT_TRUE(Click(q.WaitEdit()));
}

const DuringSend kDuringSend[] = {
    {"Typing", Moment::FirstKey, [](QuillpostBar&) { TypeKeys(L"Xy"); }, false, L"Xy", {}},
    {"ClickBeforeTheLine", Moment::KanaModeOn, ClickTheWaitField, true, L"", {}},
    {"ClickOnTheWaitField", Moment::FirstKey, ClickTheWaitField, true, L"", {}},
    {"ClickAtTheReturn", Moment::Return, ClickTheWaitField, true, L"", {}},
    {"ALineAndReturn", Moment::FirstKey,
     [](QuillpostBar&) {
         TypeText(L"x");
         PressKey(VK_RETURN);
     },
     false, L"", Concat({StrokeRows('X'), StrokeRows(VK_RETURN)})},
};

// Whether the emulator had the keyboard focus whenever a key came to it.
bool FocusedAtEveryKey(const std::vector<LogEvent>& events) {
    bool focused = false;
    for (const LogEvent& event : events) {
        if (event.kind == "FOCUS") {
            focused = event.ValueNumber() == 1;
        } else if (event.kind == "KEY" && !focused) {
            return false;
        }
    }
    return true;
}

void PrintTo(const DuringSend& flow, std::ostream* out) {
    *out << flow.name;
}

class QuillpostDuringSend : public QuillpostFlow, public ::testing::WithParamInterface<DuringSend> {
  protected:
    void WaitFor(Moment moment) {
        if (moment == Moment::KanaModeOn) {
            ASSERT_TRUE(rig.host.WaitForEvent(
                "SCROLL", [](const LogEvent& e) { return e.ValueNumber() == 1; }));
        } else {
            size_t keys = moment == Moment::FirstKey ? 1 : 7;
            ASSERT_EQ(rig.host.WaitForKeys(keys).size(), keys);
        }
    }
};

TEST_P(QuillpostDuringSend, WhatTheUserDoesMeanwhileLandsInTheBarAfterwards) {
    const DuringSend& flow = GetParam();
    // Long enough to type and click during each part of the send: 13 waits
    // of 200 ms.
    quillpost().SetWait(L"200");
    HWND field = quillpost().TextEdit();
    ClickInto(field);
    TypeInto(field, L"かなた");
    PressKey(VK_RETURN);
    WaitFor(flow.moment);
    flow.act(quillpost());
    const std::vector<KeyRow> sent = Concat(
        {StrokeRows('T'), StrokeRows('U'), StrokeRows('Q'), StrokeRows(VK_RETURN), flow.sends});
    rig.host.WaitForKeys(sent.size());
    HWND edit = flow.inWaitField ? quillpost().WaitEdit() : field;
    EXPECT_TRUE(WaitForFocus(edit)) << ReadInputFocus();
    WaitUntil([&] { return TextOf(field) == flow.text; }, kInputWaitMs);
    EXPECT_EQ(TextOf(field), flow.text) << ReadInputFocus();
    ExpectKeySequence(sent, rig.host.KeysWhenQuiet());
    EXPECT_TRUE(FocusedAtEveryKey(rig.host.Events()));
    EXPECT_EQ(TextOf(quillpost().WaitEdit()), L"200");
}

INSTANTIATE_TEST_SUITE_P(Flows, QuillpostDuringSend, ::testing::ValuesIn(kDuringSend),
                         [](const auto& info) { return std::string(info.param.name); });

// A number typed into the wait field after a send, then Return: the
// Return moves the keyboard to the text field and applies the wait, and its
// key-up there sends nothing.
TEST_F(QuillpostFlow, ReturnInTheWaitFieldAfterASendSendsNothing) {
    HWND field = quillpost().TextEdit();
    ClickInto(field);
    TypeInto(field, L"か");
    PressKey(VK_RETURN);
    const std::vector<KeyRow> sent = Concat({StrokeRows('T'), StrokeRows(VK_RETURN)});
    rig.host.WaitForKeys(sent.size());
    ASSERT_TRUE(WaitUntil([&] { return TextOf(field).empty(); })); // the send is over
    quillpost().SetText(quillpost().Control(kWaitBoxId), L"");
    ClickInto(quillpost().WaitEdit());
    TypeKeys(L"70");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(quillpost().WaitEdit()) == L"70"; }));
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitForFocus(field)) << ReadInputFocus();
    EXPECT_EQ(TextOf(quillpost().WaitEdit()), L"70");
    ExpectKeySequence(sent, rig.host.KeysWhenQuiet());
    TypeInto(field, L"な");
}

// Each way back to the bar: the keyboard is in the control that had it.
struct ReturnFlow {
    const char* name;
    bool waitField; // the wait field had the keyboard, else the text field
    void (*back)(QuillpostBar& bar);
};

const ReturnFlow kReturnFlows[] = {
    {"SwitchBack", false, [](QuillpostBar& q) { EXPECT_TRUE(SwitchTo(q.bar())); }},
    {"SwitchBackToTheWaitField", true, [](QuillpostBar& q) { EXPECT_TRUE(SwitchTo(q.bar())); }},
    {"ClickOnTheBackground", false,
     [](QuillpostBar& q) {
         ClickAt(OnScreen(q.bar(), {342, 12}));
     }},
    {"ClickOnTheBackgroundToTheWaitField", true,
     [](QuillpostBar& q) {
         ClickAt(OnScreen(q.bar(), {342, 12}));
     }},
};

void PrintTo(const ReturnFlow& flow, std::ostream* out) {
    *out << flow.name;
}

class QuillpostReturnFlow : public QuillpostFlow,
                            public ::testing::WithParamInterface<ReturnFlow> {};

TEST_P(QuillpostReturnFlow, SwitchAwayAndBackThenTypeLandsWhereItWas) {
    const ReturnFlow& flow = GetParam();
    HWND edit = flow.waitField ? quillpost().WaitEdit() : quillpost().TextEdit();
    quillpost().SetText(GetParent(edit), L"");
    ClickInto(edit);
    ASSERT_TRUE(SwitchTo(rig.host.hwnd())) << ReadInputFocus();
    flow.back(quillpost());
    EXPECT_TRUE(WaitForFocus(edit)) << ReadInputFocus();
    // The 7 lands in the field (leaving the wait field applied it, "" became
    // "10", and coming back may select that text).
    TypeText(L"7");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(edit).find(L'7') != std::wstring::npos; }))
        << ReadInputFocus();
    EXPECT_TRUE(rig.host.KeysWhenQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Flows, QuillpostReturnFlow, ::testing::ValuesIn(kReturnFlows),
                         [](const auto& info) { return std::string(info.param.name); });

bool InMoveLoop(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
           (info.flags & GUI_INMOVESIZE) != 0;
}

// A close that comes while the user drags the bar ends the program once the
// drag is over.
TEST_F(QuillpostFlow, ACloseDuringADragEndsTheProgram) {
    const POINT background = OnScreen(quillpost().bar(), {342, 12});
    MouseEventAt(background, MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(WaitUntil([&] { return InMoveLoop(quillpost().bar()); }));
    PostMessageW(quillpost().bar(), WM_CLOSE, 0, 0);
    MouseEventAt(background, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(quillpost().process().WaitForExit(), std::optional<DWORD>(0));
}

// Every way out of full-screen mode gives the display and the emulator's
// place back, and sends the emulator nothing.
struct WayOut {
    const char* name;
    void (*take)(QuillpostDriver& bar);
    bool ends; // the program ends
};

const WayOut kWaysOut[] = {
    {"QuitButton", [](QuillpostDriver& q) { EXPECT_TRUE(Click(q.Control(kQuitButtonId))); }, true},
    {"AltF4",
     [](QuillpostDriver&) {
         PressKeys({VK_MENU, VK_F4});
     },
     true},
    {"CloseMessage", [](QuillpostDriver& q) { PostMessageW(q.bar(), WM_CLOSE, 0, 0); }, true},
    {"LogOff",
     [](QuillpostDriver& q) {
         q.Send(q.bar(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
         q.Send(q.bar(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
     },
     false},
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class QuillpostWayOut : public QuillpostFlow, public ::testing::WithParamInterface<WayOut> {};

TEST_P(QuillpostWayOut, FromFullScreenRestoresDisplayAndEmulator) {
    ASSERT_TRUE(Click(quillpost().Control(kScreenButtonId)));
    ASSERT_TRUE(rig.host.WaitForEvent("MOVE", [](const LogEvent& e) {
        return e.Number("x") == kStandinFullScreenCorner.x &&
               e.Number("y") == kStandinFullScreenCorner.y;
    }));
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    ASSERT_TRUE(WaitForFocus(quillpost().TextEdit())) << ReadInputFocus();
    GetParam().take(quillpost());
    if (GetParam().ends) {
        ASSERT_TRUE(quillpost().process().WaitForExit().has_value());
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_TRUE(WaitUntil([&] {
        RECT rect{};
        GetWindowRect(rig.host.hwnd(), &rect);
        return rect.left == 100 && rect.top == 80;
    }));
    EXPECT_TRUE(rig.host.KeysWhenQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, QuillpostWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q17::test
