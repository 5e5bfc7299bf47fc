// LoadSounds over WAV files built byte by byte: the files that load today,
// the shapes no tool here writes, and files broken in each way that matters.
#include "core/drivesound/sound_loader.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <ostream>
#include <string_view>

#include "core/drivesound/drive_sound.h"
#include "core/drivesound/test_files.h"

namespace q17::drivesound {
namespace {

using testing::Bytes;
using testing::Chunk;
using testing::ChunkBytes;
using testing::ExtensibleBody;
using testing::FormatBody;
using testing::MemoryFiles;
using testing::MonoWav;
using testing::Riff;
using testing::SampleBytes;

enum class Expect { Loaded, Empty };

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

Bytes Wav(const Bytes& formatBody, const Bytes& data) {
    return Riff(std::vector<Chunk>{{"fmt ", formatBody}, {"data", data}});
}

Bytes FloatBytes(const std::vector<float>& values) {
    Bytes bytes;
    for (const float value : values) {
        testing::PutLe32(bytes, std::bit_cast<uint32_t>(value));
    }
    return bytes;
}

Bytes WithByte(Bytes bytes, size_t offset, uint8_t value) {
    bytes[offset] = value;
    return bytes;
}

const Bytes kStereoFmt16 = ChunkBytes({"fmt ", FormatBody(1, 2, 22050, 16)});
// A LIST chunk of odd size, followed by its pad byte.
const Bytes kOddList = ChunkBytes(
    {"LIST", Bytes{'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 5, 0, 0, 0, 'Q', '1', '7', 'd', 0}});

// Shapes no tool here writes, and the limits of each rule.
std::vector<FileCase> FileCases() {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    return {
        {"EightBitUnsigned",
         Wav(FormatBody(1, 1, 8000, 8), Bytes{0x80, 0x7F, 0x01, 0xFF, 0x00}),
         Expect::Loaded,
         8000,
         {0, -256, -32512, 32512, -32768}},
        {"TwentyFourBitTopSixteenBits",
         Wav(FormatBody(1, 1, 22050, 24),
             Bytes{0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F, 0xFF,
                   0x00, 0x00, 0x00, 0x01, 0x00}),
         Expect::Loaded,
         22050,
         {0x1234, -1, -32768, 32767, 0, 1}},
        {"ThirtyTwoBitTopSixteenBits",
         Wav(FormatBody(1, 1, 22050, 32), Bytes{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x00, 0x00}),
         Expect::Loaded,
         22050,
         {0x1234, -1, -32768, 0}},
        {"FloatClampedAndRoundedHalfAwayFromZero",
         Wav(FormatBody(3, 1, 22050, 32), FloatBytes({0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f, kNan,
                                                      kInfinity, -kInfinity, 1e-6f, 0.25f})),
         Expect::Loaded,
         22050,
         {16384, -16384, 32767, -32767, 32767, -32767, 0, 32767, -32767, 0, 8192}},
        {"StereoAveragedRoundingDown",
         Wav(FormatBody(1, 2, 22050, 16),
             SampleBytes({1, 2, -1, -2, 32767, 32767, -32768, -32768, -1, 0, 1, 0})),
         Expect::Loaded,
         22050,
         {1, -2, 32767, -32768, -1, 0}},
        {"ThreeChannelsAveragedRoundingDown",
         Wav(FormatBody(1, 3, 22050, 16),
             SampleBytes({1, 1, 2, -1, -1, -2, -3, 0, 0, 32767, 32767, 32767})),
         Expect::Loaded,
         22050,
         {1, -2, -1, 32767}},
        {"EightBitStereo",
         Wav(FormatBody(1, 2, 8000, 8), Bytes{0x00, 0xFF, 0x81, 0x80}),
         Expect::Loaded,
         8000,
         {-128, 128}},
        {"ExtensibleFloatStereo",
         Wav(ExtensibleBody(3, 2, 22050, 32),
             FloatBytes({0.5f, 0.5f, 1.0f, -1.0f, -0.25f, -0.25f})),
         Expect::Loaded,
         22050,
         {16384, 0, -8192}},
        {"OddBextBeforeFormat",
         Riff(Concat({ChunkBytes({"bext", Bytes(603, ' ')}), Fmt16(),
                      ChunkBytes({"data", SampleBytes({5})})})),
         Expect::Loaded,
         22050,
         {5}},
        {"OddListBeforeData",
         Riff(Concat({Fmt16(), kOddList, ChunkBytes({"data", SampleBytes({6})})})),
         Expect::Loaded,
         22050,
         {6}},
        {"RiffAndWaveIdsNotExamined",
         Patched(Patched(MonoWav(44100, {9}), 0, "XXXX"), 8, "YYYY"),
         Expect::Loaded,
         44100,
         {9}},
        {"StreamedDataRunsToTheEnd",
         Concat({Riff(Fmt16()), DataHeader(0xFFFFFFFF), SampleBytes({7, -8, 9})}),
         Expect::Loaded,
         22050,
         {7, -8, 9}},
        {"StreamedStereoWholeFramesOnly",
         Concat({Riff(kStereoFmt16), DataHeader(0xFFFFFFFF), SampleBytes({2, 4, -6, -6, 9})}),
         Expect::Loaded,
         22050,
         {3, -6}},
        {"StreamedWithNoFrames",
         Concat({Riff(Fmt16()), DataHeader(0xFFFFFFFF)}),
         Expect::Loaded,
         22050,
         {}},
        {"StereoReadsShortFilledWithSilence",
         Concat({Riff(kStereoFmt16), DataHeader(12), SampleBytes({10, 20, 30})}),
         Expect::Loaded,
         22050,
         {15, 0, 0}},
        {"NoFormatChunk", Patched(MonoWav(44100, {9}), 12, "ZZZZ"), Expect::Empty},
        {"FormatAfterData", Riff(Concat({ChunkBytes({"data", SampleBytes({1})}), Fmt16()})),
         Expect::Empty},
        {"FormatShorterThan16Bytes",
         Wav(Truncated(FormatBody(1, 1, 22050, 16), 14), SampleBytes({1})), Expect::Empty},
        {"FormatChunkCutShort", Truncated(MonoWav(22050, {1}), 30), Expect::Empty},
        {"NoChannels", Wav(FormatBody(1, 0, 22050, 16), SampleBytes({1})), Expect::Empty},
        {"BlockAlignNotChannelsTimesSampleBytes",
         Wav(WithByte(FormatBody(1, 1, 22050, 16), 12, 4), SampleBytes({1, 2})), Expect::Empty},
        {"CompressedFormat", Wav(FormatBody(0x11, 1, 22050, 4), Bytes(256, 0)), Expect::Empty},
        {"FloatOf64Bits", Wav(FormatBody(3, 1, 22050, 64), Bytes(16, 0)), Expect::Empty},
        {"PcmOf12Bits", Wav(FormatBody(1, 1, 22050, 12), Bytes(4, 0)), Expect::Empty},
        {"ExtensibleCompressedSubFormat", Wav(ExtensibleBody(0x11, 1, 22050, 16), Bytes(4, 0)),
         Expect::Empty},
        {"ExtensibleOtherIdentifier",
         Wav(WithByte(ExtensibleBody(1, 1, 22050, 16), 39, 0x72), SampleBytes({1})), Expect::Empty},
        {"ExtensibleFormatOf18Bytes", Wav(FormatBody(0xFFFE, 1, 22050, 16, 2), SampleBytes({1})),
         Expect::Empty},
        {"DataIdIsCaseSensitive", Riff(Concat({Fmt16(), ChunkBytes({"DATA", SampleBytes({6})})})),
         Expect::Empty},
        {"NoDataChunk", Riff(Concat({Fmt16(), kList})), Expect::Empty},
        {"HeaderIncomplete", Truncated(MonoWav(22050, {1}), 39), Expect::Empty},
        {"EmptyFile", Bytes{}, Expect::Empty},
        {"DataHeaderIncomplete", Truncated(Riff(Concat({Fmt16(), DataHeader(2)})), 42),
         Expect::Empty},
        {"ChunkPastTheEndEndsWalk",
         Riff(Concat({Fmt16(), Bytes{'j', 'u', 'n', 'k', 0xF0, 0xFF, 0xFF, 0xFF},
                      ChunkBytes({"data", SampleBytes({1})})})),
         Expect::Empty},
        {"FormatSizePastTheEndEndsWalk", Patched(MonoWav(22050, {1}), 16, "\xF8\xFF\xFF\xFF"),
         Expect::Empty},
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

TEST(LoadSounds, LargestDataChunksAreAccepted) {
    // 1,048,575 frames, mono and stereo; the file holds the first only.
    for (const Bytes& format : {Fmt16(), kStereoFmt16}) {
        const uint32_t frameBytes = format == kStereoFmt16 ? 4 : 2;
        MemoryFiles files;
        files.Add("seek.wav", Concat({Riff(format), DataHeader(1048575 * frameBytes + 1),
                                      SampleBytes({-1, -1})}));
        SoundSlots slots;
        ASSERT_TRUE(LoadSounds(files, slots, 0));
        EXPECT_EQ(slots[kSeek].end, 1048575u * 1024);
        EXPECT_EQ(slots[kSeek].samples[0], -1);
        EXPECT_EQ(slots[kSeek].samples[1048574], 0);
    }
}

struct LongCase {
    const char* name;
    Bytes file;
};

std::ostream& operator<<(std::ostream& out, const LongCase& c) {
    return out << c.name;
}

// A mono 16-bit data chunk of the given frames, each frame's sample its
// index (wrapping at 16 bits).
Bytes CountingData(uint32_t frames) {
    Bytes data = DataHeader(frames * 2);
    data.reserve(data.size() + frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        data.push_back(static_cast<uint8_t>(i));
        data.push_back(static_cast<uint8_t>(i >> 8));
    }
    return data;
}

class LongFile : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongFile, LoadsItsFirst1048575FramesBesideTheOtherSounds) {
    MemoryFiles files;
    files.Add("headup.wav", MonoWav(22050, {1}));
    files.Add("headdown.wav", MonoWav(22050, {2}));
    files.Add("seek.wav", GetParam().file);
    SoundSlots slots;
    ASSERT_TRUE(LoadSounds(files, slots, 22050));
    EXPECT_FALSE(files.IsOpen());
    EXPECT_EQ(slots[kSeek].end, 1048575u * 1024);
    EXPECT_EQ(slots[kSeek].position, slots[kSeek].end);
    EXPECT_EQ(slots[kSeek].step, 1024u);
    ASSERT_FALSE(slots[kHeadUp].Empty());
    EXPECT_EQ(slots[kHeadUp].samples[0], 1);
    ASSERT_FALSE(slots[kHeadDown].Empty());
    EXPECT_EQ(slots[kHeadDown].samples[0], 2);
}

TEST(LongFile, PlaysItsFirst1048575FramesAndStops) {
    MemoryFiles files;
    files.Add("seek.wav", Concat({Riff(Fmt16()), CountingData(1048577)}));
    DriveSound sound;
    ASSERT_TRUE(sound.LoadSounds(files));
    sound.SetRate(22050);
    testing::NoHost host;
    sound.OnDriveStatus(kSeekBit, host);
    std::vector<StereoFrame> frames(1048576, StereoFrame{0, 0});
    sound.Mix(frames.data(), static_cast<int32_t>(frames.size()));
    for (const size_t frame :
         {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{1048574}}) {
        EXPECT_EQ(frames[frame].left, static_cast<int16_t>(frame)) << frame;
    }
    EXPECT_EQ(frames[1048575].left, 0) << "frame 1,048,575 is not loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Files, LongFile,
    ::testing::Values(
        LongCase{"DataAtFrameLimit", Concat({Riff(Fmt16()), DataHeader(2097152)})},
        LongCase{"StereoDataAtFrameLimit", Concat({Riff(kStereoFmt16), DataHeader(4194304)})},
        LongCase{"LargestDeclaredData", Concat({Riff(Fmt16()), DataHeader(0xFFFFFFFE)})},
        LongCase{"OneFrameOverTheLimit", Concat({Riff(Fmt16()), CountingData(1048576)})},
        LongCase{"StreamedToTheFrameLimit",
                 Concat({Riff(ChunkBytes({"fmt ", FormatBody(1, 1, 22050, 8)})),
                         DataHeader(0xFFFFFFFF), Bytes(1u << 20, 0x80)})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadSounds, AllFilesMissingIsNoFailure) {
    MemoryFiles files;
    SoundSlots slots;
    EXPECT_TRUE(LoadSounds(files, slots, 44100));
    EXPECT_EQ(files.Opened(), (std::vector<std::string>{"headup.wav", "headdown.wav", "seek.wav"}));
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

} // namespace
} // namespace q17::drivesound
