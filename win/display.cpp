// Resolution changes through ChangeDisplaySettings.
#include "win/display.h"

namespace q17::win {

namespace {

void ChangeDisplaySize(int width, int height, DWORD flags) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, 0, &mode);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    ChangeDisplaySettingsW(&mode, flags);
}

} // namespace

void DisplayModeGuard::Switch(int width, int height, DWORD flags) {
    if (!switched_) {
        replaced_ = {};
        replaced_.dmSize = sizeof replaced_;
        replacedRead_ = EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &replaced_) != FALSE;
        switched_ = true;
    }
    ChangeDisplaySize(width, height, flags);
}

void DisplayModeGuard::Restore() {
    if (!switched_) {
        return;
    }
    switched_ = false;
    // A kept mode that is refused (not in the display's list of modes: a
    // Wine desktop of a size of its own) must not leave the display at 640
    // x 480: the mode stored in the settings comes back instead.
    if (!replacedRead_ || ChangeDisplaySettingsW(&replaced_, 0) != DISP_CHANGE_SUCCESSFUL) {
        ChangeDisplaySettingsW(nullptr, 0);
    }
}

SIZE CurrentDisplaySize() {
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace q17::win
