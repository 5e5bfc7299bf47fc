// The list and combo box wrappers read and change the controls' own lines,
// and the check box wrapper its tick, on real controls of a hidden window.
#include "win/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/check_box.h"

namespace q17::win {
namespace {

class Controls : public testing::Test {
  protected:
    void SetUp() override {
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
    }
    void TearDown() override { DestroyWindow(parent_); }

    HWND Child(const wchar_t* className, DWORD style) {
        return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 200,
                               parent_, nullptr, nullptr, nullptr);
    }

    static std::vector<std::wstring> Texts(const ListLines& lines) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < lines.Count(); ++i) {
            texts.push_back(lines.Text(i));
        }
        return texts;
    }

    // What both kinds of control share: adding, inserting, deleting, the
    // selection and the texts of the lines.
    static void ExpectLineOperations(ListLines lines) {
        using Texts = std::vector<std::wstring>;
        EXPECT_EQ(lines.Count(), 0);
        EXPECT_EQ(lines.Selected(), -1);
        lines.Add(L"first");
        lines.Add(L"third");
        lines.Insert(1, L"second");
        lines.Insert(-1, L"last"); // -1: at the end
        EXPECT_EQ(Controls::Texts(lines), (Texts{L"first", L"second", L"third", L"last"}));
        lines.Select(2);
        EXPECT_EQ(lines.Selected(), 2);
        lines.Delete(0);
        EXPECT_EQ(Controls::Texts(lines), (Texts{L"second", L"third", L"last"}));
        EXPECT_EQ(lines.Text(3), L"") << "no such line";
        EXPECT_EQ(lines.Text(-1), L"");
        lines.Insert(0, L"日本語のテキスト");
        EXPECT_EQ(lines.Text(0), L"日本語のテキスト");
        lines.Select(-1);
        EXPECT_EQ(lines.Selected(), -1);
        lines.Clear();
        EXPECT_EQ(lines.Count(), 0);
    }

    HWND parent_ = nullptr;
};

TEST_F(Controls, ListBoxLines) {
    ExpectLineOperations(ListBox(Child(L"LISTBOX", LBS_NOTIFY)));
}

TEST_F(Controls, ComboBoxLines) {
    ExpectLineOperations(ComboBox(Child(L"COMBOBOX", CBS_DROPDOWN)));
}

TEST_F(Controls, ListBoxLinePlaces) {
    ListBox list(Child(L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT));
    list.Reserve(3, 32);
    for (const wchar_t* text : {L"a", L"b", L"c"}) {
        list.Add(text);
    }
    RECT first = list.LineRect(0);
    RECT second = list.LineRect(1);
    ASSERT_GT(first.bottom, first.top);
    EXPECT_EQ(second.top, first.bottom);
    EXPECT_EQ(list.LineAt(MAKELPARAM(5, second.top)), 1);
    EXPECT_EQ(list.LineAt(MAKELPARAM(5, second.bottom - 1)), 1);
    EXPECT_EQ(list.LineAt(MAKELPARAM(5, first.top)), 0);
    EXPECT_EQ(list.LineAt(MAKELPARAM(5, list.LineRect(2).bottom + 5)), -1) << "below the last";
}

TEST_F(Controls, CheckBoxTick) {
    CheckBox box(Child(L"BUTTON", BS_AUTOCHECKBOX));
    EXPECT_FALSE(box.Checked());
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    box.SetChecked(false);
    EXPECT_FALSE(box.Checked());
}

} // namespace
} // namespace q17::win
