// Paced waits.
#include "core/quillpost/pacer.h"

#include <algorithm>

namespace q17::quillpost {

std::int64_t Pacer::WakeUpTime(std::int64_t nowUs, int ms) {
    std::int64_t waitUs = std::int64_t{ms} * 1000;
    std::int64_t planned = started_ ? lastWakeUpUs_ + waitUs : nowUs + waitUs;
    std::int64_t earliest = nowUs + std::max<std::int64_t>(waitUs - kSlackUs, 0);
    lastWakeUpUs_ = std::max(planned, earliest);
    started_ = true;
    return lastWakeUpUs_;
}

} // namespace q17::quillpost
