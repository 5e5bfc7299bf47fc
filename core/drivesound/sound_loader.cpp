// Reads the drive sounds from WAV files: the "fmt " and "data" chunks found
// by their ids, and the samples turned into signed 16-bit mono.
#include "core/drivesound/sound_loader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace q17::drivesound {
namespace {

static_assert(std::endian::native == std::endian::little,
              "16-bit mono samples are read straight into memory as little-endian values");

constexpr int64_t kFirstChunk = 12; // after "RIFF", its size and "WAVE"
constexpr int32_t kChunkHeaderSize = 8;
constexpr uint32_t kFormatSize = 16;
constexpr uint32_t kExtensibleFormatSize = 40;
// The data size of a file streamed to a pipe: the data runs to the end.
constexpr uint32_t kToEndOfFile = 0xFFFFFFFF;

constexpr uint16_t kPcmTag = 1;
constexpr uint16_t kFloatTag = 3;
constexpr uint16_t kExtensibleTag = 0xFFFE;
// A sub-format identifier is the format tag in 32 bits, then these bytes.
constexpr uint8_t kSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                        0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Frames are read and converted this many bytes at a time, or one at a time
// when a frame is larger.
constexpr uint32_t kBlockBytes = 16384;

enum class Outcome { Loaded, Empty, NoMemory };

uint16_t Le16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t Le24(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16;
}

uint32_t Le32(const uint8_t* bytes) {
    return Le24(bytes) | static_cast<uint32_t>(bytes[3]) << 24;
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

// False when the position is beyond what the reader can reach.
bool SeekTo(FileReader& reader, int64_t position) {
    return position <= std::numeric_limits<int32_t>::max() &&
           reader.Seek(static_cast<int32_t>(position), FileReader::Origin::Begin);
}

// The body of a "fmt " chunk, as far as the formats here use it.
struct FormatChunk {
    uint8_t body[kExtensibleFormatSize];
    uint32_t size; // the chunk's size, at most 40
};

struct Chunks {
    FormatChunk format;
    int64_t dataStart;
    uint32_t dataSize; // as the chunk header says
};

// Walks the chunks from byte 12 up to the first "data" chunk, reading the
// first "fmt " chunk on the way; nothing when the file ends first or no
// "fmt " chunk comes before "data". With padded, the byte after a chunk of
// odd size is skipped, as the format asks. Every step moves forward.
std::optional<Chunks> WalkChunks(FileReader& reader, bool padded) {
    std::optional<FormatChunk> format;
    int64_t start = kFirstChunk;
    for (;;) {
        uint8_t header[kChunkHeaderSize];
        if (!SeekTo(reader, start) ||
            ReadFully(reader, header, kChunkHeaderSize) != kChunkHeaderSize) {
            return std::nullopt;
        }
        const uint32_t size = Le32(header + 4);
        const int64_t body = start + kChunkHeaderSize;
        if (std::memcmp(header, "data", 4) == 0) {
            return format ? std::optional<Chunks>{{*format, body, size}} : std::nullopt;
        }
        if (!format && std::memcmp(header, "fmt ", 4) == 0) {
            format.emplace();
            format->size = std::min(size, kExtensibleFormatSize);
            const auto wanted = static_cast<int32_t>(format->size);
            if (ReadFully(reader, format->body, wanted) != wanted) {
                return std::nullopt;
            }
        }
        start = body + size + (padded ? size % 2 : 0);
    }
}

// Files that load by the chunk sizes alone, as some writers leave out the
// pad byte, are read that way; the others with the pad bytes.
std::optional<Chunks> FindChunks(FileReader& reader) {
    if (auto chunks = WalkChunks(reader, false)) {
        return chunks;
    }
    return WalkChunks(reader, true);
}

enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32 };

struct Format {
    Encoding encoding;
    uint16_t channels;
    uint32_t sampleRate;
    uint16_t blockAlign;
};

std::optional<Encoding> EncodingOf(uint32_t tag, uint16_t bits) {
    if (tag == kPcmTag) {
        switch (bits) {
        case 8:
            return Encoding::Unsigned8;
        case 16:
            return Encoding::Signed16;
        case 24:
            return Encoding::Signed24;
        case 32:
            return Encoding::Signed32;
        }
    }
    if (tag == kFloatTag && bits == 32) {
        return Encoding::Float32;
    }
    return std::nullopt;
}

// The format of the samples, or nothing when they cannot be read here.
std::optional<Format> FormatOf(const FormatChunk& chunk) {
    if (chunk.size < kFormatSize) {
        return std::nullopt;
    }
    const uint8_t* body = chunk.body;
    uint32_t tag = Le16(body);
    const uint16_t channels = Le16(body + 2);
    const uint16_t blockAlign = Le16(body + 12);
    const uint16_t bits = Le16(body + 14);
    if (tag == kExtensibleTag) {
        if (chunk.size < kExtensibleFormatSize ||
            std::memcmp(body + 28, kSubFormatTail, sizeof kSubFormatTail) != 0) {
            return std::nullopt;
        }
        tag = Le32(body + 24);
    }
    const auto encoding = EncodingOf(tag, bits);
    if (!encoding || channels == 0 || blockAlign != channels * (bits / 8)) {
        return std::nullopt;
    }
    return Format{*encoding, channels, Le32(body + 4), blockAlign};
}

// The whole frames of the data chunk, by its size or, for a file streamed to
// a pipe, by what the file holds after its start.
uint64_t FrameCount(FileReader& reader, const Chunks& chunks, const Format& format) {
    uint64_t bytes = chunks.dataSize;
    if (bytes == kToEndOfFile) {
        const int64_t length = reader.Length();
        bytes = length > chunks.dataStart ? static_cast<uint64_t>(length - chunks.dataStart) : 0;
    }
    return bytes / format.blockAlign;
}

int32_t FloatSample(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // std::round takes halves away from zero.
    return static_cast<int32_t>(std::round(std::clamp<double>(value, -1.0, 1.0) * 32767.0));
}

// One sample as signed 16 bits.
int32_t Sample16(const uint8_t* bytes, Encoding encoding) {
    switch (encoding) {
    case Encoding::Unsigned8:
        return (bytes[0] - 128) * 256;
    case Encoding::Signed16:
        return static_cast<int16_t>(Le16(bytes));
    case Encoding::Signed24: // the top 16 bits
        return static_cast<int32_t>(Le24(bytes) << 8) >> 16;
    case Encoding::Signed32:
        return static_cast<int32_t>(Le32(bytes)) >> 16;
    case Encoding::Float32:
        return FloatSample(std::bit_cast<float>(Le32(bytes)));
    }
    return 0;
}

// A frame's channels added up and divided by their count, rounding toward
// minus infinity. The sum fits: a frame has at most 65,535 bytes.
int16_t MixedDown(const uint8_t* frame, const Format& format) {
    const uint32_t width = format.blockAlign / format.channels;
    int32_t sum = 0;
    for (uint32_t channel = 0; channel < format.channels; ++channel) {
        sum += Sample16(frame + channel * width, format.encoding);
    }
    const int32_t channels = format.channels;
    const int32_t quotient = sum / channels;
    return static_cast<int16_t>(sum % channels < 0 ? quotient - 1 : quotient);
}

// Reads count frames from the file's position into 16-bit mono samples; a
// frame the file does not hold whole stays silent. False when no buffer for
// the reading can be had.
bool ReadSamples(FileReader& reader, const Format& format, int16_t* samples, uint32_t count) {
    if (format.encoding == Encoding::Signed16 && format.channels == 1) {
        // As they are; a last byte alone is the low half of its sample.
        ReadFully(reader, samples, static_cast<int32_t>(count * 2));
        return true;
    }
    const uint32_t frameBytes = format.blockAlign;
    const uint32_t blockFrames = std::max(1u, kBlockBytes / frameBytes);
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[blockFrames * frameBytes]);
    if (!block) {
        return false;
    }
    for (uint32_t done = 0; done < count;) {
        const uint32_t wanted = std::min(blockFrames, count - done);
        const auto got = static_cast<uint32_t>(
            ReadFully(reader, block.get(), static_cast<int32_t>(wanted * frameBytes)));
        const uint32_t whole = got / frameBytes;
        for (uint32_t frame = 0; frame < whole; ++frame) {
            samples[done + frame] = MixedDown(block.get() + frame * frameBytes, format);
        }
        if (whole < wanted) {
            break;
        }
        done += wanted;
    }
    return true;
}

