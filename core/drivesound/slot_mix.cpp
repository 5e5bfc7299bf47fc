// The inner loops of the mix. The frames are taken in stretches in which the
// same slots sound, at most a block long. A slot whose file rate is the output
// rate is read along at each frame of a loop; each other slot drives one loop
// of its own, repeating each sample for as many frames as its step gives (a
// half or a quarter of a sample repeats it 2 or 4 times, read in a row).
// With one driving slot its loop adds everything to the frames; with more,
// the first stores the block's sums, the middle ones add to them and the last
// adds them to the frames. Each frame is written once either way.
#include "core/drivesound/slot_mix.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace q17::drivesound {
namespace {

// Frames per stretch at most: the sums stay in the first-level cache.
constexpr int32_t kBlockFrames = 512;

// Integer addition as the 32-bit hardware does it: a sum past the range wraps.
int32_t AddWrapping(int32_t value, int32_t sample) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(sample));
}

void AddToFrame(StereoFrame& frame, int32_t sample) {
    frame.left = AddWrapping(frame.left, sample);
    frame.right = AddWrapping(frame.right, sample);
}

// A slot at the output rate, read along at frame i of the stretch.
struct ReadSameRate {
    const int16_t* samples;
    int32_t operator()(int32_t i) const { return samples[i]; }
};

template <typename... Readers>
int32_t SumAt(int32_t i, int32_t sample, const std::tuple<Readers...>& readers) {
    return std::apply([&](const auto&... read) { return (sample + ... + read(i)); }, readers);
}

// Where the driving slot's sample for frame i goes.
template <typename... Readers> struct AddToFrames {
    StereoFrame* frames;
    std::tuple<Readers...> readers;
    void operator()(int32_t i, int32_t sample) const {
        AddToFrame(frames[i], SumAt(i, sample, readers));
    }
};
template <typename... Readers> struct StoreSums {
    int32_t* sums;
    std::tuple<Readers...> readers;
    void operator()(int32_t i, int32_t sample) const { sums[i] = SumAt(i, sample, readers); }
};
struct AddToSums {
    int32_t* sums;
    void operator()(int32_t i, int32_t sample) const { sums[i] += sample; }
};
struct AddWithSumsToFrames {
    const int32_t* sums;
    StereoFrame* frames;
    void operator()(int32_t i, int32_t sample) const { AddToFrame(frames[i], sums[i] + sample); }
};

// Any step: the sample at position / 1024 for each frame.
template <typename Sink> void DriveStepped(const SoundSlot& slot, int32_t count, Sink put) {
    const int16_t* samples = slot.samples.get();
    uint32_t position = slot.position;
#pragma GCC unroll 4
    for (int32_t i = 0; i < count; ++i) {
        put(i, samples[position >> kFractionBits]);
        position += slot.step;
    }
}

// A step of 1024 >> Shift: each sample sounds in 2^Shift frames in a row.
// The fraction of the position tells in how many frames the first sample
// has already sounded.
template <uint32_t Shift, typename Sink>
void DriveRepeated(const SoundSlot& slot, int32_t count, Sink put) {
    constexpr int32_t kRepeat = 1 << Shift;
    const int16_t* sample = slot.samples.get() + (slot.position >> kFractionBits);
    const auto sounded =
        static_cast<int32_t>((slot.position & (kOneSample - 1)) >> (kFractionBits - Shift));
    int32_t i = 0;
    if (sounded > 0) {
        for (const int32_t firstEnd = std::min(count, kRepeat - sounded); i < firstEnd; ++i) {
            put(i, *sample);
        }
        ++sample;
    }
#pragma GCC unroll 4
    for (; count - i >= kRepeat; i += kRepeat, ++sample) {
        for (int32_t r = 0; r < kRepeat; ++r) {
            put(i + r, *sample);
        }
    }
    for (; i < count; ++i) {
        put(i, *sample);
    }
}

// Runs the slot's loop over count frames, in all of which it sounds.
template <typename Sink> void Drive(const SoundSlot& slot, int32_t count, Sink put) {
    switch (slot.step) {
    case kOneSample:
        return DriveRepeated<0>(slot, count, put);
    case kOneSample / 2:
        return DriveRepeated<1>(slot, count, put);
    case kOneSample / 4:
        return DriveRepeated<2>(slot, count, put);
    default:
        return DriveStepped(slot, count, put);
    }
}

