// Kanabar in window mode against the stand-in emulator: docking at start,
// the conversion shown while typing, the keys a send posts, the lone-space
// rule, function keys, and a missing host. Run under a Japanese and a Latin
// locale: the text must convert the same on both.
#include <gtest/gtest.h>

#include "kanabar/form_main.h"
#include "tests/kanabar/kanabar_rig.h"
#include "tests/support/concat.h"
#include "tests/support/key_sequence.h"
#include "tests/support/real_input.h"
#include "tests/support/wait.h"

namespace q17::test {
namespace {

using namespace q17::kanabar;

class KanabarKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.ready());
        ASSERT_TRUE(bar.ready());
    }

    // Waits for the expected number of keys, then for the bar to finish (it
    // takes the foreground back), and returns everything the host got.
    std::vector<KeyMessage> KeysOfOneCommand(size_t expected) {
        host.WaitForKeys(expected);
        WaitUntil([&] { return GetForegroundWindow() == bar.bar(); });
        bar.Sync();
        return KeysBeforeFence(host);
    }

    // The keys of one command are exactly expected.
    void ExpectOneCommand(const std::vector<KeyRow>& expected,
                          std::source_location where = std::source_location::current()) {
        ExpectKeySequence(expected, KeysOfOneCommand(expected.size()), where);
    }

    StandinEmulator host{L"Q17", {}, kDockHost};
    KanabarUnderTest bar;
};

TEST_F(KanabarKeys, DocksUnderTheHostAtStart) {
    RECT rect = bar.BarRect();
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 519);
    EXPECT_EQ(rect.right - rect.left, 646);
    EXPECT_EQ(rect.bottom - rect.top, 56);
}

TEST_F(KanabarKeys, KanaIsShownHalfWidthAndSentAsKeysThenReturn) {
    bar.SetText(IDC_EDT2B, L"かな");
    EXPECT_EQ(bar.Text(IDC_EDTKANA), L"ｶﾅ");
    bar.Click(IDC_BTNSEND);
    ExpectOneCommand(Concat({Press('T'), Press('U'), Press(VK_RETURN)}));
    EXPECT_EQ(bar.Text(IDC_EDT2B), L"");
    EXPECT_EQ(bar.Text(IDC_EDTKANA), L"");
}

TEST_F(KanabarKeys, MixedTextIsSentWithShiftedAndKeypadKeys) {
    bar.SetText(IDC_EDT2B, L"がっこう、ヴ１2");
    EXPECT_EQ(bar.Text(IDC_EDTKANA), L"ｶﾞｯｺｳ､ｳﾞ12");
    bar.Click(IDC_BTNSEND);
    ExpectOneCommand(Concat({Press('T'), Press(VK_OEM_3), ShiftPress('Z'), Press('B'), Press('4'),
                             ShiftPress(VK_OEM_COMMA), Press('4'), Press(VK_OEM_3),
                             Press(VK_NUMPAD1), Press(VK_NUMPAD2), Press(VK_RETURN)}));
}

// Kanji and the other double-byte characters without a half-width form are
// dropped; a character that Shift_JIS lacks shows as one "?", which goes as
// the key code 0 of every byte without a key, so that the user sees that
// something will not arrive.
TEST_F(KanabarKeys, WhatCannotBeConvertedIsDroppedAndWhatShiftJisLacksShowsAsQuestionMarks) {
    const struct {
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {L"漢字A😀é\tｶ！ゐ", L"A??\tｶ"}, {L"é", L"?"}, {L"か€", L"ｶ?"}, {L"😀な", L"?ﾅ"},
        {L"ｱ\u301c1", L"ｱ?1"}, // the wave dash has no Shift_JIS form (〜 is U+FF5E)
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&one - cases));
        bar.SetText(IDC_EDT2B, one.typed);
        EXPECT_EQ(bar.Text(IDC_EDTKANA), one.shown);
    }
    bar.Click(IDC_BTNSEND);
    ExpectOneCommand(Concat({Press('3'), Press(0), Press(VK_NUMPAD1), Press(VK_RETURN)}));
}

TEST_F(KanabarKeys, WhatShiftJisLacksInTheHalfWidthBoxGoesAsCodeZero) {
    bar.SetText(IDC_EDTKANA, L"é1");
    bar.Click(IDC_BTNSEND);
    ExpectOneCommand(Concat({Press(0), Press(VK_NUMPAD1), Press(VK_RETURN)}));
}

