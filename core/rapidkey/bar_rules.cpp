// The bar's window-free rules.
#include "core/rapidkey/bar_rules.h"

#include <algorithm>
#include <limits>

namespace q17::rapidkey {

namespace {

template <typename Char> std::int32_t ParseDecimal(std::basic_string_view<Char> text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (Char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = std::min<std::int64_t>(value * 10 + (c - '0'), kLimit);
    }
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::int32_t DecimalValue(std::string_view text) {
    return ParseDecimal(text);
}

std::int32_t DecimalValue(std::wstring_view text) {
    return ParseDecimal(text);
}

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
