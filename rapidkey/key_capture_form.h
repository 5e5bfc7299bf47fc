// The key capture dialog "キー設定": while it is in front, a keyboard hook
// of the program's thread records every key that goes down, once per key,
// and lists the keys by name.
#pragma once

#include "rapidkey/key_set_list_form.h"
#include "rapidkey/program.h"
#include "win/font.h"
#include "win/window.h"

#include <memory>

namespace q17::rapidkey {

class MainForm;

enum CaptureControl : int {
    IdClear = 201,
    IdKeyCount,
    IdKeyNames,
    IdOrder,
    IdOk,
};

class KeyCaptureForm : public win::Window {
  public:
    KeyCaptureForm(Program& program, MainForm& bar);
    ~KeyCaptureForm() override;

    // Creates the dialog at (left, top), owned by the bar, and installs the hook.
    bool Create(int left, int top);

    // Shows the dialog with the bar disabled until it closes, then destroys it.
    void ShowModal();

    // What the dialog does once shown: the key-set list window comes up
    // beside it, without the Close command of its system menu.
    void ShowList();

    void RefreshKeyNames();
    void ClearKeyNames();
    bool KeyNamesEmpty() const;
    bool OrderChecked() const;
    void SetOrderChecked(bool checked);

    HWND control(int id) const { return GetDlgItem(hwnd(), id); }
    KeySetListForm* list() const { return list_.get(); }

  protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void PlaceList();
    void OnDestroy();
    void btnClearClick();
    void btnOKClick();
    void AddKeyLine(std::uint32_t keyBits);
    void ShowCount();
    void InstallHook();
    void RemoveHook();
    void OnKey(std::uint32_t virtualKey, std::uint32_t lParam);

    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);

    Program& program_;
    MainForm& bar_;
    win::Font font_;
    win::Font buttonFont_;
    HHOOK hook_ = nullptr;
    bool closed_ = false;
    std::unique_ptr<KeySetListForm> list_;
};

} // namespace q17::rapidkey
