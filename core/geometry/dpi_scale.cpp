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

int FittingDpi(int dpi, int screenWidth, const std::function<int(int)>& widthAt) {
    int fitting = dpi;
    while (fitting > kDesignDpi && widthAt(fitting) > screenWidth) {
        --fitting;
    }
    return fitting;
}

} // namespace q17::geometry
