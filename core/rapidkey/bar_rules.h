// The bar's small rules that need no window: the time lists, the time
// box's characters, opacity steps and docking.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry/rect.h"

namespace q17::rapidkey {

using TimeChoices = std::array<const wchar_t*, 6>;
constexpr TimeChoices kInitialTimeChoices = {L"100", L"200", L"500", L"1000", L"3000", L"5000"};
constexpr TimeChoices kHoldTimeChoices = {L"100", L"200", L"400", L"1000", L"3000", L"5000"};
constexpr TimeChoices kRapidIntervalChoices = {L"100", L"200", L"300", L"400", L"500", L"600"};

// The time box never holds less than this once it loses the focus.
constexpr std::int32_t kMinTimeBoxValue = 100;

// The character the time box's edit field gets for a typed one: backspace,
// tab, carriage return and digits pass, anything else becomes 0.
std::uint32_t FilterTimeChar(std::uint32_t character);

constexpr int kMinOpacity = 30;
constexpr int kMaxOpacity = 255;
constexpr int kOpacityStep = 10;

// The opacity after one wheel message with this delta.
int NextOpacity(int opacity, int wheelDelta);

// The bar's place beside the host, its left edge on the host's: right under
// the host when it fits above the bottom of the work area (always in
// full-screen mode), else right over it. Outside full-screen mode a place
// that falls off the work area moves to the nearest place inside it; when
// the bar fits neither under nor over the host (a maximized host), it goes
// over the host's bottom edge.
geometry::Rect BarPlaceBesideHost(const geometry::Rect& host, int barWidth, int barHeight,
                                  const geometry::Rect& workArea, bool fullScreen);

} // namespace q17::rapidkey
