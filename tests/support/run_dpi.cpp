#include "tests/support/run_dpi.h"

#include <cwchar>

namespace q17::test {

UINT RunDpi() {
    wchar_t value[16] = {};
    GetEnvironmentVariableW(L"Q17_DPI", value, 16);
    const int dpi = _wtoi(value);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

} // namespace q17::test
