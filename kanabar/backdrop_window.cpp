// The backdrop window: maximized when shown, never topmost.
#include "kanabar/backdrop_window.h"

#include "kanabar/form_main.h"

namespace q17::kanabar {

bool TfrmBack::Create(std::function<void()> onDoubleClick) {
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return window_.Create(L"TfrmBack", kCaption, screen, std::move(onDoubleClick));
}

} // namespace q17::kanabar
