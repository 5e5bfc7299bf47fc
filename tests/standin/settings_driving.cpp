// Settings-window lookup and clicks, by class and title as a remote program
// finds them.
#include "tests/standin/settings_driving.h"

#include <commctrl.h>

#include <string>

namespace q17::test {

namespace {

BOOL CALLBACK MatchSettingsTitle(HWND window, LPARAM found) {
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    if (std::wstring(title) != L"設定") {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

} // namespace

HWND FindSettingsWindow(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(thread, MatchSettingsTitle, reinterpret_cast<LPARAM>(&found));
    return found;
}

SettingsParts PartsOf(HWND settings) {
    SettingsParts parts;
    parts.tabs = FindWindowExW(settings, nullptr, L"SysTabControl32", nullptr);
    parts.ok = FindWindowExW(settings, nullptr, L"Button", L"OK");
    parts.page = FindWindowExW(settings, nullptr, L"#32770", L"CPU");
    parts.box = FindWindowExW(parts.page, nullptr, L"Button", L"速度調整省略(&N)");
    return parts;
}

void ClickFirstTab(HWND tabs) {
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, 0x000C0017);
    SendMessageW(tabs, WM_LBUTTONUP, 0, 0x000C0017);
}

int SelectedTab(HWND tabs) {
    return static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

} // namespace q17::test
