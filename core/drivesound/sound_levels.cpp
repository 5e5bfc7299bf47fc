// Reading "diskclack.ini" line by line as the platform's profile reader
// would for these keys, and scaling samples by the levels it gives.
#include "core/drivesound/sound_levels.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "core/text/number.h"

namespace q17::drivesound {
namespace {

constexpr std::string_view kSection = "Sound";
constexpr std::string_view kVolumeKey = "Volume";
// By slot: head up, head down, seek.
constexpr std::array<std::string_view, kSlotCount> kOwnKeys = {"HeadUp", "HeadDown", "Seek"};

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char FoldedAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldedAscii(x) == FoldedAscii(y); });
}

// The text as single bytes: UTF-16 code units beyond ASCII become a byte
// that no name or digit holds; a UTF-8 byte-order mark is dropped.
std::string SingleBytes(std::string_view file) {
    const bool little = file.starts_with("\xFF\xFE");
    if (little || file.starts_with("\xFE\xFF")) {
        std::string text;
        text.reserve(file.size() / 2);
        for (size_t at = 2; at + 1 < file.size(); at += 2) {
            const auto low = static_cast<unsigned char>(file[little ? at : at + 1]);
            const auto high = static_cast<unsigned char>(file[little ? at + 1 : at]);
            text.push_back(high == 0 && low < 0x80 ? static_cast<char>(low) : '\x80');
        }
        return text;
    }
    if (file.starts_with("\xEF\xBB\xBF")) {
        file.remove_prefix(3);
    }
    return std::string(file);
}

// The value's percent, or nothing when it is not digits alone up to 400.
std::optional<uint32_t> Percent(std::string_view value) {
    const auto number = text::WholeNumber(Trimmed(value), 10, kHighestPercent);
    return number ? std::optional<uint32_t>(static_cast<uint32_t>(*number)) : std::nullopt;
}

// Sets a level from its key's first line, leaving the default for a bad value.
class LevelReader {
  public:
    void Take(std::string_view key, std::string_view value) {
        if (SameName(key, kVolumeKey)) {
            Set(volumeSeen_, levels_.volume, value);
        }
        for (size_t slot = 0; slot < kSlotCount; ++slot) {
            if (SameName(key, kOwnKeys[slot])) {
                Set(ownSeen_[slot], levels_.own[slot], value);
            }
        }
    }
    const SoundLevels& levels() const { return levels_; }

  private:
    static void Set(bool& seen, uint32_t& level, std::string_view value) {
        if (!seen) {
            seen = true;
            level = Percent(value).value_or(level);
        }
    }

    SoundLevels levels_;
    bool volumeSeen_ = false;
    std::array<bool, kSlotCount> ownSeen_ = {};
};

enum class Section { Before, Sound, After };

} // namespace

SoundLevels ReadSoundLevels(std::string_view file) {
    const std::string text = SingleBytes(file);
    LevelReader reader;
    Section section = Section::Before;
    for (size_t start = 0; start < text.size() && section != Section::After;) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line = Trimmed(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.starts_with('[')) {
            const std::string_view name = Trimmed(line.substr(1, line.find(']') - 1));
            if (section == Section::Sound) {
                section = Section::After; // only the first "Sound" section counts
            } else if (SameName(name, kSection)) {
                section = Section::Sound;
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (section == Section::Sound && !line.starts_with(';') && equals != std::string::npos) {
            reader.Take(Trimmed(line.substr(0, equals)), line.substr(equals + 1));
        }
    }
    return reader.levels();
}

int16_t Scaled(int16_t sample, uint32_t gain) {
    const int64_t product = int64_t{sample} * gain;
    const int64_t magnitude = (std::abs(product) + kUnchangedGain / 2) / kUnchangedGain;
    const int64_t rounded = product < 0 ? -magnitude : magnitude;
    return static_cast<int16_t>(std::clamp<int64_t>(rounded, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

void ScaleSamples(int16_t* samples, uint32_t count, uint32_t gain) {
    if (gain == kUnchangedGain) {
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        samples[i] = Scaled(samples[i], gain);
    }
}

} // namespace q17::drivesound
