// A whole send into each target: the exact rows, the kana-mode switches, the
// Shift runs, long texts and the time it takes.
#include "core/quillpost/type_text.h"

#include <gtest/gtest.h>

#include "core/kana/shift_jis.h"
#include "core/quillpost/recording_port.h"
#include "tests/support/concat.h"

namespace q17::quillpost {
namespace {

using q17::test::Concat;
using test::Down;
using test::ExpectCalls;
using test::RawUp;
using test::RecordingPort;
using test::Repeat;
using test::SetScroll;
using test::Slept;
using test::Up;
using Rows = std::vector<std::string>;

constexpr int kWait = 10;

// "ｶﾅ" as code page 932 bytes.
const std::string kKana = kana::Jis(u8"ｶﾅ").bytes;

Rows Stroke(std::uint8_t vk) {
    return {Down(vk), Slept(2 * kWait), Up(vk), Slept(kWait)};
}

const Rows kOpening = {"attach", "get lock", "set lock 0", "focus target"};
const Rows kClosing =
    Concat({Stroke(0x0D), {"focus bar", "detach", "bar to front", "set lock 200000"}});

Rows Type(RecordingPort& port, TargetKind target, std::string_view text, bool fieldEmpty = false) {
    TypeText(port, {target, kWait, fieldEmpty, text});
    return port.calls;
}

TEST(TypeText, EmptyFieldSendsOnlyReturnAndLeavesTheKanaModeAlone) {
    for (TargetKind target :
         {TargetKind::Q17, TargetKind::P8W, TargetKind::NP2, TargetKind::Xmill}) {
        RecordingPort port;
        ExpectCalls(Concat({kOpening, kClosing}), Type(port, target, "", true));
        EXPECT_EQ(port.lockTimeout, 200000u);
        EXPECT_FALSE(port.attached);
    }
}

TEST(TypeText, Q17ReadsScrollLockOnWhileTheKeysArePostedAndGetsNoKanaKey) {
    RecordingPort port;
    port.keyboard[0x91] = 0x80; // down but not toggled
    Rows expected = Concat({kOpening,
                            {"get keyboard state", SetScroll(1), Slept(kWait), "detach"},
                            Stroke('T'),
                            Stroke('U'),
                            {"attach", SetScroll(0x80)},
                            kClosing});
    ExpectCalls(expected, Type(port, TargetKind::Q17, kKana));
    std::vector<std::uint8_t> scroll = {1, 1, 1, 1, 0x80, 0x80};
    EXPECT_EQ(port.scrollWhilePosting, scroll);
}

TEST(TypeText, P8WTogglesScrollLockAroundTheTextOnlyWhenItWasOff) {
    RecordingPort off;
    Rows expectedOff = Concat({kOpening,
                               {"get keyboard state", SetScroll(1)},
                               Stroke(0x91),
                               {"detach"},
                               Stroke('T'),
                               Stroke('U'),
                               {"attach", SetScroll(0)},
                               Stroke(0x91),
                               kClosing});
    ExpectCalls(expectedOff, Type(off, TargetKind::P8W, kKana));

    RecordingPort on;
    on.keyboard[0x91] = 1;
    Rows expectedOn = Concat({kOpening,
                              {"get keyboard state", "detach"},
                              Stroke('T'),
                              Stroke('U'),
                              {"attach"},
                              kClosing});
    ExpectCalls(expectedOn, Type(on, TargetKind::P8W, kKana));
}

TEST(TypeText, Np2AndXmillGetAlphanumericUpThenHiraganaDownAndARepeatAfter) {
    for (TargetKind target : {TargetKind::NP2, TargetKind::Xmill}) {
        RecordingPort port;
        Rows expected = Concat({kOpening,
                                {"get keyboard state", RawUp(0xF0, 1), Slept(kWait), Down(0xF2),
                                 Slept(2 * kWait), "detach"},
                                Stroke('T'),
                                Stroke('U'),
                                {"attach", Repeat(0xF2), Slept(kWait)},
                                kClosing});
        ExpectCalls(expected, Type(port, target, kKana));
    }
}

TEST(TypeText, DigitsAndOperatorsGoAsKeypadKeysWithoutShift) {
    RecordingPort port;
    Rows expected = Concat({kOpening,
                            {"get keyboard state", SetScroll(1), Slept(kWait), "detach"},
                            Stroke(0x61),
                            Stroke(0x6B),
                            Stroke(0x62),
                            {"attach", SetScroll(0)},
                            kClosing});
    ExpectCalls(expected, Type(port, TargetKind::Q17, "1+2"));
}

TEST(TypeText, ShiftGoesDownOnceForARunAndUpBeforeTheFirstUnshiftedByte) {
    const Rows shiftDown = {Down(0x10), Slept(2 * kWait)};
    const Rows shiftUp = {Up(0x10), Slept(kWait)};
    RecordingPort port;
    // ｧ = Shift+3, ｨ = Shift+E, ﾅ = U.
    Rows expected = Concat({kOpening,
                            {"get keyboard state", SetScroll(1), Slept(kWait), "detach"},
                            shiftDown,
                            Stroke('3'),
                            Stroke('E'),
                            shiftUp,
                            Stroke('U'),
                            {"attach", SetScroll(0)},
                            kClosing});
    ExpectCalls(expected, Type(port, TargetKind::Q17,
                               kana::Jis(u8"ｧｨ").bytes + std::string(kana::Jis(u8"ﾅ").bytes)));

    RecordingPort endsShifted;
    Rows expectedEnd = Concat({kOpening,
                               {"get keyboard state", SetScroll(1), Slept(kWait), "detach"},
                               Stroke('U'),
                               shiftDown,
                               Stroke('Z'),
                               shiftUp,
                               {"attach", SetScroll(0)},
                               kClosing});
    ExpectCalls(expectedEnd, Type(endsShifted, TargetKind::Q17, kana::Jis(u8"ﾅｯ").bytes));
}

TEST(TypeText, ANonEmptyFieldWhoseConversionIsEmptyStillSwitchesTheKanaMode) {
    RecordingPort port;
    Rows expected = Concat(
        {kOpening,
         {"get keyboard state", SetScroll(1), Slept(kWait), "detach", "attach", SetScroll(0)},
         kClosing});
    ExpectCalls(expected, Type(port, TargetKind::Q17, ""));
}

TEST(TypeText, TypesTextsOf256BytesAndMoreWhole) {
    for (std::size_t length : {255u, 256u, 300u, 512u}) {
        RecordingPort port;
        std::string text(length, kana::JisByte(u8"ｱ"));
        Type(port, TargetKind::Q17, text);
        std::size_t threes = 0;
        for (const std::string& row : port.calls) {
            threes += row == Down('3') ? 1 : 0;
        }
        EXPECT_EQ(threes, length);
    }
}

TEST(TypeText, TakesThreeWaitsPerByteAndWhatEachKanaSwitchCosts) {
    struct Case {
        TargetKind target;
        std::uint8_t scroll;
        long long waits; // for n = 5 bytes without Shift
    };
    const Case cases[] = {
        {TargetKind::Q17, 0, 3 * 5 + 4},         // (3n + 4)
        {TargetKind::P8W, 0, 3 * 5 + 3 + 6},     // Return, Scroll Lock twice
        {TargetKind::P8W, 1, 3 * 5 + 3},         // Scroll Lock already on
        {TargetKind::NP2, 0, 3 * 5 + 3 + 3 + 1}, // w + 2w before, w after
        {TargetKind::Xmill, 0, 3 * 5 + 3 + 3 + 1},
    };
    for (const Case& c : cases) {
        RecordingPort port;
        port.keyboard[0x91] = c.scroll;
        Type(port, c.target, kana::Jis(u8"ｶﾅ").bytes + std::string("123"));
        EXPECT_EQ(port.sleptMs, c.waits * kWait) << static_cast<int>(c.target);
    }
    RecordingPort shifted; // a Shift press costs 2w, its release w
    Type(shifted, TargetKind::Q17, kana::Jis(u8"ｯ").bytes);
    EXPECT_EQ(shifted.sleptMs, (3 + 4 + 3) * kWait);
}

} // namespace
} // namespace q17::quillpost
