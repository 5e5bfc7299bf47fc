// Full-screen mode: the display at 640 x 480, the target moved up and left
// so that its frame and caption lie off the screen, the bar under it and a
// black backdrop behind both; and the way back.
#include "core/quillpost/placement.h"
#include "quillpost/typer_bar.h"
#include "win/foreign_window.h"
#include "win/scoped.h"

namespace q17::quillpost {

namespace {

constexpr wchar_t kBackdropClass[] = L"QuillpostBlackBackdrop";
// The backdrop at (-10, -10), 680 x 540: the 640 x 480 screen and more.
constexpr RECT kBackdropPlace{-10, -10, -10 + 680, -10 + 540};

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
    RECT rect{};
    GetWindowRect(targetHandle_, &rect);
    savedTargetLeft_ = rect.left;
    savedTargetTop_ = rect.top;
    displayMode_.Switch(640, 480, CDS_FULLSCREEN);
    FitToScreen();
    SetWindowTextW(screenButton_, L"ウィンドウ");
    EnableWindow(targetBox_, FALSE);
    fullScreen_ = true;
    // Asked without waiting: a hung emulator must not hold the bar. Above
    // all other windows, with the bar, but not activated: the keyboard stays
    // in the bar.
    // Its frame and caption go off the screen, its menu bar stays.
    const Point corner = geometry::FullScreenCorner(win::MeasureLayout(targetHandle_), true);
    win::PlaceNoWait(targetHandle_, HWND_TOPMOST, corner.x, corner.y, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE);
    RECT bar{};
    GetWindowRect(hwnd(), &bar);
    SIZE screen = win::CurrentDisplaySize();
    Rect place =
        FullScreenBarRect({rect.left, rect.top, rect.right, rect.bottom}, corner,
                          bar.right - bar.left, bar.bottom - bar.top, {0, 0, screen.cx, screen.cy});
    SetWindowPos(hwnd(), HWND_TOPMOST, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // Disabled, so it takes no input; it goes under the target and the bar.
    blackBackdrop_.emplace();
    blackBackdrop_->Create(kBackdropClass, L"", kBackdropPlace);
    blackBackdrop_->ShowUnderTopmost();
}

void TyperBar::LeaveFullScreen() {
    win::RedrawSuspended frozen(hwnd());
    displayMode_.Restore();
    FitToScreen();
    SetWindowTextW(screenButton_, L"全画面");
    EnableWindow(targetBox_, TRUE);
    fullScreen_ = false;
    blackBackdrop_.reset();
    SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PutTargetBack();
    win::Answers(targetHandle_); // a live target takes the move before the bar docks to it
    DockToTarget();
}

void TyperBar::PutTargetBack() {
    win::PlaceNoWait(targetHandle_, HWND_NOTOPMOST, savedTargetLeft_, savedTargetTop_, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE);
}

// At the bar's end: the display back to the mode it replaced and the target
// back at its corner.
void TyperBar::RestoreScreen() {
    if (!fullScreen_) {
        return;
    }
    displayMode_.Restore();
    PutTargetBack();
    blackBackdrop_.reset();
    fullScreen_ = false;
}

} // namespace q17::quillpost
