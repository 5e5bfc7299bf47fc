// Quillpost beside an emulator whose window thread stops pumping messages:
// no command holds the bar for longer than the system takes to count the
// emulator as hung, a busy emulator gets the text once it answers, 終了 ends
// it (with the display put back), and once the emulator pumps again the next
// command works. Also the odd windows an emulator can have at start: hung and
// minimized, maximized.
#include <gtest/gtest.h>

#include <functional>

#include "quillpost/control_ids.h"
#include "standin/emulator/standin_window.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/real_input.h"
#include "tests/support/standin_emulator.h"
#include "win/foreign_window.h"

namespace q17::test {
namespace {

using namespace quillpost;

// Past the 5 s that the speed switch may take before it gives up.
constexpr DWORD kBarAnswerMs = 8000;

bool BarAnswers(const QuillpostBar& quillpost) {
    return win::Answers(quillpost.bar(), kBarAnswerMs);
}

RECT WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A command, and a character typed after it the same way (a key, or a
// posted message), which lands in the text field once the command is done.
struct HungCommand {
    const char* name;
    std::vector<std::wstring> options; // the Q17 stand-in's
    std::function<void(QuillpostBar&)> give;
    std::vector<KeyRow> queued; // keys posted meanwhile, which arrive once it pumps
    bool fullScreen;
};

void TypeAfter(QuillpostBar&) {
    TypeText(L"x");
}

void PostAfter(QuillpostBar& quillpost) {
    PostMessageW(quillpost.TextEdit(), WM_CHAR, L'x', 1);
}

TEST(QuillpostHang, NoCommandHoldsTheBarAndAllWorksAgainOnceTheEmulatorAnswers) {
    const HungCommand commands[] = {
        {"Return with text",
         {},
         [](QuillpostBar& q) {
             q.SetText(q.Control(kTextBoxId), L"か");
             PressKey(VK_RETURN);
             TypeAfter(q);
         },
         {},
         false},
        {"Space to the emulator",
         {},
         [](QuillpostBar& q) {
             PressKey(VK_SPACE);
             TypeAfter(q);
         },
         StrokeRows(VK_SPACE),
         false},
        {"全速",
         {L"--command-ffff"},
         [](QuillpostBar& q) {
             q.PostClick(kSpeedButtonId);
             PostAfter(q);
         },
         {},
         false},
        {"全画面",
         {},
         [](QuillpostBar& q) {
             q.PostClick(kScreenButtonId);
             PostAfter(q);
         },
         {},
         true},
        {"全画面 and ウィンドウ",
         {},
         [](QuillpostBar& q) {
             q.PostClick(kScreenButtonId);
             q.PostClick(kScreenButtonId);
             PostAfter(q);
         },
         {},
         false},
        {"送り先",
         {},
         [](QuillpostBar& q) {
             PostMessageW(q.bar(), WM_COMMAND, MAKEWPARAM(kTargetBoxId, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(q.Control(kTargetBoxId)));
             PostAfter(q);
         },
         {},
         false},
        {"double click",
         {},
         [](QuillpostBar& q) {
             PostMessageW(q.bar(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
             PostAfter(q);
         },
         {},
         false},
    };
    for (const HungCommand& command : commands) {
        SCOPED_TRACE(command.name);
        QuillpostRig rig(L"Q17", command.options);
        ASSERT_TRUE(rig.ready());
        QuillpostDriver& quillpost = rig.quillpost;
        ASSERT_TRUE(WaitForFocus(quillpost.TextEdit())) << ReadInputFocus();
        ASSERT_TRUE(rig.host.HangFor(standin::kHangForever));
        command.give(quillpost);
        auto done = [&] { return TextOf(quillpost.TextEdit()).find(L'x') != std::wstring::npos; };
        EXPECT_TRUE(WaitUntil(done, kBarAnswerMs)) << ReadInputFocus();
        EXPECT_TRUE(BarAnswers(quillpost));
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), command.fullScreen ? 640 : 1024);

        ASSERT_TRUE(rig.host.Resume());
        ASSERT_TRUE(StandinCaughtUp(rig.host));
        quillpost.TypeLine(L"な");
        std::vector<KeyRow> expected =
            Concat({command.queued, StrokeRows('U'), StrokeRows(VK_RETURN)});
        ExpectKeySequence(expected, rig.host.WaitForKeys(expected.size()));

        ASSERT_TRUE(rig.host.HangFor(standin::kHangForever));
        quillpost.PostClick(kQuitButtonId);
        EXPECT_EQ(quillpost.process().WaitForExit(kBarAnswerMs), std::optional<DWORD>(0));
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    }
}

// Return given while the emulator is busy for a second (loading a disk
// image, a dialog of its own): the text is typed once it answers; an
// emulator that the system counts as hung is missing, and the field keeps
// its text.
TEST(QuillpostHang, ReturnTypesIntoABusyEmulatorOnceItAnswersAndNotIntoAHungOne) {
    const struct {
        const char* name;
        const wchar_t* text;
        std::vector<KeyRow> keys;
    } lines[] = {
        {"text", L"か", Concat({StrokeRows('T'), StrokeRows(VK_RETURN)})},
        {"empty field", L"", StrokeRows(VK_RETURN)},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.name);
        QuillpostRig rig(L"Q17");
        ASSERT_TRUE(rig.ready());
        QuillpostDriver& quillpost = rig.quillpost;
        ASSERT_TRUE(rig.host.HangFor(1000));
        quillpost.TypeLine(line.text);
        ExpectKeysArrive(rig.host, line.keys);
        EXPECT_EQ(quillpost.Text(quillpost.TextEdit()), L"");

        ASSERT_TRUE(rig.host.HangUntilCountedHung());
        quillpost.TypeLine(line.text);
        EXPECT_EQ(quillpost.Text(quillpost.TextEdit()), line.text);
        ASSERT_TRUE(rig.host.Resume());
        ExpectKeySequence(line.keys, rig.host.KeysWhenQuiet());
    }
}

TEST(QuillpostHang, TheSpeedSwitchShowsQ17sSettingsWindowAgainWhenItGivesUp) {
    StandinEmulator q17(L"Q17", {L"--command-ffff", L"--tab-stuck"});
    ASSERT_TRUE(q17.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    quillpost.Click(kSpeedButtonId); // returns after the time limit
    EXPECT_EQ(quillpost.Text(quillpost.Control(kSpeedButtonId)), L"全速");
    HWND settings = FindWindowW(nullptr, L"設定");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(settings) != FALSE; }));
}

TEST(QuillpostHang, TheBarShowsOnTheWorkAreaBesideAHungMinimizedEmulator) {
    StandinEmulator q17(L"Q17", {L"--minimized", L"--hang-after", L"0"});
    ASSERT_TRUE(q17.ready());
    ASSERT_TRUE(q17.WaitForEvent("HANG").has_value());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    EXPECT_TRUE(Inside(quillpost.BarRect(), WorkArea()));
    quillpost.PostClick(kQuitButtonId);
    EXPECT_EQ(quillpost.process().WaitForExit(kBarAnswerMs), std::optional<DWORD>(0));
}

TEST(QuillpostPlacement, TheBarStaysOnTheWorkAreaBesideAMaximizedOrMinimizedEmulator) {
    const std::pair<const char*, const wchar_t*> starts[] = {{"maximized", L"--maximized"},
                                                             {"minimized", L"--minimized"}};
    for (auto [name, option] : starts) {
        SCOPED_TRACE(name);
        StandinEmulator q17(L"Q17", {option});
        ASSERT_TRUE(q17.ready());
        QuillpostDriver quillpost;
        ASSERT_TRUE(quillpost.ready());
        const RECT bar = quillpost.BarRect();
        EXPECT_TRUE(Inside(bar, WorkArea()))
            << bar.left << "," << bar.top << " " << bar.right << "," << bar.bottom;
        RECT host{};
        GetWindowRect(q17.hwnd(), &host);
        if (IsZoomed(q17.hwnd())) {
            EXPECT_EQ(bar.bottom, WorkArea().bottom); // over the emulator's bottom edge
        } else {
            EXPECT_FALSE(IsIconic(q17.hwnd())); // restored, and the bar docked to it
            EXPECT_EQ(bar.top, host.bottom);
        }
    }
}

} // namespace
} // namespace q17::test
