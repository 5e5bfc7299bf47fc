// Parsing of Kanabar's settings values.
#include "core/kanabar/settings.h"

#include <cstdint>
#include <limits>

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

int DigitValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return 99;
}

// The radix prefix, removed from text: 16 for 0x, 0X or $, else 10.
int TakeRadix(std::string_view& text) {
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

int ParseSettingInt(std::string_view value, int fallback) {
    std::string_view text = TrimBlanks(value);
    bool negative = false;
    if (text.starts_with('-') || text.starts_with('+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const int radix = TakeRadix(text);
    if (text.empty()) {
        return fallback;
    }
    const std::int64_t limit = negative
                                   ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
    std::int64_t magnitude = 0;
    for (char ch : text) {
        int digit = DigitValue(ch);
        if (digit >= radix) {
            return fallback;
        }
        magnitude = magnitude * radix + digit;
        if (magnitude > limit) {
            return fallback;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

Settings ReadSettings(SettingsSource& source) {
    Settings settings;
    auto readInt = [&source](std::string_view key, int& field) {
        if (std::optional<std::string> value = source.Read(key)) {
            field = ParseSettingInt(*value, field);
        }
    };
    readInt("PosLeft", settings.posLeft);
    readInt("withMenuPosTop", settings.withMenuPosTop);
    readInt("withoutMenuPosTop", settings.withoutMenuPosTop);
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