ReadSameRate ReaderFor(const SoundSlot& slot) {
    return ReadSameRate{slot.samples.get() + (slot.position >> kFractionBits)};
}

// Calls with(readers...) with a reader for each of the slots.
template <typename With> void WithReaders(SoundSlot* const* slots, size_t count, With with) {
    switch (count) {
    case 0:
        return with();
    case 1:
        return with(ReaderFor(*slots[0]));
    default:
        return with(ReaderFor(*slots[0]), ReaderFor(*slots[1]));
    }
}

// Mixes count frames, at most a block, in all of which the voices sound.
void MixStretch(const std::array<SoundSlot*, kSlotCount>& voices, size_t voiceCount,
                StereoFrame* frames, int32_t count) {
    // Drivers first, then the slots read along; one slot at least drives.
    std::array<SoundSlot*, kSlotCount> order = voices;
    const auto readAlong =
        std::partition(order.begin(), order.begin() + voiceCount,
                       [](const SoundSlot* slot) { return slot->step != kOneSample; });
    const auto driverCount = std::max<size_t>(1, static_cast<size_t>(readAlong - order.begin()));
    SoundSlot* const* read = order.data() + driverCount;
    const size_t readCount = voiceCount - driverCount;

    if (driverCount == 1) {
        WithReaders(read, readCount, [&](auto... readers) {
            Drive(*order[0], count, AddToFrames<decltype(readers)...>{frames, {readers...}});
        });
        return;
    }
    std::array<int32_t, kBlockFrames> sums;
    WithReaders(read, readCount, [&](auto... readers) {
        Drive(*order[0], count, StoreSums<decltype(readers)...>{sums.data(), {readers...}});
    });
    for (size_t d = 1; d + 1 < driverCount; ++d) {
        Drive(*order[d], count, AddToSums{sums.data()});
    }
    Drive(*order[driverCount - 1], count, AddWithSumsToFrames{sums.data(), frames});
}

// The frames a slot sounds in, up to count, when its position cannot wrap
// past 2^32 (a step of 0 sounds in every frame).
int32_t SoundingFrames(const SoundSlot& slot, int32_t count) {
    if (slot.step == 0) {
        return count;
    }
    // Frame i sounds while i × step < end - position.
    const uint64_t left = slot.end - slot.position;
    if (static_cast<uint64_t>(count - 1) * slot.step < left) {
        return count; // the common case, without a 64-bit division
    }
    return static_cast<int32_t>((left + slot.step - 1) / slot.step);
}

bool PositionCanWrap(const SoundSlot& slot) {
    return slot.step > std::numeric_limits<uint32_t>::max() - slot.end;
}

// The plain loop, for steps so large that the position can wrap past 2^32
// (absurd file rates): the end is tested at every frame.
void MixWrapping(SoundSlot& slot, StereoFrame* frames, int32_t count) {
    for (int32_t i = 0; i < count && slot.position < slot.end; ++i) {
        AddToFrame(frames[i], slot.samples[slot.position >> kFractionBits]);
        slot.position += slot.step;
    }
}

} // namespace

void MixSlots(SoundSlots& slots, uint32_t playingMask, StereoFrame* frames, int32_t count) {
    std::array<SoundSlot*, kSlotCount> voices;
    size_t voiceCount = 0;
    for (uint32_t index = 0; index < kSlotCount; ++index) {
        SoundSlot& slot = slots[index];
        if (!(playingMask & PlayingBit(static_cast<SlotIndex>(index))) || slot.Empty() ||
            !slot.Sounding()) {
            continue;
        }
        if (PositionCanWrap(slot)) {
            MixWrapping(slot, frames, count);
        } else {
            voices[voiceCount++] = &slot;
        }
    }
    for (int32_t done = 0; done < count && voiceCount > 0;) {
        int32_t stretch = std::min(kBlockFrames, count - done);
        for (size_t v = 0; v < voiceCount; ++v) {
            stretch = SoundingFrames(*voices[v], stretch);
        }
        MixStretch(voices, voiceCount, frames + done, stretch);
        done += stretch;
        for (size_t v = 0; v < voiceCount; ++v) {
            voices[v]->position += static_cast<uint32_t>(stretch) * voices[v]->step;
        }
        // The slots that reached their end drop out.
        voiceCount = static_cast<size_t>(
            std::remove_if(voices.begin(), voices.begin() + voiceCount,
                           [](const SoundSlot* slot) { return !slot->Sounding(); }) -
            voices.begin());
    }
}

} // namespace q17::drivesound
