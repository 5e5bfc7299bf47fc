// Where the real Diskclack.q17 finds its sounds and its settings file: the
// current folder, the module's folder, its "sounds" subfolder, in folders
// with a Japanese name and deeper than MAX_PATH, heard in the mixed output.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/diskclack/expected_output.h"
#include "tests/diskclack/sound_folder.h"
#include "tests/modhost/host_fixture.h"

namespace q17::diskclack::test {
namespace {

using drivesound::testing::Bytes;
using drivesound::testing::MonoWav;

// The folders the module copy sits in.
struct Folder {
    const char* name;
    const wchar_t* baseName;
    bool beyondMaxPath;
};

std::ostream& operator<<(std::ostream& out, const Folder& f) {
    return out << f.name;
}

const Folder kFolders[] = {
    {"Ascii", L"diskclack-places", false},
    {"Japanese", L"ドライブ音の試験", false},
    {"BeyondMaxPath", L"diskclack-long", true},
};

constexpr std::array<const wchar_t*, 3> kFileNames = {L"headup.wav", L"headdown.wav", L"seek.wav"};

// A sound of its own for each file in each place: which one plays tells
// where it was found. Index: place, then slot.
std::vector<int16_t> SoundIn(Place place, size_t slot) {
    const int16_t base = place == Place::Current ? 100 : place == Place::Module ? 5000 : -9000;
    return Ramp(static_cast<int16_t>(base + 1000 * slot), 200);
}

// A script in which all three sounds play at 8000 Hz: head down and seek
// from 10 ms (frame 80), the head released at 20 ms, its head-up at 40 ms
// (frame 320, the start of a block) cutting the head-down sound off.
const char kScript[] = "10 0x103 0x11\n20 0x103 0x10\n";

// The output when each slot plays the sound given (none: silent).
Expected Heard(const std::array<std::optional<std::vector<int16_t>>, 3>& sounds) {
    Expected expected(800, 8000, 8000);
    if (sounds[0]) {
        expected.Play(*sounds[0], 320);
    }
    if (sounds[1]) {
        expected.Play(*sounds[1], 80, 320);
    }
    if (sounds[2]) {
        expected.Play(*sounds[2], 80);
    }
    return expected;
}

modhost::test::HostRun RunIn(const ModuleFolders& folders) {
    modhost::SessionOptions options = Options(8000, 100);
    options.plugin = folders.ModulePath();
    return modhost::test::RunHost(options, kScript);
}

// Which places hold a file, and which of them is heard.
struct Holding {
    std::vector<Place> places;
    std::optional<Place> heard;
};

struct LookupCase {
    const char* name;
    std::array<Holding, 3> files; // by slot: head up, head down, seek
};

std::ostream& operator<<(std::ostream& out, const LookupCase& c) {
    return out << c.name;
}

constexpr Place kCurrent = Place::Current;
constexpr Place kModule = Place::Module;
constexpr Place kSounds = Place::Sounds;

const LookupCase kLookups[] = {
    {"CurrentFolderOnly",
     {Holding{{kCurrent}, kCurrent}, Holding{{kCurrent}, kCurrent}, Holding{{kCurrent}, kCurrent}}},
    {"ModuleFolderOnly",
     {Holding{{kModule}, kModule}, Holding{{kModule}, kModule}, Holding{{kModule}, kModule}}},
    {"SoundsSubfolderOnly",
     {Holding{{kSounds}, kSounds}, Holding{{kSounds}, kSounds}, Holding{{kSounds}, kSounds}}},
    {"AllThreeTheCurrentFolderWins",
     {Holding{{kCurrent, kModule, kSounds}, kCurrent},
      Holding{{kCurrent, kModule, kSounds}, kCurrent},
      Holding{{kCurrent, kModule, kSounds}, kCurrent}}},
    {"ModuleFolderBeforeSounds",
     {Holding{{kModule, kSounds}, kModule}, Holding{{kModule, kSounds}, kModule},
      Holding{{kModule, kSounds}, kModule}}},
    {"EachFileFromTheFirstPlaceThatHasIt",
     {Holding{{kSounds}, kSounds}, Holding{{kCurrent, kSounds}, kCurrent},
      Holding{{kModule}, kModule}}},
    {"NoneAnywhere",
     {Holding{{}, std::nullopt}, Holding{{}, std::nullopt}, Holding{{}, std::nullopt}}},
};

class DiskclackLookup : public ::testing::TestWithParam<std::tuple<Folder, LookupCase>> {};

TEST_P(DiskclackLookup, EachFileIsTakenFromTheFirstPlaceThatHasIt) {
    const auto& [folder, lookup] = GetParam();
    ModuleFolders folders(folder.baseName, folder.beyondMaxPath);
    ASSERT_TRUE(folders.ready());
    if (folder.beyondMaxPath) {
        ASSERT_GT(folders.ModuleFolder().size(), size_t{MAX_PATH});
    }
    std::array<std::optional<std::vector<int16_t>>, 3> heard;
    for (size_t slot = 0; slot < 3; ++slot) {
        for (const Place place : lookup.files[slot].places) {
            ASSERT_TRUE(folders.Put(place, kFileNames[slot], MonoWav(8000, SoundIn(place, slot))));
        }
        if (lookup.files[slot].heard) {
            heard[slot] = SoundIn(*lookup.files[slot].heard, slot);
        }
    }
    const modhost::test::HostRun run = RunIn(folders);
    ASSERT_TRUE(run.ran);
    EXPECT_TRUE(SameOutput(Heard(heard), run.frames));
}

INSTANTIATE_TEST_SUITE_P(Places, DiskclackLookup,
                         ::testing::Combine(::testing::ValuesIn(kFolders),
                                            ::testing::ValuesIn(kLookups)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

class DiskclackFoundFile : public ::testing::TestWithParam<Folder> {};

// A file found in the current folder that cannot load (not a WAV file), or
// that cannot even be opened (held open by another program without
// sharing), leaves its sound silent: what the user put in front plays, or
// nothing. The other two still come from beside the module.
TEST_P(DiskclackFoundFile, ThatCannotLoadOrOpenEndsTheSearch) {
    ModuleFolders folders(GetParam().baseName, GetParam().beyondMaxPath);
    ASSERT_TRUE(folders.ready());
    for (size_t slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(folders.Put(kModule, kFileNames[slot], MonoWav(8000, SoundIn(kModule, slot))));
        ASSERT_TRUE(folders.Put(kSounds, kFileNames[slot], MonoWav(8000, SoundIn(kSounds, slot))));
    }
    ASSERT_TRUE(folders.Put(kCurrent, L"seek.wav", Bytes{'n', 'o', 't', ' ', 'W', 'A', 'V'}));
    ASSERT_TRUE(folders.Put(kCurrent, L"headup.wav", MonoWav(8000, SoundIn(kCurrent, 0))));
    const HANDLE held = CreateFileW(folders.PathOf(kCurrent, L"headup.wav").c_str(), GENERIC_READ,
                                    0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const modhost::test::HostRun run = RunIn(folders);
    CloseHandle(held);
    ASSERT_TRUE(run.ran);
    EXPECT_TRUE(SameOutput(Heard({std::nullopt, SoundIn(kModule, 1), std::nullopt}), run.frames));
}

INSTANTIATE_TEST_SUITE_P(Places, DiskclackFoundFile, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// The sound scaled as the settings say, worked out here in floating point.
std::vector<int16_t> AtLevel(const std::vector<int16_t>& sound, double volume, double own) {
    std::vector<int16_t> scaled;
    for (const int16_t sample : sound) {
        const double value = std::round(sample * volume * own / 10000.0);
        scaled.push_back(static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0)));
    }
    return scaled;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

struct SettingsPlaces {
    const char* name;
    std::optional<std::string> current, module, sounds; // diskclack.ini in each place
    // The levels heard: volume, then head up, head down, seek.
    std::array<double, 4> levels;
};

std::ostream& operator<<(std::ostream& out, const SettingsPlaces& c) {
    return out << c.name;
}

const std::string kQuieter = "[Sound]\r\nVolume=50\r\nHeadUp=300\r\nSeek=25\r\n";
const std::string kLouder = "[Sound]\r\nVolume=200\r\nHeadDown=150\r\n";

const SettingsPlaces kSettingsPlaces[] = {
    {"None", std::nullopt, std::nullopt, std::nullopt, {100, 100, 100, 100}},
    {"CurrentFolder", kQuieter, std::nullopt, std::nullopt, {50, 300, 100, 25}},
    {"ModuleFolder", std::nullopt, kLouder, std::nullopt, {200, 100, 150, 100}},
    // Read whole: no key is taken from the module's file.
    {"CurrentFolderWinsWhole", kQuieter, kLouder, std::nullopt, {50, 300, 100, 25}},
    {"EmptyCurrentFolderFileStillWins", "", kLouder, std::nullopt, {100, 100, 100, 100}},
    {"NotInTheSoundsSubfolder", std::nullopt, std::nullopt, kLouder, {100, 100, 100, 100}},
    {"EveryKeyAt100",
     "[Sound]\r\nVolume=100\r\nHeadDown=100\r\nHeadUp=100\r\nSeek=100\r\n",
     std::nullopt,
     std::nullopt,
     {100, 100, 100, 100}},
    {"BadValuesKeepTheirDefaults",
     "[Sound]\r\nVolume=50%\r\nHeadUp=-5\r\nHeadDown=401\r\nSeek= 0 \r\n",
     std::nullopt,
     std::nullopt,
     {100, 100, 100, 0}},
};

class DiskclackSettings : public ::testing::TestWithParam<std::tuple<Folder, SettingsPlaces>> {};

TEST_P(DiskclackSettings, FirstSettingsFileScalesEachSound) {
    const auto& [folder, c] = GetParam();
    ModuleFolders folders(folder.baseName, folder.beyondMaxPath);
    ASSERT_TRUE(folders.ready());
    const std::vector<int16_t> loud = Ramp(-32768, 200); // the clamping is heard too
    for (size_t slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(folders.Put(kSounds, kFileNames[slot], MonoWav(8000, loud)));
    }
    const std::pair<Place, const std::optional<std::string>&> files[] = {
        {kCurrent, c.current}, {kModule, c.module}, {kSounds, c.sounds}};
    for (const auto& [place, text] : files) {
        if (text) {
            ASSERT_TRUE(folders.Put(place, L"diskclack.ini", Text(*text)));
        }
    }
    const modhost::test::HostRun run = RunIn(folders);
    ASSERT_TRUE(run.ran);
    const auto [volume, headUp, headDown, seek] = c.levels;
    EXPECT_TRUE(SameOutput(Heard({AtLevel(loud, volume, headUp), AtLevel(loud, volume, headDown),
                                  AtLevel(loud, volume, seek)}),
                           run.frames));
}

INSTANTIATE_TEST_SUITE_P(Places, DiskclackSettings,
                         ::testing::Combine(::testing::ValuesIn(kFolders),
                                            ::testing::ValuesIn(kSettingsPlaces)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace q17::diskclack::test
