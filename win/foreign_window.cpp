// Time-limited and asynchronous calls on other threads' windows.
#include "win/foreign_window.h"

namespace q17::win {

bool Answers(HWND window, DWORD limitMs) {
    return SendWithin(window, WM_NULL, 0, 0, limitMs);
}

bool Hung(HWND window) {
    return IsHungAppWindow(window) != FALSE;
}

bool WaitForAnswer(HWND window) {
    // In slices: a time-limited send gives up at once only on a thread that
    // counts as hung when it starts.
    const DWORD start = GetTickCount();
    while (!Answers(window)) {
        if (!IsWindow(window) || Hung(window) ||
            GetTickCount() - start >= kHungAfterMs + kAnswerWaitMs) {
            return false;
        }
    }
    return true;
}

bool SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD limitMs,
                LRESULT* result) {
    // No SMTO_BLOCK: with it, a handler that sends back to this thread makes
    // the call last the whole limit (measured under Wine: 2000 ms instead of
    // 0.3 ms for a limit of 2 s).
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, limitMs, &answer) ==
        0) {
        return false;
    }
    if (result != nullptr) {
        *result = static_cast<LRESULT>(answer);
    }
    return true;
}

void PlaceNoWait(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    SetWindowPos(window, insertAfter, x, y, cx, cy, flags | SWP_ASYNCWINDOWPOS);
}

void ShowNoWait(HWND window, int command) {
    ShowWindowAsync(window, command);
}

namespace {

int MenuBarHeight(HWND window) {
    if (GetMenu(window) == nullptr) {
        return 0;
    }
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (!IsHungAppWindow(window) && GetMenuBarInfo(window, OBJID_MENU, 0, &bar) &&
        bar.rcBar.bottom > bar.rcBar.top) {
        return bar.rcBar.bottom - bar.rcBar.top;
    }
    return GetSystemMetrics(SM_CYMENU);
}

} // namespace

geometry::WindowLayout MeasureLayout(HWND window) {
    // Both rectangles from one call, so that they are of one moment.
    WINDOWINFO info{};
    info.cbSize = sizeof info;
    GetWindowInfo(window, &info);
    const RECT& rect = info.rcWindow;
    return {{rect.left, rect.top, rect.right, rect.bottom},
            {info.rcClient.left, info.rcClient.top},
            MenuBarHeight(window)};
}

} // namespace q17::win
