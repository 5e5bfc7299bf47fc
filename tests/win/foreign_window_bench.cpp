// How long calls on a stalled window's thread take under this system, and
// when their effect shows: prints one line per measurement.
#include <windows.h>

#include <cstdio>
#include <thread>

#include "standin/emulator/standin_window.h"
#include "tests/support/stacking.h"
#include "tests/support/wait.h"
#include "tests/win/stalling_window.h"
#include "win/clock.h"
#include "win/foreign_window.h"
#include "win/host_settings.h"

namespace {

using q17::test::StallingWindow;

double MsSince(long long startUs) {
    return static_cast<double>(q17::win::NowMicroseconds() - startUs) / 1000.0;
}

void TimeSend(const char* label, HWND window, UINT flags, DWORD limitMs) {
    DWORD_PTR result = 0;
    long long start = q17::win::NowMicroseconds();
    LRESULT sent = SendMessageTimeoutW(window, WM_NULL, 0, 0, flags, limitMs, &result);
    DWORD error = GetLastError();
    std::printf("%-58s %8.1f ms  returned %ld (error %lu)\n", label, MsSince(start),
                static_cast<long>(sent), sent ? 0UL : error);
}

// Runs call on a helper thread and reports whether it returned within
// limitMs; the thread is left to finish once the window pumps again.
std::thread TimeBlocking(const char* label, DWORD limitMs, void (*call)(HWND), HWND window) {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    long long start = q17::win::NowMicroseconds();
    std::thread helper([=] {
        call(window);
        SetEvent(done);
    });
    bool returned = WaitForSingleObject(done, limitMs) == WAIT_OBJECT_0;
    if (returned) {
        std::printf("%-58s %8.1f ms\n", label, MsSince(start));
    } else {
        std::printf("%-58s blocked for more than %lu ms\n", label, limitMs);
    }
    return helper;
}

constexpr UINT kCallBack = WM_APP + 2; // lParam: a window to send WM_NULL to first

LRESULT CALLBACK CallingBackProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCallBack) {
        SendMessageW(reinterpret_cast<HWND>(lParam), WM_NULL, 0, 0);
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND PlainWindow(WNDPROC proc, const wchar_t* className) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, className, className, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

// A window whose handler sends a message back to the caller's thread before
// it answers, as a program does that activates a window of its own while
// the caller is in the foreground (Wine then sends WM_ACTIVATEAPP across).
void TimeCallBack() {
    HWND caller = PlainWindow(DefWindowProcW, L"Q17BenchCaller");
    HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND peer = nullptr;
    std::thread peerThread([&] {
        peer = PlainWindow(CallingBackProc, L"Q17BenchPeer");
        SetEvent(created);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageW(&msg);
        }
    });
    WaitForSingleObject(created, 5000);
    for (UINT flags : {UINT{SMTO_ABORTIFHUNG | SMTO_BLOCK}, UINT{SMTO_ABORTIFHUNG}}) {
        DWORD_PTR result = 0;
        long long start = q17::win::NowMicroseconds();
        LRESULT sent = SendMessageTimeoutW(peer, kCallBack, 0, reinterpret_cast<LPARAM>(caller),
                                           flags, 2000, &result);
        std::printf("%-58s %8.1f ms  returned %ld\n",
                    flags & SMTO_BLOCK ? "a handler that sends back, ABORTIFHUNG|BLOCK 2000"
                                       : "a handler that sends back, ABORTIFHUNG 2000",
                    MsSince(start), static_cast<long>(sent));
        q17::test::DrainMessages(); // the blocked send back ends here
        q17::test::SyncWith(peer);
    }
    PostMessageW(peer, WM_QUIT, 0, 0);
    peerThread.join();
}

