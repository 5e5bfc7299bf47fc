// Working the stand-in's settings window "設定" as a remote program does:
// find it among the host thread's windows, reach its parts, click its first
// tab.
#pragma once

#include <windows.h>

namespace q17::test {

// The first top-level window of the thread titled "設定"; null when none.
HWND FindSettingsWindow(DWORD thread);

struct SettingsParts {
    HWND tabs = nullptr; // the direct child "SysTabControl32"
    HWND ok = nullptr;   // the direct child "Button" "OK"
    HWND page = nullptr; // the direct child "#32770" "CPU"
    HWND box = nullptr;  // the page's "Button" "速度調整省略(&N)"
};
SettingsParts PartsOf(HWND settings);

// WM_LBUTTONDOWN and WM_LBUTTONUP at client point (23, 12) of the tab strip.
void ClickFirstTab(HWND tabs);

// The tab strip's current selection.
int SelectedTab(HWND tabs);

} // namespace q17::test
