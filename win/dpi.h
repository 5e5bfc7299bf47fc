// The DPI of the monitor a window is on, and what a 96-DPI layout needs to
// be drawn there: scaled lengths, the system's metrics and frames for that
// DPI, and the move that WM_DPICHANGED asks for. Each window keeps its
// layout as one 96-DPI table and scales it when it is created and whenever
// it reaches a monitor of another DPI.
#pragma once

#include <windows.h>

#include <functional>

#include "core/geometry/dpi_scale.h"

namespace q17::win {

inline constexpr UINT kDesignDpi = geometry::kDesignDpi;

// WM_GETDPISCALEDSIZE (Windows 10 1703), which the SDK declares only for
// newer targets than ours: the window's size at the DPI in wParam.
inline constexpr UINT kWmGetDpiScaledSize = 0x02E4;

// A length or place of the 96-DPI layout at dpi.
inline int Scale(int pixels, UINT dpi) {
    return geometry::ScaleForDpi(pixels, static_cast<int>(dpi));
}

// The DPI of the monitor window is on: GetDpiForWindow on Windows 10 1607
// and later, the monitor's effective DPI on 8.1, the system's DPI before.
UINT DpiOf(HWND window);

// The DPI a bar is laid out at on the monitor window is on, of monitorDpi:
// that DPI, or less where the bar, widthAt(d) pixels wide at DPI d, would be
// wider than the monitor (see geometry::FittingDpi).
UINT FittingDpi(HWND window, UINT monitorDpi, const std::function<int(int)>& widthAt);

// A system metric (SM_CYCAPTION, SM_CXMENUCHECK, ...) at dpi; before Windows
// 10 1607, the system's own.
int SystemMetric(int index, UINT dpi);

// The outer size of a window of these styles whose client area is client
// at dpi.
SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

// The DPI that WM_DPICHANGED brings.
inline UINT DpiChangedTo(WPARAM wParam) {
    return LOWORD(wParam);
}

// Moves and sizes window to the rectangle that WM_DPICHANGED suggests (its
// lParam), which keeps the window where the user sees it.
void MoveToSuggestedRect(HWND window, LPARAM lParam);

} // namespace q17::win
