// Test helpers: an in-memory FileReader, a host that does nothing, a builder
// of WAV file bytes, a tool's decoding as the drive sounds hold it, and the
// playing slots of the mix benchmarks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "abi/stereo_frame.h"
#include "core/drivesound/drive_sound.h"
#include "core/drivesound/file_reader.h"
#include "core/drivesound/sound_slot.h"

namespace q17::drivesound::testing {

using Bytes = std::vector<uint8_t>;

// Files by name; records the names opened and whether a file is left open.
class MemoryFiles : public FileReader {
  public:
    void Add(const std::string& name, Bytes bytes) { files_[name] = std::move(bytes); }

    bool Open(const char* name) override;
    bool Seek(int32_t distance, Origin origin) override;
    int32_t Read(void* buffer, int32_t count) override;
    int64_t Length() override { return open_ ? static_cast<int64_t>(open_->size()) : -1; }
    void Close() override { open_ = nullptr; }

    bool IsOpen() const { return open_ != nullptr; }
    const std::vector<std::string>& Opened() const { return opened_; }

  private:
    std::map<std::string, Bytes> files_;
    const Bytes* open_ = nullptr;
    int64_t position_ = 0;
    std::vector<std::string> opened_;
};

// A host that asks nothing of the test: syncs, head-ups and cancels do nothing.
class NoHost : public HostLink {
  public:
    void SyncSource() override {}
    void ScheduleHeadUp(int32_t) override {}
    void CancelHeadUps() override {}
};

struct Chunk {
    std::string id; // four characters
    Bytes body;
};

// The body of a "fmt " chunk: tag, channels, rate, byte rate, block align,
// bits, then extra bytes (an 18-byte chunk has two zero bytes).
Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                 size_t extraBytes = 0);
// The body of a WAVE_FORMAT_EXTENSIBLE "fmt " chunk (40 bytes) whose
// sub-format identifier carries the tag given.
Bytes ExtensibleBody(uint16_t subFormatTag, uint16_t channels, uint32_t rate, uint16_t bits);
Bytes SampleBytes(const std::vector<int16_t>& samples);
// A chunk's bytes: id, size of the body, body, and a pad byte after an odd
// body when padded (as the format asks).
Bytes ChunkBytes(const Chunk& chunk, bool padded = true);
// "RIFF", size, "WAVE", then the chunk bytes given.
Bytes Riff(const Bytes& chunks);
Bytes Riff(const std::vector<Chunk>& chunks);
// A 16-byte-format PCM file with one channel.
Bytes MonoWav(uint32_t rate, const std::vector<int16_t>& samples);

// A file's bytes; empty when it cannot be read.
Bytes ReadFileBytes(const std::string& path);

// How a tool decoded a WAV file: raw little-endian samples, channels
// interleaved, as signed 32-bit integers or 32-bit floats.
enum class Decoding { Signed32, Float32 };

// A tool's decoding as the drive sounds must hold it: each sample to 16 bits
// (an integer shifted right by 16, which is each integer format's rule on a
// 32-bit decoding; a float clamped to -1..1, times 32767, rounded half away
// from zero, NaN as 0), and each frame's channels averaged, rounding down.
std::vector<int16_t> MonoFromDecoding(const Bytes& raw, Decoding decoding, uint16_t channels);

void Append(Bytes& to, const Bytes& from);
void PutLe32(Bytes& to, uint32_t value);

// Three long sounds playing at typical file rates for a 44100 Hz mixer:
// 22050, 44100 and 11025 Hz.
SoundSlots MixBenchSlots();

// One mix call of the benchmarks: restarts the slots that have ended, then
// mixes all three into count frames.
void MixBenchRound(SoundSlots& slots, abi::StereoFrame* frames, int32_t count);

} // namespace q17::drivesound::testing
