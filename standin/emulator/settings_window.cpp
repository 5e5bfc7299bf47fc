// The settings window's controls, tab switching and OK/cancel handling.
#include "standin/emulator/settings_window.h"

#include <commctrl.h>

#include <algorithm>

#include "win/controls.h"

namespace q17::standin {

namespace {

constexpr wchar_t kClassName[] = L"Q17StandinSettings";
constexpr int kTabsId = 100;
constexpr int kNoWaitId = 101;
constexpr int kPageCount = 2;
constexpr const wchar_t* kPageTitles[kPageCount] = {L"CPU", L"画面"};
// Fixed tab size, so that client point (23, 12) is inside the first tab.
constexpr int kTabWidth = 72, kTabHeight = 22;

// No caption: under Wine without a window manager, hiding a captioned
// window blocks its thread for about two seconds.
constexpr DWORD kStyle = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;

constexpr win::ControlSpec kControls[] = {
    {WC_TABCONTROLW, kTabsId, L"", 8, 8, 304, 150,
     WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FIXEDWIDTH | WS_TABSTOP},
    {L"BUTTON", IDOK, L"OK", 152, 166, 76, 24, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {L"BUTTON", IDCANCEL, L"キャンセル", 236, 166, 76, 24, WS_VISIBLE | WS_TABSTOP},
};

// The pages lie over the tab strip's display area as direct children of
// the window (not of the tab strip).
constexpr RECT kPageRect = {14, 40, 306, 152};

constexpr win::ControlSpec kCpuPage[] = {
    {L"BUTTON", kNoWaitId, L"速度調整省略(&N)", 12, 12, 200, 20,
     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
};
constexpr win::ControlSpec kScreenPage[] = {
    {L"BUTTON", 102, L"垂直同期(&V)", 12, 12, 200, 20, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
};

HWND CreatePage(HWND parent, const wchar_t* title) {
    return CreateWindowExW(WS_EX_CONTROLPARENT, WC_DIALOG, title, WS_CHILD | WS_CLIPSIBLINGS,
                           kPageRect.left, kPageRect.top, kPageRect.right - kPageRect.left,
                           kPageRect.bottom - kPageRect.top, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

SettingsWindow::SettingsWindow(bool noWait, SettingsBehaviour behaviour, ApplyHandler onApply)
    : noWait_(noWait), behaviour_(behaviour), onApply_(std::move(onApply)) {
    RegisterClassOnce(kClassName, GetSysColorBrush(COLOR_BTNFACE));
    CreateWindowObject(WS_EX_CONTROLPARENT, kClassName, L"設定", kStyle, 200, 160, 322, 200,
                       nullptr);
    // Shown without activation: Wine then leaves it unmanaged, so that hiding
    // it does not block the thread.
    ShowWindow(hwnd(), SW_SHOWNA);
}

LRESULT SettingsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_NOTIFY:
        // Any notification of the tab strip shows the page of its selection,
        // read from the strip itself: lParam is not read, so a notification
        // sent from another process with a pointer of its own does no harm.
        if (wParam == kTabsId) {
            OnTabChange();
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd());
        return 0;
    }
    return Window::OnMessage(message, wParam, lParam);
}

void SettingsWindow::OnCreate() {
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    std::vector<HWND> controls = win::CreateControls(hwnd(), kControls, font);
    tabs_ = controls[0];
    SendMessageW(tabs_, TCM_SETITEMSIZE, 0, MAKELPARAM(kTabWidth, kTabHeight));
    for (int i = 0; i < kPageCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kPageTitles[i]);
        SendMessageW(tabs_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        pages_[i] = CreatePage(hwnd(), kPageTitles[i]);
        SetWindowPos(pages_[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    noWaitBox_ = win::CreateControls(pages_[0], kCpuPage, font)[0];
    win::CreateControls(pages_[1], kScreenPage, font);
    SendMessageW(noWaitBox_, BM_SETCHECK, noWait_ ? BST_CHECKED : BST_UNCHECKED, 0);
    int tab = std::clamp(behaviour_.initialTab, 0, kPageCount - 1);
    if (behaviour_.tabStuck && tab == 0) {
        tab = 1;
    }
    SelectTab(tab);
    openedTab_ = tab;
}

void SettingsWindow::OnCommand(WORD id) {
    if (id == IDOK) {
        onApply_(SendMessageW(noWaitBox_, BM_GETCHECK, 0, 0) == BST_CHECKED);
        DestroyWindow(hwnd());
    } else if (id == IDCANCEL) {
        DestroyWindow(hwnd());
    }
}

void SettingsWindow::OnTabChange() {
    int tab = static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
    SelectTab(behaviour_.tabStuck && tab == 0 ? 1 : tab);
}

void SettingsWindow::SelectTab(int tab) {
    SendMessageW(tabs_, TCM_SETCURSEL, tab, 0);
    for (int i = 0; i < kPageCount; ++i) {
        ShowWindow(pages_[i], i == tab ? SW_SHOW : SW_HIDE);
    }
}

} // namespace q17::standin
