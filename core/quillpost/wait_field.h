// The wait field's rules: reading a wait from any text, and the keys its
// edit control lets through.
#pragma once

#include <cstdint>
#include <string_view>

namespace q17::quillpost {

inline constexpr std::int32_t kMinWaitMs = 10;
inline constexpr std::int32_t kDefaultWaitMs = 50;

// An optional "-" or "+", then decimal digits up to the first other
// character (no digits: 0), raised to at least 10. Values beyond the 32-bit
// range saturate.
std::int32_t WaitFromText(std::wstring_view text);

// The wParam the wait field's edit control gets: a key-down other than
// Backspace, Tab, Return or a main-keyboard digit becomes key 0, and a
// Return (13) of any message becomes Tab (9).
std::uint32_t FilterWaitEditParam(std::uint32_t message, std::uint32_t wParam);

} // namespace q17::quillpost
