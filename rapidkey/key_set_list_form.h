// The key-set list window "キー設定の保存・読込": the stored key sets beside
// the capture dialog, to load, store, rename, move and delete.
#pragma once

#include "core/rapidkey/item.h"
#include "rapidkey/program.h"
#include "win/font.h"
#include "win/window.h"

namespace q17::rapidkey {

class KeyCaptureForm;
class MainForm;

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
    KeySetListForm(Program& program, KeyCaptureForm& dialog, MainForm& bar);
    ~KeySetListForm() override;

    // Creates the (hidden) window owned by the dialog and reads the file.
    bool Create(HWND owner);
    void Show();

    void ApplyItem();
    void StoreItem();
    void MoveUp();
    void MoveDown();
    void DeleteSelected();
    void BeginRename(int line);
    void EndRename(bool commit);

    bool listShown() const { return listShown_; }
    bool itemsModified() const { return itemsModified_; }
    HWND control(int id) const { return GetDlgItem(hwnd(), id); }

  protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void OnDestroy();
    void OnListButtonDown(LPARAM point);
    void OnListButtonUp(LPARAM point);
    void OnListDoubleClick(LPARAM point);
    void OnListKey(WPARAM key);
    void FocusRenameEdit();
    int Selected() const;
    int LineAt(LPARAM point) const;
    ItemEntry* Entry(int line) const;
    std::wstring LineText(int line) const;
    void AddLine(const std::wstring& text, ItemEntry* entry);
    void WriteIfModified();
    void ShowFileMessage(HWND owner, const wchar_t* what, const std::string& reason) const;

    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);

    Program& program_;
    KeyCaptureForm& dialog_;
    MainForm& bar_;
    win::Font font_;
    bool itemsModified_ = false;
    bool listShown_ = false;
    int editedLine_ = -1;
    std::string readFailure_; // told once the window is shown
};

} // namespace q17::rapidkey
