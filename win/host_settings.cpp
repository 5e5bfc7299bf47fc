// Settings-window driving with time-limited polls.
#include "win/host_settings.h"

#include <commctrl.h>

#include <cwchar>

namespace q17::win {

namespace {

constexpr DWORD kPollMs = 50;
constexpr int kSettingsItem = 11;
constexpr LPARAM kFirstTabPoint = MAKELPARAM(23, 12);

struct SettingsSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindSettingsWindow(HWND window, LPARAM data) {
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    if (std::wcscmp(title, L"設定") != 0) {
        return TRUE;
    }
    ShowWindow(window, SW_HIDE);
    reinterpret_cast<SettingsSearch*>(data)->found = window;
    return FALSE;
}

} // namespace

WORD SettingsCommandId(HWND host) {
    HMENU first = GetSubMenu(GetMenu(host), 0);
    return LOWORD(GetMenuItemID(first, kSettingsItem));
}

void OpenHostSettings(HWND host) {
    SendMessageW(host, WM_COMMAND, MAKEWPARAM(SettingsCommandId(host), 0), 0);
}

HWND WaitForSettingsWindow(DWORD hostThread, DWORD timeoutMs) {
    SettingsSearch search;
    DWORD start = GetTickCount();
    for (;;) {
        EnumThreadWindows(hostThread, FindSettingsWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || GetTickCount() - start >= timeoutMs) {
            return search.found;
        }
        Sleep(kPollMs);
    }
}

SettingsControls FindSettingsControls(HWND settings) {
    SettingsControls controls;
    controls.tabs = FindWindowExW(settings, nullptr, WC_TABCONTROLW, nullptr);
    controls.ok = FindWindowExW(settings, nullptr, L"Button", L"OK");
    HWND page = FindWindowExW(settings, nullptr, L"#32770", L"CPU");
    controls.noWaitBox = FindWindowExW(page, nullptr, L"Button", L"速度調整省略(&N)");
    return controls;
}

void ClickFirstTab(HWND tabs) {
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, kFirstTabPoint);
    SendMessageW(tabs, WM_LBUTTONUP, 0, kFirstTabPoint);
}

bool WaitForFirstTab(HWND tabs, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while ((SendMessageW(tabs, TCM_GETCURSEL, 0, 0) & 0xFF) != 0) {
        if (GetTickCount() - start >= timeoutMs) {
            return false;
        }
        Sleep(kPollMs);
    }
    return true;
}

} // namespace q17::win
