// The stand-in emulator window: message handlers, logging and drawing.
#include "standin/emulator/standin_window.h"

#include <cstdarg>
#include <cstdio>
#include <future>

#include "standin/emulator/emulator_menus.h"
#include "standin/emulator/kana_layout.h"
#include "standin/emulator/key_names.h"
#include "win/scoped.h"

namespace q17::standin {

namespace {

constexpr size_t kShownKeys = 24;
constexpr size_t kScreenLines = 5;
constexpr size_t kScreenColumns = 48;
constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollTimerMs = 10; // the poll's fallback during modal loops
// The window is redrawn once key traffic has paused this long: a redraw in
// the middle of a burst would hold up the next key message, and so its
// timestamp, by the time the drawing takes.
constexpr UINT_PTR kRepaintTimer = 2;
constexpr UINT kRepaintQuietMs = 30;
constexpr UINT_PTR kHangTimer = 3;

std::wstring TitleOf(EmulatorKind kind) {
    std::string name = KindName(kind);
    return std::wstring(name.begin(), name.end()) + L" stand-in emulator — " + WindowClassOf(kind);
}

bool IsTopmost(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The emulated screen's dark blue, for as long as the window class lives.
HBRUSH ScreenBrush() {
    static HBRUSH brush = CreateSolidBrush(RGB(0, 0, 72));
    return brush;
}

// Created maximized, so that it also shows so without taking the foreground
// (there is no "show maximized, not activated" command).
DWORD StateStyle(WindowState state) {
    return state == WindowState::Maximized ? WS_MAXIMIZE : 0;
}

int ScrollToggle() {
    return GetKeyState(VK_SCROLL) & 1;
}

} // namespace

std::wstring ResumeEventName(HWND window) {
    wchar_t name[64];
    std::swprintf(name, 64, L"Local\\q17standin-resume-%08X",
                  static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)));
    return name;
}

StandinWindow::StandinWindow(const StandinOptions& options)
    : options_(options), log_(options.logPath), bigFont_(L"MS UI Gothic", -40, DEFAULT_CHARSET),
      smallFont_(L"MS UI Gothic", -16, DEFAULT_CHARSET), noWait_(options.noWait),
      scroll_(ScrollToggle()) {
    const wchar_t* className = WindowClassOf(options.kind);
    RegisterClassOnce(className, ScreenBrush(), CS_HREDRAW | CS_VREDRAW);
    CreateWindowObject(0, className, TitleOf(options.kind).c_str(),
                       WS_OVERLAPPEDWINDOW | StateStyle(options.state), options.x, options.y,
                       options.width, options.height, nullptr,
                       CreateEmulatorMenu(options.kind, noWait_));
    resume_ = CreateEventW(nullptr, FALSE, FALSE, ResumeEventName(hwnd()).c_str());
    Show();
    SetTimer(hwnd(), kScrollTimer, kScrollTimerMs, nullptr);
    LogReady();
    if (options.hangAfterMs >= 0) {
        SetTimer(hwnd(), kHangTimer, static_cast<UINT>(options.hangAfterMs), nullptr);
    }
}

StandinWindow::~StandinWindow() {
    CloseHandle(resume_);
}

void StandinWindow::StopHanging() {
    closing_ = true;
    SetEvent(resume_);
}

void StandinWindow::Show() {
    static constexpr int kCommands[][2] = {
        // {taking the foreground, not taking it} per WindowState
        {SW_SHOWNORMAL, SW_SHOWNOACTIVATE},
        {SW_SHOWMAXIMIZED, SW_SHOWNA},
        {SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE},
    };
    ShowWindow(hwnd(), kCommands[static_cast<int>(options_.state)][options_.noActivate ? 1 : 0]);
    if (!options_.noActivate) {
        SetForegroundWindow(hwnd());
    }
}

void StandinWindow::Hang(DWORD ms) {
    // Reset before closing_ is read: a StopHanging in between is never lost.
    ResetEvent(resume_);
    if (closing_) {
        return;
    }
    if (ms == INFINITE) {
        Log("HANG forever");
    } else {
        Log("HANG ms=%lu", ms);
    }
    WaitForSingleObject(resume_, ms);
    Log("RESUME");
}

void StandinWindow::PollScrollLock() {
    int scroll = ScrollToggle();
    if (scroll != scroll_) {
        scroll_ = scroll;
        Log("SCROLL %d", scroll);
        RepaintSoon();
    }
}

void StandinWindow::RepaintSoon() {
    SetTimer(hwnd(), kRepaintTimer, kRepaintQuietMs, nullptr);
}

