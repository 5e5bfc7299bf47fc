// Table-driven creation and layout of child controls.
#include "win/controls.h"

namespace q17::win {

RECT ScaledPlace(const ControlSpec& row, UINT dpi) {
    const int left = Scale(row.x, dpi), top = Scale(row.y, dpi);
    return RECT{left, top, left + Scale(row.width, dpi), top + Scale(row.height, dpi)};
}

std::vector<HWND> CreateControls(HWND parent, std::span<const ControlSpec> table, HFONT font,
                                 UINT dpi) {
    std::vector<HWND> handles;
    handles.reserve(table.size());
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlSpec& row : table) {
        const RECT place = ScaledPlace(row, dpi);
        HWND control = CreateWindowExW(
            row.exStyle, row.className, row.text, row.style | WS_CHILD, place.left, place.top,
            place.right - place.left, place.bottom - place.top, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance, nullptr);
        if (control != nullptr && font != nullptr) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        handles.push_back(control);
    }
    return handles;
}

// The font first: a combo box takes the height of its field from it when it
// is sized.
void LayOutControls(HWND parent, std::span<const ControlSpec> table, HFONT font, UINT dpi) {
    for (const ControlSpec& row : table) {
        HWND control = GetDlgItem(parent, row.id);
        if (control == nullptr) {
            continue;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        const RECT place = ScaledPlace(row, dpi);
        SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace q17::win
