// A window's controls as one table, created in table order (which is also
// their Tab order) by one helper. The table is the 96-DPI layout: at
// another DPI every place and size is scaled.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "win/dpi.h"
#include "win/font.h"

namespace q17::win {

struct ControlSpec {
    const wchar_t* className; // "BUTTON", "EDIT", "COMBOBOX", ...
    int id;                   // control id (WM_COMMAND low word)
    const wchar_t* text;
    int x, y, width, height; // client coordinates of the parent at 96 DPI
    DWORD style;             // WS_CHILD is always added
    DWORD exStyle = 0;
};

// The row's place and size at dpi, as left, top, right and bottom.
RECT ScaledPlace(const ControlSpec& row, UINT dpi);

// Creates every control of the table as a child of parent at dpi, sets the
// font on each (when given) and returns the handles in table order. Away
// from 96 DPI, a label or one-line field whose text its scaled box would cut
// (glyphs do not scale exactly) is made as large as the text.
std::vector<HWND> CreateControls(HWND parent, std::span<const ControlSpec> table, HFONT font,
                                 UINT dpi = kDesignDpi);

// Lays the table's controls (found by their ids) out again at dpi with the
// font made for it, after the parent reached a monitor of another DPI.
void LayOutControls(HWND parent, std::span<const ControlSpec> table, HFONT font, UINT dpi);

// The same with a font of face, lfHeight and charset made for dpi, which it
// returns: the caller keeps it in place of the old one, which no control
// uses any more.
Font LayOutControlsWithFont(HWND parent, std::span<const ControlSpec> table, const wchar_t* face,
                            int lfHeight, BYTE charset, UINT dpi);

} // namespace q17::win
