// The device's mixer: the held sample (or, with interpolation, a linear ramp
// to it) added into the host's frames by pan mode, without clipping.
#include "core/dacport/device.h"
#include "core/dacport/ramp.h"

namespace q17::dacport {

namespace {

// Sums wrap around in 32 bits, as the host's frames do; never clipped.
int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The value mixed for a sample: (sample - 128) * volume * 2.
int32_t HeldValue(const DacportDevice& device) {
    return (static_cast<int32_t>(device.currentSample) - int32_t{kSilence}) * device.volume * 2;
}

// The value mixed for an output level in 1/1024 of a sample.
int32_t LevelValue(const DacportDevice& device, int32_t level) {
    constexpr int32_t kSilenceLevel = kSilence * kOneSample;
    return (level - kSilenceLevel) * device.volume / int32_t{kOneSample / 2};
}

// Two frames per round, so that the compiler adds four values at once.
void AddEach(StereoFrame* frames, int32_t count, int32_t left, int32_t right) {
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        frames[i].left = Add(frames[i].left, left);
        frames[i].right = Add(frames[i].right, right);
        frames[i + 1].left = Add(frames[i + 1].left, left);
        frames[i + 1].right = Add(frames[i + 1].right, right);
    }
    if (i < count) {
        frames[i].left = Add(frames[i].left, left);
        frames[i].right = Add(frames[i].right, right);
    }
}

void FillEach(StereoFrame* frames, int32_t count, int32_t value) {
    for (int32_t i = 0; i < count; ++i) {
        frames[i] = {value, value};
    }
}

// Mixes one value into count frames by pan mode.
void MixValue(int32_t pan, int32_t value, StereoFrame* frames, int32_t count) {
    switch (static_cast<Pan>(pan)) {
    case Pan::None:
        return;
    case Pan::Left:
        return AddEach(frames, count, value, 0);
    case Pan::Right:
        return AddEach(frames, count, 0, value);
    case Pan::Both:
        return AddEach(frames, count, value, value);
    default:
        return FillEach(frames, count, value);
    }
}

// Mixes the frames of a running ramp, one level each; the number mixed.
int32_t MixRamp(DacportDevice& device, StereoFrame* frames, int32_t count) {
    if (device.step == 0) {
        // Without a known output rate there is no period to ramp over.
        device.rampPosition = kOneSample;
    }
    int32_t mixed = 0;
    while (mixed < count && device.rampPosition < kOneSample) {
        MixValue(device.pan, LevelValue(device, AdvanceRamp(device)), frames + mixed, 1);
        ++mixed;
    }
    return mixed;
}

} // namespace

void Mix(DacportDevice& device, StereoFrame* frames, int32_t count) {
    if (device.capture != nullptr) {
        device.capture->FlushIfDue();
    }
    if (count <= 0) {
        return;
    }
    const int32_t ramped = device.interpolate ? MixRamp(device, frames, count) : 0;
    MixValue(device.pan, HeldValue(device), frames + ramped, count - ramped);
}

} // namespace q17::dacport
