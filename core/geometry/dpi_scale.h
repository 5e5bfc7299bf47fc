// Lengths of a layout drawn at 96 DPI, at the DPI of the monitor a window is
// on.
#pragma once

namespace q17::geometry {

// The DPI every layout table is drawn at: there, one of its pixels is one
// pixel on the screen.
inline constexpr int kDesignDpi = 96;

// A length or place of the 96-DPI layout at dpi, rounded to the nearest
// pixel with halves away from zero (as Windows' MulDiv rounds), so that at
// 96 DPI every value stays exactly what it is.
int ScaleForDpi(int pixels, int dpi);

} // namespace q17::geometry
