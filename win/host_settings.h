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

} // namespace q17::win
