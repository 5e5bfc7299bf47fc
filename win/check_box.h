// A thin non-owning wrapper over a check box (or a push-like one): its tick.
#pragma once

#include <windows.h>

namespace q17::win {

class CheckBox {
  public:
    explicit CheckBox(HWND box) : box_(box) {}
    bool Checked() const { return SendMessageW(box_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(bool checked) {
        SendMessageW(box_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }

  private:
    HWND box_;
};

} // namespace q17::win
