// WAV files written by sox and ffmpeg (tool_files/regenerate), loaded as a
// drive sound and mixed at the file's rate, frame for frame against the
// writer's own decoding turned into 16-bit mono by the loading rules.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/drivesound/drive_sound.h"
#include "core/drivesound/test_files.h"

namespace q17::drivesound {
namespace {

using testing::Bytes;
using testing::Decoding;
using testing::MemoryFiles;
using testing::MonoFromDecoding;
using testing::MonoWav;
using testing::ReadFileBytes;

struct ToolFile {
    const char* name;
    uint32_t rate;
    uint16_t channels;
    std::optional<Decoding> decoding; // none: the file cannot load
};

std::ostream& operator<<(std::ostream& out, const ToolFile& file) {
    return out << file.name;
}

std::string PathOf(const ToolFile& file, const char* extension) {
    return std::string(Q17_TOOL_FILES) + "/" + file.name + extension;
}

class ToolFiles : public ::testing::TestWithParam<ToolFile> {};

TEST_P(ToolFiles, MixAtTheFileRateIsTheWritersDecoding) {
    const ToolFile& file = GetParam();
    const Bytes wav = ReadFileBytes(PathOf(file, ".wav"));
    ASSERT_FALSE(wav.empty());
    const std::vector<int16_t> seek = {11, -12, 13};
    MemoryFiles files;
    files.Add("headdown.wav", wav);
    files.Add("seek.wav", MonoWav(file.rate, seek));
    DriveSound sound;
    ASSERT_TRUE(sound.LoadSounds(files)) << "a file that cannot load fails only its own slot";
    sound.SetRate(file.rate);
    testing::NoHost host;
    sound.OnDriveStatus(PlayingBit(kHeadDown), host);

    std::vector<int16_t> expected;
    if (file.decoding) {
        const char* extension = *file.decoding == Decoding::Float32 ? ".f32" : ".s32";
        expected =
            MonoFromDecoding(ReadFileBytes(PathOf(file, extension)), *file.decoding, file.channels);
        ASSERT_GT(expected.size(), 100u);
        EXPECT_EQ(sound.Slots()[kHeadDown].end, expected.size() * kOneSample);
    } else {
        EXPECT_TRUE(sound.Slots()[kHeadDown].Empty());
        // The seek sound still plays.
        sound.OnDriveStatus(PlayingBit(kHeadDown) | kSeekBit, host);
        expected = seek;
    }
    std::vector<StereoFrame> frames(expected.size() + 2, StereoFrame{0, 0});
    sound.Mix(frames.data(), static_cast<int32_t>(frames.size()));
    expected.insert(expected.end(), 2, 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].left, expected[i]) << "frame " << i;
        ASSERT_EQ(frames[i].right, expected[i]) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ToolFiles,
    ::testing::Values(ToolFile{"sox_16_mono", 22050, 1, Decoding::Signed32},
                      ToolFile{"sox_8_mono", 22050, 1, Decoding::Signed32},
                      ToolFile{"sox_24_mono", 22050, 1, Decoding::Signed32},
                      ToolFile{"sox_32_mono", 22050, 1, Decoding::Signed32},
                      ToolFile{"sox_float_mono", 22050, 1, Decoding::Float32},
                      ToolFile{"sox_16_stereo", 22050, 2, Decoding::Signed32},
                      ToolFile{"sox_24_stereo_extensible", 22050, 2, Decoding::Signed32},
                      ToolFile{"sox_16_three_channels_extensible", 22050, 3, Decoding::Signed32},
                      ToolFile{"sox_ima_adpcm", 22050, 1, std::nullopt},
                      ToolFile{"ffmpeg_junk_first", 22050, 1, Decoding::Signed32},
                      ToolFile{"ffmpeg_odd_bext", 22050, 1, Decoding::Signed32},
                      ToolFile{"ffmpeg_16_mono_extensible", 96000, 1, Decoding::Signed32},
                      ToolFile{"ffmpeg_float_loud_extensible", 22050, 1, Decoding::Float32},
                      ToolFile{"ffmpeg_piped", 22050, 1, Decoding::Signed32}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q17::drivesound
