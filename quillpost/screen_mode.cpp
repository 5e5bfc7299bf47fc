// Full-screen mode: the display at 640 x 480, the target at (-3, -21), the
// bar under it and a black backdrop behind both; and the way back.
#include "quillpost/typer_bar.h"

#include "core/quillpost/placement.h"
#include "win/display.h"
#include "win/foreign_window.h"
#include "win/scoped.h"

namespace q17::quillpost {

namespace {

constexpr const wchar_t* kBackdropClass = L"QuillpostBlackBackdrop";

} // namespace

void TyperBar::ToggleScreen() {
    if (fullScreen_) {
        LeaveFullScreen();
    } else {
        EnterFullScreen();
    }
    SetFocus(textBox_);
}

void TyperBar::EnterFullScreen() {
    if (!EnsureTarget()) {
        return;
    }
    win::RedrawSuspended frozen(hwnd());
    savedDisplayMode_ = {};
    savedDisplayMode_.dmSize = sizeof savedDisplayMode_;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &savedDisplayMode_);
    RECT rect{};
    GetWindowRect(targetHandle_, &rect);
    savedTargetLeft_ = rect.left;
    savedTargetTop_ = rect.top;
    win::ChangeDisplaySize(640, 480, CDS_FULLSCREEN);
    SetWindowTextW(screenButton_, L"ウィンドウ");
    EnableWindow(targetBox_, FALSE);
    fullScreen_ = true;
    // Asked without waiting: a hung emulator must not hold the bar. On top,
    // but not activated: the keyboard stays in the bar.
    win::PlaceNoWait(targetHandle_, HWND_TOP, kFullScreenTargetCorner.x, kFullScreenTargetCorner.y,
                     0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    RECT bar{};
    GetWindowRect(hwnd(), &bar);
    SIZE screen = win::CurrentDisplaySize();
    Rect place =
        FullScreenBarRect({rect.left, rect.top, rect.right, rect.bottom}, bar.right - bar.left,
                          bar.bottom - bar.top, {0, 0, screen.cx, screen.cy});
    SetWindowPos(hwnd(), nullptr, place.left, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateBlackBackdrop();
}

// Disabled, so it takes no input; it goes directly behind the bar.
void TyperBar::CreateBlackBackdrop() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!GetClassInfoExW(instance, kBackdropClass, &wc)) {
        wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kBackdropClass;
        RegisterClassExW(&wc);
    }
    blackBackdrop_ = CreateWindowExW(WS_EX_TOOLWINDOW, kBackdropClass, L"", WS_POPUP | WS_DISABLED,
                                     -10, -10, 680, 540, nullptr, nullptr, instance, nullptr);
    ShowWindow(blackBackdrop_, SW_SHOWNOACTIVATE);
    SetWindowPos(blackBackdrop_, hwnd(), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void TyperBar::LeaveFullScreen() {
    win::RedrawSuspended frozen(hwnd());
    ChangeDisplaySettingsW(&savedDisplayMode_, 0);
    SetWindowTextW(screenButton_, L"全画面");
    EnableWindow(targetBox_, TRUE);
    fullScreen_ = false;
    DestroyWindow(blackBackdrop_);
    blackBackdrop_ = nullptr;
    PutTargetBack();
    win::Answers(targetHandle_); // a live target takes the move before the bar docks to it
    DockToTarget();
}

void TyperBar::PutTargetBack() {
    win::PlaceNoWait(targetHandle_, HWND_TOP, savedTargetLeft_, savedTargetTop_, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE);
}

// At the bar's end: the display back to the mode stored in the system's
// settings and the target back at its corner.
void TyperBar::RestoreScreen() {
    if (!fullScreen_) {
        return;
    }
    win::RestoreStoredDisplayMode();
    PutTargetBack();
    if (blackBackdrop_ != nullptr) {
        DestroyWindow(blackBackdrop_);
        blackBackdrop_ = nullptr;
    }
    fullScreen_ = false;
}

} // namespace q17::quillpost
