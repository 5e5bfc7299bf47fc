// The bar's controls, their handlers, docking, full screen and full speed.
#include "rapidkey/main_form.h"

#include <commctrl.h>

#include <array>
#include <utility>

#include "core/host/emulator_window.h"
#include "core/rapidkey/bar_rules.h"
#include "core/text/number.h"
#include "rapidkey/key_capture_form.h"
#include "win/check_box.h"
#include "win/controls.h"
#include "win/foreign_window.h"
#include "win/host_settings.h"
#include "win/list_box.h"
#include "win/scoped.h"

namespace q17::rapidkey {

namespace {

constexpr UINT_PTR kSubclassId = 1;
// The bar's frame and its client area at 96 DPI: as wide as the row of
// controls and as tall as a caption plus 8 pixels.
constexpr DWORD kStyle = WS_POPUP | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_APPWINDOW;
constexpr int kClientWidth = 638;
constexpr int kBaseClientHeight = 8;
constexpr int kTimeEditMargin = 2;
constexpr wchar_t kFontFace[] = L"MS UIゴシック";
constexpr int kFontHeight = -12;
constexpr UINT kPrepareMessage = WM_APP + 1;

constexpr wchar_t kSendCaption[] = L"Q17に送る";
constexpr wchar_t kRapidStartCaption[] = L"連射開始";
constexpr wchar_t kRapidStopCaption[] = L"連射停止";
constexpr wchar_t kHoldLabel[] = L"ホールド時間";
constexpr wchar_t kIntervalLabel[] = L"連射間隔";
constexpr wchar_t kFullSpeedCaption[] = L"全速";
constexpr wchar_t kNormalSpeedCaption[] = L"等速";
constexpr wchar_t kFullScreenCaption[] = L"全画面";
constexpr wchar_t kWindowCaption[] = L"ウィンドウ";
constexpr wchar_t kBackdropClass[] = L"Q17RapidkeyBackdrop";
// The backdrop at (-20, -20), 680 x 520: the 640 x 480 screen and more.
constexpr RECT kBackdropPlace{-20, -20, -20 + 680, -20 + 520};

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const win::ControlSpec kControls[] = {
    {L"BUTTON", IdSendKeys, kSendCaption, 16, 3, 62, 22, kButton | WS_DISABLED},
    {L"BUTTON", IdRapidMode, L"連射モード", 94, 3, 62, 22,
     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE},
    {L"BUTTON", IdKeySettings, L"キー設定", 172, 3, 62, 22, kButton},
    {L"STATIC", IdTimeLabel, kHoldLabel, 248, 7, 72, 13, WS_VISIBLE | SS_RIGHT},
    {L"COMBOBOX", IdTime, L"", 325, 4, 62, 160,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_NOINTEGRALHEIGHT},
    {L"BUTTON", IdSpeed, kFullSpeedCaption, 404, 3, 62, 22, kButton},
    {L"BUTTON", IdScreenMode, kFullScreenCaption, 482, 3, 62, 22, kButton},
    {L"BUTTON", IdQuit, L"終了", 560, 3, 62, 22, kButton},
};

// ControlTable: the controls enabled and disabled together, by index.
constexpr int kControlTable[] = {IdSendKeys, IdKeySettings, IdRapidMode, IdScreenMode,
                                 IdTime,     IdTimeLabel,   IdSpeed};

MainForm* watching = nullptr; // the bar whose opacity the wheel changes

bool IsButton(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return lstrcmpiW(name, L"Button") == 0;
}

} // namespace

MainForm::MainForm(Program& program)
    : program_(program), windowBrush_(GetSysColorBrush(COLOR_WINDOW)),
      faceBrush_(GetSysColorBrush(COLOR_BTNFACE)) {}

// Destroyed here, while OnDestroy can still release the keys and put the
// display back.
MainForm::~MainForm() {
    if (IsWindow(hwnd())) {
        DestroyWindow(hwnd());
    }
    if (watching == this) {
        watching = nullptr;
    }
}

bool MainForm::Create() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterClassOnce(kBarClass, GetSysColorBrush(COLOR_BTNFACE), CS_DBLCLKS,
                      LoadIconW(instance, L"MAINICON"));
    // A bar with a thick frame and no caption, centred on the work area and
    // laid out for the DPI of the monitor it came up on.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    auto centred = [&](SIZE size) {
        return POINT{work.left + (work.right - work.left - size.cx) / 2,
                     work.top + (work.bottom - work.top - size.cy) / 2};
    };
    SIZE size = OuterSizeAt(dpi_);
    POINT place = centred(size);
    if (CreateWindowObject(kExStyle, kBarClass, kBarTitle, kStyle, place.x, place.y, size.cx,
                           size.cy, nullptr) == nullptr) {
        return false;
    }
    // At the DPI of the monitor it came up on, or as far below it as the bar
    // must go to fit that monitor's width.
    monitorDpi_ = win::DpiOf(hwnd());
    dpi_ = FittingDpi();
    size = OuterSizeAt(dpi_);
    place = centred(size);
    SetWindowPos(hwnd(), nullptr, place.x, place.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    font_ = win::Font(kFontFace, kFontHeight, SHIFTJIS_CHARSET, dpi_);
    win::CreateControls(hwnd(), kControls, font_.handle(), dpi_);
    FillTimeList(kInitialTimeChoices);
    win::ComboBox(control(IdTime)).Select(1);
    engineHost_ = std::make_unique<Win32EngineHost>(hwnd(), hostWnd_, [this] { PressEnded(); });
    engine_ = std::make_unique<FiringEngine>(program_.keys, *engineHost_);
    program_.keys.KeyWait = 0;
    watching = this;
    postedHook_.reset(
        SetWindowsHookExW(WH_GETMESSAGE, WheelWatchPosted, nullptr, GetCurrentThreadId()));
    AlignToHost();
    ShowWindow(hwnd(), SW_SHOW);
    UpdateWindow(hwnd());
    // What only a press needs is loaded once the bar is up.
    PostMessageW(hwnd(), kPrepareMessage, 0, 0);
    return true;
}