TEST_F(KanabarKeys, EmptySendPostsOnlyReturn) {
    bar.Click(IDC_BTNSEND);
    ExpectOneCommand(Press(VK_RETURN));
}

TEST_F(KanabarKeys, ReturnInTheInputBoxSends) {
    bar.SetText(IDC_EDT2B, L"か");
    PostMessageW(bar.Control(IDC_EDT2B), WM_KEYDOWN, VK_RETURN, 0x001C0001);
    ExpectOneCommand(Concat({Press('T'), Press(VK_RETURN)}));
}

TEST_F(KanabarKeys, EditedHalfWidthBoxIsSentByteByByte) {
    // か typed straight into edtKana is two bytes: 0x82 has no key, 0xA9 is ｩ.
    bar.SetText(IDC_EDTKANA, L"か");
    bar.Click(IDC_BTNSEND);
    ExpectOneCommand(Concat({Press(0), ShiftPress('4'), Press(VK_RETURN)}));
}

TEST_F(KanabarKeys, LoneSpacePostsOneSpaceAndEmptiesBothBoxes) {
    for (const wchar_t* space : {L" ", L"　"}) {
        bar.SetText(IDC_EDTKANA, L"ｶ");
        size_t before = KeysBeforeFence(host).size();
        bar.SetText(IDC_EDT2B, space);
        const std::vector<KeyRow> sent = Press(VK_SPACE);
        std::vector<KeyMessage> keys = KeysOfOneCommand(before + sent.size());
        ExpectKeySequence(sent, std::vector<KeyMessage>(keys.begin() + before, keys.end()));
        EXPECT_EQ(bar.Text(IDC_EDT2B), L"");
        EXPECT_EQ(bar.Text(IDC_EDTKANA), L"");
    }
}

TEST_F(KanabarKeys, SpaceAfterTextStaysInTheText) {
    bar.SetText(IDC_EDT2B, L"か　");
    EXPECT_EQ(bar.Text(IDC_EDTKANA), L"ｶ ");
    EXPECT_EQ(host.Keys().size(), 0u);
}

TEST_F(KanabarKeys, FunctionKeysWithoutModifiers) {
    // Posted key-downs, one at a time: no modifier is held.
    const struct {
        UINT message;
        WPARAM key;
        std::vector<KeyRow> sent;
    } steps[] = {{WM_KEYDOWN, VK_F7, ShiftPress(VK_F2)},
                 {WM_KEYDOWN, VK_F3, Press(VK_F3)},
                 {WM_SYSKEYDOWN, VK_F10, ShiftPress(VK_F5)},
                 {WM_KEYDOWN, VK_F11, {}}};
    std::vector<KeyRow> expected;
    for (const auto& step : steps) {
        PostMessageW(bar.Control(IDC_EDT2B), step.message, step.key, 1);
        expected = Concat({expected, step.sent});
        host.WaitForKeys(expected.size());
        WaitUntil([&] { return GetForegroundWindow() == bar.bar(); });
        bar.Sync();
    }
    ExpectKeySequence(expected, KeysBeforeFence(host));
}

TEST_F(KanabarKeys, FunctionKeysWithModifiers) {
    SetForegroundWindow(bar.bar());
    ASSERT_TRUE(WaitUntil([&] {
        return GetForegroundWindow() == bar.bar() && bar.Focus() == bar.Control(IDC_EDT2B);
    }));
    // Real key combinations, one after the other.
    const struct {
        WORD modifier, key;
        std::vector<KeyRow> sent;
    } steps[] = {{VK_SHIFT, VK_F7, Press(VK_F7)},
                 {VK_SHIFT, VK_F2, ShiftPress(VK_F2)},
                 {VK_CONTROL, VK_F3, Press(VK_F3)}};
    std::vector<KeyRow> expected;
    for (const auto& step : steps) {
        PressKeys({step.modifier, step.key});
        expected = Concat({expected, step.sent});
        host.WaitForKeys(expected.size());
        WaitUntil([&] { return GetForegroundWindow() == bar.bar(); });
    }
    bar.Sync();
    ExpectKeySequence(expected, KeysBeforeFence(host));
}

