// The key-set list window "キー設定の保存・読込": the stored key sets beside
// the capture dialog, to load, store, rename, move and delete. The sets live
// in StoredSets; the list box shows their names, line for line.
#pragma once

#include <span>

#include "core/rapidkey/current_set.h"
#include "core/rapidkey/stored_sets.h"
#include "rapidkey/program.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/font.h"
#include "win/list_box.h"
#include "win/window.h"

namespace q17::rapidkey {

enum ListControl : int {
    IdApplyItem = 301,
    IdStoreItem,
    IdItemUp,
    IdItemDown,
    IdDeleteItem,
    IdItems,
    IdItemName,
};

class KeySetListForm : public win::Window {
  public:
    // current: the set that loading replaces and storing keeps.
    KeySetListForm(Program& program, CurrentSet& current);
    ~KeySetListForm() override;

    // Creates the (hidden) window owned by the capture dialog and reads the
    // file.
    bool Create(HWND owner);
    void Show();

    void ApplyItem();
    void StoreItem();
    void MoveSelected(int step); // -1 up, +1 down
    void DeleteSelected();
    void BeginRename(int line);
    void EndRename(bool commit);

    bool listShown() const { return listShown_; }
    bool itemsModified() const { return sets_.Modified(); }
    HWND control(int id) const { return GetDlgItem(hwnd(), id); }
    // The controls at 96 DPI, in creation order: the layout it scales.
    static std::span<const win::ControlSpec> Layout();

  protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void OnCommand(int id, int code);
    void OnDestroy();
    void OnDpiChanged(UINT dpi, LPARAM suggested);
    void SetNameEditMargin();
    void PlaceRenameEdit(int line);
    void OnListButtonDown(LPARAM point);
    void OnListButtonUp(LPARAM point);
    void OnListDoubleClick(LPARAM point);
    void OnListKey(WPARAM key);
    void OnRenameTimer();
    void FocusRenameEdit();
    win::ListBox Lines() const; // the stored sets' names
    std::wstring ShownName(std::size_t line) const;
    void ShowLine(std::size_t line);
    void WriteIfModified();
    void ShowFileMessage(HWND owner, const wchar_t* what, const std::string& reason) const;
    bool AskToReplaceChangedFile(HWND owner) const;

    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);

    Program& program_;
    CurrentSet& current_;
    UINT dpi_ = win::kDesignDpi; // of the monitor the window is on
    win::Font font_;
    StoredSets sets_;
    bool listShown_ = false;
    int editedLine_ = -1;
    std::wstring shownName_;  // the edited line's name as the edit field got it
    int pendingRename_ = -1;  // a click on the selected line, until a double click can come
    std::string readFailure_; // told once the window is shown
};

} // namespace q17::rapidkey
