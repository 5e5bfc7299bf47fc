// Keeping and giving back a window's focused control.
#include "win/focus_memory.h"

namespace q17::win {

void FocusMemory::Leave(HWND window) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus)) {
        last_ = focus;
    }
}

void FocusMemory::Restore(HWND window, HWND fallback) const {
    const bool usable = last_ != nullptr && IsChild(window, last_) && IsWindowVisible(last_) &&
                        IsWindowEnabled(last_);
    SetFocus(usable ? last_ : fallback);
}

} // namespace q17::win
