// Thin non-owning wrappers over the list box and the combo box, for the few
// operations the programs use on their lines.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace q17::win {

// The lines of a list box or of a combo box's list, numbered from 0; -1 is
// no line (as the controls themselves answer).
class ListLines {
  public:
    // The messages of one kind of control for the operations below.
    struct Messages {
        UINT count, getSelection, setSelection, textLength, text, add, insert, remove, reset;
    };

    int Count() const;
    int Selected() const;
    void Select(int line);             // -1: no selection
    std::wstring Text(int line) const; // empty for a line that is not there
    void Add(const wchar_t* text);     // at the end (or in order, in a sorted control)
    void Insert(int line, const wchar_t* text);
    void Delete(int line);
    void Clear();
    HWND handle() const { return control_; }

  protected:
    ListLines(HWND control, const Messages& messages) : control_(control), messages_(messages) {}

  private:
    HWND control_;
    const Messages& messages_;
};

class ListBox : public ListLines {
  public:
    explicit ListBox(HWND list);
    // Room ahead for so many lines and bytes of text, for a fast fill.
    void Reserve(std::size_t lines, std::size_t textBytes);
    // The line under a point of the client area (the lParam of a mouse
    // message), or -1 below the last line.
    int LineAt(LPARAM point) const;
    RECT LineRect(int line) const; // client coordinates
};

class ComboBox : public ListLines {
  public:
    explicit ComboBox(HWND combo);
};

} // namespace q17::win
