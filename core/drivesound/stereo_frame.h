// The host's sound buffer element: two signed 32-bit values, left then right.
#pragma once

#include <cstdint>

namespace q17::drivesound {

struct StereoFrame {
    int32_t left;
    int32_t right;
};
static_assert(sizeof(StereoFrame) == 8);

} // namespace q17::drivesound
