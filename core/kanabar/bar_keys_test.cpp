// Key replay into the host: exact sequences of posts and waits for
// sending text, the lone-space rule, function keys and a missing host.
#include <gtest/gtest.h>

#include <functional>

#include "core/kanabar/bar.h"
#include "core/kanabar/recording_bar_system.h"
#include "tests/support/concat.h"

namespace q17::kanabar {
namespace {

using q17::test::Concat;
using testing::ExpectLog;
using testing::KeyPress;
using testing::RecordingBarSystem;

// A send's first and last effects around its keys.
// The user's own keys wait while the host is in front.
const std::vector<std::string> kSendStart = {"sending", "hold user keys", "foreground host"};
const std::vector<std::string> kSendEnd = {
    "sent",         "foreground bar", "edt2b = ''",         "edtKana = ''",
    "edtKana = ''", "focus edt2b",    "give back user keys"};
// The same around one key press.
const std::vector<std::string> kKeyStart = {"hold user keys", "foreground host"};
const std::vector<std::string> kKeyEnd = {"foreground bar", "focus edt2b", "give back user keys"};

class BarKeys : public ::testing::Test {
  protected:
    explicit BarKeys(Settings settings = {}) : bar(settings, fake.Ports()) { fake.bar = &bar; }

    // Types text into edt2b as the window would report it.
    void Type(std::string_view text) {
        fake.input = text;
        bar.edt2bChange(text);
    }

    RecordingBarSystem fake;
    Bar bar;
};

TEST_F(BarKeys, TypedKanaIsShownHalfWidthAndSentAsKeysThenReturn) {
    Type("\x82\xa9\x82\xc8"); // かな
    EXPECT_EQ(fake.kana, "\xB6\xC5");
    fake.log.clear();

    bar.btnSendClick();
    ExpectLog(Concat({kSendStart, KeyPress('T'), KeyPress('U'), KeyPress(0x0D), kSendEnd}),
              fake.log);
    EXPECT_EQ(fake.input, "");
    EXPECT_EQ(fake.kana, "");
}

TEST_F(BarKeys, EmptySendPostsOnlyReturn) {
    bar.btnSendClick();
    ExpectLog(Concat({kSendStart, KeyPress(0x0D), kSendEnd}), fake.log);
}

TEST_F(BarKeys, SendsWhatEdtKanaHoldsByteByByte) {
    // Edited directly: ｧ needs Shift; the bytes of か are looked up alone, the
    // lead byte 0x82 has no key (code 0) and 0xA9 is ｩ (Shift+4).
    fake.kana = "\xA7\x82\xa9"
                "A";
    bar.btnSendClick();
    ExpectLog(Concat({kSendStart, KeyPress('3', true), KeyPress(0), KeyPress('4', true),
                      KeyPress(0), KeyPress(0x0D), kSendEnd}),
              fake.log);
}

TEST_F(BarKeys, LoneSpacePostsOneSpaceAndEmptiesBothBoxes) {
    for (std::string space : {" ", "\x81\x40"}) {
        fake.log.clear();
        fake.kana = "stale";
        Type(space);
        ExpectLog(Concat({kKeyStart, KeyPress(0x20), kKeyEnd, {"edt2b = ''", "edtKana = ''"}}),
                  fake.log);
        EXPECT_EQ(fake.input, "");
        EXPECT_EQ(fake.kana, "");
    }
}

TEST_F(BarKeys, SpaceAfterTextIsPartOfTheText) {
    Type("\x82\xa9\x81\x40"); // か and a full-width space
    ExpectLog({"edtKana = '\\xB6 '"}, fake.log);
}

// Missing, or there but counted as hung by the system: the same to every
// command.
TEST_F(BarKeys, MissingOrHungHostShowsTheMessageOnceAndChangesNothing) {
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "hung" : "missing");
        fake.hostPresent = present;
        fake.hostAnswers = false;
        fake.hostHung = present;
        Type("\x82\xa9");
        fake.log.clear();
        bar.btnSendClick();
        ExpectLog({"failure box"}, fake.log);
        EXPECT_EQ(fake.kana, "\xB6");

        fake.log.clear();
        Type(" ");
        ExpectLog({"failure box"}, fake.log);
        EXPECT_EQ(fake.input, " ");
        EXPECT_EQ(fake.kana, "\xB6");

        fake.log.clear();
        bar.edt2bKeyDown(0x70, {});
        ExpectLog({"failure box"}, fake.log);
    }
    // Once it answers again, everything works as before.
    fake.hostAnswers = true;
    fake.hostHung = false;
    fake.log.clear();
    bar.edt2bKeyDown(0x70, {});
    ExpectLog(Concat({kKeyStart, KeyPress(0x70), kKeyEnd}), fake.log);
}

