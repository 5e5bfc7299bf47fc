// A black, disabled, captionless window.
#include "rapidkey/backdrop_form.h"

namespace q17::rapidkey {

namespace {
constexpr wchar_t kClass[] = L"Q17RapidkeyBackdrop";
}

BackdropForm::BackdropForm(HWND inFront) {
    RegisterClassOnce(kClass, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    CreateWindowObject(WS_EX_TOOLWINDOW, kClass, L"", WS_POPUP | WS_DISABLED, -20, -20, 680, 520,
                       nullptr);
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    SetWindowPos(hwnd(), inFront, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace q17::rapidkey
