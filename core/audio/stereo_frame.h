// The host's sound buffer element: two signed 32-bit values, left then
// right. Both plug-ins add their samples into frames and never clip.
#pragma once

#include <cstdint>

namespace q17::audio {

struct StereoFrame {
    int32_t left;
    int32_t right;
};
static_assert(sizeof(StereoFrame) == 8);

} // namespace q17::audio