// Busy for a moment (it answers no message now, but the system does not
// count it as hung): every command posts its keys, which wait in the host's
// queue.
TEST_F(BarKeys, ABusyHostGetsTheKeysOfEveryCommand) {
    fake.hostAnswers = false;
    const struct {
        const char* name;
        std::function<void()> give;
        std::vector<std::string> log;
    } commands[] = {
        {"send",
         [this] {
             Type("\x82\xa9"); // か
             fake.log.clear();
             bar.btnSendClick();
         },
         Concat({kSendStart, KeyPress('T'), KeyPress(0x0D), kSendEnd})},
        {"lone space", [this] { Type(" "); },
         Concat({kKeyStart, KeyPress(0x20), kKeyEnd, {"edt2b = ''", "edtKana = ''"}})},
        {"function key", [this] { bar.edt2bKeyDown(0x70, {}); },
         Concat({kKeyStart, KeyPress(0x70), kKeyEnd})},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        fake.log.clear();
        command.give();
        ExpectLog(command.log, fake.log);
    }
}

TEST_F(BarKeys, ClosingTheBarDuringASendDropsTheRest) {
    fake.kana = "\xA7\xB1\xB1"; // ｧｱｱ
    int pumps = 0;
    fake.onPump = [&] { fake.closed = ++pumps == 3; }; // closed during ｧ's key-up
    bar.btnSendClick();
    ExpectLog(Concat({kSendStart, KeyPress('3', true), {"give back user keys"}}), fake.log);
}

TEST_F(BarKeys, NothingElseIsSentWhileASendRuns) {
    fake.kana = "\xB1"; // ｱ: key 3
    int pumps = 0;
    fake.onPump = [&] {
        if (++pumps == 2) { // while ｱ is down: Return again, F1, a lone space
            bar.btnSendClick();
            bar.edt2bKeyDown(0x70, {});
            Type(" ");
        }
    };
    bar.btnSendClick();
    std::vector<std::string> first = KeyPress('3');
    first.insert(first.begin() + 1, "edtKana = ' '");
    ExpectLog(Concat({kSendStart, first, KeyPress(0x0D), kSendEnd}), fake.log);

    fake.log.clear();
    bar.edt2bKeyDown(0x70, {}); // afterwards as ever
    ExpectLog(Concat({kKeyStart, KeyPress(0x70), kKeyEnd}), fake.log);
}

TEST_F(BarKeys, FunctionKeyGoesThroughSendACode) {
    bar.edt2bKeyDown(0x76, {}); // F7: Shift+F2
    ExpectLog(Concat({kKeyStart, KeyPress(0x71, true), kKeyEnd}), fake.log);
    fake.log.clear();
    bar.edt2bKeyDown('A', {});
    bar.edt2bKeyDown(0x7A, {}); // F11
    ExpectLog({}, fake.log);
}

TEST(FunctionKeyForHost, Table) {
    const Modifiers none{}, shift{true, false, false}, ctrl{false, true, false},
        alt{false, false, true}, shiftCtrl{true, true, false};
    struct Case {
        int key;
        Modifiers modifiers;
        int code;
        bool shift;
    } cases[] = {
        {0x70, none, 0x70, false}, {0x74, none, 0x74, false},      {0x75, none, 0x70, true},
        {0x76, none, 0x71, true},  {0x79, none, 0x74, true},       {0x71, shift, 0x71, true},
        {0x74, shift, 0x74, true}, {0x76, shift, 0x76, false},     {0x79, shift, 0x79, false},
        {0x72, ctrl, 0x72, false}, {0x77, ctrl, 0x77, false},      {0x70, alt, 0x70, false},
        {0x78, alt, 0x78, false},  {0x73, shiftCtrl, 0x73, false}, {0x79, shiftCtrl, 0x79, false},
    };
    for (const Case& c : cases) {
        auto stroke = FunctionKeyForHost(static_cast<std::uint8_t>(c.key), c.modifiers);
        ASSERT_TRUE(stroke.has_value()) << c.key;
        EXPECT_EQ(stroke->code, c.code) << std::hex << c.key;
        EXPECT_EQ(stroke->shift, c.shift) << std::hex << c.key;
    }
    for (int key : {0x00, 0x20, 0x6F, 0x7A, 0x7B, 0xFF}) {
        EXPECT_FALSE(FunctionKeyForHost(static_cast<std::uint8_t>(key), none)) << key;
    }
    // Alt+F4 closes the bar, whatever else is held; F4 with Ctrl alone is a key.
    const Modifiers altShift{true, false, true}, ctrlAlt{false, true, true};
    for (Modifiers closing : {alt, altShift, ctrlAlt}) {
        EXPECT_FALSE(FunctionKeyForHost(0x73, closing));
    }
    EXPECT_TRUE(FunctionKeyForHost(0x73, ctrl));
}

class BarKeysTiming10 : public BarKeys {
  protected:
    static Settings Timing10() {
        Settings settings;
        settings.timing = 10;
        settings.hostClassName = "Other Class";
        return settings;
    }
    BarKeysTiming10() : BarKeys(Timing10()) {}
};

TEST_F(BarKeysTiming10, LongTextWaitsTwiceTimingPerByteToTheHostOfTheClass) {
    fake.hostClassName = "Other Class";
    fake.kana = std::string(10000, '\xB1');
    bar.btnSendClick();
    EXPECT_EQ(std::count(fake.log.begin(), fake.log.end(), "sleep 10"), 2 * 10001);
    EXPECT_EQ(std::count(fake.log.begin(), fake.log.end(), "WM_KEYDOWN 0x33"), 10000);
    EXPECT_EQ(fake.kana, "");
}

} // namespace
} // namespace q17::kanabar
