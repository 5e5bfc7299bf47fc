// Settings-window driving: every call on the host's windows has a time
// limit, taken from one deadline for the whole drive.
#include "win/host_settings.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "win/foreign_window.h"

namespace q17::win {

namespace {

constexpr DWORD kPollMs = 50;
constexpr int kSettingsItem = 11;
constexpr LPARAM kFirstTabPoint = MAKELPARAM(23, 12);

// The command of the item at position 11 (separators counted) of the host's
// first drop-down menu, as a WM_COMMAND low word. A menu that cannot be
// read gives 0xFFFF, as GetMenuItemID's -1 does.
WORD SettingsCommandId(HWND host) {
    HMENU first = GetSubMenu(GetMenu(host), 0);
    return LOWORD(GetMenuItemID(first, kSettingsItem));
}

// The settings window's parts (null when missing).
struct SettingsControls {
    HWND tabs = nullptr;      // the "SysTabControl32"
    HWND ok = nullptr;        // the direct child "Button" "OK"
    HWND noWaitBox = nullptr; // "速度調整省略(&N)" on the "#32770" page "CPU"
};

SettingsControls FindSettingsControls(HWND settings) {
    SettingsControls controls;
    controls.tabs = FindWindowExW(settings, nullptr, WC_TABCONTROLW, nullptr);
    controls.ok = FindWindowExW(settings, nullptr, L"Button", L"OK");
    HWND page = FindWindowExW(settings, nullptr, L"#32770", L"CPU");
    controls.noWaitBox = FindWindowExW(page, nullptr, L"Button", L"速度調整省略(&N)");
    return controls;
}

// The time left of a limit that started when the object was made.
class Deadline {
  public:
    explicit Deadline(DWORD limitMs) : start_(GetTickCount()), limitMs_(limitMs) {}
    DWORD Left() const {
        DWORD spent = GetTickCount() - start_;
        return spent >= limitMs_ ? 0 : limitMs_ - spent;
    }
    // Waits a poll's time, or what is left if less.
    void Pause() const { Sleep(std::min(kPollMs, Left())); }

  private:
    DWORD start_;
    DWORD limitMs_;
};

bool SendBefore(const Deadline& deadline, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                LRESULT* result = nullptr) {
    DWORD left = deadline.Left();
    return left > 0 && SendWithin(window, message, wParam, lParam, left, result);
}

BOOL CALLBACK MatchSettingsTitle(HWND window, LPARAM found) {
    // InternalGetWindowText sends nothing: a window of a hung thread of this
    // process would not answer WM_GETTEXT.
    wchar_t title[16] = {};
    InternalGetWindowText(window, title, 16);
    if (std::wcscmp(title, L"設定") != 0) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND FindSettingsWindow(DWORD hostThread) {
    HWND found = nullptr;
    EnumThreadWindows(hostThread, MatchSettingsTitle, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The settings window, hidden at once; null when it did not come in time.
HWND WaitForHiddenSettings(DWORD hostThread, const Deadline& deadline) {
    for (;;) {
        if (HWND settings = FindSettingsWindow(hostThread)) {
            ShowNoWait(settings, SW_HIDE);
            return settings;
        }
        if (deadline.Left() == 0) {
            return nullptr;
        }
        deadline.Pause();
    }
}

bool ClickFirstTabBefore(const Deadline& deadline, HWND tabs) {
    return SendBefore(deadline, tabs, WM_LBUTTONDOWN, MK_LBUTTON, kFirstTabPoint) &&
           SendBefore(deadline, tabs, WM_LBUTTONUP, 0, kFirstTabPoint);
}

bool WaitForFirstTabBefore(const Deadline& deadline, HWND tabs) {
    for (;;) {
        LRESULT selection = -1;
        if (!SendBefore(deadline, tabs, TCM_GETCURSEL, 0, 0, &selection)) {
            return false;
        }
        if ((selection & 0xFF) == 0) {
            return true;
        }
        deadline.Pause();
    }
}

bool ActOnBox(const Deadline& deadline, HWND box, NoWaitAction action) {
    if (action != NoWaitAction::Click) {
        LRESULT check = BST_UNCHECKED;
        if (!SendBefore(deadline, box, BM_GETCHECK, 0, 0, &check)) {
            return false;
        }
        if ((check != BST_UNCHECKED) == (action == NoWaitAction::Tick)) {
            return true;
        }
    }
    return SendBefore(deadline, box, BM_CLICK, 0, 0);
}

// Selects the first tab, acts on the box and clicks OK.
bool DriveSettings(const Deadline& deadline, HWND settings, NoWaitAction action) {
    SettingsControls controls = FindSettingsControls(settings);
    if (!ClickFirstTabBefore(deadline, controls.tabs) ||
        !WaitForFirstTabBefore(deadline, controls.tabs)) {
        return false;
    }
    // The page exists once its tab is current.
    controls = FindSettingsControls(settings);
    return ActOnBox(deadline, controls.noWaitBox, action) &&
           SendBefore(deadline, controls.ok, BM_CLICK, 0, 0);
}

} // namespace

bool SetHostNoWait(HWND host, NoWaitAction action) {
    const Deadline deadline(kHostSettingsWaitMs);
    DWORD hostThread = GetWindowThreadProcessId(host, nullptr);
    if (hostThread == 0 ||
        !SendBefore(deadline, host, WM_COMMAND, MAKEWPARAM(SettingsCommandId(host), 0), 0)) {
        return false;
    }
    HWND settings = WaitForHiddenSettings(hostThread, deadline);
    if (settings == nullptr) {
        return false;
    }
    if (DriveSettings(deadline, settings, action)) {
        return true;
    }
    ShowNoWait(settings, SW_SHOWNA);
    return false;
}

} // namespace q17::win
