// Reading the settings: number formats, defaults for what does not parse,
// missing keys and a negative Timing.
#include "core/kanabar/settings.h"

#include <gtest/gtest.h>

#include <map>

namespace q17::kanabar {
namespace {

TEST(ParseSettingInt, Formats) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"32", 32},
        {"0x20", 32},
        {"0X20", 32},
        {"$20", 32},
        {"$ff", 255},
        {"-3", -3},
        {"+7", 7},
        {"-$10", -16},
        {"-0x10", -16},
        {" 12\t", 12},
        {"0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0x7FFFFFFF", 2147483647},
        // Not numbers: the fallback.
        {"abc", 99},
        {"", 99},
        {"12abc", 99},
        {"0x", 99},
        {"$", 99},
        {"-", 99},
        {"1 2", 99},
        {"0x1G", 99},
        {"2147483648", 99},
        {"-2147483649", 99},
        {"0x100000000", 99},
        {"99999999999999999999", 99},
        {"--1", 99},
        {"1.5", 99},
        {"\xB6", 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSettingInt(c.text, 99), c.expected) << '"' << c.text << '"';
    }
}

class MapSource : public SettingsSource {
  public:
    explicit MapSource(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::optional<std::string> Read(std::string_view key) override {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? std::nullopt : std::optional(it->second);
    }

  private:
    std::map<std::string, std::string> values_;
};

TEST(ReadSettings, MissingKeysGiveDefaults) {
    MapSource source(std::map<std::string, std::string>{});
    Settings settings = ReadSettings(source);
    // The host's full-screen place is then measured from its window.
    EXPECT_EQ(settings.posLeft, std::nullopt);
    EXPECT_EQ(settings.withMenuPosTop, std::nullopt);
    EXPECT_EQ(settings.withoutMenuPosTop, std::nullopt);
    EXPECT_EQ(settings.timing, 70);
    EXPECT_EQ(settings.hostClassName, "Q17p2 WinUI");
}

TEST(ReadSettings, ValuesAndUnparsableValues) {
    MapSource source({{"Timing", "0x20"},
                      {"PosLeft", "abc"},
                      {"withMenuPosTop", "$-1"},
                      {"withoutMenuPosTop", "-60"},
                      {"Q17ClassName", "My Emulator"}});
    Settings settings = ReadSettings(source);
    EXPECT_EQ(settings.timing, 32);
    EXPECT_EQ(settings.posLeft, std::nullopt); // unparsable: measured, as unset
    EXPECT_EQ(settings.withMenuPosTop, std::nullopt);
    EXPECT_EQ(settings.withoutMenuPosTop, -60);
    EXPECT_EQ(settings.hostClassName, "My Emulator");
}

TEST(ReadSettings, NegativeTimingIsZero) {
    MapSource source(std::map<std::string, std::string>{{"Timing", "-5"}});
    EXPECT_EQ(ReadSettings(source).timing, 0);
}

} // namespace
} // namespace q17::kanabar
