// Scaling a 96-DPI length, in 64-bit arithmetic so that no product overflows.
#include "core/geometry/dpi_scale.h"

#include <cstdint>

namespace q17::geometry {

int ScaleForDpi(int pixels, int dpi) {
    const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
    const std::int64_t half = kDesignDpi / 2;
    const std::int64_t rounded =
        product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi);
    return static_cast<int>(rounded);
}

} // namespace q17::geometry
