// Parsing of Kanabar's settings values.
#include "core/kanabar/settings.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "core/text/number.h"

namespace q17::kanabar {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The radix prefix, removed from text: 16 for 0x, 0X or $, else 10.
unsigned TakeRadix(std::string_view& text) {
    if (text.starts_with('$')) {
        text.remove_prefix(1);
        return 16;
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        return 16;
    }
    return 10;
}

} // namespace

namespace {

std::optional<int> ParseOptionalInt(std::string_view value) {
    std::string_view text = TrimBlanks(value);
    const bool negative = text::TakeSign(text);
    const unsigned radix = TakeRadix(text);
    const std::uint64_t limit = negative
                                    ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                    : std::numeric_limits<int>::max();
    const std::optional<std::uint64_t> digits = text::WholeNumber(text, radix, limit);
    if (!digits) {
        return std::nullopt;
    }
    const auto magnitude = static_cast<std::int64_t>(*digits);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace

int ParseSettingInt(std::string_view value, int fallback) {
    return ParseOptionalInt(value).value_or(fallback);
}

Settings ReadSettings(SettingsSource& source) {
    Settings settings;
    auto readInt = [&source](std::string_view key, int& field) {
        if (std::optional<std::string> value = source.Read(key)) {
            field = ParseSettingInt(*value, field);
        }
    };
    auto readPlace = [&source](std::string_view key, std::optional<int>& field) {
        if (std::optional<std::string> value = source.Read(key)) {
            field = ParseOptionalInt(*value);
        }
    };
    readPlace("PosLeft", settings.posLeft);
    readPlace("withMenuPosTop", settings.withMenuPosTop);
    readPlace("withoutMenuPosTop", settings.withoutMenuPosTop);
    readInt("Timing", settings.timing);
    if (settings.timing < 0) {
        settings.timing = 0;
    }
    if (std::optional<std::string> name = source.Read("Q17ClassName")) {
        settings.hostClassName = *name;
    }
    return settings;
}

} // namespace q17::kanabar
