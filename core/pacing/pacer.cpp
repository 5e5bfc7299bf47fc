// Continuing or restarting the schedule of waits.
#include "core/pacing/pacer.h"

namespace q17::pacing {

std::int64_t Pacer::WaitEnd(std::int64_t now, int milliseconds) {
    const std::int64_t length =
        static_cast<std::int64_t>(milliseconds > 0 ? milliseconds : 0) * 1000;
    const bool continues = scheduled_ && now >= end_ - length && now <= end_ + kLateUs;
    end_ = (continues ? end_ : now) + length;
    scheduled_ = true;
    return end_;
}

} // namespace q17::pacing
