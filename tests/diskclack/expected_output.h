// The module host's run of Diskclack as the Wine tests set it up, and the
// output they expect, worked out without the module's fixed point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "abi/stereo_frame.h"
#include "standin/modhost/session.h"

namespace q17::diskclack::test {

inline constexpr uint32_t kBlockFrames = 64;

// A run of the built Diskclack.q17 at the rate, blocks of kBlockFrames.
modhost::SessionOptions Options(uint32_t rate, uint64_t durationMs);

// Sounds that tell apart which one plays and where in it.
std::vector<int16_t> Ramp(int16_t first, int count);

// A sound started at frame `from` gives, at frame from + k, its sample
// k × fileRate / outputRate (exact for the whole-number ratios used here),
// until its end or frame `until`.
class Expected {
  public:
    Expected(size_t frames, uint32_t fileRate, uint32_t outputRate)
        : values_(frames, 0), fileRate_(fileRate), outputRate_(outputRate) {}

    Expected& Play(const std::vector<int16_t>& sound, size_t from, size_t until = SIZE_MAX);
    const std::vector<int32_t>& values() const { return values_; }

  private:
    std::vector<int32_t> values_;
    uint32_t fileRate_;
    uint32_t outputRate_;
};

// Both channels of every frame as expected; the first difference otherwise.
::testing::AssertionResult SameOutput(const Expected& expected,
                                      const std::vector<abi::StereoFrame>& frames);

} // namespace q17::diskclack::test