// Loads the open file into the slot, at most kMostFrames of it, scaled by the
// gain. Frames the file does not hold stay 0.
Outcome LoadOpenFile(FileReader& reader, SoundSlot& slot, uint32_t outputRate, uint32_t gain) {
    const auto chunks = FindChunks(reader);
    const auto format = chunks ? FormatOf(chunks->format) : std::nullopt;
    if (!format) {
        return Outcome::Empty;
    }
    const auto count = static_cast<uint32_t>(
        std::min<uint64_t>(FrameCount(reader, *chunks, *format), kMostFrames));
    slot.samples.reset(new (std::nothrow) int16_t[count]());
    if (!slot.samples) {
        return Outcome::NoMemory;
    }
    if (SeekTo(reader, chunks->dataStart) &&
        !ReadSamples(reader, *format, slot.samples.get(), count)) {
        return Outcome::NoMemory;
    }
    ScaleSamples(slot.samples.get(), count, gain);
    slot.rate = format->sampleRate;
    slot.step = StepFor(slot.rate, outputRate);
    slot.end = count * kOneSample;
    slot.position = slot.end;
    return Outcome::Loaded;
}

} // namespace

bool LoadSounds(FileReader& reader, SoundSlots& slots, uint32_t outputRate,
                const SoundLevels& levels) {
    for (uint32_t index = 0; index < kSlotCount; ++index) {
        SoundSlot& slot = slots[index];
        slot.Clear();
        if (!reader.Open(kSoundFileNames[index])) {
            continue;
        }
        const Outcome outcome =
            LoadOpenFile(reader, slot, outputRate, levels.GainOf(static_cast<SlotIndex>(index)));
        reader.Close();
        if (outcome == Outcome::Empty) {
            slot.Clear();
        } else if (outcome == Outcome::NoMemory) {
            for (SoundSlot& each : slots) {
                each.Clear();
            }
            return false;
        }
    }
    return true;
}

} // namespace q17::drivesound
