// Polling waits that keep the calling thread's windows alive.
#include "tests/support/wait.h"

namespace q17::test {

void DrainMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs) {
    DWORD start = GetTickCount();
    for (;;) {
        DrainMessages();
        if (condition()) {
            return true;
        }
        if (GetTickCount() - start >= timeoutMs) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, pollMs, QS_ALLINPUT);
    }
}

size_t CountWhenQuiet(const std::function<size_t()>& count, DWORD quietMs, DWORD limitMs) {
    size_t last = count();
    DWORD changed = GetTickCount();
    WaitUntil(
        [&] {
            size_t now = count();
            if (now != last) {
                last = now;
                changed = GetTickCount();
            }
            return GetTickCount() - changed >= quietMs;
        },
        limitMs, kQuietPollMs / 5);
    return last;
}

void SyncWith(HWND window) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kLongWaitMs, &result);
}

} // namespace q17::test