class KanabarWithoutHost : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(bar.ready()); }

    // The message box is up: exactly one, with its text and one button;
    // after OK no second one follows.
    void ExpectOneFailureMessage() {
        HWND box = bar.WaitForMessageBox(kLongWaitMs);
        ASSERT_NE(box, nullptr);
        wchar_t caption[64] = {};
        GetWindowTextW(box, caption, 64);
        EXPECT_STREQ(caption, L"Kanabar");
        EXPECT_EQ(MessageBoxText(box), L"接続に失敗しました");
        EXPECT_EQ(ButtonCount(box), 1);
        PressOk(box);
        bar.Sync();
        EXPECT_EQ(bar.OpenMessageBoxes(), 0);
    }

    KanabarUnderTest bar;
};

// At its designed place (366, 736) the bar would hang off the bottom of the
// 1024 x 768 desktop: it keeps its left edge and sits on the work area's
// bottom edge, 終了 within reach.
TEST_F(KanabarWithoutHost, KeepsItsPlaceOnTheWorkAreaWithoutAMessage) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ASSERT_LT(work.bottom, 736 + 56);
    RECT rect = bar.BarRect();
    EXPECT_EQ(rect.left, 366);
    EXPECT_EQ(rect.bottom, work.bottom);
    EXPECT_EQ(rect.right - rect.left, 646);
    HWND exit = bar.Control(IDC_BTNEXIT);
    EXPECT_EQ(WindowFromPoint(CenterOf(exit)), exit);
    EXPECT_EQ(bar.OpenMessageBoxes(), 0);
}

TEST_F(KanabarWithoutHost, SendShowsTheMessageOnceAndKeepsTheText) {
    bar.SetText(IDC_EDT2B, L"かな");
    bar.Click(IDC_BTNSEND);
    ExpectOneFailureMessage();
    EXPECT_EQ(bar.Text(IDC_EDT2B), L"かな");
    EXPECT_EQ(bar.Text(IDC_EDTKANA), L"ｶﾅ");
}

TEST_F(KanabarWithoutHost, LoneSpaceShowsTheMessageOnceAndStays) {
    bar.SetText(IDC_EDTKANA, L"ｶ");
    std::thread typing = bar.SetTextInBackground(IDC_EDT2B, L" ");
    ExpectOneFailureMessage();
    typing.join();
    EXPECT_EQ(bar.Text(IDC_EDT2B), L" ");
    EXPECT_EQ(bar.Text(IDC_EDTKANA), L"ｶ");
}

TEST_F(KanabarWithoutHost, FunctionKeyShowsTheMessageOnce) {
    PostMessageW(bar.Control(IDC_EDT2B), WM_KEYDOWN, VK_F1, 1);
    ExpectOneFailureMessage();
}

TEST_F(KanabarWithoutHost, FullScreenShowsTheMessageAndStaysInWindowMode) {
    bar.Click(IDC_BTNFULLSCREEN);
    ExpectOneFailureMessage();
    EXPECT_TRUE(bar.Visible(IDC_BTNFULLSCREEN));
    EXPECT_FALSE(bar.Visible(IDC_BTNBACK2WINDOWS));
    EXPECT_FALSE(IsWindowVisible(bar.backdrop()));
}

// A host and a bar that waits timing ms after each key-down and key-up.
struct TimedRig {
    explicit TimedRig(int timing) : ini("[Env]\r\nTiming=" + std::to_string(timing) + "\r\n") {}
    bool ready() const { return host.ready() && bar.ready(); }
    // Sets a box, presses 転送 and returns once the first key is at the host.
    void StartSend(int box, const std::wstring& text) {
        bar.SetText(box, text);
        bar.Click(IDC_BTNSEND);
        host.WaitForKeys(1);
    }

    std::string ini;
    StandinEmulator host{L"Q17", {}, kDockHost};
    KanabarUnderTest bar{&ini};
};

