// The levels "diskclack.ini" gives, the scaling of each sample at load with
// its rounding and clamping, and the mix of scaled sounds.
#include "core/drivesound/sound_levels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/drivesound/drive_sound.h"
#include "core/drivesound/test_files.h"

namespace q17::drivesound {
namespace {

using testing::MemoryFiles;
using testing::MonoWav;

struct ScaleCase {
    int16_t sample;
    uint32_t volume;
    uint32_t own;
    int16_t expected;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
    return out << c.sample << " at " << c.volume << " % of " << c.own << " %";
}

class ScaledSample : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledSample, IsRoundedHalfAwayFromZeroAndClamped) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(Scaled(c.sample, c.volume * c.own), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ScaledSample,
    ::testing::Values(
        // Unchanged at 100 % of 100 %, over the whole range.
        ScaleCase{32767, 100, 100, 32767}, ScaleCase{-32768, 100, 100, -32768},
        ScaleCase{0, 400, 400, 0}, ScaleCase{1234, 100, 100, 1234},
        // Silent at 0, whichever of the two is 0.
        ScaleCase{32767, 0, 100, 0}, ScaleCase{-32768, 100, 0, 0},
        // Halves away from zero, either sign; just below and above a half.
        ScaleCase{1, 50, 100, 1}, ScaleCase{-1, 50, 100, -1}, ScaleCase{3, 50, 100, 2},
        ScaleCase{-3, 50, 100, -2}, ScaleCase{1, 49, 100, 0}, ScaleCase{-1, 49, 100, 0},
        ScaleCase{1, 51, 100, 1}, ScaleCase{-1, 100, 51, -1}, ScaleCase{20, 25, 10, 1},
        ScaleCase{-20, 10, 25, -1}, ScaleCase{19, 25, 10, 0}, ScaleCase{32767, 50, 100, 16384},
        ScaleCase{-32767, 50, 100, -16384}, ScaleCase{-32768, 50, 100, -16384},
        ScaleCase{7, 150, 150, 16}, ScaleCase{12345, 33, 33, 1344},
        // Clamped at the 16-bit limits, and exactly on them.
        ScaleCase{16384, 200, 100, 32767}, ScaleCase{16383, 100, 200, 32766},
        ScaleCase{-16384, 200, 100, -32768}, ScaleCase{-16385, 200, 100, -32768},
        ScaleCase{32767, 400, 400, 32767}, ScaleCase{-32768, 400, 400, -32768},
        ScaleCase{8192, 400, 100, 32767}, ScaleCase{-8192, 100, 400, -32768},
        ScaleCase{-8191, 400, 100, -32764}));

TEST(SoundLevels, DefaultsLeaveEverySampleAsItIs) {
    const SoundLevels levels;
    for (const SlotIndex slot : {kHeadUp, kHeadDown, kSeek}) {
        EXPECT_EQ(levels.GainOf(slot), kUnchangedGain);
    }
    std::vector<int16_t> samples;
    for (int32_t value = -32768; value <= 32767; ++value) {
        samples.push_back(static_cast<int16_t>(value));
    }
    const std::vector<int16_t> before = samples;
    ScaleSamples(samples.data(), static_cast<uint32_t>(samples.size()), kUnchangedGain);
    EXPECT_EQ(samples, before);
    for (size_t i = 0; i < before.size(); i += 97) {
        EXPECT_EQ(Scaled(before[i], kUnchangedGain), before[i]);
    }
}

struct Levels {
    uint32_t volume, headUp, headDown, seek;
    bool operator==(const Levels&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Levels& l) {
    return out << "Volume " << l.volume << ", HeadUp " << l.headUp << ", HeadDown " << l.headDown
               << ", Seek " << l.seek;
}

Levels LevelsOf(const std::string& file) {
    const SoundLevels levels = ReadSoundLevels(file);
    return {levels.volume, levels.own[kHeadUp], levels.own[kHeadDown], levels.own[kSeek]};
}

constexpr Levels kDefaults = {100, 100, 100, 100};

struct FileCase {
    const char* name;
    std::string file;
    Levels expected;
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) {
    return out << c.name;
}

class SettingsFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFile, GivesTheLevels) {
    EXPECT_EQ(LevelsOf(GetParam().file), GetParam().expected);
}

std::string Utf16(const std::string& ascii, bool little) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return bytes;
}

