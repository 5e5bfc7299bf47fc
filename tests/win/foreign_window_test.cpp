// Calls on a window whose thread has stopped pumping return while it is
// still stalled, and moves and shows asked for meanwhile take effect once it
// pumps again.
#include "win/foreign_window.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/stacking.h"
#include "tests/support/wait.h"
#include "tests/win/stalling_window.h"

namespace q17::test {
namespace {

TEST(Answers, TrueWhileTheThreadPumpsFalseWhileItIsStalled) {
    StallingWindow target;
    EXPECT_TRUE(win::Answers(target.hwnd()));
    target.Stall();
    EXPECT_FALSE(win::Answers(target.hwnd()));
    EXPECT_TRUE(target.stalled()); // returned without waiting for the thread
    target.Resume();
    EXPECT_TRUE(win::Answers(target.hwnd()));
}

TEST(Answers, FalseForAWindowThatIsGone) {
    HWND gone = nullptr;
    {
        StallingWindow target;
        gone = target.hwnd();
    }
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(win::Answers(gone));
}

// A thread that takes no message for a second is busy, not hung: waiting
// for it ends once it answers. One that takes none for 5 s is counted as
// hung by the system, and waiting for it ends then.
TEST(WaitForAnswer, WaitsForABusyThreadAndGivesUpOnceTheSystemCountsItHung) {
    const struct {
        const char* name;
        DWORD stallMs;
        bool answers;
    } cases[] = {{"busy", 1000, true}, {"hung", 60000, false}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        StallingWindow target;
        EXPECT_FALSE(win::Hung(target.hwnd()));
        target.Stall(one.stallMs);
        EXPECT_FALSE(win::Hung(target.hwnd()));
        EXPECT_EQ(win::WaitForAnswer(target.hwnd()), one.answers);
        EXPECT_EQ(win::Hung(target.hwnd()), !one.answers);
        EXPECT_EQ(target.stalled(), !one.answers);
        target.Resume();
        EXPECT_TRUE(win::WaitForAnswer(target.hwnd()));
        EXPECT_FALSE(win::Hung(target.hwnd()));
    }
}

TEST(WaitForAnswer, FalseAtOnceForAWindowThatIsGone) {
    HWND gone = nullptr;
    {
        StallingWindow target;
        gone = target.hwnd();
    }
    EXPECT_FALSE(win::WaitForAnswer(gone));
}

TEST(SendWithin, GivesTheAnswerOrGivesUpLeavingTheResultAlone) {
    StallingWindow target;
    LRESULT length = -1;
    EXPECT_TRUE(win::SendWithin(target.hwnd(), WM_GETTEXTLENGTH, 0, 0, 1000, &length));
    EXPECT_EQ(length, 8); // "stalling"
    target.Stall();
    length = -1;
    EXPECT_FALSE(win::SendWithin(target.hwnd(), WM_GETTEXTLENGTH, 0, 0, 200, &length));
    EXPECT_EQ(length, -1);
    EXPECT_TRUE(target.stalled());
}

TEST(NoWaitRequests, ReturnWhileTheThreadIsStalledAndTakeEffectOnceItPumps) {
    struct Case {
        const char* name;
        std::function<void(HWND)> request;
        std::function<bool(HWND)> done;
    } cases[] = {
        {"move",
         [](HWND w) { win::PlaceNoWait(w, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         [](HWND w) { return WindowRectOf(w).left == 37 && WindowRectOf(w).top == 41; }},
        {"move and size into the topmost band",
         [](HWND w) { win::PlaceNoWait(w, HWND_TOPMOST, 5, 6, 250, 120, SWP_NOACTIVATE); },
         [](HWND w) {
             RECT r = WindowRectOf(w);
             return r.left == 5 && r.top == 6 && r.right == 255 && r.bottom == 126 &&
                    (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
         }},
        {"hide", [](HWND w) { win::ShowNoWait(w, SW_HIDE); },
         [](HWND w) { return !IsWindowVisible(w); }},
        {"minimize", [](HWND w) { win::ShowNoWait(w, SW_SHOWMINNOACTIVE); },
         [](HWND w) { return IsIconic(w) != FALSE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StallingWindow target;
        target.Stall();
        c.request(target.hwnd());
        EXPECT_TRUE(target.stalled());
        EXPECT_FALSE(c.done(target.hwnd())) << "took effect without the window's thread";
        target.Resume();
        EXPECT_TRUE(WaitUntil([&] { return c.done(target.hwnd()); }));
    }
}

} // namespace
} // namespace q17::test
