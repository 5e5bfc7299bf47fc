// Single keys that go to the target at once from an empty text field:
// Space, Backspace, Escape, the arrows (extended) and the keypad digits; and
// what the field does with them when it holds text.
#include <gtest/gtest.h>

#include "quillpost/control_ids.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

struct DirectKey {
    const char* name;
    UINT vk;
    wchar_t ch; // the character the key types, 0 for none
    bool extended;
};

const DirectKey kDirectKeys[] = {
    {"Space", VK_SPACE, L' ', false},   {"Backspace", VK_BACK, L'\b', false},
    {"Escape", VK_ESCAPE, 0x1B, false}, {"Left", VK_LEFT, 0, true},
    {"Right", VK_RIGHT, 0, true},       {"Up", VK_UP, 0, true},
    {"Down", VK_DOWN, 0, true},
};

TEST(QuillpostDirectKeys, GoToTheTargetFromAnEmptyFieldWhichStaysEmpty) {
    QuillpostRig rig;
    ASSERT_TRUE(rig.ready());
    std::vector<KeyRow> expected;
    for (const DirectKey& key : kDirectKeys) {
        SCOPED_TRACE(key.name);
        rig.quillpost.PressKey(rig.quillpost.TextEdit(), key.vk, key.ch, key.extended);
        expected = Concat({expected, StrokeRows(key.vk, key.extended)});
        ExpectKeysArrive(rig.host, expected);
        EXPECT_EQ(rig.quillpost.Text(rig.quillpost.TextEdit()), L"");
    }
}

TEST(QuillpostDirectKeys, AFullWidthSpaceTypedIntoTheEmptyFieldGoesAsSpace) {
    QuillpostRig rig;
    ASSERT_TRUE(rig.ready());
    rig.quillpost.PressKey(rig.quillpost.TextEdit(), VK_SPACE, L'\x3000');
    ExpectKeysArrive(rig.host, StrokeRows(VK_SPACE));
    EXPECT_EQ(rig.quillpost.Text(rig.quillpost.TextEdit()), L"");
}

TEST(QuillpostDirectKeys, KeypadDigitKeyUpGoesToTheTargetFromAnEmptyField) {
    QuillpostRig rig;
    ASSERT_TRUE(rig.ready());
    rig.quillpost.Send(
        rig.quillpost.TextEdit(), WM_KEYUP, VK_NUMPAD7,
        static_cast<LPARAM>(MapVirtualKeyW(VK_NUMPAD7, MAPVK_VK_TO_VSC) << 16 | 0xC0000001));
    ExpectKeysArrive(rig.host, StrokeRows(VK_NUMPAD7));
}

TEST(QuillpostDirectKeys, StayInAFieldThatHoldsTextAndUpDownNeverChangeIt) {
    QuillpostRig rig;
    ASSERT_TRUE(rig.ready());
    HWND box = rig.quillpost.Control(quillpost::kTextBoxId);
    // A list entry that Up or Down would step to if they reached the box.
    rig.quillpost.TypeLine(L"あ");
    const std::vector<KeyRow> first = Concat({StrokeRows('3'), StrokeRows(VK_RETURN)});
    ASSERT_EQ(rig.host.WaitForKeys(first.size()).size(), first.size());
    rig.quillpost.SetText(box, L"かな");
    for (const DirectKey& key : kDirectKeys) {
        if (key.ch == 0) {
            SCOPED_TRACE(key.name);
            rig.quillpost.PressKey(rig.quillpost.TextEdit(), key.vk, key.ch, key.extended);
            EXPECT_EQ(rig.quillpost.Text(rig.quillpost.TextEdit()), L"かな");
        }
    }
    rig.quillpost.Send(rig.quillpost.TextEdit(), EM_SETSEL, 2, 2);
    rig.quillpost.PressKey(rig.quillpost.TextEdit(), VK_SPACE, L' ');
    EXPECT_EQ(rig.quillpost.Text(rig.quillpost.TextEdit()), L"かな ");
    // Between the first text and this Return nothing else arrived.
    rig.quillpost.TypeLine(L"");
    ExpectKeysArrive(rig.host, Concat({first, StrokeRows(VK_RETURN)}));
}

// A field holding only characters that Shift_JIS lacks is not empty: each
// counts as a "?", so no key goes to the target and the field keeps them.
// (Backspace edits the field, as in any field that holds text.)
TEST(QuillpostDirectKeys, StayInAFieldOfCharactersThatShiftJisLacks) {
    const std::pair<const char*, const wchar_t*> texts[] = {
        {"euro", L"€"}, {"e acute", L"é"}, {"emoji", L"😀"}};
    QuillpostRig rig;
    ASSERT_TRUE(rig.ready());
    HWND box = rig.quillpost.Control(quillpost::kTextBoxId);
    for (auto [name, text] : texts) {
        for (const DirectKey& key : kDirectKeys) {
            if (key.vk == VK_BACK) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << key.name << " in a field of " << name);
            rig.quillpost.SetText(box, text);
            rig.quillpost.PressKey(rig.quillpost.TextEdit(), key.vk, key.ch, key.extended);
            EXPECT_NE(rig.quillpost.Text(rig.quillpost.TextEdit()).find(text), std::wstring::npos);
        }
    }
    EXPECT_TRUE(rig.host.KeysWhenQuiet().empty());
}

} // namespace
} // namespace q17::test