// The whole settings drive against a stand-in on a thread of this process:
// answering, never showing the first tab, and hung before the command.
void TimeHostDrive() {
    struct Case {
        const char* label;
        bool tabStuck, hung;
    } cases[] = {
        {"SetHostNoWait, host answering", false, false},
        {"SetHostNoWait, first tab never selected", true, false},
        {"SetHostNoWait, host hung", false, true},
    };
    for (const Case& c : cases) {
        q17::standin::StandinOptions options;
        options.noActivate = true;
        options.tabStuck = c.tabStuck;
        q17::standin::StandinThread host(options);
        if (c.hung) {
            PostMessageW(host.hwnd(), q17::standin::kHangMessage, q17::standin::kHangForever, 0);
            q17::test::WaitUntil([&] { return !q17::win::Answers(host.hwnd(), 50); });
        }
        long long start = q17::win::NowMicroseconds();
        bool done = q17::win::SetHostNoWait(host.hwnd(), q17::win::NoWaitAction::Click);
        std::printf("%-58s %8.1f ms  done %d\n", c.label, MsSince(start), done);
    }
}

} // namespace

int main() {
    TimeHostDrive();
    TimeCallBack();
    StallingWindow target;
    HWND window = target.hwnd();
    TimeSend("SendMessageTimeout ABORTIFHUNG|BLOCK 300, pumping", window,
             SMTO_ABORTIFHUNG | SMTO_BLOCK, 300);
    target.Stall();
    TimeSend("SendMessageTimeout ABORTIFHUNG|BLOCK 300, stalled now", window,
             SMTO_ABORTIFHUNG | SMTO_BLOCK, 300);
    TimeSend("SendMessageTimeout ABORTIFHUNG 300, stalled now", window, SMTO_ABORTIFHUNG, 300);
    TimeSend("SendMessageTimeout NORMAL 300, stalled now", window, SMTO_NORMAL, 300);
    std::printf("IsHungAppWindow after the first sends: %d\n", IsHungAppWindow(window));
    long long stalledAt = q17::win::NowMicroseconds();
    q17::test::WaitUntil([&] { return IsHungAppWindow(window) != FALSE; }, 20000, 50);
    std::printf("IsHungAppWindow true after %8.1f ms of stall (plus the sends above)\n",
                MsSince(stalledAt));
    TimeSend("SendMessageTimeout ABORTIFHUNG|BLOCK 300, hung", window,
             SMTO_ABORTIFHUNG | SMTO_BLOCK, 300);
    TimeSend("SendMessageTimeout ABORTIFHUNG 300, hung", window, SMTO_ABORTIFHUNG, 300);
    TimeSend("SendMessageTimeout NORMAL 300, hung", window, SMTO_NORMAL, 300);

    RECT before = q17::test::WindowRectOf(window);
    long long start = q17::win::NowMicroseconds();
    SetWindowPos(window, nullptr, 10, 20, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    std::printf("%-58s %8.1f ms\n", "SetWindowPos ASYNCWINDOWPOS, hung", MsSince(start));
    RECT after = q17::test::WindowRectOf(window);
    std::printf("GetWindowRect right after: (%ld, %ld), before (%ld, %ld)\n", after.left, after.top,
                before.left, before.top);
    start = q17::win::NowMicroseconds();
    ShowWindowAsync(window, SW_HIDE);
    std::printf("%-58s %8.1f ms  visible %d\n", "ShowWindowAsync SW_HIDE, hung", MsSince(start),
                IsWindowVisible(window));
    std::thread place = TimeBlocking(
        "SetWindowPos without ASYNCWINDOWPOS, hung", 2000,
        [](HWND w) { SetWindowPos(w, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, window);
    std::thread show = TimeBlocking(
        "ShowWindow SW_SHOWNA, hung", 2000, [](HWND w) { ShowWindow(w, SW_SHOWNA); }, window);
    std::thread foreground = TimeBlocking(
        "SetForegroundWindow, hung", 2000, [](HWND w) { SetForegroundWindow(w); }, window);
    std::thread focus = TimeBlocking(
        "SetFocus (unattached), hung", 2000, [](HWND w) { SetFocus(w); }, window);
    start = q17::win::NowMicroseconds();
    target.Resume();
    place.join();
    show.join();
    foreground.join();
    focus.join();
    std::printf("%-58s %8.1f ms\n", "blocked calls returned after the resume", MsSince(start));
    q17::test::WaitUntil([&] { return q17::test::WindowRectOf(window).left == 30; }, 5000);
    after = q17::test::WindowRectOf(window);
    std::printf("GetWindowRect after the resume: (%ld, %ld) visible %d\n", after.left, after.top,
                IsWindowVisible(window));
    return 0;
}
