// The backdrop window: black, under the topmost windows or maximized over
// the whole screen, never topmost itself.
#include "win/backdrop_window.h"

namespace q17::win {

bool BackdropWindow::Create(const wchar_t* className, const wchar_t* caption, const RECT& place,
                            std::function<void()> onDoubleClick) {
    onDoubleClick_ = std::move(onDoubleClick);
    const bool takesClicks = static_cast<bool>(onDoubleClick_);
    RegisterClassOnce(className, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                      takesClicks ? CS_DBLCLKS : 0);
    return CreateWindowObject(WS_EX_TOOLWINDOW, className, caption,
                              WS_POPUP | (takesClicks ? 0 : WS_DISABLED), place.left, place.top,
                              place.right - place.left, place.bottom - place.top,
                              nullptr) != nullptr;
}

void BackdropWindow::ShowUnderTopmost() {
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void BackdropWindow::ShowOverScreen(bool visible) {
    ShowWindow(hwnd(), visible ? SW_SHOWMAXIMIZED : SW_HIDE);
}

bool BackdropWindow::Visible() const {
    return IsWindowVisible(hwnd()) != FALSE;
}

LRESULT BackdropWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) {
        // Maximized means the whole screen, taskbar included.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxPosition = {0, 0};
        info->ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return 0;
    }
    if (message == WM_LBUTTONDBLCLK && onDoubleClick_) {
        onDoubleClick_();
        return 0;
    }
    return Window::OnMessage(message, wParam, lParam);
}

} // namespace q17::win