std::span<const win::ControlSpec> MainForm::Layout() {
    return kControls;
}

HWND MainForm::control(int id) const {
    return GetDlgItem(hwnd(), id);
}

bool MainForm::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || message.hwnd == timeEdit_ ||
        !IsChild(hwnd(), message.hwnd)) {
        return false;
    }
    HWND next = GetNextDlgTabItem(hwnd(), message.hwnd, GetKeyState(VK_SHIFT) < 0);
    if (next != nullptr) {
        SetFocus(next);
    }
    return true;
}

bool MainForm::FindHost() {
    if (IsWindow(hostWnd_)) {
        return true;
    }
    hostWnd_ = FindWindowW(host::kQ17Class.wide, nullptr);
    return hostWnd_ != nullptr;
}

void MainForm::EnableControls(ControlRange range, bool on) {
    for (int i = range.first; i <= range.last; ++i) {
        int id = kControlTable[i];
        EnableWindow(control(id), on);
        if (id == IdTime && timeEdit_ != nullptr) {
            EnableWindow(timeEdit_, on);
        }
    }
}

void MainForm::AlignToHost() {
    if (!FindHost()) {
        return;
    }
    win::ForegroundLockZero unlocked;
    if (IsIconic(hostWnd_)) {
        // Asked for without waiting: a hung host must not hold the bar. An
        // answer to the check comes after the restore, so the rectangle read
        // next is the restored one unless the host does not answer.
        win::ShowNoWait(hostWnd_, SW_RESTORE);
        win::Answers(hostWnd_);
    }
    RECT host{};
    GetWindowRect(hostWnd_, &host);
    SetForegroundWindow(hostWnd_);
    RECT bar{};
    GetWindowRect(hwnd(), &bar);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    geometry::Rect place = BarPlaceBesideHost(
        {host.left, host.top, host.right, host.bottom}, bar.right - bar.left, bar.bottom - bar.top,
        {work.left, work.top, work.right, work.bottom}, fullScreen_);
    SetWindowPos(hwnd(), nullptr, place.left, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetForegroundWindow(hwnd());
}

bool MainForm::RapidModeDown() const {
    return win::CheckBox(control(IdRapidMode)).Checked();
}

void MainForm::SetRapidModeDown(bool down) {
    win::CheckBox(control(IdRapidMode)).SetChecked(down);
}

std::wstring MainForm::TimeText() const {
    return win::WindowText(control(IdTime));
}

void MainForm::SetTimeText(const std::wstring& text) {
    SetWindowTextW(control(IdTime), text.c_str());
}

void MainForm::SetRapidMode(bool on) {
    SetRapidModeDown(on);
    RapidModeSwitch();
}

std::int32_t MainForm::TimeMs() const {
    return text::DecimalValue(TimeText());
}

void MainForm::RapidModeSwitch() {
    std::wstring kept = TimeText();
    if (RapidModeDown()) {
        SetCaption(IdSendKeys, kRapidStartCaption);
        SetCaption(IdTimeLabel, kIntervalLabel);
        FillTimeList(kRapidIntervalChoices);
    } else {
        SetCaption(IdSendKeys, kSendCaption);
        SetCaption(IdTimeLabel, kHoldLabel);
        FillTimeList(kHoldTimeChoices);
    }
    SetTimeText(kept);
}

void MainForm::FillTimeList(const std::array<const wchar_t*, 6>& items) {
    win::ComboBox box(control(IdTime));
    box.Clear();
    for (const wchar_t* item : items) {
        box.Add(item);
    }
}

void MainForm::SetCaption(int id, const wchar_t* text) {
    SetWindowTextW(control(id), text);
}

LRESULT MainForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam) {
            OnShown();
        }
        break;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        engineHost_->Dispatch(*engine_, static_cast<int>(wParam));
        return 0;
    case kPrepareMessage:
        win::PrepareTimerResolution();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            focusMemory_.Leave(hwnd());
        } else {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_LBUTTONDOWN:
        OnMouseDown();
        return 0;
    case WM_LBUTTONDBLCLK:
        if (!fullScreen_) {
            AlignToHost();
        }
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (reinterpret_cast<HWND>(lParam) == timeEdit_ ||
            reinterpret_cast<HWND>(lParam) == control(IdTime)) {
            return OnTimeColor(reinterpret_cast<HDC>(wParam));
        }
        break;
    case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam))) {
            return TRUE;
        }
        break;
    case WM_NCHITTEST:
        return OnHitTest(lParam);
    case WM_GETMINMAXINFO: {
        // The frame cannot resize the bar: its tracking size is its size.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE size = OuterSizeAt(dpi_);
        info->ptMinTrackSize = {size.cx, size.cy};
        info->ptMaxTrackSize = info->ptMinTrackSize;
        return 0;
    }
    case win::kWmGetDpiScaledSize:
        *reinterpret_cast<SIZE*>(lParam) = OuterSizeAt(LOWORD(wParam));
        return TRUE;
    case WM_DPICHANGED:
        OnDpiChanged(win::DpiChangedTo(wParam), lParam);
        return 0;
    case WM_DISPLAYCHANGE:
        FitToScreen();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_ENDSESSION:
        if (wParam) {
            engine_->StopTimers();
            LeaveFullScreenForGood();
            engine_->ReleaseAllKeys();
        }
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        break;
    }
    return Window::OnMessage(message, wParam, lParam);
}

