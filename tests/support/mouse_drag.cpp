// Every mouse event, moves included, goes through SendInput, so that moves
// and button presses reach the window's thread in the order they were made;
// each step waits for that thread to handle what came before it.
#include "tests/support/mouse_drag.h"

#include "tests/support/wait.h"

namespace q17::test {
namespace {

POINT TopLeft(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

bool InMoveLoop(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
           (info.flags & GUI_INMOVESIZE) != 0;
}

} // namespace

bool DragWithMouse(HWND window, POINT from, POINT to) {
    SetForegroundWindow(window);
    MoveMouseTo(from);
    // On a busy machine the activation takes a moment.
    WaitUntil(
        [&] {
            HWND under = WindowFromPoint(from);
            return GetForegroundWindow() == window && (under == window || IsChild(window, under));
        },
        5000);
    SyncWith(window);
    const POINT start = TopLeft(window);
    MouseEventAt(from, MOUSEEVENTF_LEFTDOWN);
    if (!WaitUntil([&] { return InMoveLoop(window); }, 5000)) {
        MouseEventAt(from, MOUSEEVENTF_LEFTUP);
        return false;
    }
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        MouseEventAt(
            {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps},
            0);
        SyncWith(window);
    }
    // A busy move loop may take in only some of the moves: move again to the
    // last point, from one pixel off, until the window has followed.
    const POINT end{start.x + to.x - from.x, start.y + to.y - from.y};
    WaitUntil(
        [&] {
            const POINT now = TopLeft(window);
            if (now.x == end.x && now.y == end.y) {
                return true;
            }
            MouseEventAt({to.x - 1, to.y}, 0);
            MouseEventAt(to, 0);
            SyncWith(window);
            return false;
        },
        5000);
    MouseEventAt(to, MOUSEEVENTF_LEFTUP);
    SyncWith(window);
    return true;
}

} // namespace q17::test
