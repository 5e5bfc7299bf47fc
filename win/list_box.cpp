// The list box's and the combo box's messages behind their wrappers.
#include "win/list_box.h"

namespace q17::win {

namespace {

constexpr ListLines::Messages kListBoxMessages{LB_GETCOUNT,     LB_GETCURSEL,    LB_SETCURSEL,
                                               LB_GETTEXTLEN,   LB_GETTEXT,      LB_ADDSTRING,
                                               LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT};
constexpr ListLines::Messages kComboBoxMessages{CB_GETCOUNT,     CB_GETCURSEL,    CB_SETCURSEL,
                                                CB_GETLBTEXTLEN, CB_GETLBTEXT,    CB_ADDSTRING,
                                                CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT};

} // namespace

int ListLines::Count() const {
    return static_cast<int>(SendMessageW(control_, messages_.count, 0, 0));
}

int ListLines::Selected() const {
    return static_cast<int>(SendMessageW(control_, messages_.getSelection, 0, 0));
}

void ListLines::Select(int line) {
    SendMessageW(control_, messages_.setSelection, static_cast<WPARAM>(line), 0);
}

std::wstring ListLines::Text(int line) const {
    LRESULT length = SendMessageW(control_, messages_.textLength, static_cast<WPARAM>(line), 0);
    if (length < 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    LRESULT copied = SendMessageW(control_, messages_.text, static_cast<WPARAM>(line),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

void ListLines::Add(const wchar_t* text) {
    SendMessageW(control_, messages_.add, 0, reinterpret_cast<LPARAM>(text));
}

void ListLines::Insert(int line, const wchar_t* text) {
    SendMessageW(control_, messages_.insert, static_cast<WPARAM>(line),
                 reinterpret_cast<LPARAM>(text));
}

void ListLines::Delete(int line) {
    SendMessageW(control_, messages_.remove, static_cast<WPARAM>(line), 0);
}

void ListLines::Clear() {
    SendMessageW(control_, messages_.reset, 0, 0);
}

ListBox::ListBox(HWND list) : ListLines(list, kListBoxMessages) {}

void ListBox::Reserve(std::size_t lines, std::size_t textBytes) {
    SendMessageW(handle(), LB_INITSTORAGE, lines, static_cast<LPARAM>(textBytes));
}

int ListBox::LineAt(LPARAM point) const {
    LRESULT hit = SendMessageW(handle(), LB_ITEMFROMPOINT, 0, point);
    return HIWORD(hit) == 1 ? -1 : static_cast<int>(LOWORD(hit));
}

RECT ListBox::LineRect(int line) const {
    RECT rect{};
    SendMessageW(handle(), LB_GETITEMRECT, static_cast<WPARAM>(line),
                 reinterpret_cast<LPARAM>(&rect));
    return rect;
}

ComboBox::ComboBox(HWND combo) : ListLines(combo, kComboBoxMessages) {}

} // namespace q17::win