TEST(KanabarLongText, LongPasteConvertsAndIsSentWholeWhileTheBarAnswers) {
    TimedRig rig(5);
    ASSERT_TRUE(rig.ready());
    StandinEmulator& host = rig.host;
    KanabarUnderTest& bar = rig.bar;

    std::wstring pasted;
    for (int i = 0; i < 2500; ++i) {
        pasted += L"か漢😀\x01"; // kana, kanji, emoji, a control character
    }
    bar.SetText(IDC_EDT2B, pasted);
    std::wstring expected;
    for (int i = 0; i < 2500; ++i) {
        expected += L"ｶ?\x01"; // the emoji, which Shift_JIS lacks, shows as "?"
    }
    EXPECT_EQ(bar.Text(IDC_EDTKANA), expected);

    std::vector<KeyRow> rows;
    for (int i = 0; i < 300; ++i) {
        rows.push_back({WM_KEYDOWN, 'T', 1});
        rows.push_back({WM_KEYUP, 'T', 1});
    }
    rows.push_back({WM_KEYDOWN, VK_RETURN, 1});
    rows.push_back({WM_KEYUP, VK_RETURN, 1});
    bar.SetText(IDC_EDTKANA, std::wstring(300, L'ｶ'));
    bar.Click(IDC_BTNSEND);
    host.WaitForKeys(2);
    bar.Sync(); // answered from inside the transmission
    EXPECT_LT(host.Keys().size(), rows.size());

    host.WaitForKeys(rows.size());
    WaitUntil([&] { return GetForegroundWindow() == bar.bar(); });
    ExpectKeySequence(rows, KeysBeforeFence(host));
}

TEST(KanabarLongText, ExitDuringASendEndsTheProgramAndDropsTheRest) {
    TimedRig rig(10);
    ASSERT_TRUE(rig.ready());
    StandinEmulator& host = rig.host;
    KanabarUnderTest& bar = rig.bar;
    bar.SetText(IDC_EDTKANA, std::wstring(2000, L'ｶ')); // 40 s of keys
    bar.Click(IDC_BTNSEND);
    host.WaitForKeys(4);
    bar.Click(IDC_BTNEXIT);
    ASSERT_TRUE(bar.process().WaitForExit().has_value());

    std::vector<KeyMessage> keys = KeysBeforeFence(host);
    ASSERT_LT(keys.size(), 4000u);
    ASSERT_EQ(keys.size() % 2, 0u); // the last key went up
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].wParam, static_cast<uint32_t>('T')) << i; // no Return
        EXPECT_EQ(keys[i].message, i % 2 == 0 ? WM_KEYDOWN : WM_KEYUP) << i;
    }
}

TEST(KanabarLongText, ReturnAgainDuringASendSendsNothingMore) {
    TimedRig rig(30);
    ASSERT_TRUE(rig.ready());
    rig.StartSend(IDC_EDT2B, L"あいう");
    StandinEmulator& host = rig.host;
    KanabarUnderTest& bar = rig.bar;
    // Return in the box and another click, while the text goes out: the bar
    // shows that it is busy and takes neither.
    PostMessageW(bar.Control(IDC_EDT2B), WM_KEYDOWN, VK_RETURN, 0x001C0001);
    bar.Click(IDC_BTNSEND);
    bar.Sync();
    EXPECT_FALSE(IsWindowEnabled(bar.Control(IDC_BTNSEND)));
    EXPECT_NE(GetWindowLongW(bar.Control(IDC_EDT2B), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_NE(GetWindowLongW(bar.Control(IDC_EDTKANA), GWL_STYLE) & ES_READONLY, 0);

    const std::vector<KeyRow> sent = Concat({Press('3'), Press('E'), Press('4'), Press(VK_RETURN)});
    host.WaitForKeys(sent.size());
    WaitUntil([&] { return GetForegroundWindow() == bar.bar(); });
    bar.Sync();
    ExpectKeySequence(sent, KeysBeforeFence(host));
    EXPECT_TRUE(IsWindowEnabled(bar.Control(IDC_BTNSEND)));
    EXPECT_EQ(GetWindowLongW(bar.Control(IDC_EDT2B), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(bar.Text(IDC_EDT2B), L"");
}

TEST(KanabarLongText, ExitActsAtOnceInALongWait) {
    TimedRig rig(60000);
    ASSERT_TRUE(rig.ready());
    rig.StartSend(IDC_EDTKANA, L"ｶ");
    StandinEmulator& host = rig.host;
    KanabarUnderTest& bar = rig.bar;
    bar.Click(IDC_BTNEXIT);
    // Within the limit of this wait, well short of the minute the key is held.
    ASSERT_TRUE(bar.process().WaitForExit().has_value());
    std::vector<KeyMessage> keys = KeysBeforeFence(host);
    const std::vector<KeyRow> sent = Press('T');
    ExpectKeySequence(sent, keys); // let go, and no Return
    ASSERT_EQ(keys.size(), sent.size());
    EXPECT_LT(keys[1].usec - keys[0].usec, 60'000'000);
}

} // namespace
} // namespace q17::test
