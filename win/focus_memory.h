// The dialog manager's focus rule, for a plain window that holds controls:
// the control that had the focus when the window was left gets it back when
// the window is active again, so that typing goes on where it was.
#pragma once

#include <windows.h>

namespace q17::win {

class FocusMemory {
  public:
    // At WM_ACTIVATE with WA_INACTIVE: keeps the control of window that has
    // the focus.
    void Leave(HWND window);
    // At any other WM_ACTIVATE, and at WM_SETFOCUS of window itself: gives
    // the focus back to the kept control, or to fallback when there is none
    // or it can no longer take it (hidden, disabled, gone).
    void Restore(HWND window, HWND fallback) const;

  private:
    HWND last_ = nullptr;
};

} // namespace q17::win
