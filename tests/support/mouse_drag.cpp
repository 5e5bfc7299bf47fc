// Every mouse event, moves included, goes through SendInput, so that moves
// and button presses reach the window's thread in the order they were made;
// each step waits for that thread to handle what came before it.
#include "tests/support/mouse_drag.h"

#include "tests/support/wait.h"

namespace q17::test {
namespace {

// One mouse event at a screen point (absolute input is in 1/65536 of the
// screen; rounding up lands on the pixel itself).
void MouseAt(POINT at, DWORD flags) {
    const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((at.x * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>((at.y * 65536LL + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

POINT TopLeft(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

bool CursorAt(POINT at) {
    POINT cursor{};
    GetCursorPos(&cursor);
    return cursor.x == at.x && cursor.y == at.y;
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
    MouseAt(from, 0);
    // On a busy machine the activation and the cursor's move take a moment.
    WaitUntil(
        [&] {
            HWND under = WindowFromPoint(from);
            return GetForegroundWindow() == window && CursorAt(from) &&
                   (under == window || IsChild(window, under));
        },
        5000);
    SyncWith(window);
    const POINT start = TopLeft(window);
    MouseAt(from, MOUSEEVENTF_LEFTDOWN);
    if (!WaitUntil([&] { return InMoveLoop(window); }, 5000)) {
        MouseAt(from, MOUSEEVENTF_LEFTUP);
        return false;
    }
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        MouseAt(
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
            MouseAt({to.x - 1, to.y}, 0);
            MouseAt(to, 0);
            SyncWith(window);
            return false;
        },
        5000);
    MouseAt(to, MOUSEEVENTF_LEFTUP);
    SyncWith(window);
    return true;
}

POINT OnScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

} // namespace q17::test
