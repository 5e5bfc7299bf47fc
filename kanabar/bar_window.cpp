// The bar window: controls from the form description, one handler per
// message or command, and the view and thread operations of the bar's logic.
#include "kanabar/bar_window.h"

#include <utility>

#include "kanabar/form_main.h"
#include "win/check_box.h"
#include "win/clock.h"
#include "win/dpi.h"
#include "win/scoped.h"
#include "win/text.h"

namespace q17::kanabar {

namespace {

constexpr wchar_t kConnectFailure[] = L"接続に失敗しました";
constexpr WPARAM kMoveByCaption = 0xF012; // SC_MOVE | HTCAPTION
// The end of a wait between keys that is left to the clock alone: a message
// handled this close to the end would make the key late.
constexpr std::int64_t kPumpSlackUs = 1500;

bool KeyHeld(int key) {
    return GetKeyState(key) < 0;
}

HMENU CreatePopup() {
    HMENU menu = CreatePopupMenu();
    for (const MenuSpec& item : kPopupMenu) {
        if (item.id == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.id), item.text);
        }
    }
    return menu;
}

// A click of a hidden or disabled control, or of no control of the bar, is
// one that no user could give (another program sent it): it is ignored. The
// control is the one the command's id names, whatever window it claims to
// come from.
bool Clickable(HWND control) {
    return control != nullptr && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0 &&
           IsWindowEnabled(control);
}

} // namespace

TfrmMain::TfrmMain(const Settings& settings)
    : display_([this] { FitToScreen(); }),
      bar_(settings, BarPorts{host_, *this, *this, frmBack_, display_}) {}

TfrmMain::~TfrmMain() {
    if (hwnd() != nullptr) {
        DestroyWindow(hwnd());
    }
}

bool TfrmMain::Create() {
    RegisterClassOnce(kClassName, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), CS_DBLCLKS,
                      LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
    if (CreateWindowObject(0, kClassName, kCaption, WS_POPUP | WS_CLIPCHILDREN, kBarLeft, kBarTop,
                           kBarWidth, kBarHeight, nullptr) == nullptr) {
        return false;
    }
    // Laid out for the DPI of the monitor the bar came up on, or as far
    // below it as the bar must go to fit that monitor's width.
    monitorDpi_ = win::DpiOf(hwnd());
    dpi_ = FittingDpi();
    font_ = win::Font(kFontFace, kFontHeight, SHIFTJIS_CHARSET, dpi_);
    const Size size = BarSize();
    SetWindowPos(hwnd(), nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    win::CreateControls(hwnd(), kControls, font_.handle(), dpi_);
    pnlTitlebar_.Create(hwnd(), dpi_);
    popupMenu_.reset(CreatePopup());
    win::CheckBox(Control(IDC_CBDISPMENU)).SetChecked(true);
    // No length limit on either box, for long pasted texts.
    SendMessageW(Control(IDC_EDT2B), EM_SETLIMITTEXT, 0, 0);
    SendMessageW(Control(IDC_EDTKANA), EM_SETLIMITTEXT, 0, 0);
    if (!frmBack_.Create([this] { bar_.FormDblClick(); })) {
        return false;
    }
    bar_.FormCreate();
    ShowWindow(hwnd(), SW_SHOW);
    FocusInput();
    return true;
}

int TfrmMain::Run() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        Dispatch(msg);
    }
    return static_cast<int>(msg.wParam);
}

void TfrmMain::Dispatch(MSG& msg) {
    if (msg.hwnd == Control(IDC_EDT2B) &&
        (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
        OnEdt2bKey(msg.wParam);
    }
    // The dialog manager gives Tab order, mnemonics and the default button.
    if (hwnd() == nullptr || !IsDialogMessageW(hwnd(), &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

HWND TfrmMain::Control(int id) const {
    return GetDlgItem(hwnd(), id);
}

LRESULT TfrmMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0) {
            OnCommand(LOWORD(wParam), HIWORD(wParam));
        } else if (HIWORD(wParam) == 0) {
            OnMenuCommand(LOWORD(wParam));
        }
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDC_BTNSEND, DC_HASDEFID);
    case WM_PAINT:
        OnPaint();
        return 0;
    case win::kWmGetDpiScaledSize: {
        const UINT dpi = LOWORD(wParam);
        *reinterpret_cast<SIZE*>(lParam) = {win::Scale(kBarWidth, dpi),
                                            win::Scale(kBarHeight, dpi)};
        return TRUE;
    }
    case WM_DPICHANGED:
        OnDpiChanged(win::DpiChangedTo(wParam), lParam);
        return 0;
    case WM_DISPLAYCHANGE:
        FitToScreen();
        return 0;
    case WM_LBUTTONDBLCLK:
        bar_.PanelDblClick();
        return 0;
    case WM_CONTEXTMENU:
        ShowPopupMenu(lParam);
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam));
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_CLOSE: // Alt+F4, the taskbar's Close, another program, or ExitApp
        bar_.FormClose();
        DestroyWindow(hwnd());
        return 0;
    case WM_ENDSESSION: // the process may end as soon as this returns
        if (wParam != FALSE) {
            bar_.FormClose();
        }
        return 0;
    case WM_DESTROY:
        closed_ = true;
        PostQuitMessage(0);
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

