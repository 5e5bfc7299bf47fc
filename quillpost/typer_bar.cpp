// The bar's window, its control table, the choice of the target and docking.
#include "quillpost/typer_bar.h"

#include <array>
#include <utility>

#include "core/quillpost/placement.h"
#include "quillpost/control_ids.h"
#include "win/controls.h"
#include "win/foreign_window.h"
#include "win/list_box.h"
#include "win/scoped.h"

namespace q17::quillpost {

namespace {

// At 96 DPI: the client area while the bar still has its caption.
constexpr int kClientWidth = 638, kClientHeight = 7;
constexpr wchar_t kFontFace[] = L"MS UI Gothic";
constexpr int kFontHeight = 12; // a cell height
constexpr int kFirstLeft = 290, kFirstTop = 634;
constexpr UINT kWaitPicked = WM_APP + 1; // an entry chosen from WaitBox's list, once it is shown

constexpr DWORD kEditCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT |
                             CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kListCombo =
    CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLabel = SS_LEFT | SS_NOTIFY | WS_VISIBLE;
constexpr int kComboListHeight = 200; // the drop-down lists' room below the field
constexpr UINT_PTR kEditSubclassId = 1;

// Creation order is tab order.
constexpr std::array<win::ControlSpec, 8> kControls{{
    {L"STATIC", kTargetLabelId, L"送り先", 348, 8, 33, 13, kLabel},
    {L"STATIC", kWaitLabelId, L"ウェイト", 260, 8, 34, 13, kLabel},
    {L"COMBOBOX", kTextBoxId, L"", 8, 4, 241, kComboListHeight, kEditCombo},
    {L"BUTTON", kSpeedButtonId, L"全速", 446, 4, 55, 20, kButton},
    {L"COMBOBOX", kTargetBoxId, L"", 385, 4, 49, kComboListHeight, kListCombo},
    {L"BUTTON", kScreenButtonId, L"全画面", 510, 4, 55, 20, kButton},
    {L"BUTTON", kQuitButtonId, L"終了", 574, 4, 55, 20, kButton},
    {L"COMBOBOX", kWaitBoxId, L"", 297, 4, 40, kComboListHeight, kEditCombo},
}};

void AddEntries(HWND combo, std::initializer_list<const wchar_t*> entries, int selected) {
    win::ComboBox box(combo);
    for (const wchar_t* entry : entries) {
        box.Add(entry);
    }
    box.Select(selected);
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace

TyperBar::TyperBar() {
    CreateBarWindow();
    font_ = win::Font(kFontFace, kFontHeight, SHIFTJIS_CHARSET, dpi_);
    std::vector<HWND> controls = win::CreateControls(hwnd(), kControls, font_.handle(), dpi_);
    // The two labels report their clicks by id only.
    textBox_ = controls[2];
    speedButton_ = controls[3];
    targetBox_ = controls[4];
    screenButton_ = controls[5];
    quitButton_ = controls[6];
    waitBox_ = controls[7];
    AddEntries(textBox_, {L""}, 0);
    AddEntries(targetBox_, {kTargets[0].name, kTargets[1].name, kTargets[2].name, kTargets[3].name},
               0);
    AddEntries(waitBox_, {L"30", L"50", L"70", L"100", L"200"}, 1);

    RECT rect = WindowRect(hwnd());
    SetWindowPos(hwnd(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InitTyper();
    HookTextEdit();
    HookWaitEdit();
    DragAcceptFiles(hwnd(), TRUE);
}

TyperBar::~TyperBar() {
    // Destroyed here, while the derived object still handles WM_DESTROY.
    if (hwnd() != nullptr) {
        DestroyWindow(hwnd());
    }
}

// Created with a caption and sized for a 638 x 7 client area (at 96 DPI,
// scaled to the DPI of the monitor it came up on), then stripped of caption
// and system menu with its outer size kept: the client area gains the
// caption's height, room for one row of controls.
void TyperBar::CreateBarWindow() {
    RegisterClassOnce(kBarClass, GetSysColorBrush(COLOR_BTNFACE), CS_DBLCLKS,
                      LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
    SIZE outer = BarSizeAt(dpi_);
    CreateWindowObject(0, kBarClass, kBarTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kFirstLeft,
                       kFirstTop, outer.cx, outer.cy, nullptr);
    // At the DPI of the monitor it came up on, or as far below it as the bar
    // must go to fit that monitor's width.
    monitorDpi_ = win::DpiOf(hwnd());
    dpi_ = FittingDpi();
    outer = BarSizeAt(dpi_);
    SetWindowPos(hwnd(), nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowLongW(hwnd(), GWL_STYLE, WS_POPUP | WS_THICKFRAME | WS_CLIPCHILDREN);
    SetWindowLongW(hwnd(), GWL_EXSTYLE, GetWindowLongW(hwnd(), GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The bar's outer size at dpi: as made with its caption, and as wide as
// the last docking made it.
SIZE TyperBar::BarSizeAt(UINT dpi) const {
    SIZE outer = win::OuterSize({win::Scale(kClientWidth, dpi), win::Scale(kClientHeight, dpi)},
                                WS_OVERLAPPEDWINDOW, 0, dpi);
    if (docked_) {
        outer.cx = win::Scale(dockedWidth_, dpi);
    }
    return outer;
}

UINT TyperBar::FittingDpi() const {
    return win::FittingDpi(hwnd(), monitorDpi_,
                           [this](int dpi) { return BarSizeAt(static_cast<UINT>(dpi)).cx; });
}

// The same layout, scaled anew, with a font made for it.
void TyperBar::LayOutAt(UINT dpi) {
    dpi_ = dpi;
    font_ = win::LayOutControlsWithFont(hwnd(), kControls, kFontFace, kFontHeight, SHIFTJIS_CHARSET,
                                        dpi_);
    const SIZE outer = BarSizeAt(dpi_);
    SetWindowPos(hwnd(), nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// On a monitor of another DPI: where the system suggests, laid out for it.
void TyperBar::OnDpiChanged(UINT dpi, LPARAM suggested) {
    monitorDpi_ = dpi;
    win::MoveToSuggestedRect(hwnd(), suggested);
    LayOutAt(FittingDpi());
}

// After the display changed size (full-screen mode's 640 x 480 and back):
// the bar fits its width again.
void TyperBar::FitToScreen() {
    const UINT dpi = FittingDpi();
    if (dpi != dpi_) {
        LayOutAt(dpi);
    }
}

std::span<const win::ControlSpec> TyperBar::Layout() {
    return kControls;
}

void TyperBar::Show() {
    ShowWindow(hwnd(), SW_SHOW);
    UpdateWindow(hwnd());
    SetForegroundWindow(hwnd());
    SetFocus(textBox_);
}

void TyperBar::InitTyper() {
    waitMs_ = kDefaultWaitMs;
    textEdit_ = nullptr;
    targetIndex_ = 0;
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        FindTarget(i);
        if (targetHandle_ != nullptr) {
            win::ComboBox(targetBox_).Select(static_cast<int>(i));
            targetIndex_ = i;
            break;
        }
    }
    DockToTarget();
    ApplyWait();
}

void TyperBar::FindTarget(std::size_t index) {
    targetHandle_ = FindWindowW(WindowClassOf(index), nullptr);
}

bool TyperBar::EnsureTarget() {
    if (!IsWindow(targetHandle_)) {
        FindTarget(targetIndex_);
    }
    return targetHandle_ != nullptr;
}

void TyperBar::DockToTarget() {
    // Not while the bar is still hidden at start: Show gives the field the
    // focus once the bar is up (opening the input method takes a while).
    if (IsWindowVisible(hwnd())) {
        SetFocus(textBox_);
    }
    if (!EnsureTarget()) {
        return;
    }
    RestoreTarget();
    RECT target = WindowRect(targetHandle_);
    win::ForegroundLockZero lockZero;
    SetForegroundWindow(targetHandle_);
    if (!docked_) {
        SetWindowLongW(hwnd(), GWL_STYLE, GetWindowLongW(hwnd(), GWL_STYLE) & ~WS_THICKFRAME);
        SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        docked_ = true;
    }
    dockedWidth_ = kTargets[targetIndex_].barWidth;
    RECT bar = WindowRect(hwnd());
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    Rect place = DockedBarRect({target.left, target.top, target.right, target.bottom},
                               win::Scale(dockedWidth_, dpi_), bar.bottom - bar.top,
                               {area.left, area.top, area.right, area.bottom});
    SetWindowPos(hwnd(), nullptr, place.left, place.top, place.width(), place.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetForegroundWindow(hwnd());
}

// A minimized target is restored without waiting for its thread: a hung
// emulator would hold the bar for ever. A live one gets a moment to take
// the request, so that the bar docks to the restored window.
void TyperBar::RestoreTarget() {
    if (IsIconic(targetHandle_)) {
        win::ShowNoWait(targetHandle_, SW_RESTORE);
        win::Answers(targetHandle_);
    }
}

void TyperBar::DockOnDoubleClick() {
    if (!fullScreen_) {
        DockToTarget();
    }
}

void TyperBar::TargetChanged() {
    int selected = win::ComboBox(targetBox_).Selected();
    if (selected < 0 || static_cast<std::size_t>(selected) >= kTargets.size()) {
        return;
    }
    targetIndex_ = static_cast<std::size_t>(selected);
    if (listing_) {
        listing_->FollowTarget(static_cast<TargetKind>(targetIndex_));
    }
    EnableWindow(speedButton_, kTargets[targetIndex_].speedButton);
    EnableWindow(screenButton_, kTargets[targetIndex_].screenButton);
    FindTarget(targetIndex_);
    DockToTarget();
}

void TyperBar::MoveFocus(bool backwards) {
    HWND control = GetFocus();
    while (control != nullptr && GetParent(control) != hwnd()) {
        control = GetParent(control);
    }
    HWND next = GetNextDlgTabItem(hwnd(), control, backwards);
    if (next != nullptr) {
        SetFocus(next);
    }
}

HWND TyperBar::HookComboEdit(HWND combo, SUBCLASSPROC hook) {
    HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    SetWindowSubclass(edit, hook, kEditSubclassId, reinterpret_cast<DWORD_PTR>(this));
    return edit;
}

bool TyperBar::HandleTabKey(const MSG& message) {
    if (MSG copy = message; listing_ && listing_->HandleDialogKey(copy)) {
        return true;
    }
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB ||
        (message.hwnd != hwnd() && !IsChild(hwnd(), message.hwnd))) {
        return false;
    }
    MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return true;
}

LRESULT TyperBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        DragWithButtonDown();
        return 0;
    case WM_LBUTTONDBLCLK:
        DockOnDoubleClick();
        return 0;
    // The control that had the focus when the bar was left gets it back when
    // the bar is active again (Alt+Tab, a click on its background, after a
    // key went to the emulator), not the bar itself, where typing goes nowhere.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            focusMemory_.Leave(hwnd());
        } else {
            focusMemory_.Restore(hwnd(), textBox_);
        }
        return 0;
    case WM_SETFOCUS:
        focusMemory_.Restore(hwnd(), textBox_);
        return 0;
    case WM_MOUSEACTIVATE:
        // A click held during a send does not take the keyboard from the
        // emulator while it is being typed into; it acts after the send.
        if (sending_) {
            return MA_NOACTIVATE;
        }
        break;
    case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam))) {
            return TRUE;
        }
        break;
    case kWaitPicked:
        SetFocus(textBox_);
        return 0;
    case win::kWmGetDpiScaledSize:
        *reinterpret_cast<SIZE*>(lParam) = BarSizeAt(LOWORD(wParam));
        return TRUE;
    case WM_DPICHANGED:
        OnDpiChanged(win::DpiChangedTo(wParam), lParam);
        return 0;
    case WM_DISPLAYCHANGE:
        FitToScreen();
        return 0;
    case kHandleHeldInput:
        HandleHeldInput();
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case kListingClosed:
        if (listing_ && !listing_->Typing() && !IsWindowVisible(listing_->hwnd())) {
            listing_.reset();
        }
        return 0;
    case WM_ENDSESSION:
        // The session ends without destroying the bar: the display and the
        // emulator go back now.
        if (wParam != FALSE) {
            RestoreScreen();
        }
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    }
    return Window::OnMessage(message, wParam, lParam);
}

// A command of a hidden or disabled control, or of none, is one that no user
// could give (another program sent it): it is ignored. The control is the
// one the id names, whatever window the message claims to come from.
void TyperBar::OnCommand(WORD id, WORD code) {
    HWND control = GetDlgItem(hwnd(), id);
    if (control == nullptr || (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) == 0 ||
        !IsWindowEnabled(control)) {
        return;
    }
    switch (id) {
    case kTargetLabelId:
    case kWaitLabelId:
        if (code == STN_CLICKED) {
            DragWithButtonDown();
        } else if (code == STN_DBLCLK) {
            DockOnDoubleClick();
        }
        break;
    case kTextBoxId:
        if (code == CBN_SETFOCUS) {
            TextBoxEntered();
        }
        break;
    case kSpeedButtonId:
        if (code == BN_CLICKED) {
            ToggleSpeed();
        }
        break;
    case kTargetBoxId:
        if (code == CBN_SELCHANGE) {
            TargetChanged();
        }
        break;
    case kScreenButtonId:
        if (code == BN_CLICKED) {
            ToggleScreen();
        }
        break;
    case kQuitButtonId:
        if (code == BN_CLICKED) {
            Quit();
        }
        break;
    case kWaitBoxId:
        if (code == CBN_SETFOCUS) {
            WaitBoxEntered();
        } else if (code == CBN_KILLFOCUS) {
            ApplyWait();
        } else if (code == CBN_SELCHANGE) {
            PostMessageW(hwnd(), kWaitPicked, 0, 0);
        }
        break;
    }
}

bool TyperBar::OnSetCursor(HWND control) {
    if (control != screenButton_ && control != quitButton_) {
        return false;
    }
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

// Only a press the user still holds drags: a press or label click that
// another program posted would start a move loop that waits for a release
// that never comes. A modal loop that takes the WM_QUIT of a close made
// meanwhile does not hand it on, so it is posted again for the message loop.
void TyperBar::DragWithButtonDown() {
    if (GetKeyState(VK_LBUTTON) >= 0) {
        return;
    }
    win::DragByCaption(hwnd());
    if (quitting_) {
        PostQuitMessage(0);
    }
}

void TyperBar::Quit() {
    quitting_ = true;
    PostQuitMessage(0);
}

void TyperBar::OnDestroy() {
    RestoreScreen();
    Quit();
}

} // namespace q17::quillpost
