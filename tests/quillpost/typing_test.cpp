// Typing into each of the four stand-in emulators through Quillpost.exe:
// the exact key messages, the kana-mode switch each target reads, the Return,
// and the field's list afterwards.
#include <windows.h>

#include <ime.h>

#include <gtest/gtest.h>

#include <memory>

#include "quillpost/control_ids.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

// ｶﾅ: T and U of the JIS kana layout.
const std::vector<KeyRow> kKanaKeys = Concat({StrokeRows('T'), StrokeRows('U')});

std::vector<KeyMessage> TypeAndWait(QuillpostRig& rig, const std::wstring& text, std::size_t keys) {
    rig.quillpost.TypeLine(text);
    return rig.host.WaitForKeys(keys);
}

// Types text and checks that exactly the expected keys arrive; returns them.
std::vector<KeyMessage>
TypeAndExpect(QuillpostRig& rig, const std::wstring& text, const std::vector<KeyRow>& expected,
              std::source_location where = std::source_location::current()) {
    rig.quillpost.TypeLine(text);
    return ExpectKeysArrive(rig.host, expected, where);
}

TEST(QuillpostTyping, Q17ReadsScrollLockOnWithEveryKanaKeyAndOffAtTheReturn) {
    QuillpostRig rig(L"Q17");
    ASSERT_TRUE(rig.ready());
    const std::vector<KeyRow> expected = Concat({kKanaKeys, StrokeRows(VK_RETURN)});
    std::vector<KeyMessage> keys = TypeAndExpect(rig, L"かな", expected);
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].scroll, i < kKanaKeys.size() ? 1 : 0) << "key " << i;
    }
    EXPECT_EQ(rig.quillpost.Text(rig.quillpost.TextEdit()), L"");
    EXPECT_EQ(rig.quillpost.SentTexts(), (std::vector<std::wstring>{L"", L"かな"}));
}

TEST(QuillpostTyping, P8WGetsScrollLockPressedAroundTheTextWhenItWasOff) {
    QuillpostRig rig(L"P8W");
    ASSERT_TRUE(rig.ready());
    TypeAndExpect(
        rig, L"かな",
        Concat({StrokeRows(VK_SCROLL), kKanaKeys, StrokeRows(VK_SCROLL), StrokeRows(VK_RETURN)}));
}

TEST(QuillpostTyping, Np2AndXmillSwitchKanaWithF0UpF2DownAndF2RepeatNeverF2Up) {
    for (const wchar_t* kind : {L"NP2", L"Xmill"}) {
        SCOPED_TRACE(testing::Message() << (kind[0] == L'N' ? "NP2" : "Xmill"));
        QuillpostRig rig(kind);
        ASSERT_TRUE(rig.ready());
        rig.quillpost.PickTarget(kind[0] == L'N' ? 2 : 3);
        ASSERT_TRUE(StandinCaughtUp(rig.host));
        TypeAndExpect(rig, L"かな",
                      Concat({{UpRow(VK_DBE_ALPHANUMERIC, 0x00000001), DownRow(VK_DBE_HIRAGANA)},
                              kKanaKeys,
                              {DownRow(VK_DBE_HIRAGANA, 0x40000001)},
                              StrokeRows(VK_RETURN)}));
    }
}

TEST(QuillpostTyping, DigitsAndOperatorsGoAsKeypadKeys) {
    QuillpostRig rig(L"Q17");
    ASSERT_TRUE(rig.ready());
    TypeAndExpect(rig, L"1+2",
                  Concat({StrokeRows(VK_NUMPAD1), StrokeRows(VK_ADD), StrokeRows(VK_NUMPAD2),
                          StrokeRows(VK_RETURN)}));
}

TEST(QuillpostTyping, ShiftIsPressedAndReleasedOnceForARun) {
    QuillpostRig rig(L"Q17");
    ASSERT_TRUE(rig.ready());
    // ぁぃ are Shift+3 and Shift+E, な is U.
    TypeAndExpect(rig, L"ぁぃな",
                  Concat({{DownRow(VK_SHIFT)},
                          StrokeRows('3'),
                          StrokeRows('E'),
                          {UpRow(VK_SHIFT)},
                          StrokeRows('U'),
                          StrokeRows(VK_RETURN)}));
}

