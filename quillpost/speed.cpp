// The speed button and the two ways of switching an emulator's no-wait
// setting.
#include "quillpost/speed.h"

#include <cwchar>

#include "quillpost/typer_bar.h"
#include "win/foreign_window.h"
#include "win/host_settings.h"

namespace q17::quillpost {

std::uint8_t FindMenuPos(HMENU menu, const wchar_t* text) {
    int count = GetMenuItemCount(menu);
    for (int position = 0; position < count && position < kNoMenuPos; ++position) {
        wchar_t item[16] = {};
        GetMenuStringW(menu, static_cast<UINT>(position), item, 16, MF_BYPOSITION);
        if (std::wcscmp(item, text) == 0) {
            return static_cast<std::uint8_t>(position);
        }
    }
    return kNoMenuPos;
}

bool SetDialogNoWait(HWND target, bool on) {
    return win::SetHostNoWait(target, on ? win::NoWaitAction::Tick : win::NoWaitAction::Untick);
}

void SetMenuNoWait(HWND target, bool on) {
    HMENU menu = GetMenu(target);
    std::uint8_t screen = FindMenuPos(menu, L"&Screen");
    if (screen == kNoMenuPos) {
        return;
    }
    HMENU sub = GetSubMenu(menu, screen);
    std::uint8_t noWait = FindMenuPos(sub, L"&No Wait");
    if (noWait == kNoMenuPos) {
        return;
    }
    UINT id = GetMenuItemID(sub, noWait);
    bool ticked = (GetMenuState(sub, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    if (ticked != on) {
        win::SendWithin(target, WM_COMMAND, id, 0, win::kHostSettingsWaitMs);
    }
}

void TyperBar::ToggleSpeed() {
    SetFocus(textBox_);
    if (!EnsureTarget()) {
        return;
    }
    wchar_t caption[16] = {};
    GetWindowTextW(speedButton_, caption, 16);
    bool on = std::wcscmp(caption, L"全速") == 0;
    bool switched = true;
    switch (static_cast<TargetKind>(targetIndex_)) {
    case TargetKind::Q17:
        switched = SetDialogNoWait(targetHandle_, on);
        break;
    case TargetKind::NP2:
    case TargetKind::Xmill:
        SetMenuNoWait(targetHandle_, on);
        break;
    case TargetKind::P8W:
        break;
    }
    if (switched) {
        SetWindowTextW(speedButton_, on ? L"等速" : L"全速");
    }
    SetForegroundWindow(targetHandle_);
}

} // namespace q17::quillpost
