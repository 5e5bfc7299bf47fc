// The four emulators Quillpost can type into, in the order they are looked
// for at start-up, with what the bar does for each.
#pragma once

#include <array>
#include <cstdint>

#include "core/host/emulator_window.h"

namespace q17::quillpost {

enum class TargetKind : std::uint8_t { Q17 = 0, P8W = 1, NP2 = 2, Xmill = 3 };

struct Target {
    const wchar_t* name;        // the entry of the target box
    const wchar_t* windowClass; // looked up with FindWindowW
    int barWidth;               // outer width of the bar once docked
    bool speedButton;           // the speed button is enabled after picking it
    bool screenButton;          // the screen button is enabled after picking it
};

inline constexpr std::array<Target, 4> kTargets{{
    {L"Q17", host::kQ17Class.wide, 646, true, true},
    {L"P8W", host::kP8wClass.wide, 648, false, true},
    {L"NP2", host::kNp2Class.wide, 650, true, false},
    {L"Xmill", host::kXmillClass.wide, 646, true, false},
}};

// The window class of an index; an index past the table gives "" (finds
// nothing).
constexpr const wchar_t* WindowClassOf(std::size_t index) {
    return index < kTargets.size() ? kTargets[index].windowClass : L"";
}

} // namespace q17::quillpost
