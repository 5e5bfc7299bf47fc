// Fuzzes LoadSounds: the input is the three sound files, one after another
// with a separator between them, so that a WAV file alone (the seeds in
// drivesound_load_fuzz.seeds, the tool files) is a head-up sound; the
// dictionary beside this file holds the separator and the WAV tokens. Each
// loaded slot is then mixed to its end to touch every sample it holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/drivesound/drive_sound.h"
#include "core/drivesound/test_files.h"

namespace {

using q17::drivesound::DriveSound;
using q17::drivesound::StereoFrame;
using q17::drivesound::testing::Bytes;
using q17::drivesound::testing::MemoryFiles;
using q17::drivesound::testing::NoHost;

constexpr char kSeparator[] = "\n~~\n";

// Each file up to the next separator; the files after the last one given are
// missing.
MemoryFiles FilesFrom(const uint8_t* data, size_t size) {
    MemoryFiles files;
    const char* names[] = {"headup.wav", "headdown.wav", "seek.wav"};
    const uint8_t* at = data;
    const uint8_t* end = data + size;
    for (const char* name : names) {
        const uint8_t* next = std::search(at, end, kSeparator, kSeparator + 4);
        files.Add(name, Bytes(at, next));
        if (next == end) {
            break;
        }
        at = next + 4;
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFiles files = FilesFrom(data, size);
    DriveSound sound;
    if (!sound.LoadSounds(files)) {
        return 0;
    }
    for (const q17::drivesound::SoundSlot& slot : sound.Slots()) {
        // Fewer than 1,048,576 samples, each loaded slot silent.
        if (slot.end >= (1u << 20) * 1024 || slot.position != slot.end) {
            __builtin_trap();
        }
    }
    sound.SetRate(8000 + static_cast<uint32_t>(size % 40000));
    NoHost host;
    sound.OnDriveStatus(0x11, host);
    std::vector<StereoFrame> frames(4096, StereoFrame{0, 0});
    for (int block = 0; block < 8; ++block) {
        sound.Mix(frames.data(), static_cast<int32_t>(frames.size()));
    }
    sound.OnHeadUp();
    sound.Mix(frames.data(), static_cast<int32_t>(frames.size()));
    return 0;
}