void MainForm::OnShown() {
    if (!shownOnce_) {
        shownOnce_ = true;
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(control(IdTime), &info);
        timeEdit_ = info.hwndItem;
        SetTimeEditMargin();
        SetWindowSubclass(timeEdit_, TimeEditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
    SendMessageW(control(IdRapidMode), BM_SETSTYLE, BS_AUTOCHECKBOX | BS_PUSHLIKE, TRUE);
}

SIZE MainForm::OuterSizeAt(UINT dpi) const {
    const SIZE client{win::Scale(kClientWidth, dpi),
                      win::Scale(kBaseClientHeight, dpi) + win::SystemMetric(SM_CYCAPTION, dpi)};
    return win::OuterSize(client, kStyle, kExStyle, dpi);
}

UINT MainForm::FittingDpi() const {
    return win::FittingDpi(hwnd(), monitorDpi_,
                           [this](int dpi) { return OuterSizeAt(static_cast<UINT>(dpi)).cx; });
}

// The same layout, scaled anew, with a font made for it.
void MainForm::LayOutAt(UINT dpi) {
    dpi_ = dpi;
    font_ = win::LayOutControlsWithFont(hwnd(), kControls, kFontFace, kFontHeight, SHIFTJIS_CHARSET,
                                        dpi_);
    SetTimeEditMargin();
    const SIZE size = OuterSizeAt(dpi_);
    SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// On a monitor of another DPI: where the system suggests, laid out for it.
void MainForm::OnDpiChanged(UINT dpi, LPARAM suggested) {
    monitorDpi_ = dpi;
    win::MoveToSuggestedRect(hwnd(), suggested);
    LayOutAt(FittingDpi());
}

// After the display changed size (full-screen mode's 640 x 480 and back):
// the bar fits its width again.
void MainForm::FitToScreen() {
    const UINT dpi = FittingDpi();
    if (dpi != dpi_) {
        LayOutAt(dpi);
    }
}

void MainForm::SetTimeEditMargin() {
    if (timeEdit_ != nullptr) {
        SendMessageW(timeEdit_, EM_SETMARGINS, EC_LEFTMARGIN,
                     MAKELPARAM(win::Scale(kTimeEditMargin, dpi_), 0));
    }
}

// A command counts only when a user could have given it: the control its id
// names exists, is visible and enabled, and so is the bar (not while a
// dialog of its own is up), whatever window the message names as sender.
bool MainForm::CanCommand(int id) const {
    HWND named = control(id);
    return named != nullptr && (GetWindowLongPtrW(named, GWL_STYLE) & WS_VISIBLE) != 0 &&
           IsWindowEnabled(named) && IsWindowEnabled(hwnd());
}

void MainForm::OnCommand(int id, int code) {
    if (!CanCommand(id)) {
        return;
    }
    switch (id) {
    case IdSendKeys:
        btnSendKeysClick();
        break;
    case IdRapidMode:
        RapidModeSwitch();
        break;
    case IdKeySettings:
        btnKeySettingsClick();
        break;
    case IdTime:
        if (code == CBN_SETFOCUS || code == CBN_KILLFOCUS) {
            OnTimeFocus(code == CBN_SETFOCUS);
        }
        break;
    case IdSpeed:
        ToggleHostSpeed();
        break;
    case IdScreenMode:
        ToggleScreenMode();
        break;
    case IdQuit:
        PostMessageW(hwnd(), WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

// Back in the bar (Alt+Tab, a click on it, the emulator left), the control
// that had the focus has it again; at first the first control that takes it.
void MainForm::RestoreFocus() {
    focusMemory_.Restore(hwnd(), GetNextDlgTabItem(hwnd(), nullptr, FALSE));
}

void MainForm::OnMouseDown() {
    HWND focus = GetFocus();
    if (focus == control(IdTime) || (focus != nullptr && focus == timeEdit_)) {
        SetFocus(control(IdKeySettings));
        SetFocus(control(IdSendKeys));
    }
    win::DragByCaption(hwnd());
}

LRESULT MainForm::OnTimeColor(HDC dc) {
    SetBkColor(dc, GetSysColor(timeFocused_ ? COLOR_WINDOW : COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(timeFocused_ ? windowBrush_ : faceBrush_);
}

void MainForm::OnTimeFocus(bool focused) {
    if (!focused && text::DecimalValue(TimeText()) < kMinTimeBoxValue) {
        SetTimeText(std::to_wstring(kMinTimeBoxValue));
    }
    timeFocused_ = focused;
    InvalidateRect(control(IdTime), nullptr, TRUE);
    if (timeEdit_ != nullptr) {
        InvalidateRect(timeEdit_, nullptr, TRUE);
    }
}

bool MainForm::OnSetCursor(HWND over) {
    if (over == hwnd() || !IsButton(over)) {
        return false;
    }
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

LRESULT MainForm::OnHitTest(LPARAM lParam) {
    LRESULT hit = Window::OnMessage(WM_NCHITTEST, 0, lParam);
    if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        return HTBORDER; // the frame's edges are a plain border
    }
    return hit;
}

void MainForm::btnSendKeysClick() {
    SetForegroundWindow(hostWnd_);
    if (engine_->RapidRunning()) {
        engine_->StopRapid();
        win::RedrawSuspended frozen(hwnd());
        SetCaption(IdSendKeys, kRapidStartCaption);
        EnableControls(kAllButSend, true);
        return;
    }
    // Only a host that the system counts as hung is treated as missing: a
    // busy one takes the posted keys from its queue once it answers.
    if (!FindHost() || win::Hung(hostWnd_)) {
        return;
    }
    std::int32_t ms = text::DecimalValue(TimeText());
    if (RapidModeDown()) {
        EnableControls(kAllButSend, false);
        SetCaption(IdSendKeys, kRapidStopCaption);
        engineHost_->Start([&] { engine_->StartRapid(ms); });
    } else {
        EnableControls(kWholeTable, false);
        engineHost_->Start([&] { engine_->StartSingle(ms); });
    }
}

void MainForm::PressEnded() {
    EnableControls(kWholeTable, true);
}

void MainForm::btnKeySettingsClick() {
    {
        KeyCaptureForm dialog(program_, *this);
        if (dialog.Create(hwnd())) {
            dialog.ShowModal();
        }
    }
    EnableControls(kSendButton, !program_.keys.empty());
    if (IsWindowEnabled(control(IdSendKeys))) {
        SetFocus(control(IdSendKeys));
    }
}

void MainForm::ToggleHostSpeed() {
    if (!FindHost()) {
        return;
    }
    EnableControls(kWholeTable, false);
    // Returns within the drive's time limit even when the host hangs; the
    // caption changes only when the settings window took the click.
    if (win::SetHostNoWait(hostWnd_, win::NoWaitAction::Click)) {
        speedIsFull_ = !speedIsFull_;
        SetCaption(IdSpeed, speedIsFull_ ? kFullSpeedCaption : kNormalSpeedCaption);
    }
    EnableControls(kSendButton, !program_.keys.empty());
    EnableControls(kAllButSend, true);
    SetForegroundWindow(hostWnd_);
}

void MainForm::ToggleScreenMode() {
    if (fullScreen_) {
        BackFromFullScreen();
    } else {
        ToFullScreen();
    }
}

void MainForm::ToFullScreen() {
    if (!FindHost()) {
        return;
    }
    win::RedrawSuspended frozen(hwnd());
    RECT host{};
    GetWindowRect(hostWnd_, &host);
    savedHostPos_ = {host.left, host.top};
    displayMode_.Switch(640, 480, CDS_FULLSCREEN);
    FitToScreen();
    SetCaption(IdScreenMode, kWindowCaption);
    fullScreen_ = true;
    // The host's frame and caption off the screen, its menu bar shown, the
    // bar right under it; both above all other windows, the backdrop under
    // them: it takes no input, so the bar's buttons stay within reach.
    const geometry::Point corner = geometry::FullScreenCorner(win::MeasureLayout(hostWnd_), true);
    win::PlaceNoWait(hostWnd_, HWND_TOPMOST, corner.x, corner.y, 0, 0, SWP_NOSIZE);
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, corner.y + (host.bottom - host.top), 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    backdrop_.emplace();
    backdrop_->Create(kBackdropClass, L"", kBackdropPlace);
    backdrop_->ShowUnderTopmost();
}

void MainForm::BackFromFullScreen() {
    win::RedrawSuspended frozen(hwnd());
    displayMode_.Restore();
    FitToScreen();
    SetCaption(IdScreenMode, kFullScreenCaption);
    fullScreen_ = false;
    backdrop_.reset();
    SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PutHostBack();
    win::Answers(hostWnd_); // answered once it has moved, unless it hangs
    AlignToHost();
}

// Every way out (終了, a close request, the end of the session, destruction)
// puts the display and the host back first when full-screen mode is on.
void MainForm::OnClose() {
    engine_->StopTimers();
    if (timeEdit_ != nullptr) {
        RemoveWindowSubclass(timeEdit_, TimeEditProc, kSubclassId);
    }
    LeaveFullScreenForGood();
    DestroyWindow(hwnd());
}

void MainForm::LeaveFullScreenForGood() {
    if (!fullScreen_) {
        return;
    }
    fullScreen_ = false;
    displayMode_.Restore();
    if (FindHost()) {
        PutHostBack();
    }
    backdrop_.reset();
}

void MainForm::PutHostBack() {
    win::PlaceNoWait(hostWnd_, HWND_NOTOPMOST, savedHostPos_.x, savedHostPos_.y, 0, 0, SWP_NOSIZE);
}

void MainForm::OnDestroy() {
    engine_->StopTimers();
    LeaveFullScreenForGood();
    engine_->ReleaseAllKeys();
    if (watching == this) {
        watching = nullptr;
    }
    PostQuitMessage(0);
}

void MainForm::SetOpacity(int opacity) {
    opacity_ = opacity;
    LONG_PTR exStyle = GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    if (opacity_ == kMaxOpacity) {
        SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
        return;
    }
    SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd(), 0, static_cast<BYTE>(opacity_), LWA_ALPHA);
}

void MainForm::OnWheel(int delta) {
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == control(IdTime) || focus == timeEdit_)) {
        return;
    }
    SetOpacity(NextOpacity(opacity_, delta));
}

LRESULT CALLBACK MainForm::TimeEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR form) {
    auto* self = reinterpret_cast<MainForm*>(form);
    if (message == WM_CHAR) {
        wParam = FilterTimeChar(static_cast<std::uint32_t>(wParam));
    }
    if (wParam == 13) {
        wParam = 9; // Enter acts as Tab
    }
    if (message == WM_KEYDOWN && wParam == VK_TAB) {
        HWND next =
            GetNextDlgTabItem(self->hwnd(), self->control(IdTime), GetKeyState(VK_SHIFT) < 0);
        if (next != nullptr) {
            SetFocus(next);
        }
        return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// One notch of the wheel is one WM_MOUSEWHEEL taken from the thread's
// queue, whichever of the program's windows it is for. A control that passes
// it on to its parent sends it again: those deliveries do not count.
LRESULT CALLBACK MainForm::WheelWatchPosted(int code, WPARAM wParam, LPARAM lParam) {
    auto* posted = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && watching != nullptr &&
        posted->message == WM_MOUSEWHEEL) {
        watching->OnWheel(GET_WHEEL_DELTA_WPARAM(posted->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace q17::rapidkey