const std::string kAllKeys = "[Sound]\r\nVolume=80\r\nHeadDown=150\r\nHeadUp=0\r\nSeek=400\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    ::testing::Values(
        FileCase{"Empty", "", kDefaults}, FileCase{"AllKeys", kAllKeys, {80, 0, 150, 400}},
        FileCase{"OneKey", "[Sound]\r\nSeek=25\r\n", {100, 100, 100, 25}},
        FileCase{"LineFeedsOnly", "[Sound]\nVolume=80\nHeadUp=7", {80, 7, 100, 100}},
        FileCase{"CarriageReturnsOnly", "[Sound]\rVolume=80\rHeadUp=7\r", {80, 7, 100, 100}},
        FileCase{"AnyLetterCase",
                 "[sOUND]\r\nvolume=1\r\nHEADDOWN=2\r\nheadUp=3\r\nSEEK=4\r\n",
                 {1, 3, 2, 4}},
        FileCase{"BlanksAroundNamesAndValues",
                 "  [ Sound ]  \r\n\tVolume \t=  60 \t\r\n Seek=\t5\r\n",
                 {60, 100, 100, 5}},
        FileCase{"CommentedOut", "[Sound]\r\n;Volume=10\r\n; Seek=20\r\n", kDefaults},
        FileCase{
            "OtherSectionsIgnored",
            "Volume=10\r\n[Other]\r\nVolume=20\r\n[Sound]\r\nSeek=30\r\n[More]\r\nHeadUp=40\r\n",
            {100, 100, 100, 30}},
        FileCase{"FirstSoundSectionOnly",
                 "[Sound]\r\nVolume=10\r\n[Sound]\r\nSeek=20\r\n",
                 {10, 100, 100, 100}},
        FileCase{"FirstOfAKeyCounts", "[Sound]\r\nVolume=10\r\nVolume=20\r\n", {10, 100, 100, 100}},
        FileCase{"FirstOfAKeyCountsEvenWhenBad", "[Sound]\r\nVolume=x\r\nVolume=20\r\n", kDefaults},
        FileCase{"UnknownKeysIgnored", "[Sound]\r\nVolumes=10\r\nSeekk=20\r\n=30\r\nSeek\r\n",
                 kDefaults},
        FileCase{"Utf8WithMark", "\xEF\xBB\xBF[Sound]\r\nVolume=55\r\n", {55, 100, 100, 100}},
        FileCase{"Utf16LittleEndian", Utf16(kAllKeys, true), {80, 0, 150, 400}},
        FileCase{"Utf16BigEndian", Utf16(kAllKeys, false), {80, 0, 150, 400}},
        FileCase{"Utf16NonAsciiIsNoDigit",
                 Utf16("[Sound]\r\nVolume=5", true) + std::string("\x10\x01\r\0", 4), kDefaults}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* value;
    uint32_t expected;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) {
    return out << "\"" << c.value << "\"";
}

class SettingsValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SettingsValue, IsDigitsAloneFrom0To400OrTheDefault) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(LevelsOf(std::string("[Sound]\r\nHeadDown=") + c.value + "\r\n"),
              (Levels{100, 100, c.expected, 100}));
    EXPECT_EQ(LevelsOf(std::string("[Sound]\r\nVolume=") + c.value + "\r\n"),
              (Levels{c.expected, 100, 100, 100}));
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsValue,
    ::testing::Values(ValueCase{"0", 0}, ValueCase{"1", 1}, ValueCase{"399", 399},
                      ValueCase{"400", 400}, ValueCase{"007", 7}, ValueCase{"0400", 400},
                      ValueCase{" 50 ", 50}, ValueCase{"\t50\t", 50}, ValueCase{"401", 100},
                      ValueCase{"99999999999999999999999", 100}, ValueCase{"", 100},
                      ValueCase{"  ", 100}, ValueCase{"+50", 100}, ValueCase{"-5", 100},
                      ValueCase{"-0", 100}, ValueCase{"50%", 100}, ValueCase{"50.0", 100},
                      ValueCase{"5 0", 100}, ValueCase{"50 ; quieter", 100}, ValueCase{"0x20", 100},
                      ValueCase{"\"50\"", 100}, ValueCase{"\xEF\xBC\x95\xEF\xBC\x90", 100},
                      ValueCase{"fifty", 100}));

TEST(SettingsFile, PackagedSampleGivesTheDefaultsAndNamesEveryKey) {
    std::ifstream in(Q17_PACKAGED_SETTINGS, std::ios::binary);
    const std::string sample{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(LevelsOf(sample), kDefaults) << "every key is commented out";
    // Each key, uncommented with another value, is read.
    for (const char* key : {"Volume", "HeadDown", "HeadUp", "Seek"}) {
        std::string uncommented = sample;
        const std::string line = std::string(";") + key + "=100";
        const size_t at = uncommented.find(line);
        ASSERT_NE(at, std::string::npos) << key;
        uncommented.replace(at, line.size(), std::string(key) + "=7");
        const SoundLevels levels = ReadSoundLevels(uncommented);
        const uint32_t sum = levels.volume + levels.own[0] + levels.own[1] + levels.own[2];
        EXPECT_EQ(sum, 307u) << key;
    }
}

TEST(LoadedLevels, EachSoundIsScaledByVolumeAndItsOwnKey) {
    MemoryFiles files;
    files.Add("headup.wav", MonoWav(22050, {1000, -3, 32767}));
    files.Add("headdown.wav", MonoWav(22050, {1000, -3, 32767}));
    files.Add("seek.wav", MonoWav(22050, {1000, -3, 32767}));
    DriveSound sound;
    ASSERT_TRUE(sound.LoadSounds(files, ReadSoundLevels("[Sound]\r\nVolume=50\r\nHeadUp=200\r\n"
                                                        "HeadDown=10\r\nSeek=100\r\n")));
    const auto samples = [&](SlotIndex slot) {
        const int16_t* at = sound.Slots()[slot].samples.get();
        return std::vector<int16_t>(at, at + 3);
    };
    EXPECT_EQ(samples(kHeadUp), (std::vector<int16_t>{1000, -3, 32767}));
    EXPECT_EQ(samples(kHeadDown), (std::vector<int16_t>{50, 0, 1638}));
    EXPECT_EQ(samples(kSeek), (std::vector<int16_t>{500, -2, 16384}));

    // Mixed as they are: loud sounds sum past 16 bits, unclipped.
    sound.SetRate(22050);
    testing::NoHost host;
    sound.OnDriveStatus(0x10, host);
    sound.OnHeadUp();
    std::vector<StereoFrame> frames(4, StereoFrame{0, 0});
    sound.Mix(frames.data(), 4);
    EXPECT_EQ(frames[0].left, 1000 + 500);
    EXPECT_EQ(frames[1].left, -3 - 2);
    EXPECT_EQ(frames[2].left, 32767 + 16384);
    EXPECT_EQ(frames[2].right, frames[2].left);
    EXPECT_EQ(frames[3].left, 0);
}

} // namespace
} // namespace q17::drivesound
