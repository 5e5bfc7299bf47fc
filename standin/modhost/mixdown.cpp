// Emulated time and block-wise mixing of the module host's output.
#include "standin/modhost/mixdown.h"

#include <algorithm>

namespace q17::modhost {
namespace {
constexpr uint64_t kMicrosPerSecond = 1000000;
}

Mixdown::Mixdown(uint32_t rate, uint32_t blockFrames, FrameSink& sink)
    : rate_(rate), blockFrames_(blockFrames), sink_(sink), block_(blockFrames) {}

void Mixdown::AdvanceTo(uint64_t micros) {
    now_ = std::max(now_, micros);
}

uint64_t Mixdown::PresentFrame() const {
    return now_ * rate_ / kMicrosPerSecond;
}

uint64_t Mixdown::NextBlockTime() const {
    uint64_t end = blockStart_ + blockFrames_;
    return (end * kMicrosPerSecond + rate_ - 1) / rate_;
}

bool Mixdown::MixUpToNow() {
    if (mixing_) {
        return false;
    }
    uint64_t target = PresentFrame();
    while (blockStart_ + mixed_ < target) {
        uint64_t piece = std::min<uint64_t>(target - blockStart_ - mixed_, blockFrames_ - mixed_);
        if (source_ != nullptr) {
            mixing_ = true;
            source_->MixInto(block_.data() + mixed_, static_cast<int32_t>(piece),
                             blockStart_ + mixed_);
            mixing_ = false;
        }
        mixed_ += static_cast<uint32_t>(piece);
        if (mixed_ == blockFrames_) {
            sink_.Write(block_.data(), blockFrames_);
            std::fill(block_.begin(), block_.end(), abi::StereoFrame{0, 0});
            blockStart_ += blockFrames_;
            mixed_ = 0;
        }
    }
    return true;
}

void Mixdown::Finish() {
    MixUpToNow();
    if (mixed_ > 0) {
        sink_.Write(block_.data(), mixed_);
        std::fill(block_.begin(), block_.end(), abi::StereoFrame{0, 0});
        blockStart_ += mixed_;
        mixed_ = 0;
    }
}

} // namespace q17::modhost
