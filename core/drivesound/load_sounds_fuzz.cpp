// Fuzzes LoadSounds: the input, split in three, is the three sound files
// (drivesound_load_fuzz.dict holds the WAV tokens); each loaded slot is then
// mixed to its end to touch every sample it holds.
#include "core/drivesound/drive_sound.h"

#include "core/drivesound/test_files.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <vector>

namespace {

using q17::drivesound::DriveSound;
using q17::drivesound::StereoFrame;
using q17::drivesound::testing::Bytes;
using q17::drivesound::testing::MemoryFiles;
using q17::drivesound::testing::NoHost;

// The input's first two bytes give the lengths of the first two files.
MemoryFiles FilesFrom(const uint8_t* data, size_t size) {
    MemoryFiles files;
    if (size < 2) {
        return files;
    }
    const char* names[] = {"headup.wav", "headdown.wav", "seek.wav"};
    size_t at = 2;
    for (int i = 0; i < 3; ++i) {
        const size_t left = size - at;
        const size_t length = i < 2 ? std::min<size_t>(left, data[i] * 16u) : left;
        files.Add(names[i], Bytes(data + at, data + at + length));
        at += length;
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
    sound.SetRate(size > 2 ? 8000u + data[2] * 100u : 22050u);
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
