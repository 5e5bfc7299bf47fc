// The key capture dialog "キー設定": while it is in front, a keyboard hook
// of the program's thread records every key that goes down, once per key,
// and lists the keys by name.
#pragma once

#include <memory>
#include <span>

#include "core/rapidkey/current_set.h"
#include "rapidkey/key_set_list_form.h"
#include "rapidkey/program.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/font.h"
#include "win/owned.h"
#include "win/window.h"

namespace q17::rapidkey {

enum CaptureControl : int {
    IdClear = 201,
    IdKeyCount,
    IdKeyNames,
    IdOrder,
    IdOk,
};

// The dialog is the current set for its key-set list window: its own key
// list and order box, and the bar's choices.
class KeyCaptureForm : public win::Window, public CurrentSet {
  public:
    KeyCaptureForm(Program& program, BarChoices& bar);
    ~KeyCaptureForm() override;

    // Creates the dialog owned by the bar, 160 pixels (at 96 DPI) right of
    // the bar's left edge and 200 above its top (not above the screen), and
    // installs the hook.
    bool Create(HWND bar);

    // Shows the dialog with the bar disabled until it closes, then destroys it.
    void ShowModal();

    // What the dialog does once shown: the key-set list window comes up
    // beside it, without the Close command of its system menu.
    void ShowList();

    void RefreshKeyNames();
    bool OrderChecked() const;
    void SetOrderChecked(bool checked);

    KeySet& Keys() override { return program_.keys; }
    void KeysChanged() override { RefreshKeyNames(); }
    bool Ordered() const override { return OrderChecked(); }
    void SetOrdered(bool on) override { SetOrderChecked(on); }
    bool RapidMode() const override { return bar_.RapidMode(); }
    void SetRapidMode(bool on) override { bar_.SetRapidMode(on); }
    std::int32_t TimeMs() const override { return bar_.TimeMs(); }
    void SetTimeMs(std::int32_t ms) override { bar_.SetTimeMs(ms); }

    HWND control(int id) const { return GetDlgItem(hwnd(), id); }
    // The controls at 96 DPI, in creation order: the layout it scales.
    static std::span<const win::ControlSpec> Layout();
    KeySetListForm* list() const { return list_.get(); }

  protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void PlaceList();
    void OnDpiChanged(UINT dpi, LPARAM suggested);
    void MakeFonts();
    void SizeOrderBox();
    void OnDestroy();
    void btnClearClick();
    void btnOKClick();
    void ClearKeyNames();
    void AddKeyLine(std::uint32_t keyBits);
    void ShowCount();
    void InstallHook();
    void RemoveHook();
    void OnKey(std::uint32_t virtualKey, std::uint32_t lParam);

    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);

    Program& program_;
    BarChoices& bar_;
    UINT dpi_ = win::kDesignDpi; // of the monitor the dialog is on
    win::Font font_;
    win::Font buttonFont_;
    win::OwnedHook hook_;
    bool closed_ = false;
    std::unique_ptr<KeySetListForm> list_;
};

} // namespace q17::rapidkey
