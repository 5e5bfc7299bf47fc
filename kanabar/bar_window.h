// TfrmMain: the bar window. It builds its controls from the form
// description, runs the program's message loop and carries the bar's
// events to its logic (core/kanabar), for which it is the view and thread.
#pragma once

#include "core/kanabar/bar.h"
#include "core/pacing/pacer.h"
#include "kanabar/backdrop_window.h"
#include "kanabar/form_main.h"
#include "kanabar/win32_ports.h"
#include "win/focus_memory.h"
#include "win/font.h"
#include "win/key_hold.h"
#include "win/owned.h"
#include "win/window.h"

namespace q17::kanabar {

class TfrmMain : public win::Window, public BarView, public BarThread {
  public:
    explicit TfrmMain(const Settings& settings);
    ~TfrmMain() override;

    // Creates the bar, then the backdrop, runs FormCreate and shows the bar.
    bool Create();
    // The message loop, until the bar closes; returns the exit code.
    int Run();

    // BarView
    void ShowConnectFailure() override;
    void BringToFront() override;
    void FocusInput() override;
    std::string KanaText() override;
    void ShowSending(bool sending) override;
    void SetInputText(std::string_view text) override;
    void SetKanaText(std::string_view text) override;
    Size BarSize() override;
    void MoveTo(int left, int top) override;
    Rect BarRect() override;
    void SetTopmost(bool topmost) override;
    void ShowCommand(Command command, bool visible) override;
    void EnableMenuItem(MenuItem item, bool enabled) override;
    bool MenuBoxTicked() override;
    void TickMenuBox() override;
    void ShowBar(bool visible) override;
    void Close() override;

    // BarThread
    void PumpMessages() override;
    void Sleep(int milliseconds) override;
    bool Closed() override { return closed_; }
    void HoldUserKeys() override { userKeys_.Start(); }
    void GiveBackUserKeys() override;

  private:
    // The drag strip at the bar's left edge.
    class TitleStrip : public win::Window {
      public:
        bool Create(HWND bar, UINT dpi);
        void LayOut(UINT dpi);

      private:
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
        void pnlTitlebarMouseDown(WPARAM buttons, LPARAM position);
    };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Dispatch(MSG& msg);
    void OnCommand(int id, int code);
    void OnMenuCommand(int id);
    void OnActivate(WORD state);
    void RestoreFocus();
    void OnPaint();
    UINT FittingDpi() const;
    void LayOutAt(UINT dpi);
    void OnDpiChanged(UINT dpi, LPARAM suggested);
    void FitToScreen();
    void ShowPopupMenu(LPARAM position);
    void OnEdt2bKey(WPARAM key);
    void OnEdt2bTextChanged();
    HWND Control(int id) const;

    Win32HostWindows host_;
    Win32Display display_;
    TfrmBack frmBack_;
    UINT monitorDpi_ = win::kDesignDpi; // of the monitor the bar is on
    UINT dpi_ = win::kDesignDpi;        // the bar is laid out at
    win::Font font_;
    Bar bar_;
    TitleStrip pnlTitlebar_;
    win::OwnedMenu popupMenu_;
    win::FocusMemory focusMemory_;
    pacing::Pacer pacer_;
    win::KeyHold userKeys_;
    bool closed_ = false;
};

} // namespace q17::kanabar
