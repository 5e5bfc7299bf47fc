// Driving the host emulator's settings window "設定" from another process:
// open it with the command of item 11 of its first menu, find it among the
// host thread's windows, select its first tab and reach the CPU page's
// full-speed box and the OK button.
#pragma once

#include <windows.h>

namespace q17::win {

// How long each wait for the host's answer lasts before it gives up.
constexpr DWORD kHostSettingsWaitMs = 5000;

// The command of the item at position 11 (separators counted) of the host's
// first drop-down menu, as a WM_COMMAND low word. A menu that cannot be
// read gives 0xFFFF, as GetMenuItemID's -1 does.
WORD SettingsCommandId(HWND host);

// Sends the settings command to the host (synchronously: the host opens the
// window modelessly and returns).
void OpenHostSettings(HWND host);

// Polls the top-level windows of the host's thread every 50 ms for one
// titled "設定", hides it at once and returns it; null after the time limit.
HWND WaitForSettingsWindow(DWORD hostThread, DWORD timeoutMs = kHostSettingsWaitMs);

// The settings window's parts (null when missing).
struct SettingsControls {
    HWND tabs = nullptr;      // the "SysTabControl32"
    HWND ok = nullptr;        // the direct child "Button" "OK"
    HWND noWaitBox = nullptr; // "速度調整省略(&N)" on the "#32770" page "CPU"
};
SettingsControls FindSettingsControls(HWND settings);

// A click at client point (23, 12) of the tab strip: its first tab.
void ClickFirstTab(HWND tabs);

// Polls the tab strip every 50 ms until the low byte of its selection is 0;
// false after the time limit.
bool WaitForFirstTab(HWND tabs, DWORD timeoutMs = kHostSettingsWaitMs);

} // namespace q17::win
