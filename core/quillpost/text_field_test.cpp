// The text field's key rules: every row of the table, as sequences of the
// messages one keystroke brings.
#include "core/quillpost/text_field.h"

#include <gtest/gtest.h>

#include "core/host/emulator_window.h"

namespace q17::quillpost {
namespace {

constexpr std::uint32_t D = host::msg::KeyDown, U = host::msg::KeyUp, C = host::msg::Char;
constexpr FieldAction None = FieldAction::None, Type = FieldAction::TypeText,
                      Send = FieldAction::SendDirectKey;

struct Row {
    std::uint32_t message, wParam;
    FieldStep expected;
};

// Feeds the rows in order to one set of flags (a fresh one per sequence).
void ExpectSteps(const char* name, const std::vector<Row>& rows, bool fieldEmpty = true) {
    SCOPED_TRACE(name);
    TextFieldKeys keys;
    int index = 0;
    for (const Row& row : rows) {
        FieldStep step = keys.OnMessage(row.message, row.wParam, [&] { return fieldEmpty; });
        EXPECT_EQ(step, row.expected) << "row " << index;
        ++index;
    }
}

TEST(TextFieldKeys, ReturnCharacterThenKeyUpTypesTheTextAndBecomesTab) {
    ExpectSteps("return", {{D, 13, {D, 13}}, {C, 13, {C, 9}}, {U, 13, {U, 13, Type}}});
    ExpectSteps("IME commit: no character", {{D, 0xE5, {D, 0xE5}}, {U, 13, {U, 13}}});
    ExpectSteps("a later key-down forgets the character",
                {{C, 13, {C, 9}}, {D, 'A', {D, 'A'}}, {U, 13, {U, 13}}});
}

TEST(TextFieldKeys, SpaceBackspaceAndEscapeGoDirectOnlyAfterTheirCharacter) {
    ExpectSteps(
        "space",
        {{D, 0x20, {D, 0x20}}, {C, 0x20, {C, 0x20}}, {U, 0x20, {U, 0x20, Send, 0x20, false}}});
    ExpectSteps("space in a composition", {{D, 0xE5, {D, 0xE5}}, {U, 0x20, {U, 0x20}}});
    ExpectSteps("escape", {{D, 27, {D, 27}}, {C, 27, {C, 9}}, {U, 27, {U, 27, Send, 27, false}}});
    ExpectSteps("escape in a composition", {{D, 0xE5, {D, 0xE5}}, {U, 27, {U, 27}}});
    ExpectSteps("backspace on empty",
                {{D, 8, {D, 8}}, {C, 8, {C, 8}}, {U, 8, {U, 8, Send, 8, false}}});
    ExpectSteps("backspace on text", {{D, 8, {D, 8}}, {C, 8, {C, 8}}, {U, 8, {U, 8}}}, false);
}

TEST(TextFieldKeys, ArrowsGoDirectAsExtendedKeysAndUpDownNeverReachTheBox) {
    ExpectSteps("left", {{D, 0x25, {D, 0x25}}, {U, 0x25, {U, 0x25, Send, 0x25, true}}});
    ExpectSteps("right", {{D, 0x27, {D, 0x27}}, {U, 0x27, {U, 0x27, Send, 0x27, true}}});
    ExpectSteps("up", {{D, 0x26, {host::msg::Null, 0x26}}, {U, 0x26, {U, 0x26, Send, 0x26, true}}});
    ExpectSteps("down",
                {{D, 0x28, {host::msg::Null, 0x28}}, {U, 0x28, {U, 0x28, Send, 0x28, true}}});
    ExpectSteps(
        "a second key-up sends nothing",
        {{D, 0x25, {D, 0x25}}, {U, 0x25, {U, 0x25, Send, 0x25, true}}, {U, 0x25, {U, 0x25}}});
    ExpectSteps("key-up without key-down", {{U, 0x26, {U, 0x26}}});
}

// A flag joins a character only to the key-up of the same stroke in the
// same field: once that key-up has acted, a repeated key-up does nothing,
// and the focus coming or going in between forgets the character.
TEST(TextFieldKeys, AKeyUpActsOnceAndNeverAfterTheFocusMoved) {
    struct Stroke {
        const char* name;
        std::uint32_t key, ch; // ch 0: the key types no character
        bool fieldEmpty;
        FieldStep acts;
    };
    const Stroke strokes[] = {
        {"return", 13, 13, false, {U, 13, Type}},
        {"space", 0x20, 0x20, true, {U, 0x20, Send, 0x20, false}},
        {"backspace", 8, 8, true, {U, 8, Send, 8, false}},
        {"escape", 27, 27, true, {U, 27, Send, 27, false}},
        {"left", 0x25, 0, true, {U, 0x25, Send, 0x25, true}},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.name);
        std::vector<Row> once{{D, s.key, {D, s.key}}};
        if (s.ch != 0) {
            bool becomesTab = s.ch == 13 || s.ch == 27;
            once.push_back({C, s.ch, {C, becomesTab ? 9 : s.ch}});
        }
        std::vector<Row> twice = once;
        twice.push_back({U, s.key, s.acts});
        twice.push_back({U, s.key, {U, s.key}});
        ExpectSteps("acts once", twice, s.fieldEmpty);
        for (std::uint32_t focus : {host::msg::SetFocus, host::msg::KillFocus}) {
            std::vector<Row> moved = once;
            moved.push_back({focus, 0, {focus, 0}});
            moved.push_back({U, s.key, {U, s.key}});
            ExpectSteps(focus == host::msg::SetFocus ? "focus gained" : "focus lost", moved,
                        s.fieldEmpty);
        }
    }
}

TEST(TextFieldKeys, KeypadDigitsGoDirectOnEveryKeyUpAndOtherKeysNever) {
    ExpectSteps("numpad",
                {{U, 0x60, {U, 0x60, Send, 0x60, false}}, {U, 0x69, {U, 0x69, Send, 0x69, false}}});
    ExpectSteps("others", {{U, 'A', {U, 'A'}},
                           {U, 0x6A, {U, 0x6A}},
                           {U, 0x2E, {U, 0x2E}},
                           {0x0200, 0x25, {0x0200, 0x25}}});
}

TEST(TextFieldKeys, AsksWhetherTheFieldIsEmptyOnlyForABackspaceCharacter) {
    TextFieldKeys keys;
    int asked = 0;
    auto empty = [&] {
        ++asked;
        return true;
    };
    for (std::uint32_t ch : {0x61u, 0x20u, 13u, 27u}) {
        keys.OnMessage(C, ch, empty);
    }
    keys.OnMessage(D, 8, empty);
    keys.OnMessage(U, 8, empty);
    EXPECT_EQ(asked, 0);
    keys.OnMessage(C, 8, empty);
    EXPECT_EQ(asked, 1);
}

TEST(DirectKeyAllowed, OnlyAnEmptyOrSpaceFieldWithAtMostOneComposedCharacter) {
    EXPECT_TRUE(DirectKeyAllowed(0, ""));
    EXPECT_TRUE(DirectKeyAllowed(2, ""));
    EXPECT_TRUE(DirectKeyAllowed(0, " "));
    EXPECT_TRUE(DirectKeyAllowed(1, "\t"));
    EXPECT_FALSE(DirectKeyAllowed(3, ""));
    EXPECT_FALSE(DirectKeyAllowed(-1, ""));
    EXPECT_FALSE(DirectKeyAllowed(0, "  "));
    EXPECT_FALSE(DirectKeyAllowed(0, "a"));
    EXPECT_FALSE(DirectKeyAllowed(0, "\xB1")); // a half-width kana is above " "
}

} // namespace
} // namespace q17::quillpost
