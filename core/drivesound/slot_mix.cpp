// The inner loops of the mix. The frames each slot sounds in are counted
// first; the slots are then summed in one pass per stretch of frames in
// which the same slots sound, with no end test inside the loop.
#include "core/drivesound/slot_mix.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

namespace q17::drivesound {
namespace {

// Integer addition as the 32-bit hardware does it: a sum past the range wraps.
int32_t AddWrapping(int32_t value, int32_t sample) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(sample));
}

void AddToFrame(StereoFrame& frame, int32_t sample) {
    frame.left = AddWrapping(frame.left, sample);
    frame.right = AddWrapping(frame.right, sample);
}

// A sounding slot during one call: where it reads and for how many frames.
struct Voice {
    SoundSlot* slot;
    const int16_t* samples;
    uint32_t position;
    uint32_t step;
    int32_t frames;
};

// The frames a slot sounds in, up to count, when its position cannot wrap
// past 2^32 (a step of 0 sounds in every frame).
int32_t SoundingFrames(const SoundSlot& slot, int32_t count) {
    if (slot.step == 0) {
        return count;
    }
    const uint64_t left = slot.end - slot.position;
    const uint64_t frames = (left + slot.step - 1) / slot.step;
    return static_cast<int32_t>(std::min<uint64_t>(frames, static_cast<uint64_t>(count)));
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

// One voice's read position in a loop; kept in registers by the compiler.
struct Reader {
    const int16_t* samples;
    uint32_t position;
    uint32_t step;

    int32_t Next() {
        const int32_t sample = samples[position >> kFractionBits];
        position += step;
        return sample;
    }
};

// Two frames as one vector of four 32-bit lanes (GCC and Clang vectors):
// left, right, left, right. Lane addition wraps like the hardware's.
typedef int32_t FramePair __attribute__((vector_size(16), aligned(4)));

// Adds the sum of the voices to each of count frames, two frames at a time.
template <typename... Readers>
void MixReaders(StereoFrame* frames, int32_t count, Readers&... readers) {
    int32_t i = 0;
    for (; count - i >= 2; i += 2) {
        const int32_t first = (readers.Next() + ...);
        const int32_t second = (readers.Next() + ...);
        FramePair pair;
        std::memcpy(&pair, frames + i, sizeof pair);
        pair += FramePair{first, first, second, second};
        std::memcpy(frames + i, &pair, sizeof pair);
    }
    if (i < count) {
        AddToFrame(frames[i], (readers.Next() + ...));
    }
}

template <size_t... V>
void MixVoices(Voice* voices, StereoFrame* frames, int32_t count, std::index_sequence<V...>) {
    Reader readers[] = {Reader{voices[V].samples, voices[V].position, voices[V].step}...};
    MixReaders(frames, count, readers[V]...);
    ((voices[V].position = readers[V].position), ...);
}

void MixVoices(Voice* voices, size_t voiceCount, StereoFrame* frames, int32_t count) {
    switch (voiceCount) {
    case 1:
        return MixVoices(voices, frames, count, std::make_index_sequence<1>());
    case 2:
        return MixVoices(voices, frames, count, std::make_index_sequence<2>());
    case 3:
        return MixVoices(voices, frames, count, std::make_index_sequence<3>());
    }
}

// Orders at most three voices by their frames: after each voice's last frame
// the others go on without it.
void SortShortestFirst(Voice* voices, size_t count) {
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i; j > 0 && voices[j].frames < voices[j - 1].frames; --j) {
            std::swap(voices[j], voices[j - 1]);
        }
    }
}

} // namespace

void MixSlots(SoundSlots& slots, uint32_t playingMask, StereoFrame* frames, int32_t count) {
    if (count <= 0) {
        return;
    }
    std::array<Voice, kSlotCount> voices;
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
            voices[voiceCount++] = {&slot, slot.samples.get(), slot.position, slot.step,
                                    SoundingFrames(slot, count)};
        }
    }
    SortShortestFirst(voices.data(), voiceCount);
    int32_t done = 0;
    for (size_t first = 0; first < voiceCount; ++first) {
        const int32_t until = voices[first].frames;
        MixVoices(voices.data() + first, voiceCount - first, frames + done, until - done);
        done = until;
    }
    for (size_t v = 0; v < voiceCount; ++v) {
        voices[v].slot->position = voices[v].position;
    }
}

} // namespace q17::drivesound
