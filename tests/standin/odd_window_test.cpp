// The stand-in as an odd emulator: a window thread that stops pumping
// messages (from the start or when a test asks) and pumps again, and a
// window that starts maximized or minimized.
#include <gtest/gtest.h>

#include "standin/emulator/standin_window.h"
#include "tests/support/standin_emulator.h"
#include "win/foreign_window.h"

namespace q17::test {
namespace {

// The kinds and values of the hang events, in order.
std::vector<std::string> HangTrail(const StandinEmulator& standin) {
    std::vector<std::string> trail;
    for (const LogEvent& event : standin.Events()) {
        if (event.kind == "HANG" || event.kind == "RESUME") {
            std::string ms = event.fields.count("ms") ? " ms=" + event.fields.at("ms") : "";
            trail.push_back(event.kind + (event.value.empty() ? "" : " " + event.value) + ms);
        }
    }
    return trail;
}

TEST(StandinHang, HangsAfterTheStartForAsLongAsAsked) {
    struct Case {
        std::vector<std::wstring> options;
        std::vector<std::string> trail;
    } cases[] = {
        {{L"--noactivate", L"--hang-after", L"0", L"--hang-for", L"300"},
         {"HANG ms=300", "RESUME"}},
        {{L"--noactivate", L"--hang-after", L"200", L"--hang-for", L"0"}, {"HANG ms=0", "RESUME"}},
    };
    for (const Case& c : cases) {
        StandinEmulator standin(L"Q17", c.options);
        ASSERT_TRUE(standin.ready());
        EXPECT_TRUE(standin.WaitForEvent("RESUME"));
        EXPECT_EQ(HangTrail(standin), c.trail);
        EXPECT_TRUE(win::Answers(standin.hwnd()));
    }
}

TEST(StandinHang, WithoutAnEndItNeverAnswersAndClosingEndsIt) {
    StandinEmulator standin(L"Q17", {L"--noactivate", L"--hang-after", L"0"});
    ASSERT_TRUE(standin.ready());
    ASSERT_TRUE(standin.WaitForEvent("HANG"));
    EXPECT_EQ(HangTrail(standin), std::vector<std::string>{"HANG forever"});
    EXPECT_FALSE(win::Answers(standin.hwnd()));
    EXPECT_FALSE(standin.Close()) << "a hung stand-in is ended, not closed";
}

TEST(StandinHang, AHangAskedForKeepsMessagesWaitingUntilItEnds) {
    StandinEmulator standin(L"Q17", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    ASSERT_TRUE(standin.HangFor(standin::kHangForever));
    PostMessageW(standin.hwnd(), WM_KEYDOWN, 'A', 1);
    EXPECT_FALSE(win::Answers(standin.hwnd()));
    EXPECT_TRUE(standin.Keys().empty());
    ASSERT_TRUE(standin.Resume());
    EXPECT_EQ(standin.WaitForKeys(1).size(), 1u);
    EXPECT_TRUE(win::Answers(standin.hwnd()));

    ASSERT_TRUE(standin.HangFor(200));
    EXPECT_TRUE(standin.WaitForResume());
    EXPECT_EQ(HangTrail(standin),
              (std::vector<std::string>{"HANG forever", "RESUME", "HANG ms=200", "RESUME"}));
}

TEST(StandinWindowState, StartsMaximizedOrMinimizedWithOrWithoutTheForeground) {
    for (bool quiet : {false, true}) {
        for (const wchar_t* state : {L"--maximized", L"--minimized"}) {
            SCOPED_TRACE(::testing::Message() << (quiet ? "--noactivate " : "") << state);
            std::vector<std::wstring> options = {state};
            if (quiet) {
                options.push_back(L"--noactivate");
            }
            StandinEmulator standin(L"Q17", options);
            ASSERT_TRUE(standin.ready());
            bool maximized = std::wstring(state) == L"--maximized";
            EXPECT_EQ(IsZoomed(standin.hwnd()) != FALSE, maximized);
            EXPECT_EQ(IsIconic(standin.hwnd()) != FALSE, !maximized);
            RECT rect{};
            GetWindowRect(standin.hwnd(), &rect);
            if (maximized) { // covers the screen, its frame beyond the edges
                EXPECT_LE(rect.left, 0);
                EXPECT_LE(rect.top, 0);
                EXPECT_GE(rect.right, GetSystemMetrics(SM_CXSCREEN));
                EXPECT_GE(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
            }
            EXPECT_EQ(standin.WaitForEvent("ACTIVATE", {}, 0).has_value(), !quiet);
        }
    }
}

} // namespace
} // namespace q17::test