// Each character without a Shift_JIS form is typed as the key of "?" on
// this layout, as the platform's ANSI conversion would give it: nothing of
// the text is lost without a trace.
TEST(QuillpostTyping, CharactersThatShiftJisLacksGoAsTheKeyOfAQuestionMark) {
    const SHORT key = VkKeyScanW(L'?');
    ASSERT_NE(key, -1);
    const UINT vk = LOBYTE(key);
    const std::vector<KeyRow> question =
        (key & 0x100) != 0 ? Concat({{DownRow(VK_SHIFT)}, StrokeRows(vk), {UpRow(VK_SHIFT)}})
                           : StrokeRows(vk);
    const struct {
        const char* name;
        const wchar_t* text;
        std::vector<KeyRow> keys;
    } cases[] = {
        {"full-width yen", L"￥1", Concat({question, StrokeRows(VK_NUMPAD1)})},
        {"euro", L"€", question},
        {"kana and emoji", L"か😀", Concat({StrokeRows('T'), question})},
    };
    QuillpostRig rig(L"Q17");
    ASSERT_TRUE(rig.ready());
    std::vector<KeyRow> expected;
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        expected = Concat({expected, one.keys, StrokeRows(VK_RETURN)});
        TypeAndExpect(rig, one.text, expected);
    }
}

TEST(QuillpostTyping, EmptyFieldSendsOnlyReturnAndListsNothing) {
    QuillpostRig rig(L"Q17");
    ASSERT_TRUE(rig.ready());
    const std::vector<KeyRow> expected = StrokeRows(VK_RETURN);
    std::vector<KeyMessage> keys = TypeAndExpect(rig, L"", expected);
    ASSERT_EQ(keys.size(), expected.size());
    EXPECT_EQ(keys[0].scroll, 0);
    EXPECT_EQ(rig.quillpost.SentTexts(), (std::vector<std::wstring>{L""}));
}

TEST(QuillpostTyping, ListKeepsTheTenNewestTextsWithoutDuplicates) {
    QuillpostRig rig(L"Q17");
    ASSERT_TRUE(rig.ready());
    const wchar_t* texts[] = {L"あ", L"い", L"う", L"え", L"お", L"か",
                              L"き", L"く", L"け", L"こ", L"さ"};
    std::size_t keys = 0;
    for (const wchar_t* text : texts) {
        keys += 4; // the kana and the Return
        ASSERT_EQ(TypeAndWait(rig, text, keys).size(), keys) << "text " << keys / 4;
    }
    keys += 4;
    ASSERT_EQ(TypeAndWait(rig, L"こ", keys).size(), keys); // already listed: not moved
    EXPECT_EQ(rig.quillpost.SentTexts(),
              (std::vector<std::wstring>{L"", L"さ", L"こ", L"け", L"く", L"き", L"か", L"お",
                                         L"え", L"う", L"い"}));
}

TEST(QuillpostTyping, FindsATargetThatWasClosedAndStartedAgain) {
    auto first = std::make_unique<StandinEmulator>(L"Q17");
    ASSERT_TRUE(first->ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    quillpost.SetWait(L"10");
    first->Close();
    first.reset();
    StandinEmulator second(L"Q17", {}, {300, 200, 646, 300});
    ASSERT_TRUE(second.ready());
    quillpost.TypeLine(L"か");
    ExpectKeysArrive(second, Concat({StrokeRows('T'), StrokeRows(VK_RETURN)}));
}

TEST(QuillpostTyping, KeepsTheForegroundLockTimeoutAsItWas) {
    DWORD saved = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &saved, 0);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(UINT_PTR{4321}),
                          0);
    {
        QuillpostRig rig(L"Q17");
        ASSERT_TRUE(rig.ready());
        TypeAndWait(rig, L"か", 4);
        DWORD now = 0;
        SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &now, 0);
        EXPECT_EQ(now, 4321u);
    }
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                          reinterpret_cast<void*>(static_cast<UINT_PTR>(saved)), 0);
}

} // namespace
} // namespace q17::test
