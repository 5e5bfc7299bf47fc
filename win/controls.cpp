// Table-driven creation of child controls.
#include "win/controls.h"

namespace q17::win {

std::vector<HWND> CreateControls(HWND parent, std::span<const ControlSpec> table, HFONT font) {
    std::vector<HWND> handles;
    handles.reserve(table.size());
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlSpec& row : table) {
        HWND control = CreateWindowExW(row.exStyle, row.className, row.text, row.style | WS_CHILD,
                                       row.x, row.y, row.width, row.height, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                                       instance, nullptr);
        if (control != nullptr && font != nullptr) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        handles.push_back(control);
    }
    return handles;
}

} // namespace q17::win
