// Recording fakes of the device's outside: settings, capture files, the wall
// clock and the host's sound sync.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dacport/capture_slot.h"
#include "core/dacport/device.h"
#include "core/dacport/settings.h"

namespace q17::dacport::testing {

// Settings from a map; every lookup is recorded with its fallback.
class MapSettings : public SettingsSource {
  public:
    explicit MapSettings(std::map<std::string, int32_t> values = {}) : values_(std::move(values)) {}
    int32_t ReadInt(const char* key, int32_t fallback) override;

    std::vector<std::pair<std::string, int32_t>> lookups;

  private:
    std::map<std::string, int32_t> values_;
};

// The bytes of a file in memory, shared so they outlive the sink.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    int appends = 0;
    // A disk that fills up: an append that would pass it writes what fits and fails.
    size_t capacity = SIZE_MAX;
};

class MemorySink : public CaptureSink {
  public:
    explicit MemorySink(std::shared_ptr<MemoryFile> file) : file_(std::move(file)) {}
    bool Append(const uint8_t* bytes, size_t count) override;
    bool Overwrite(uint32_t offset, const uint8_t* bytes, size_t count) override;
    bool Truncate(uint64_t length) override;

  private:
    std::shared_ptr<MemoryFile> file_;
};

// Hands out a new memory file per Create, or refuses while `fail` is set.
class MemoryFiles : public CaptureFiles {
  public:
    std::unique_ptr<CaptureSink> Create() override;

    bool fail = false;
    std::vector<std::shared_ptr<MemoryFile>> created;
};

// Wall time that moves only when the test says so.
class ManualClock : public WallClock {
  public:
    uint64_t NowMilliseconds() override { return now; }
    uint64_t now = 0;
};

// Counts the host's syncs and runs a probe at each, to see the device's state
// at the moment the host mixes.
class RecordingHost : public SoundSync {
  public:
    void SyncSound() override;

    int syncs = 0;
    std::function<void()> onSync;
};

// The 32-bit little-endian value at a byte offset.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t offset);

} // namespace q17::dacport::testing
