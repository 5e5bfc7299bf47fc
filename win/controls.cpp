// Table-driven creation of child controls.
#include "win/controls.h"

namespace q17::win {

std::vector<HWND> CreateControls(HWND parent, std::span<const ControlSpec> table, HFONT font) {
    std::vector<HWND> handles;
    handles.reserve(table.size());
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlSpec& spec : table) {
        HWND control = CreateWindowExW(
            spec.exStyle, spec.className, spec.text, spec.style | WS_CHILD, spec.x, spec.y,
            spec.width, spec.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
            instance, nullptr);
        if (control != nullptr && font != nullptr) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        handles.push_back(control);
    }
    return handles;
}

} // namespace q17::win
