// Runs of the module and their expected output.
#include "tests/diskclack/expected_output.h"

#include <algorithm>

#include "tests/support/built_files.h"

namespace q17::diskclack::test {

modhost::SessionOptions Options(uint32_t rate, uint64_t durationMs) {
    modhost::SessionOptions options;
    options.plugin = q17::test::DiskclackModule();
    options.rate = rate;
    options.blockFrames = kBlockFrames;
    options.duration = durationMs * 1000;
    return options;
}

std::vector<int16_t> Ramp(int16_t first, int count) {
    std::vector<int16_t> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(static_cast<int16_t>(first + i));
    }
    return samples;
}

Expected& Expected::Play(const std::vector<int16_t>& sound, size_t from, size_t until) {
    for (size_t frame = from; frame < std::min(until, values_.size()); ++frame) {
        const uint64_t index = (frame - from) * uint64_t{fileRate_} / outputRate_;
        if (index >= sound.size()) {
            break;
        }
        values_[frame] += sound[index];
    }
    return *this;
}

::testing::AssertionResult SameOutput(const Expected& expected,
                                      const std::vector<abi::StereoFrame>& frames) {
    const std::vector<int32_t>& values = expected.values();
    if (frames.size() != values.size()) {
        return ::testing::AssertionFailure()
               << frames.size() << " frames, expected " << values.size();
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].left != values[i] || frames[i].right != values[i]) {
            return ::testing::AssertionFailure()
                   << "frame " << i << " is {" << frames[i].left << ", " << frames[i].right
                   << "}, expected " << values[i] << " in both channels (previous frame expected "
                   << (i ? values[i - 1] : 0) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace q17::diskclack::test