void StandinWindow::Repaint() {
    KillTimer(hwnd(), kRepaintTimer);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT StandinWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
        // Taken as keys of the emulated keyboard: no menu keys, no beeps.
        OnKey(message, wParam, lParam);
        return 0;
    case WM_SYSCHAR:
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged();
        break;
    case WM_DISPLAYCHANGE:
        OnDisplayChange(lParam);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Log("FOCUS %d", message == WM_SETFOCUS ? 1 : 0);
        break;
    case WM_ACTIVATE:
        Log("ACTIVATE %d", LOWORD(wParam) == WA_INACTIVE ? 0 : 1);
        break;
    case kHangMessage:
        Hang(static_cast<DWORD>(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kRepaintTimer) {
            Repaint();
        } else if (wParam == kHangTimer) {
            KillTimer(hwnd(), kHangTimer);
            Hang(options_.hangForMs < 0 ? INFINITE : static_cast<DWORD>(options_.hangForMs));
        } else {
            PollScrollLock();
        }
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_CLOSE:
        // The loop's owner ends the window (RunStandin ends the process).
        Log("CLOSE");
        PostQuitMessage(0);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd(), kScrollTimer);
        settings_.reset();
        return 0;
    }
    return Window::OnMessage(message, wParam, lParam);
}

void StandinWindow::OnKey(UINT message, WPARAM wParam, LPARAM lParam) {
    const char* name = KeyMessageName(message);
    Log("KEY %s w=0x%02X l=0x%08X scroll=%d", name, static_cast<unsigned>(wParam),
        static_cast<unsigned>(lParam), ScrollToggle());
    wchar_t raw[64];
    std::swprintf(raw, 64, L"%hs w=0x%02X l=0x%08X", name, static_cast<unsigned>(wParam),
                  static_cast<unsigned>(lParam));
    lastMessage_ = raw;
    if (wParam == VK_SHIFT && (message == WM_KEYDOWN || message == WM_KEYUP)) {
        shiftDown_ = message == WM_KEYDOWN;
    }
    FollowKanaMode(message, wParam, lParam);
    if (message == WM_KEYDOWN) {
        ShowOnScreen(wParam);
    }
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR) {
        lastKeys_.push_back(message == WM_CHAR ? L"'" + std::wstring(1, wchar_t(wParam)) + L"'"
                                               : KeyName(wParam));
        if (lastKeys_.size() > kShownKeys) {
            lastKeys_.pop_front();
        }
    }
    RepaintSoon();
}

// Each emulator's own kana switch: Q17 reads the Scroll Lock toggle state,
// P8W toggles on a Scroll Lock press, NP2 and Xmill go to kana on a first
// press of the katakana key (0xF2) and leave it on its repeat or on the
// alphanumeric key (0xF0).
void StandinWindow::FollowKanaMode(UINT message, WPARAM wParam, LPARAM lParam) {
    bool firstPress = message == WM_KEYDOWN && (lParam & 0x40000000) == 0;
    switch (options_.kind) {
    case EmulatorKind::Q17:
        kanaMode_ = ScrollToggle() != 0;
        break;
    case EmulatorKind::P8W:
        if (firstPress && wParam == VK_SCROLL) {
            kanaMode_ = !kanaMode_;
        }
        break;
    case EmulatorKind::NP2:
    case EmulatorKind::Xmill:
        if (wParam == 0xF2 && message == WM_KEYDOWN) {
            kanaMode_ = firstPress;
        } else if (wParam == 0xF0) {
            kanaMode_ = false;
        }
        break;
    }
}

void StandinWindow::ShowOnScreen(WPARAM wParam) {
    if (wParam == VK_RETURN) {
        screen_.emplace_back();
        if (screen_.size() > kScreenLines) {
            screen_.pop_front();
        }
        return;
    }
    bool keypad = wParam >= VK_NUMPAD0 && wParam <= VK_DIVIDE;
    wchar_t ch = kanaMode_ && !keypad && wParam != VK_SPACE ? KanaOfKey(wParam, shiftDown_)
                                                            : LetterOfKey(wParam, shiftDown_);
    if (ch != 0 && screen_.back().size() < kScreenColumns) {
        screen_.back() += ch;
    }
}

void StandinWindow::OnCommand(WORD id) {
    Log("COMMAND id=0x%04X", id);
    bool menuNoWait = options_.kind == EmulatorKind::NP2 || options_.kind == EmulatorKind::Xmill;
    if (options_.kind == EmulatorKind::Q17 &&
        (id == kSettingsCommand || (options_.commandFfff && id == 0xFFFF))) {
        OpenSettings();
    } else if (menuNoWait && id == kNoWaitCommand) {
        ToggleMenuNoWait();
    } else if (id == kExitCommand) {
        PostMessageW(hwnd(), WM_CLOSE, 0, 0);
    }
}

void StandinWindow::OnWindowPosChanged() {
    RECT rect;
    GetWindowRect(hwnd(), &rect);
    int topmost = IsTopmost(hwnd()) ? 1 : 0;
    if (EqualRect(&rect, &loggedRect_) && topmost == loggedTopmost_) {
        return;
    }
    loggedRect_ = rect;
    loggedTopmost_ = topmost;
    // Where the picture (client area) and the caption's bottom edge (where
    // the menu bar starts) then lie on the screen, read in the window's own
    // process and DPI.
    POINT client{0, 0};
    ClientToScreen(hwnd(), &client);
    TITLEBARINFO caption{};
    caption.cbSize = sizeof caption;
    GetTitleBarInfo(hwnd(), &caption);
    Log("MOVE x=%ld y=%ld w=%ld h=%ld topmost=%d client_x=%ld client_y=%ld caption_bottom=%ld",
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, topmost, client.x,
        client.y, caption.rcTitleBar.bottom);
}

