// The bar's window-free rules.
#include "core/rapidkey/bar_rules.h"

#include <algorithm>

namespace q17::rapidkey {

std::uint32_t FilterTimeChar(std::uint32_t character) {
    bool passes = character == 8 || character == 9 || character == 13 ||
                  (character >= '0' && character <= '9');
    return passes ? character : 0;
}

int NextOpacity(int opacity, int wheelDelta) {
    int step = wheelDelta > 0 ? kOpacityStep : -kOpacityStep;
    return std::clamp(opacity + step, kMinOpacity, kMaxOpacity);
}

geometry::Rect BarPlaceBesideHost(const geometry::Rect& host, int barWidth, int barHeight,
                                  const geometry::Rect& workArea, bool fullScreen) {
    int top = host.bottom;
    bool fitsUnder = barHeight <= workArea.bottom - host.bottom;
    if (!fullScreen && !fitsUnder && host.top - barHeight >= workArea.top) {
        top = host.top - barHeight;
    }
    geometry::Rect place{host.left, top, host.left + barWidth, top + barHeight};
    return fullScreen ? place : geometry::KeepInside(place, workArea);
}

} // namespace q17::rapidkey