void TfrmMain::OnCommand(int id, int code) {
    if (id == IDC_EDT2B) {
        if (code == EN_CHANGE) {
            OnEdt2bTextChanged();
        }
        return;
    }
    if (code != BN_CLICKED || !Clickable(Control(id))) {
        return;
    }
    switch (id) {
    case IDC_BTNSEND: {
        win::TimerResolution1ms exactWaits;
        bar_.btnSendClick();
        break;
    }
    case IDC_CBDISPMENU:
        bar_.cbDispMenuClick(MenuBoxTicked());
        break;
    case IDC_BTNBACK2WINDOWS:
        bar_.Back2Windows();
        break;
    case IDC_BTNEXIT:
        bar_.ExitApp();
        break;
    case IDC_BTNFULLSCREEN:
        bar_.ToFullScreen();
        break;
    default:
        break;
    }
}

void TfrmMain::OnMenuCommand(int id) {
    if ((GetMenuState(popupMenu_.get(), static_cast<UINT>(id), MF_BYCOMMAND) &
         (MF_GRAYED | MF_DISABLED)) != 0) {
        return;
    }
    switch (id) {
    case IDM_FULLSCREEN:
        bar_.ToFullScreen();
        break;
    case IDM_BACK2WINDOWS:
        bar_.Back2Windows();
        break;
    case IDM_EXIT:
        bar_.ExitApp();
        break;
    default:
        break;
    }
}

// What the dialog manager does for a dialog, after Alt+Tab and a click on
// the panel alike (the input box at first).
void TfrmMain::OnActivate(WORD state) {
    if (state == WA_INACTIVE) {
        focusMemory_.Leave(hwnd());
    } else {
        RestoreFocus();
    }
}

void TfrmMain::RestoreFocus() {
    focusMemory_.Restore(hwnd(), Control(IDC_EDT2B));
}

// The panel that fills the bar: a plain raised bevel.
void TfrmMain::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd(), &paint);
    RECT client;
    GetClientRect(hwnd(), &client);
    DrawEdge(dc, &client, BDR_RAISEDOUTER, BF_RECT);
    EndPaint(hwnd(), &paint);
}

UINT TfrmMain::FittingDpi() const {
    return win::FittingDpi(hwnd(), monitorDpi_, [](int dpi) { return win::Scale(kBarWidth, dpi); });
}