void StandinWindow::OnDisplayChange(LPARAM lParam) {
    Log("DISPLAY %dx%d", LOWORD(lParam), HIWORD(lParam));
}

void StandinWindow::OpenSettings() {
    if (options_.dialogNever) {
        return;
    }
    if (settings_ != nullptr && settings_->hwnd() != nullptr) {
        ShowWindow(settings_->hwnd(), SW_SHOWNA);
        return;
    }
    SettingsBehaviour behaviour{options_.dialogTab, options_.tabStuck};
    settings_ =
        std::make_unique<SettingsWindow>(noWait_, behaviour, [this](bool on) { ApplyNoWait(on); });
    Log("SETTINGS tab=%d", settings_->openedTab());
}

void StandinWindow::ApplyNoWait(bool on) {
    noWait_ = on;
    Log("NOWAIT %d", on ? 1 : 0);
    RepaintSoon();
}

void StandinWindow::ToggleMenuNoWait() {
    noWait_ = !noWait_;
    CheckMenuItem(GetMenu(hwnd()), kNoWaitCommand,
                  MF_BYCOMMAND | (noWait_ ? MF_CHECKED : MF_UNCHECKED));
    Log("MENUNOWAIT %d", noWait_ ? 1 : 0);
    RepaintSoon();
}

void StandinWindow::LogReady() {
    Log("READY hwnd=0x%08X class=%s thread=%lu display=%dx%d scroll=%d",
        static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hwnd())), KindName(options_.kind),
        GetCurrentThreadId(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
        scroll_);
}

void StandinWindow::Log(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log_.Write(line);
}

void StandinWindow::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd(), &paint);
    RECT client;
    GetClientRect(hwnd(), &client);
    SetBkMode(dc, TRANSPARENT);

    std::wstring status = std::wstring(WindowClassOf(options_.kind)) + L"    Scroll Lock: " +
                          (scroll_ ? L"on" : L"off") + L"    No wait: " +
                          (noWait_ ? L"on" : L"off") + L"    " + lastMessage_;
    RECT statusRect = {client.left + 12, client.top + 8, client.right - 12, client.top + 32};
    SelectObject(dc, smallFont_.handle());
    SetTextColor(dc, RGB(160, 200, 160));
    DrawTextW(dc, status.c_str(), -1, &statusRect, DT_SINGLELINE | DT_NOPREFIX);

    std::wstring keys;
    for (const std::wstring& key : lastKeys_) {
        keys += (keys.empty() ? L"" : L" ") + key;
    }
    RECT keysRect = {client.left + 12, client.top + 40, client.right - 12, client.bottom - 140};
    SelectObject(dc, bigFont_.handle());
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, keys.c_str(), -1, &keysRect, DT_WORDBREAK | DT_NOPREFIX);

    // The same keys as the emulated machine reads them, kana in kana mode.
    std::wstring screen = kanaMode_ ? L"カナ" : L"英数";
    for (const std::wstring& line : screen_) {
        screen += L"\n" + line;
    }
    RECT screenRect = {client.left + 12, client.bottom - 132, client.right - 12, client.bottom - 8};
    SetTextColor(dc, RGB(255, 220, 120));
    DrawTextW(dc, screen.c_str(), -1, &screenRect, DT_NOPREFIX);
    EndPaint(hwnd(), &paint);
}

namespace {

// Dispatches messages and polls Scroll Lock at least every millisecond
// until WM_QUIT.
void RunMessageLoop(StandinWindow& window) {
    win::TimerResolution1ms resolution;
    for (;;) {
        MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                return;
            }
            DispatchMessageW(&msg);
        }
        window.PollScrollLock();
    }
}

} // namespace

void RunStandin(const StandinOptions& options) {
    StandinWindow window(options);
    RunMessageLoop(window);
    // Ends with the window still up: under Wine without a window manager,
    // destroying a window that has a caption blocks for about two seconds.
    ExitProcess(0);
}

StandinThread::StandinThread(const StandinOptions& options) {
    std::promise<HWND> created;
    std::future<HWND> window = created.get_future();
    thread_ = std::thread([&options, &created, this] {
        threadId_ = GetCurrentThreadId();
        window_ = std::make_unique<StandinWindow>(options);
        created.set_value(window_->hwnd());
        RunMessageLoop(*window_);
    });
    hwnd_ = window.get();
}

StandinThread::~StandinThread() {
    window_->StopHanging();
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    thread_.join();
    // The window went with its thread; what the object still holds are
    // handles that no longer exist.
    window_.reset();
}

} // namespace q17::standin
