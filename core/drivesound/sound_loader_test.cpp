// LoadSounds over WAV files as tools write them and as they can be broken.
#include "core/drivesound/sound_loader.h"

#include "core/drivesound/drive_sound.h"
#include "core/drivesound/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string_view>

#include <unistd.h>

namespace q17::drivesound {
namespace {

using testing::Bytes;
using testing::Chunk;
using testing::ChunkBytes;
using testing::FormatBody;
using testing::MemoryFiles;
using testing::MonoWav;
using testing::Riff;
using testing::SampleBytes;

enum class Expect { Loaded, Empty, Fails };

struct FileCase {
    const char* name;
    Bytes file;
    Expect expect;
    uint32_t rate = 0;
    std::vector<int16_t> samples = {};
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) {
    return out << c.name;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        testing::Append(all, part);
    }
    return all;
}

Bytes Fmt16(uint32_t rate = 22050) {
    return ChunkBytes({"fmt ", FormatBody(1, 1, rate, 16)});
}

Bytes DataHeader(uint32_t size) {
    Bytes bytes{'d', 'a', 't', 'a'};
    testing::PutLe32(bytes, size);
    return bytes;
}

// The bytes with the text written over them from the offset on.
Bytes Patched(Bytes bytes, size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

Bytes Truncated(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

const Bytes kList = ChunkBytes({"LIST", Bytes{'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 6, 0, 0, 0,
                                              'Q', '1', '7', 'd', 'c', 0}});

// Files that load today, each as it must go on loading: the same samples and
// the same mixed output.
std::vector<FileCase> TodaysFiles() {
    return {
        {"Pcm16Mono",
         MonoWav(22050, {1, -2, 32767, -32768}),
         Expect::Loaded,
         22050,
         {1, -2, 32767, -32768}},
        {"ListChunkBeforeData",
         Riff(Concat({Fmt16(), kList, ChunkBytes({"data", SampleBytes({7, 8})})})),
         Expect::Loaded,
         22050,
         {7, 8}},
        {"TwoChunksBeforeData",
         Riff(Concat({Fmt16(), kList, ChunkBytes({"fact", Bytes(4, 9)}),
                      ChunkBytes({"data", SampleBytes({5})})})),
         Expect::Loaded,
         22050,
         {5}},
        {"EmptyChunkBeforeData",
         Riff(Concat({Fmt16(), ChunkBytes({"junk", {}}), ChunkBytes({"data", SampleBytes({3})})})),
         Expect::Loaded,
         22050,
         {3}},
        {"Format18Bytes",
         Riff(std::vector<Chunk>{{"fmt ", FormatBody(1, 1, 11025, 16, 2)},
                                 {"data", SampleBytes({-5, 6})}}),
         Expect::Loaded,
         11025,
         {-5, 6}},
        {"DataReadsShortFilledWithSilence",
         Concat({Riff(Fmt16()), DataHeader(8), SampleBytes({4, 5})}),
         Expect::Loaded,
         22050,
         {4, 5, 0, 0}},
        // The byte there is the low half of its sample.
        {"DataReadsShortInASample",
         Concat({Riff(Fmt16()), DataHeader(8), Bytes{4, 0, 0x85}}),
         Expect::Loaded,
         22050,
         {4, 0x85, 0, 0}},
        {"OddDataByteDropped",
         Riff(std::vector<Chunk>{{"fmt ", FormatBody(1, 1, 22050, 16)}, {"data", Bytes{1, 0, 2}}}),
         Expect::Loaded,
         22050,
         {1}},
        {"OddChunkWithoutPadByte",
         Riff(Concat({Fmt16(), ChunkBytes({"note", Bytes{1, 2, 3}}, false),
                      ChunkBytes({"data", SampleBytes({6})})})),
         Expect::Loaded,
         22050,
         {6}},
        {"ZeroSamples", Riff(Concat({Fmt16(), DataHeader(0)})), Expect::Loaded, 22050, {}},
    };
}

std::vector<FileCase> FileCases() {
    return {
        {"EightBitTakenInPairs",
         Riff(std::vector<Chunk>{{"fmt ", FormatBody(1, 1, 8000, 8)},
                                 {"data", Bytes{0x80, 0x7F, 0x01, 0xFF, 0x42}}}),
         Expect::Loaded,
         8000,
         {0x7F80, -255}},
        {"IdentifiersNotExamined",
         Patched(Patched(MonoWav(44100, {9}), 0, "XXXX"), 8, "YYYYZZZZ"),
         Expect::Loaded,
         44100,
         {9}},
        // Chunks are skipped by their size alone: the pad byte after an odd
        // chunk throws the walk off, which then runs past the end.
        {"OddChunkWithPadByteMissesData",
         Riff(Concat({Fmt16(), ChunkBytes({"note", Bytes{1, 2, 3}}),
                      ChunkBytes({"data", SampleBytes({6})})})),
         Expect::Empty},
        {"DataIdIsCaseSensitive", Riff(Concat({Fmt16(), ChunkBytes({"DATA", SampleBytes({6})})})),
         Expect::Empty},
        {"NoDataChunk", Riff(Concat({Fmt16(), kList})), Expect::Empty},
        {"HeaderIncomplete", Truncated(MonoWav(22050, {1}), 39), Expect::Empty},
        {"EmptyFile", Bytes{}, Expect::Empty},
        {"DataHeaderIncomplete", Truncated(Riff(Concat({Fmt16(), DataHeader(2)})), 42),
         Expect::Empty},
        {"NegativeChunkSizeEndsWalk",
         Riff(Concat({Fmt16(), Bytes{'j', 'u', 'n', 'k', 0xF0, 0xFF, 0xFF, 0xFF},
                      ChunkBytes({"data", SampleBytes({1})})})),
         Expect::Empty},
        {"FormatSizeBackwardsEndsWalk", Patched(MonoWav(22050, {1}), 16, "\xF8\xFF\xFF\xFF"),
         Expect::Empty},
        {"Stereo",
         Riff(std::vector<Chunk>{{"fmt ", FormatBody(1, 2, 22050, 16)},
                                 {"data", SampleBytes({1, 2})}}),
         Expect::Fails},
        {"FloatFormat",
         Riff(std::vector<Chunk>{{"fmt ", FormatBody(3, 1, 22050, 32)}, {"data", Bytes(8, 0)}}),
         Expect::Fails},
        {"ExtensibleFormat",
         Riff(std::vector<Chunk>{{"fmt ", FormatBody(0xFFFE, 1, 22050, 16, 24)},
                                 {"data", SampleBytes({1})}}),
         Expect::Fails},
        {"DataAtSampleLimit", Concat({Riff(Fmt16()), DataHeader(2097152)}), Expect::Fails},
        {"DataSizeHuge", Concat({Riff(Fmt16()), DataHeader(0xFFFFFFFF)}), Expect::Fails},
    };
}

// The left values of silent frames after mixing the file as the head-down
// sound at the output rate; the right values must be the same.
std::vector<int32_t> MixedFrames(const Bytes& file, uint32_t outputRate, size_t count) {
    MemoryFiles files;
    files.Add("headdown.wav", file);
    DriveSound sound;
    EXPECT_TRUE(sound.LoadSounds(files));
    sound.SetRate(outputRate);
    testing::NoHost host;
    sound.OnDriveStatus(PlayingBit(kHeadDown), host); // bit 1: a head loads
    std::vector<StereoFrame> frames(count, StereoFrame{0, 0});
    sound.Mix(frames.data(), static_cast<int32_t>(count));
    std::vector<int32_t> left;
    for (const StereoFrame& frame : frames) {
        EXPECT_EQ(frame.right, frame.left);
        left.push_back(frame.left);
    }
    return left;
}

// The samples as the mix must play them, each for `repeat` frames, and then
// two frames of silence.
std::vector<int32_t> Heard(const std::vector<int16_t>& samples, int repeat) {
    std::vector<int32_t> frames;
    for (const int16_t sample : samples) {
        frames.insert(frames.end(), static_cast<size_t>(repeat), sample);
    }
    frames.insert(frames.end(), 2, 0);
    return frames;
}

class LoadOneFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(LoadOneFile, FillsSlotAsTheFileAllows) {
    const FileCase& c = GetParam();
    MemoryFiles files;
    files.Add("headdown.wav", c.file);
    files.Add("seek.wav", MonoWav(44100, {11, 12}));
    SoundSlots slots;

    const bool loaded = LoadSounds(files, slots, 0);

    EXPECT_FALSE(files.IsOpen());
    const SoundSlot& slot = slots[kHeadDown];
    switch (c.expect) {
    case Expect::Fails:
        EXPECT_FALSE(loaded);
        for (const SoundSlot& each : slots) {
            EXPECT_TRUE(each.Empty());
        }
        return;
    case Expect::Empty:
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(slot.Empty());
        EXPECT_EQ(slot.rate, 0u);
        break;
    case Expect::Loaded:
        ASSERT_TRUE(loaded);
        ASSERT_FALSE(slot.Empty());
        EXPECT_EQ(slot.rate, c.rate);
        EXPECT_EQ(slot.end, c.samples.size() * 1024);
        EXPECT_EQ(slot.position, slot.end) << "a loaded slot is silent";
        EXPECT_EQ(std::vector<int16_t>(slot.samples.get(), slot.samples.get() + c.samples.size()),
                  c.samples);
        EXPECT_EQ(MixedFrames(c.file, c.rate, c.samples.size() + 2), Heard(c.samples, 1));
        EXPECT_EQ(MixedFrames(c.file, 2 * c.rate, 2 * c.samples.size() + 2), Heard(c.samples, 2));
        break;
    }
    // The next file is still taken.
    ASSERT_FALSE(slots[kSeek].Empty());
    EXPECT_EQ(slots[kSeek].samples[1], 12);
}

std::string CaseName(const ::testing::TestParamInfo<FileCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(TodaysFiles, LoadOneFile, ::testing::ValuesIn(TodaysFiles()), CaseName);
INSTANTIATE_TEST_SUITE_P(Files, LoadOneFile, ::testing::ValuesIn(FileCases()), CaseName);

TEST(LoadSounds, LargestDataChunkIsAccepted) {
    MemoryFiles files;
    files.Add("seek.wav", Concat({Riff(Fmt16()), DataHeader(2097151), SampleBytes({-1})}));
    SoundSlots slots;
    ASSERT_TRUE(LoadSounds(files, slots, 0));
    EXPECT_EQ(slots[kSeek].end, 1048575u * 1024);
    EXPECT_EQ(slots[kSeek].samples[0], -1);
    EXPECT_EQ(slots[kSeek].samples[1048574], 0);
}

TEST(LoadSounds, AllFilesMissingIsNoFailure) {
    MemoryFiles files;
    SoundSlots slots;
    EXPECT_TRUE(LoadSounds(files, slots, 44100));
    EXPECT_EQ(files.Opened(), (std::vector<std::string>{"headup.wav", "headdown.wav", "seek.wav"}));
    for (const SoundSlot& slot : slots) {
        EXPECT_TRUE(slot.Empty());
    }
}

TEST(LoadSounds, UnusableLastFileFreesTheSlotsLoadedBefore) {
    MemoryFiles files;
    files.Add("headup.wav", MonoWav(22050, {1}));
    files.Add("headdown.wav", MonoWav(22050, {2}));
    files.Add("seek.wav", Riff(std::vector<Chunk>{{"fmt ", FormatBody(1, 2, 22050, 16)},
                                                  {"data", SampleBytes({1, 2})}}));
    SoundSlots slots;
    EXPECT_FALSE(LoadSounds(files, slots, 22050));
    EXPECT_FALSE(files.IsOpen());
    for (const SoundSlot& slot : slots) {
        EXPECT_TRUE(slot.Empty());
    }
}

TEST(LoadSounds, ReloadingReplacesEarlierSounds) {
    SoundSlots slots;
    MemoryFiles first;
    first.Add("headup.wav", MonoWav(22050, {1, 2}));
    ASSERT_TRUE(LoadSounds(first, slots, 0));
    MemoryFiles second;
    ASSERT_TRUE(LoadSounds(second, slots, 0));
    EXPECT_TRUE(slots[kHeadUp].Empty());
}

TEST(LoadSounds, StepFollowsTheOutputRate) {
    struct Case {
        uint32_t fileRate, outputRate, step;
    };
    for (const Case c : {Case{22050, 0, 0}, Case{22050, 22050, 1024}, Case{22050, 44100, 512},
                         Case{44100, 22050, 2048}, Case{22050, 48000, 470}}) {
        MemoryFiles files;
        files.Add("headup.wav", MonoWav(c.fileRate, {1}));
        SoundSlots slots;
        ASSERT_TRUE(LoadSounds(files, slots, c.outputRate));
        EXPECT_EQ(slots[kHeadUp].step, c.step) << c.fileRate << " to " << c.outputRate;
    }
}

// Files written by sox, a tool that no one here wrote.
class SoxFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("sox --version >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "sox is not installed";
        }
        dir_ =
            std::filesystem::temp_directory_path() /
            ("drivesound_sox_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs "sox input output effects" with the output in the test's folder;
    // the bytes it wrote.
    Bytes Sox(const std::string& input, const std::string& output,
              const std::string& effects = "") {
        const std::string path = (dir_ / output).string();
        const std::string command = "sox -V0 " + input + " '" + path + "' " + effects;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};

TEST_F(SoxFiles, SixteenBitMonoLoadsSampleForSample) {
    const Bytes wav =
        Sox("-n -r 22050 -c 1 -b 16 -e signed-integer", "tone.wav", "synth 0.01 sine 440");
    const Bytes raw = Sox((dir_ / "tone.wav").string() + " -t s16 -L", "tone.raw");
    MemoryFiles files;
    files.Add("seek.wav", wav);
    SoundSlots slots;
    ASSERT_TRUE(LoadSounds(files, slots, 44100));
    const SoundSlot& slot = slots[kSeek];
    ASSERT_EQ(slot.end, raw.size() / 2 * 1024);
    EXPECT_EQ(slot.rate, 22050u);
    EXPECT_EQ(slot.step, 512u);
    EXPECT_EQ(
        SampleBytes(std::vector<int16_t>(slot.samples.get(), slot.samples.get() + raw.size() / 2)),
        raw);
}

TEST_F(SoxFiles, EightBitMonoIsAcceptedAsBytePairs) {
    const Bytes wav =
        Sox("-n -r 8000 -c 1 -b 8 -e unsigned-integer", "click.wav", "synth 0.002 square 500");
    const Bytes raw = Sox((dir_ / "click.wav").string() + " -t u8", "click.raw");
    MemoryFiles files;
    files.Add("headup.wav", wav);
    SoundSlots slots;
    ASSERT_TRUE(LoadSounds(files, slots, 8000));
    ASSERT_GE(raw.size(), 2u);
    ASSERT_EQ(slots[kHeadUp].end, raw.size() / 2 * 1024);
    EXPECT_EQ(slots[kHeadUp].samples[0], static_cast<int16_t>(raw[0] | raw[1] << 8));
}

TEST_F(SoxFiles, StereoAndExtensibleFilesFailTheLoad) {
    for (const std::string format : {"-c 2 -b 16", "-c 1 -b 24"}) {
        MemoryFiles files;
        files.Add("headdown.wav", Sox("-n -r 22050 " + format, "bad.wav", "synth 0.01 sine 440"));
        SoundSlots slots;
        EXPECT_FALSE(LoadSounds(files, slots, 22050)) << format;
    }
}

} // namespace
} // namespace q17::drivesound
