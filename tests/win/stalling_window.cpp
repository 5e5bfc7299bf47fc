// The stalling window's thread: a plain message loop that blocks on an event
// when a private message asks it to.
#include "tests/win/stalling_window.h"

#include "tests/support/wait.h"

namespace q17::test {

namespace {

constexpr UINT kStallMessage = WM_APP + 1; // wParam: the stall's limit in ms

LRESULT CALLBACK StallingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateStallingWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = StallingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Q17StallingWindow";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass); // fails harmlessly once registered
    HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, L"stalling", WS_OVERLAPPEDWINDOW, 200, 150,
                        300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

} // namespace

StallingWindow::StallingWindow() : resume_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, created] { Run(created); });
    WaitForSingleObject(created, kLongWaitMs);
    CloseHandle(created);
}

StallingWindow::~StallingWindow() {
    Resume();
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    thread_.join();
    CloseHandle(resume_);
}

void StallingWindow::Run(HANDLE created) {
    hwnd_ = CreateStallingWindow();
    SetEvent(created);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == hwnd_ && msg.message == kStallMessage) {
            stalled_ = true;
            WaitForSingleObject(resume_, static_cast<DWORD>(msg.wParam));
            stalled_ = false;
            continue;
        }
        DispatchMessageW(&msg);
    }
    // Ends with the window still up: Wine then removes it at once, where
    // DestroyWindow of a captioned window blocks for about two seconds.
}

void StallingWindow::Stall(DWORD limitMs) {
    PostMessageW(hwnd_, kStallMessage, limitMs, 0);
    WaitUntil([this] { return stalled_.load(); });
}

void StallingWindow::Resume() {
    if (!stalled_) {
        return;
    }
    SetEvent(resume_);
    WaitUntil([this] { return !stalled_.load(); });
}

} // namespace q17::test
