// In-memory files and WAV bytes for the drive-sound tests, and the mix
// benchmarks' slots.
#include "core/drivesound/test_files.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/drivesound/slot_mix.h"

namespace q17::drivesound::testing {

bool MemoryFiles::Open(const char* name) {
    opened_.push_back(name);
    const auto found = files_.find(name);
    open_ = found == files_.end() ? nullptr : &found->second;
    position_ = 0;
    return open_ != nullptr;
}

bool MemoryFiles::Seek(int32_t distance, Origin origin) {
    if (!open_) {
        return false;
    }
    const int64_t base = origin == Origin::Begin     ? 0
                         : origin == Origin::Current ? position_
                                                     : static_cast<int64_t>(open_->size());
    if (base + distance < 0) {
        return false;
    }
    position_ = base + distance;
    return true;
}

int32_t MemoryFiles::Read(void* buffer, int32_t count) {
    if (!open_ || count < 0) {
        return -1;
    }
    const int64_t size = static_cast<int64_t>(open_->size());
    const int64_t available = std::max<int64_t>(0, size - position_);
    const auto got = static_cast<int32_t>(std::min<int64_t>(available, count));
    if (got > 0) {
        std::memcpy(buffer, open_->data() + position_, static_cast<size_t>(got));
    }
    position_ += got;
    return got;
}

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

static int32_t SixteenBitsOf(const uint8_t* bytes, Decoding decoding) {
    uint32_t bits = 0;
    std::memcpy(&bits, bytes, 4);
    if (decoding == Decoding::Signed32) {
        return static_cast<int32_t>(bits) >> 16;
    }
    const float value = std::bit_cast<float>(bits);
    return std::isnan(value)
               ? 0
               : static_cast<int32_t>(std::lround(std::clamp(double{value}, -1.0, 1.0) * 32767.0));
}

std::vector<int16_t> MonoFromDecoding(const Bytes& raw, Decoding decoding, uint16_t channels) {
    const size_t frameBytes = 4u * channels;
    std::vector<int16_t> mono;
    for (size_t frame = 0; frame + frameBytes <= raw.size(); frame += frameBytes) {
        double sum = 0;
        for (size_t channel = 0; channel < channels; ++channel) {
            sum += SixteenBitsOf(raw.data() + frame + 4 * channel, decoding);
        }
        mono.push_back(static_cast<int16_t>(std::floor(sum / channels)));
    }
    return mono;
}

void Append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void PutLe32(Bytes& to, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        to.push_back(static_cast<uint8_t>(value >> shift));
    }
}

static void PutLe16(Bytes& to, uint16_t value) {
    to.push_back(static_cast<uint8_t>(value));
    to.push_back(static_cast<uint8_t>(value >> 8));
}

Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t extraBytes) {
    const auto align = static_cast<uint16_t>(channels * bits / 8);
    Bytes body;
    PutLe16(body, tag);
    PutLe16(body, channels);
    PutLe32(body, rate);
    PutLe32(body, rate * align);
    PutLe16(body, align);
    PutLe16(body, bits);
    body.resize(body.size() + extraBytes, 0);
    return body;
}

Bytes ExtensibleBody(uint16_t subFormatTag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes body = FormatBody(0xFFFE, channels, rate, bits);
    PutLe16(body, 22);   // the size of what follows
    PutLe16(body, bits); // valid bits
    PutLe32(body, 0);    // channel mask
    PutLe32(body, subFormatTag);
    Append(body, Bytes{0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    return body;
}

Bytes SampleBytes(const std::vector<int16_t>& samples) {
    Bytes bytes;
    for (const int16_t sample : samples) {
        PutLe16(bytes, static_cast<uint16_t>(sample));
    }
    return bytes;
}

Bytes ChunkBytes(const Chunk& chunk, bool padded) {
    Bytes bytes(chunk.id.begin(), chunk.id.end());
    PutLe32(bytes, static_cast<uint32_t>(chunk.body.size()));
    Append(bytes, chunk.body);
    if (padded && chunk.body.size() % 2 == 1) {
        bytes.push_back(0);
    }
    return bytes;
}

Bytes Riff(const Bytes& chunks) {
    Bytes bytes{'R', 'I', 'F', 'F'};
    PutLe32(bytes, static_cast<uint32_t>(4 + chunks.size()));
    Append(bytes, Bytes{'W', 'A', 'V', 'E'});
    Append(bytes, chunks);
    return bytes;
}

Bytes Riff(const std::vector<Chunk>& chunks) {
    Bytes all;
    for (const Chunk& chunk : chunks) {
        Append(all, ChunkBytes(chunk));
    }
    return Riff(all);
}

Bytes MonoWav(uint32_t rate, const std::vector<int16_t>& samples) {
    return Riff(
        std::vector<Chunk>{{"fmt ", FormatBody(1, 1, rate, 16)}, {"data", SampleBytes(samples)}});
}

SoundSlots MixBenchSlots() {
    constexpr uint32_t kSoundLength = 1u << 19;
    const uint32_t rates[] = {22050, 44100, 11025};
    SoundSlots slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        SoundSlot& slot = slots[i];
        slot.samples.reset(new int16_t[kSoundLength]);
        for (uint32_t s = 0; s < kSoundLength; ++s) {
            slot.samples[s] = static_cast<int16_t>((s * 37 + i * 1000) & 0x3FFF);
        }
        slot.rate = rates[i];
        slot.step = StepFor(slot.rate, 44100);
        slot.end = kSoundLength * kOneSample;
    }
    return slots;
}

void MixBenchRound(SoundSlots& slots, abi::StereoFrame* frames, int32_t count) {
    for (SoundSlot& slot : slots) {
        if (!slot.Sounding()) {
            slot.Restart();
        }
    }
    MixSlots(slots, PlayingBit(kHeadUp) | PlayingBit(kHeadDown) | PlayingBit(kSeek), frames, count);
}

} // namespace q17::drivesound::testing
