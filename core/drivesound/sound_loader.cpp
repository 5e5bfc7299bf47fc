// Reads a WAV file the way the drive sounds need it: the format fields at a
// fixed place, then a forward-only walk over the chunks up to "data".
#include "core/drivesound/sound_loader.h"

#include <bit>
#include <cstring>
#include <new>
#include <optional>

namespace q17::drivesound {
namespace {

static_assert(std::endian::native == std::endian::little,
              "samples are read straight into memory as little-endian 16-bit values");

constexpr int32_t kFormatFieldsOffset = 16; // the format chunk's size field
constexpr int32_t kFormatFieldsSize = 24;
constexpr int64_t kFormatChunkStart = 12;
constexpr int64_t kChunkHeaderSize = 8;
constexpr uint16_t kPcmFormatTag = 1;
constexpr uint32_t kSampleLimit = 1u << 20;

enum class Outcome { Loaded, Missing, Unusable };

uint16_t Le16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t Le32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Reads until count bytes are in or the file gives no more; the number read.
int32_t ReadFully(FileReader& reader, void* buffer, int32_t count) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    while (done < count) {
        const int32_t got = reader.Read(bytes + done, count - done);
        if (got <= 0) {
            break;
        }
        done += got;
    }
    return done;
}

struct FormatFields {
    uint32_t chunkSize;
    uint16_t formatTag;
    uint16_t channels;
    uint32_t sampleRate;
};

std::optional<FormatFields> ReadFormatFields(FileReader& reader) {
    uint8_t block[kFormatFieldsSize];
    if (!reader.Seek(kFormatFieldsOffset, FileReader::Origin::Begin) ||
        ReadFully(reader, block, kFormatFieldsSize) != kFormatFieldsSize) {
        return std::nullopt;
    }
    // Byte rate, block align, bits per sample and the next four bytes are not used.
    return FormatFields{Le32(block), Le16(block + 4), Le16(block + 6), Le32(block + 8)};
}

// Walks from the chunk after the format chunk to the "data" chunk and leaves
// the file at its first byte; its declared size, or nothing when the file
// ends first. A chunk size below 0 (as signed) ends the walk too, so every
// step moves forward and no file can make the walk loop.
std::optional<uint32_t> FindDataChunk(FileReader& reader, uint32_t formatChunkSize) {
    int64_t chunkStart = kFormatChunkStart;
    int32_t chunkSize = static_cast<int32_t>(formatChunkSize);
    int64_t position = kFormatFieldsOffset + kFormatFieldsSize;
    for (;;) {
        if (chunkSize < 0) {
            return std::nullopt;
        }
        const int64_t next = chunkStart + kChunkHeaderSize + chunkSize;
        uint8_t header[kChunkHeaderSize];
        if (!reader.Seek(static_cast<int32_t>(next - position), FileReader::Origin::Current) ||
            ReadFully(reader, header, kChunkHeaderSize) != kChunkHeaderSize) {
            return std::nullopt;
        }
        chunkStart = next;
        position = next + kChunkHeaderSize;
        if (std::memcmp(header, "data", 4) == 0) {
            return Le32(header + 4);
        }
        chunkSize = static_cast<int32_t>(Le32(header + 4));
    }
}

// Loads the open file into the slot. Bytes the file does not hold stay 0.
Outcome LoadOpenFile(FileReader& reader, SoundSlot& slot, uint32_t outputRate) {
    const auto format = ReadFormatFields(reader);
    if (!format) {
        return Outcome::Missing;
    }
    const auto dataSize = FindDataChunk(reader, format->chunkSize);
    if (!dataSize) {
        return Outcome::Missing;
    }
    const uint32_t count = *dataSize / 2;
    if (count >= kSampleLimit || format->formatTag != kPcmFormatTag || format->channels != 1) {
        return Outcome::Unusable;
    }
    slot.samples.reset(new (std::nothrow) int16_t[count]());
    if (!slot.samples) {
        return Outcome::Unusable;
    }
    ReadFully(reader, slot.samples.get(), static_cast<int32_t>(count * 2));
    slot.rate = format->sampleRate;
    slot.step = StepFor(slot.rate, outputRate);
    slot.end = count * kOneSample;
    slot.position = slot.end;
    return Outcome::Loaded;
}

} // namespace

bool LoadSounds(FileReader& reader, SoundSlots& slots, uint32_t outputRate) {
    for (uint32_t index = 0; index < kSlotCount; ++index) {
        SoundSlot& slot = slots[index];
        slot.Clear();
        if (!reader.Open(kSoundFileNames[index])) {
            continue;
        }
        const Outcome outcome = LoadOpenFile(reader, slot, outputRate);
        reader.Close();
        if (outcome == Outcome::Missing) {
            slot.Clear();
        } else if (outcome == Outcome::Unusable) {
            for (SoundSlot& each : slots) {
                each.Clear();
            }
            return false;
        }
    }
    return true;
}

} // namespace q17::drivesound
