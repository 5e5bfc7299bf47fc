// The prefix's display DPI set for a test: programs started meanwhile draw
// at it (the stand-in's frame, caption and menu bar grow), and the prefix
// is back at its own DPI afterwards.
#include "tests/support/display_dpi.h"

#include <gtest/gtest.h>

#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

// How far the stand-in's picture lies below its window's top edge: frame,
// caption and menu bar.
int NonClientTop(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    return client.y - rect.top;
}

TEST(DisplayDpi, ProgramsStartedMeanwhileDrawAtThatDpi) {
    const DWORD before = PrefixDisplayDpi();
    int last = 0;
    for (DWORD dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        ScopedDisplayDpi scoped(dpi);
        EXPECT_EQ(PrefixDisplayDpi(), dpi);
        StandinEmulator host(L"Q17", {L"--noactivate"});
        ASSERT_TRUE(host.ready());
        const int top = NonClientTop(host.hwnd());
        EXPECT_GT(top, last);
        last = top;
    }
    EXPECT_EQ(PrefixDisplayDpi(), before);
}

} // namespace
} // namespace q17::test
