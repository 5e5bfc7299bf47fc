// The bar: a thin captionless window under the host emulator's window with
// the send button, rapid mode, the time box, key settings, full speed, full
// screen and exit.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <span>

#include "core/rapidkey/current_set.h"
#include "core/rapidkey/firing_engine.h"
#include "rapidkey/engine_host.h"
#include "rapidkey/program.h"
#include "win/backdrop_window.h"
#include "win/controls.h"
#include "win/display.h"
#include "win/dpi.h"
#include "win/focus_memory.h"
#include "win/font.h"
#include "win/owned.h"
#include "win/window.h"

namespace q17::rapidkey {

// The bar's window class and title.
inline constexpr wchar_t kBarClass[] = L"Q17RapidkeyBar";
inline constexpr wchar_t kBarTitle[] = L"Vid Izuvi Zarura for Q17";

// Control ids of the bar.
enum BarControl : int {
    IdSendKeys = 101,
    IdRapidMode,
    IdKeySettings,
    IdTime,
    IdTimeLabel,
    IdSpeed,
    IdScreenMode,
    IdQuit,
};

// Index ranges of the bar's ControlTable (0 send, 1 key settings, 2 rapid
// mode, 3 screen mode, 4 time box, 5 its label, 6 speed), enabled and
// disabled together.
struct ControlRange {
    int first;
    int last;
};
inline constexpr ControlRange kSendButton{0, 0};
inline constexpr ControlRange kAllButSend{1, 6};
inline constexpr ControlRange kWholeTable{0, 6};

class MainForm : public win::Window, public BarChoices {
  public:
    explicit MainForm(Program& program);
    ~MainForm() override;

    // Creates the bar, centres it, docks it to the host and shows it.
    bool Create();

    // Moves the focus on with Tab among the bar's controls; true when the
    // message was handled so.
    bool PreTranslate(const MSG& message);

    bool FindHost();
    void EnableControls(ControlRange range, bool on);
    void AlignToHost();
    void RapidModeSwitch();

    // The rapid-mode button and the time box (the other windows reach them
    // as BarChoices).
    bool RapidModeDown() const;
    void SetRapidModeDown(bool down);
    std::wstring TimeText() const;
    void SetTimeText(const std::wstring& text);

    bool RapidMode() const override { return RapidModeDown(); }
    void SetRapidMode(bool on) override;
    std::int32_t TimeMs() const override;
    void SetTimeMs(std::int32_t ms) override { SetTimeText(std::to_wstring(ms)); }

    HWND control(int id) const;
    // The controls at 96 DPI, in creation order: the layout it scales.
    static std::span<const win::ControlSpec> Layout();
    HWND timeEdit() const { return timeEdit_; }
    HWND hostWnd() const { return hostWnd_; }
    bool fullScreen() const { return fullScreen_; }
    int opacity() const { return opacity_; }
    const FiringEngine& engine() const { return *engine_; }
    HWND backdrop() const { return backdrop_ ? backdrop_->hwnd() : nullptr; }

  protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void OnShown();
    SIZE OuterSizeAt(UINT dpi) const;
    UINT FittingDpi() const;
    void LayOutAt(UINT dpi);
    void OnDpiChanged(UINT dpi, LPARAM suggested);
    void FitToScreen();
    void SetTimeEditMargin();
    bool CanCommand(int id) const;
    void OnCommand(int id, int code);
    void OnMouseDown();
    void RestoreFocus();
    void OnClose();
    void OnDestroy();
    LRESULT OnTimeColor(HDC dc);
    void OnTimeFocus(bool focused);
    bool OnSetCursor(HWND over);
    LRESULT OnHitTest(LPARAM lParam);

    void btnSendKeysClick();
    void btnKeySettingsClick();
    void ToggleHostSpeed();
    void ToggleScreenMode();
    void ToFullScreen();
    void BackFromFullScreen();
    void LeaveFullScreenForGood();
    void PutHostBack();
    void PressEnded();
    void FillTimeList(const std::array<const wchar_t*, 6>& items);
    void SetCaption(int id, const wchar_t* text);
    void SetOpacity(int opacity);
    void OnWheel(int delta);

    static LRESULT CALLBACK TimeEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR form);
    static LRESULT CALLBACK WheelWatchPosted(int code, WPARAM wParam, LPARAM lParam);

    Program& program_;
    UINT monitorDpi_ = win::kDesignDpi; // of the monitor the bar is on
    UINT dpi_ = win::kDesignDpi;        // the bar is laid out at
    win::Font font_;
    HWND timeEdit_ = nullptr;
    HWND hostWnd_ = nullptr;
    bool fullScreen_ = false;
    POINT savedHostPos_{};
    win::DisplayModeGuard displayMode_;
    std::optional<win::BackdropWindow> backdrop_; // behind the bar in full-screen mode
    int opacity_ = 255;
    bool timeFocused_ = false;
    bool shownOnce_ = false;
    bool speedIsFull_ = true; // caption "全速"
    win::FocusMemory focusMemory_;
    HBRUSH windowBrush_;
    HBRUSH faceBrush_;
    std::unique_ptr<Win32EngineHost> engineHost_;
    std::unique_ptr<FiringEngine> engine_;
    win::OwnedHook postedHook_;
};

} // namespace q17::rapidkey
