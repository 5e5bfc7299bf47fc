// One element of the emulator's sound buffer, the frame that both plug-in
// kinds mix into: two signed 32-bit values, left then right, little-endian.
// Plug-ins add their samples into frames and never clip; the emulator clips
// once, at its output. The layout holds on every target, so the portable
// core mixes into these very frames and its native tests use them too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace q17::abi {

struct StereoFrame {
    int32_t left;  // 0
    int32_t right; // 4
};
static_assert(sizeof(StereoFrame) == 8);
static_assert(offsetof(StereoFrame, right) == 4);

} // namespace q17::abi
