// A window's controls as one table, created in table order (which is also
// their Tab order) by one helper.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

namespace q17::win {

struct ControlSpec {
    const wchar_t* className; // "BUTTON", "EDIT", "COMBOBOX", ...
    int id;                   // control id (WM_COMMAND low word)
    const wchar_t* text;
    int x, y, width, height; // client coordinates of the parent
    DWORD style;             // WS_CHILD is always added
    DWORD exStyle = 0;
};

// Creates every control of the table as a child of parent, sets the font
// on each (when given) and returns the handles in table order.
std::vector<HWND> CreateControls(HWND parent, std::span<const ControlSpec> table, HFONT font);

} // namespace q17::win
