// The settings keys, their defaults and the volume mask.
#include <gtest/gtest.h>

#include <ostream>

#include "core/dacport/test_fakes.h"

namespace q17::dacport {
namespace {

using testing::MapSettings;

TEST(DacportSettings, AsksForTheFiveKeysWithTheirDefaults) {
    MapSettings empty;
    const DeviceSettings settings = ReadSettings(empty);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"volume", 80}, {"frequency", 4000}, {"pan", 3}, {"save", 0}, {"Interpolate", 0}};
    EXPECT_EQ(empty.lookups, expected);
    EXPECT_EQ(settings.volume, 80);
    EXPECT_EQ(settings.frequency, 4000u);
    EXPECT_EQ(settings.pan, 3);
    EXPECT_FALSE(settings.save);
    EXPECT_FALSE(settings.interpolate);
}

struct VolumeCase {
    int32_t stored;
    int32_t used;
};

void PrintTo(const VolumeCase& volume, std::ostream* out) {
    *out << "volume=" << volume.stored;
}

class DacportSettingsVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(DacportSettingsVolume, KeepsOnlyTheLowSevenBits) {
    MapSettings source({{"volume", GetParam().stored}});
    EXPECT_EQ(ReadSettings(source).volume, GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Cases, DacportSettingsVolume,
                         ::testing::Values(VolumeCase{200, 72}, VolumeCase{128, 0},
                                           VolumeCase{127, 127}, VolumeCase{0, 0},
                                           VolumeCase{-1, 127}, VolumeCase{255, 127}));

struct FrequencyCase {
    int32_t stored;
    uint32_t used;
};

void PrintTo(const FrequencyCase& frequency, std::ostream* out) {
    *out << "frequency=" << frequency.stored;
}

class DacportSettingsFrequency : public ::testing::TestWithParam<FrequencyCase> {};

// Below 1 Hz the default; above the rate whose byte rate fits 32 bits, that rate.
TEST_P(DacportSettingsFrequency, IsAlwaysARateTheHeaderCanHold) {
    MapSettings source({{"frequency", GetParam().stored}});
    EXPECT_EQ(ReadSettings(source).frequency, GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Cases, DacportSettingsFrequency,
                         ::testing::Values(FrequencyCase{0, 4000}, FrequencyCase{-1, 4000},
                                           FrequencyCase{INT32_MIN, 4000}, FrequencyCase{1, 1},
                                           FrequencyCase{22050, 22050},
                                           FrequencyCase{1'073'741'823, 1'073'741'823},
                                           FrequencyCase{1'073'741'824, 1'073'741'823},
                                           FrequencyCase{INT32_MAX, 1'073'741'823}));

TEST(DacportSettings, KeepsTheOtherValuesAsStored) {
    MapSettings source(
        {{"frequency", 22050}, {"pan", -1}, {"save", 5}, {"Interpolate", 1}, {"volume", 64}});
    const DeviceSettings settings = ReadSettings(source);
    EXPECT_EQ(settings.frequency, 22050u);
    EXPECT_EQ(settings.pan, -1);
    EXPECT_TRUE(settings.save);
    EXPECT_TRUE(settings.interpolate);
    EXPECT_EQ(settings.volume, 64);
}

} // namespace
} // namespace q17::dacport
