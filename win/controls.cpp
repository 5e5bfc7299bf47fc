// Table-driven creation and layout of child controls.
#include "win/controls.h"

#include <algorithm>
#include <string>

#include "win/owned.h"
#include "win/window.h"

namespace q17::win {

namespace {

bool IsClass(HWND control, const wchar_t* name) {
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    return lstrcmpiW(kind, name) == 0;
}

// The width of the control's text in its font, and the height of the font's
// characters (its line less the internal leading above them).
SIZE TextNeed(HWND control, UINT format) {
    const std::wstring text = WindowText(control);
    HDC dc = GetDC(control);
    SIZE need{};
    {
        SelectedObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
        RECT extent{};
        DrawTextW(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE | format);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        need = {extent.right - extent.left, metrics.tmHeight - metrics.tmInternalLeading};
    }
    ReleaseDC(control, dc);
    return need;
}

// Glyphs do not grow exactly as the DPI does: where a scaled label is
// narrower or lower than its text, or a scaled field lower than a line of
// its font, it grows to fit (a label away from the side it is aligned to).
// At 96 DPI every control keeps the table's own size.
void GrowToText(HWND control, UINT dpi) {
    if (dpi == kDesignDpi) {
        return;
    }
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    RECT room{};
    GetClientRect(control, &room);
    SIZE more{};
    if (IsClass(control, L"Static")) {
        const SIZE need = TextNeed(control, (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
        more = {std::max<LONG>(need.cx - room.right, 0), std::max<LONG>(need.cy - room.bottom, 0)};
        const LONG align = style & SS_TYPEMASK;
        place.left -= align == SS_RIGHT ? more.cx : align == SS_CENTER ? more.cx / 2 : 0;
    } else if (IsClass(control, L"Edit") && (style & ES_MULTILINE) == 0) {
        SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        const SIZE need = TextNeed(control, DT_NOPREFIX);
        more = {0, std::max<LONG>(need.cy - (room.bottom - room.top), 0)};
    }
    if (more.cx > 0 || more.cy > 0) {
        SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left + more.cx,
                     place.bottom - place.top + more.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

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
            GrowToText(control, dpi);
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
        GrowToText(control, dpi);
    }
}

Font LayOutControlsWithFont(HWND parent, std::span<const ControlSpec> table, const wchar_t* face,
                            int lfHeight, BYTE charset, UINT dpi) {
    Font font(face, lfHeight, charset, dpi);
    LayOutControls(parent, table, font.handle(), dpi);
    return font;
}

} // namespace q17::win