// The same layout, scaled anew, with a font made for it.
void TfrmMain::LayOutAt(UINT dpi) {
    dpi_ = dpi;
    font_ = win::LayOutControlsWithFont(hwnd(), kControls, kFontFace, kFontHeight, SHIFTJIS_CHARSET,
                                        dpi_);
    pnlTitlebar_.LayOut(dpi_);
    const Size size = BarSize();
    SetWindowPos(hwnd(), nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// On a monitor of another DPI: where the system suggests, laid out for it.
void TfrmMain::OnDpiChanged(UINT dpi, LPARAM suggested) {
    monitorDpi_ = dpi;
    win::MoveToSuggestedRect(hwnd(), suggested);
    LayOutAt(FittingDpi());
}

// After the display changed size (full-screen mode's 640 x 480 and back):
// the bar fits its width again.
void TfrmMain::FitToScreen() {
    const UINT dpi = FittingDpi();
    if (dpi != dpi_) {
        LayOutAt(dpi);
    }
}

void TfrmMain::ShowPopupMenu(LPARAM position) {
    POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    if (position == -1) { // from the keyboard
        at = {0, 0};
        ClientToScreen(hwnd(), &at);
    }
    TrackPopupMenu(popupMenu_.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd(),
                   nullptr);
}

void TfrmMain::OnEdt2bKey(WPARAM key) {
    Modifiers modifiers{KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL), KeyHeld(VK_MENU)};
    win::TimerResolution1ms exactWaits;
    bar_.edt2bKeyDown(static_cast<std::uint8_t>(key), modifiers);
}

void TfrmMain::OnEdt2bTextChanged() {
    std::string text = win::ToCp932Marked(win::WindowText(Control(IDC_EDT2B)));
    win::TimerResolution1ms exactWaits;
    bar_.edt2bChange(text);
}

void TfrmMain::ShowConnectFailure() {
    MessageBoxW(hwnd(), kConnectFailure, kCaption, MB_OK);
}

void TfrmMain::BringToFront() {
    SetForegroundWindow(hwnd());
}

void TfrmMain::FocusInput() {
    SetFocus(Control(IDC_EDT2B));
}

std::string TfrmMain::KanaText() {
    return win::ToCp932Marked(win::WindowText(Control(IDC_EDTKANA)));
}

void TfrmMain::ShowSending(bool sending) {
    SendMessageW(Control(IDC_EDT2B), EM_SETREADONLY, sending, 0);
    SendMessageW(Control(IDC_EDTKANA), EM_SETREADONLY, sending, 0);
    EnableWindow(Control(IDC_BTNSEND), !sending);
}

void TfrmMain::SetInputText(std::string_view text) {
    SetWindowTextW(Control(IDC_EDT2B), win::FromCp932(text).c_str());
}

void TfrmMain::SetKanaText(std::string_view text) {
    SetWindowTextW(Control(IDC_EDTKANA), win::FromCp932(text).c_str());
}

Size TfrmMain::BarSize() {
    return {win::Scale(kBarWidth, dpi_), win::Scale(kBarHeight, dpi_)};
}

void TfrmMain::MoveTo(int left, int top) {
    SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect TfrmMain::BarRect() {
    RECT rect{};
    GetWindowRect(hwnd(), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void TfrmMain::SetTopmost(bool topmost) {
    SetWindowPos(hwnd(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TfrmMain::ShowCommand(Command command, bool visible) {
    static constexpr int kIds[] = {IDC_BTNFULLSCREEN, IDC_BTNBACK2WINDOWS, IDC_PNLTITLEBAR,
                                   IDC_CBDISPMENU};
    ShowWindow(Control(kIds[static_cast<int>(command)]), visible ? SW_SHOWNA : SW_HIDE);
}

void TfrmMain::EnableMenuItem(MenuItem item, bool enabled) {
    UINT id = item == MenuItem::mnuPopFullScreen ? IDM_FULLSCREEN : IDM_BACK2WINDOWS;
    ::EnableMenuItem(popupMenu_.get(), id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool TfrmMain::MenuBoxTicked() {
    return win::CheckBox(Control(IDC_CBDISPMENU)).Checked();
}

void TfrmMain::TickMenuBox() {
    win::CheckBox(Control(IDC_CBDISPMENU)).SetChecked(true);
}

void TfrmMain::ShowBar(bool visible) {
    ShowWindow(hwnd(), visible ? SW_SHOW : SW_HIDE);
}

void TfrmMain::Close() {
    SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void TfrmMain::PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            closed_ = true;
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the main loop
            return;
        }
        Dispatch(msg);
    }
}

void TfrmMain::GiveBackUserKeys() {
    if (closed_) {
        userKeys_.GiveBackReleases();
    } else {
        userKeys_.GiveBack();
    }
}

// Waits end on a schedule, so that posting and pumping between two waits
// do not lengthen the gaps between keys. The bar's messages are handled as
// they come until shortly before the end, so that 終了 acts at once however
// long the wait; the last stretch is timed by the clock alone.
void TfrmMain::Sleep(int milliseconds) {
    const std::int64_t end = pacer_.WaitEnd(win::NowMicroseconds(), milliseconds);
    for (std::int64_t remaining = end - win::NowMicroseconds();
         remaining > kPumpSlackUs && !closed_; remaining = end - win::NowMicroseconds()) {
        MsgWaitForMultipleObjectsEx(0, nullptr,
                                    static_cast<DWORD>((remaining - kPumpSlackUs) / 1000),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        PumpMessages();
    }
    if (!closed_) {
        win::WaitUntilMicroseconds(end);
    }
}

bool TfrmMain::TitleStrip::Create(HWND bar, UINT dpi) {
    RegisterClassOnce(kTitlebar.className, reinterpret_cast<HBRUSH>(COLOR_ACTIVECAPTION + 1));
    const RECT place = win::ScaledPlace(kTitlebar, dpi);
    return CreateWindowObject(
               kTitlebar.exStyle, kTitlebar.className, kTitlebar.text, WS_CHILD | kTitlebar.style,
               place.left, place.top, place.right - place.left, place.bottom - place.top, bar,
               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTitlebar.id))) != nullptr;
}

void TfrmMain::TitleStrip::LayOut(UINT dpi) {
    const RECT place = win::ScaledPlace(kTitlebar, dpi);
    SetWindowPos(hwnd(), nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TfrmMain::TitleStrip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        pnlTitlebarMouseDown(wParam, lParam);
        return 0;
    case WM_PAINT: {
        // Raised inner and lowered outer bevel.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd(), &paint);
        RECT client;
        GetClientRect(hwnd(), &client);
        DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
        EndPaint(hwnd(), &paint);
        return 0;
    }
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

// With the left button held, the system drags the bar until it is released.
void TfrmMain::TitleStrip::pnlTitlebarMouseDown(WPARAM buttons, LPARAM position) {
    if ((buttons & MK_LBUTTON) == 0) {
        return;
    }
    ReleaseCapture();
    SendMessageW(GetParent(hwnd()), WM_SYSCOMMAND, kMoveByCaption, position);
}

} // namespace q17::kanabar
