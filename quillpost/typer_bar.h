// Quillpost's bar window "Quillscribe": the text field, the wait, the target
// and three buttons, docked under (or over) the chosen emulator's window.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/quillpost/targets.h"
#include "core/quillpost/text_field.h"
#include "core/quillpost/wait_field.h"
#include "quillpost/listing_window.h"
#include "quillpost/win32_typing_port.h"
#include "win/backdrop_window.h"
#include "win/controls.h"
#include "win/display.h"
#include "win/dpi.h"
#include "win/focus_memory.h"
#include "win/font.h"
#include "win/window.h"

namespace q17::quillpost {

class TyperBar : public win::Window {
  public:
    // BuildTyperBar: creates the bar and its controls, centres it, picks and
    // docks the target (InitTyper) and hooks the two fields' edit controls.
    TyperBar();
    ~TyperBar() override;

    void Show();
    // The controls at 96 DPI, in creation order: the layout it scales.
    static std::span<const win::ControlSpec> Layout();
    // Tab and Shift+Tab between the bar's controls, for the message loop;
    // true when the message was such a key and has been handled.
    bool HandleTabKey(const MSG& message);
    // Quillpost.exe FILE: the listing window for FILE.
    void OpenCommandLineFile();

  private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WORD id, WORD code);
    void DragWithButtonDown();
    void Quit();
    bool OnSetCursor(HWND control);
    void OnDestroy();

    // Targets and docking (typer_bar.cpp).
    void CreateBarWindow();
    SIZE BarSizeAt(UINT dpi) const;
    UINT FittingDpi() const;
    void LayOutAt(UINT dpi);
    void OnDpiChanged(UINT dpi, LPARAM suggested);
    void FitToScreen();
    void InitTyper();
    void FindTarget(std::size_t index);
    bool EnsureTarget();
    void DockToTarget();
    void RestoreTarget();
    void DockOnDoubleClick();
    void TargetChanged();
    void MoveFocus(bool backwards);
    // Subclasses combo's edit control with hook, the bar as its reference data.
    HWND HookComboEdit(HWND combo, SUBCLASSPROC hook);

    // The wait field (wait_box.cpp).
    void ApplyWait();
    void HookWaitEdit();
    void WaitBoxEntered();
    static LRESULT CALLBACK WaitEditHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR barData);

    // The text field and typing (text_box.cpp).
    void HookTextEdit();
    void TextBoxEntered();
    void TypeText();
    void RememberText(const std::wstring& text);
    void SendDirectKey(std::uint8_t vk, bool extended);
    void ClearTextBox();
    std::wstring TextBoxText() const;
    static LRESULT CALLBACK TextEditHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR barData);
    // The input that came for the bar while a send ran, one message each
    // time kHandleHeldInput comes, as the message loop would have handled it.
    void PostHeldInput();
    void HandleHeldInput();
    static constexpr UINT kHandleHeldInput = WM_APP + 2;

    // Listings: the ways in and the listing window (listing_ways.cpp).
    bool PasteListing();
    void OnDropFiles(HDROP drop);
    void OpenListingFile(const std::wstring& path);
    void OpenListing(std::u16string text);
    bool ListingTyping() const;
    static constexpr UINT kListingClosed = WM_APP + 3;

    // Screen mode and speed (screen_mode.cpp, speed.cpp).
    void ToggleScreen();
    void EnterFullScreen();
    void LeaveFullScreen();
    void RestoreScreen();
    void PutTargetBack();
    void ToggleSpeed();

    UINT monitorDpi_ = win::kDesignDpi; // of the monitor the bar is on
    UINT dpi_ = win::kDesignDpi;        // the bar is laid out at
    win::Font font_;
    HWND textBox_ = nullptr, speedButton_ = nullptr, targetBox_ = nullptr, screenButton_ = nullptr,
         quitButton_ = nullptr, waitBox_ = nullptr;

    std::size_t targetIndex_ = 0;
    HWND targetHandle_ = nullptr;
    std::int32_t waitMs_ = kDefaultWaitMs;
    bool docked_ = false;   // the sizing frame goes at the first docking
    int dockedWidth_ = 0;   // the bar's width at 96 DPI from the last docking
    bool quitting_ = false; // WM_QUIT has been posted

    win::FocusMemory focusMemory_;

    HWND waitEdit_ = nullptr;
    HWND textEdit_ = nullptr;
    TextFieldKeys textKeys_;
    bool sending_ = false; // TypeText is posting the field
    HeldInput heldInput_;
    bool heldInputPosted_ = false; // a kHandleHeldInput is in the queue

    bool fullScreen_ = false;
    win::DisplayModeGuard displayMode_;
    int savedTargetLeft_ = 0, savedTargetTop_ = 0;
    std::optional<win::BackdropWindow> blackBackdrop_;

    std::unique_ptr<ListingWindow> listing_;
};

} // namespace q17::quillpost
