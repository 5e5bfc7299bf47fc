// Driving the host emulator's settings window "設定" from another process:
// open it with the command of item 11 of its first menu, find it among the
// host thread's windows, select its first tab and reach the CPU page's
// full-speed box and the OK button.
#pragma once

#include <windows.h>

namespace q17::win {

// How long the whole drive may take before it gives up.
constexpr DWORD kHostSettingsWaitMs = 5000;

// What SetHostNoWait does with the full-speed box "速度調整省略(&N)".
enum class NoWaitAction {
    Click,  // clicks it: toggles the setting
    Tick,   // makes it ticked (clicks it only when it is not)
    Untick, // makes it unticked
};

// The whole drive: sends the settings command, hides the window when it
// appears, selects its first tab, acts on the box and clicks OK. Every call
// on the host's windows is time-limited, so the drive returns within
// kHostSettingsWaitMs (and a moment) even when the host stops answering.
// True when OK was clicked. When it gives up after the window appeared, the
// window is shown again (without taking the foreground; at once, or when a
// hung host pumps again), so that the user can see it and close it. While a
// call waits for the host, what other threads send to the caller's thread is
// handled (posted messages, input among them, wait).
bool SetHostNoWait(HWND host, NoWaitAction action);

// The command of the item at position 11 (separators counted) of the host's
// first drop-down menu, as a WM_COMMAND low word. A menu that cannot be
// read gives 0xFFFF, as GetMenuItemID's -1 does.
WORD SettingsCommandId(HWND host);

// The settings window's parts (null when missing).
struct SettingsControls {
    HWND tabs = nullptr;      // the "SysTabControl32"
    HWND ok = nullptr;        // the direct child "Button" "OK"
    HWND noWaitBox = nullptr; // "速度調整省略(&N)" on the "#32770" page "CPU"
};
SettingsControls FindSettingsControls(HWND settings);

// The drive step by step, for callers that have not moved to SetHostNoWait
// (each step has a limit of its own, and nothing shows the window again):

// Sends the settings command to the host, waiting kHostSettingsWaitMs at
// most for it to be handled.
void OpenHostSettings(HWND host);

// Polls the top-level windows of the host's thread every 50 ms for one
// titled "設定", hides it (without waiting) and returns it; null after the
// time limit.
HWND WaitForSettingsWindow(DWORD hostThread, DWORD timeoutMs = kHostSettingsWaitMs);

// A click at client point (23, 12) of the tab strip: its first tab.
void ClickFirstTab(HWND tabs);

// Polls the tab strip every 50 ms until the low byte of its selection is 0;
// false after the time limit.
bool WaitForFirstTab(HWND tabs, DWORD timeoutMs = kHostSettingsWaitMs);

} // namespace q17::win
