// Lengths of a layout drawn at 96 DPI, at the DPI of the monitor a window is
// on.
#pragma once

#include <functional>

namespace q17::geometry {

// The DPI every layout table is drawn at: there, one of its pixels is one
// pixel on the screen.
inline constexpr int kDesignDpi = 96;

// A length or place of the 96-DPI layout at dpi, rounded to the nearest
// pixel with halves away from zero (as Windows' MulDiv rounds), so that at
// 96 DPI every value stays exactly what it is.
int ScaleForDpi(int pixels, int dpi);

// The DPI a window is laid out at on a screen screenWidth pixels wide, where
// widthAt(d) is its width at DPI d: dpi itself where the window fits, else
// the largest DPI below it at which it does (full-screen mode's 640 x 480
// display holds no bar scaled to 150 %); never below 96, where the window
// is as designed, fitting or not.
int FittingDpi(int dpi, int screenWidth, const std::function<int(int)>& widthAt);

} // namespace q17::geometry
