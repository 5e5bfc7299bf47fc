// Resolution changes through ChangeDisplaySettings.
#include "win/display.h"

namespace q17::win {

LONG ChangeDisplaySize(int width, int height, DWORD flags) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, 0, &mode);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsW(&mode, flags);
}

LONG RestoreStoredDisplayMode() {
    return ChangeDisplaySettingsW(nullptr, 0);
}

SIZE CurrentDisplaySize() {
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace q17::win
