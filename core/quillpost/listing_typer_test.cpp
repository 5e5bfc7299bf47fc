// The listing typer's steps, key-exact, into each target: a mixed line, line
// ends, untypeable characters, pause, resume and stop; and the check's
// counts and time against the steps' own waits.
#include "core/quillpost/listing_typer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/quillpost/recording_port.h"
#include "tests/support/concat.h"

namespace q17::quillpost {
namespace {

using q17::test::Concat;
using test::ExpectCalls;
using Rows = std::vector<std::string>;

// Our layout's scan codes, for the keys off the JIS main block.
ScanCodes FakeScanCodes() {
    ScanCodes scan{};
    for (int vk = 0; vk < 256; ++vk) {
        scan[vk] = static_cast<std::uint8_t>(vk >= 0x60 && vk <= 0x6F ? 0 : vk / 2 + 1);
    }
    return scan;
}
const ScanCodes kScan = FakeScanCodes();

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string RowOf(const TypingStep& step) {
    std::string waits = " w" + std::to_string(step.keyWaits) + (step.returnWait ? "+R" : "");
    switch (step.kind) {
    case StepKind::Key:
        return std::string(step.message == host::msg::KeyDown ? "DOWN " : "UP ") + Hex(step.vk, 2) +
               " " + Hex(step.lParam, 8) + waits;
    case StepKind::Scroll:
        return "SCROLL " + Hex(step.scroll, 2) + waits;
    case StepKind::Paused:
        return "PAUSED";
    case StepKind::Done:
        return "DONE";
    }
    return "?";
}

// The steps up to (and with) the first Paused or Done.
Rows StepsOf(ListingTyper& typer) {
    Rows rows;
    for (;;) {
        TypingStep step = typer.Next();
        rows.push_back(RowOf(step));
        if (step.kind != StepKind::Key && step.kind != StepKind::Scroll) {
            return rows;
        }
    }
}

Rows Type(std::u16string_view text, TargetKind target, std::uint8_t scroll = 0) {
    ListingTyper typer(text, target, scroll, kScan);
    return StepsOf(typer);
}

std::string Down(std::uint8_t vk, std::uint8_t scan, std::uint32_t waits = 2) {
    return "DOWN " + Hex(vk, 2) + " " + Hex(std::uint32_t{scan} << 16 | 0x00000001u, 8) + " w" +
           std::to_string(waits);
}
std::string Up(std::uint8_t vk, std::uint8_t scan, std::string waits = "w1") {
    return "UP " + Hex(vk, 2) + " " + Hex(std::uint32_t{scan} << 16 | 0xC0000001u, 8) + " " + waits;
}
Rows Key(std::uint8_t vk, std::uint8_t scan) {
    return {Down(vk, scan), Up(vk, scan)};
}
Rows Pad(std::uint8_t vk) {
    return Key(vk, kScan[vk]);
}
const Rows kShiftDown = {Down(0x10, kScan[0x10])};
const Rows kShiftUp = {Up(0x10, kScan[0x10])};
const Rows kReturn = {Down(0x0D, kScan[0x0D]), Up(0x0D, kScan[0x0D], "w1+R")};
const Rows kDone = {"DONE"};

// The target's kana switches.
Rows KanaOn(TargetKind target) {
    switch (target) {
    case TargetKind::Q17:
        return {"SCROLL 0x01 w1"};
    case TargetKind::P8W:
        return Concat({{"SCROLL 0x01 w0"}, Key(0x91, kScan[0x91])});
    default:
        return {"UP 0xF0 " + Hex(std::uint32_t{kScan[0xF0]} << 16 | 1u, 8) + " w1",
                Down(0xF2, kScan[0xF2])};
    }
}
Rows KanaOff(TargetKind target) {
    switch (target) {
    case TargetKind::Q17:
        return {"SCROLL 0x00 w1"};
    case TargetKind::P8W:
        return Concat({{"SCROLL 0x00 w0"}, Key(0x91, kScan[0x91])});
    default:
        return {"DOWN 0xF2 " + Hex(std::uint32_t{kScan[0xF2]} << 16 | 0x40000001u, 8) + " w1"};
    }
}
// Before the listing (NP2 and Xmill are put off), and the way back after it.
Rows KanaKnown(TargetKind target) {
    return target == TargetKind::NP2 || target == TargetKind::Xmill ? KanaOff(target) : Rows{};
}
Rows KanaBack(TargetKind target) {
    switch (target) {
    case TargetKind::Q17:
        return {"SCROLL 0x00 w0"};
    case TargetKind::P8W:
        return Concat({{"SCROLL 0x00 w0"}, Key(0x91, kScan[0x91])});
    default:
        return KanaOff(target);
    }
}

// JIS scan codes of the main keys.
Rows Letter(char upper) {
    static const std::string order = "QWERTYUIOPASDFGHJKLZXCVBNM";
    static const std::uint8_t first[] = {0x10, 0x1E, 0x2C};
    std::size_t at = order.find(upper);
    std::uint8_t scan = at < 10   ? static_cast<std::uint8_t>(first[0] + at)
                        : at < 19 ? static_cast<std::uint8_t>(first[1] + at - 10)
                                  : static_cast<std::uint8_t>(first[2] + at - 19);
    return Key(static_cast<std::uint8_t>(upper), scan);
}
Rows Letters(std::string_view word) {
    Rows rows;
    for (char ch : word) {
        rows = Concat({rows, Letter(ch)});
    }
    return rows;
}
const Rows kSpace = Key(0x20, 0x39);

constexpr TargetKind kTargets[] = {TargetKind::Q17, TargetKind::P8W, TargetKind::NP2,
                                   TargetKind::Xmill};

TEST(ListingTyper, AMixedLineIntoEachTarget) {
    for (TargetKind target : kTargets) {
        Rows expected = Concat({KanaKnown(target),
                                Pad(0x61),
                                Pad(0x60),
                                kSpace, // 10
                                kShiftDown,
                                Letters("PRINT"),
                                kShiftUp, // PRINT
                                kSpace,
                                kShiftDown,
                                Key('2', 0x03), // "
                                kShiftUp,
                                KanaOn(target), // kana on
                                Letter('B'),
                                Letter('Y'),
                                Letter('I'), // ｺﾝﾆ
                                Letter('A'),
                                Letter('F'), // ﾁﾊ
                                KanaOff(target),
                                kShiftDown,
                                Key('2', 0x03), // "
                                kShiftUp,
                                Key(0xBA, 0x28), // :
                                kShiftDown,
                                Letters("GOTO"),
                                kShiftUp, // GOTO
                                kSpace,
                                Pad(0x61),
                                Pad(0x60), // 10
                                kReturn,
                                target == TargetKind::Q17 ? Rows{"SCROLL 0x00 w0"} : Rows{},
                                kDone});
        ExpectCalls(expected, Type(u"10 PRINT \"ｺﾝﾆﾁﾊ\":GOTO 10", target));
    }
}

TEST(ListingTyper, EndsInKanaModeBackWhenTheLastRunWasKana) {
    for (TargetKind target : kTargets) {
        Rows expected = Concat({KanaKnown(target), Letter('A'), KanaOn(target), Letter('T'),
                                kReturn, KanaBack(target), kDone});
        ExpectCalls(expected, Type(u"aｶ", target));
    }
}

TEST(ListingTyper, KanaModeOnBeforeTheListingIsUsedAndPutBack) {
    // Scroll Lock on: Q17 and P8W are in kana mode already.
    Rows q17 =
        Concat({Letter('T'), {"SCROLL 0x00 w1"}, Letter('A'), kReturn, {"SCROLL 0x81 w0"}, kDone});
    ExpectCalls(q17, Type(u"ｶa", TargetKind::Q17, 0x81));
    Rows p8w = Concat({Letter('T'),
                       {"SCROLL 0x00 w0"},
                       Key(0x91, kScan[0x91]),
                       Letter('A'),
                       kReturn,
                       {"SCROLL 0x01 w0"},
                       Key(0x91, kScan[0x91]),
                       kDone});
    ExpectCalls(p8w, Type(u"ｶa", TargetKind::P8W, 0x01));
}

// Asked before every step: true exactly before P8W's switches, each a
// keyboard-state change right before its Scroll Lock key; the asking
// changes no step.
TEST(ListingTyper, TellsAheadOfP8wsInstantKanaSwitchesAlone) {
    for (TargetKind target : kTargets) {
        ListingTyper typer(u"aｶ\nｶa", target, 0, kScan);
        Rows rows;
        std::size_t told = 0;
        TypingStep step;
        do {
            bool instant = typer.NextIsInstantScroll();
            step = typer.Next();
            EXPECT_EQ(instant, target == TargetKind::P8W && step.kind == StepKind::Scroll)
                << RowOf(step);
            told += instant ? 1 : 0;
            rows.push_back(RowOf(step));
        } while (step.kind != StepKind::Done);
        EXPECT_EQ(rows, Type(u"aｶ\nｶa", target));
        EXPECT_EQ(told, target == TargetKind::P8W ? 2u : 0u);
    }
}

TEST(ListingTyper, EveryLineEndIsOneReturnAndEmptyLinesAreAReturnAlone) {
    Rows expected = Concat({Letter('A'), kReturn, kReturn, Letter('B'), kReturn, kReturn,
                            Letter('C'), kReturn, kDone});
    for (std::u16string_view text : {u"a\r\n\nb\r\rc", u"a\n\nb\n\rc\n", u"a\r\rb\r\n\nc\r\n"}) {
        ExpectCalls(expected, Type(text, TargetKind::Q17));
    }
    ExpectCalls(kDone, Type(u"", TargetKind::Q17));
}

TEST(ListingTyper, UntypeableCharactersAreSkippedAndFullWidthConverted) {
    // 漢, an emoji and a bell are skipped; Ａ, the tab and か are converted.
    Rows expected = Concat({kShiftDown,
                            Letter('A'),
                            kShiftUp,
                            kSpace,
                            KanaOn(TargetKind::Q17),
                            Letter('T'),
                            kReturn,
                            {"SCROLL 0x00 w0"},
                            kDone});
    ExpectCalls(expected, Type(u"漢Ａ\U0001F600\a\tか", TargetKind::Q17));
}

TEST(ListingTyper, PausesBetweenTwoKeysWithEveryKeyUpAndResumesInTheRightMode) {
    for (TargetKind target : kTargets) {
        ListingTyper typer(u"ｶｯa", target, 0, kScan);
        // Up to the key-up of ｶ, then a pause asked while ｯ's Shift is next.
        Rows start = Concat({KanaKnown(target), KanaOn(target), Letter('T')});
        Rows typed;
        for (std::size_t i = 0; i < start.size(); ++i) {
            typed.push_back(RowOf(typer.Next()));
        }
        ExpectCalls(start, typed);
        typer.Pause();
        Rows paused = StepsOf(typer);
        ExpectCalls(Concat({KanaBack(target), {"PAUSED"}}), paused);
        ExpectCalls({"PAUSED"}, StepsOf(typer)); // stays paused
        typer.Resume();
        Rows resumed = StepsOf(typer);
        Rows afterResume =
            Concat({KanaOn(target), kShiftDown, Letter('Z'), kShiftUp, KanaOff(target), Letter('A'),
                    kReturn, target == TargetKind::Q17 ? Rows{"SCROLL 0x00 w0"} : Rows{}, kDone});
        ExpectCalls(afterResume, resumed);
    }
}

TEST(ListingTyper, StopsBetweenTwoKeysWithShiftUpAndKanaModeBack) {
    for (TargetKind target : kTargets) {
        ListingTyper typer(u"ｯｯ\nｱ", target, 0, kScan);
        Rows start = Concat({KanaKnown(target), KanaOn(target), kShiftDown, Letter('Z')});
        for (std::size_t i = 0; i < start.size(); ++i) {
            typer.Next();
        }
        typer.Stop();
        ExpectCalls(Concat({kShiftUp, KanaBack(target), kDone}), StepsOf(typer));
        ExpectCalls(kDone, StepsOf(typer));
        EXPECT_EQ(typer.LineNumber(), 1u);
    }
}

TEST(ListingTyper, StopWhilePausedEndsAtOnce) {
    ListingTyper typer(u"ab", TargetKind::NP2, 0, kScan);
    typer.Next(); // the kana mode put off
    typer.Pause();
    ExpectCalls({"PAUSED"}, StepsOf(typer));
    typer.Stop();
    typer.Resume();
    ExpectCalls(kDone, StepsOf(typer));
}

TEST(ListingTyper, CountsTheLineBeingTyped) {
    ListingTyper typer(u"a\nb\nc", TargetKind::Q17, 0, kScan);
    std::vector<std::size_t> lines;
    for (TypingStep step = typer.Next(); step.kind != StepKind::Done; step = typer.Next()) {
        if (step.kind == StepKind::Key && step.vk == 0x0D && step.message == host::msg::KeyDown) {
            lines.push_back(typer.LineNumber());
        }
    }
    EXPECT_EQ(lines, (std::vector<std::size_t>{1, 2, 3}));
}

TEST(CheckListing, CountsLinesCharactersAndListsTheFirstTwentyUntypeable) {
    std::u16string text = u"10 PRINT \"漢字\"\r\n\n";
    for (int i = 0; i < 30; ++i) {
        text += u"\U0001F600";
    }
    ListingCheck check = CheckListing(text, TargetKind::Q17, 0);
    EXPECT_EQ(check.lines, 3u);
    EXPECT_EQ(check.characters, 13u + 30u);
    EXPECT_EQ(check.untypeableCount, 32u);
    ASSERT_EQ(check.listed.size(), 20u);
    EXPECT_EQ(check.listed[0], (Untypeable{1, 11, 0x6F22}));
    EXPECT_EQ(check.listed[1], (Untypeable{1, 12, 0x5B57}));
    EXPECT_EQ(check.listed[2], (Untypeable{3, 1, 0x1F600}));
    EXPECT_EQ(check.listed[19], (Untypeable{3, 18, 0x1F600}));
}

// The time shown is the sum of the waits the typer then hands out.
TEST(CheckListing, TimeIsTheSumOfTheTypersWaits) {
    const ListingWaits waits{13, 300};
    for (TargetKind target : kTargets) {
        for (std::uint8_t scroll : {0, 1}) {
            std::u16string_view text = u"10 PRINT \"ｺﾝﾆﾁﾊ\":GOTO 10\r\n20 ｶﾞｯｺｳ=\"ﾍﾟﾝ\"\n\nEND";
            ListingCheck check = CheckListing(text, target, scroll);
            ListingTyper typer(text, target, scroll, kScan);
            std::int64_t total = 0;
            for (TypingStep step = typer.Next(); step.kind != StepKind::Done; step = typer.Next()) {
                total += step.WaitMs(waits);
            }
            EXPECT_EQ(check.TimeMs(waits), total);
            EXPECT_EQ(check.returns, 4u);
            EXPECT_EQ(TimeLeftMs(check, typer, waits), 0);
        }
    }
}

} // namespace
} // namespace q17::quillpost
