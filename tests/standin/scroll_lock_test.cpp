// The stand-in's Scroll Lock poll shows a keyboard state that another
// thread sets through AttachThreadInput and SetKeyboardState, with no key
// arriving, and key lines carry the state at their moment.
#include <gtest/gtest.h>

#include "tests/support/key_sequence.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

void SetScrollToggle(bool on) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SCROLL] = on ? 0x01 : 0x00;
    SetKeyboardState(keys);
}

std::vector<std::string> ScrollChanges(const StandinEmulator& standin) {
    std::vector<std::string> changes;
    for (const LogEvent& event : standin.Events()) {
        if (event.kind == "SCROLL") {
            changes.push_back(event.value);
        }
    }
    return changes;
}

TEST(StandinScrollLock, PollShowsAStateSetThroughAttachedInput) {
    StandinEmulator standin(L"Q17", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // this thread's input queue
    ASSERT_TRUE(AttachThreadInput(standin.threadId(), GetCurrentThreadId(), TRUE));
    SetScrollToggle(true);
    EXPECT_TRUE(standin.WaitForEvent("SCROLL"));
    PostMessageW(standin.hwnd(), WM_KEYDOWN, 'T', 1);
    std::vector<KeyMessage> keys = standin.WaitForKeys(1);
    SetScrollToggle(false);
    EXPECT_TRUE(WaitUntil([&] { return ScrollChanges(standin).size() == 2; }));
    PostMessageW(standin.hwnd(), WM_KEYUP, 'T', 0xC0000001);
    keys = standin.WaitForKeys(2);
    AttachThreadInput(standin.threadId(), GetCurrentThreadId(), FALSE);

    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].scroll, 1);
    EXPECT_EQ(keys[1].scroll, 0);
    EXPECT_EQ(ScrollChanges(standin), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(standin.WaitForEvent("READY")->Number("scroll"), 0);
}

} // namespace
} // namespace q17::test
