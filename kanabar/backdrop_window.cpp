// The backdrop window: maximized when shown, never topmost.
#include "kanabar/backdrop_window.h"

#include "kanabar/form_main.h"

namespace q17::kanabar {

namespace {

constexpr wchar_t kClassName[] = L"TfrmBack";

} // namespace

bool TfrmBack::Create(std::function<void()> onDoubleClick) {
    onDoubleClick_ = std::move(onDoubleClick);
    RegisterClassOnce(kClassName, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), CS_DBLCLKS);
    // A tool window: no taskbar button of its own beside the bar's.
    return CreateWindowObject(WS_EX_TOOLWINDOW, kClassName, kCaption, WS_POPUP, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                              nullptr) != nullptr;
}

void TfrmBack::Show(bool visible) {
    ShowWindow(hwnd(), visible ? SW_SHOWMAXIMIZED : SW_HIDE);
}

bool TfrmBack::Visible() {
    return IsWindowVisible(hwnd()) != FALSE;
}

LRESULT TfrmBack::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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

} // namespace q17::kanabar
