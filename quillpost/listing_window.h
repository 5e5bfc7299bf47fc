// The listing window "リスト入力", owned by the bar: the check of a listing
// before it is typed (target, lines, characters, time, the characters that
// cannot be typed, the two waits), then the typing itself with the line
// reached, a progress bar with the time left, pause and stop. The typing
// runs in this window's own message loop, so the bar and the window answer
// at once during every wait.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "core/quillpost/listing_typer.h"
#include "quillpost/win32_typing_port.h"
#include "win/window.h"

namespace q17::quillpost {

inline constexpr const wchar_t* kListingClass = L"QuillpostListing";

enum ListingControlId : int {
    kListingTargetId = 200,
    kListingCountsId,
    kListingTimeId,
    kListingUntypeableLabelId,
    kListingUntypeableListId,
    kListingWaitLabelId,
    kListingWaitEditId,
    kListingReturnWaitLabelId,
    kListingReturnWaitEditId,
    kListingLineId,
    kListingProgressId,
    kListingTimeLeftId,
    kListingStartButtonId,
    kListingCancelButtonId,
};

inline constexpr std::int32_t kDefaultReturnWaitMs = 300;
inline constexpr std::int32_t kMinListingWaitMs = 10;        // as the bar's wait
inline constexpr std::int64_t kMaxListingBytes = 64ll << 20; // read whole into memory

// What the window needs from the bar.
struct ListingBar {
    HWND bar;
    HFONT font;
    TargetKind target; // the bar's, as FollowTarget last said
    std::int32_t waitMs;
    std::function<HWND()> findTarget;                  // the target's window, or null
    std::function<bool(const MSG&)> handleBarKey;      // the bar's own key handling
    std::function<void(std::int32_t waitMs)> waitUsed; // the wait typed with, for the bar
    std::function<void()> closed;                      // the window is gone: free it
};

class ListingWindow : public win::Window {
  public:
    ListingWindow(ListingBar bar, std::u16string text);
    ~ListingWindow() override;

    bool Typing() const { return typing_; }
    // The bar's target changed: before typing the window shows the check for
    // the new one and types into it; a listing being typed keeps its own.
    void FollowTarget(TargetKind target);
    // Stops a listing being typed (every key up, the kana mode back) and
    // closes the window; at once when nothing is typed.
    void StopAndClose();
    // Esc, Tab and the buttons' keys, for a message loop; true when handled.
    bool HandleDialogKey(MSG& message);

  private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WORD id, WORD code);
    void KeepOnScreen(int screenWidth, int screenHeight);
    void ShowCheck();
    void ShowTime();
    ListingWaits Waits() const;
    void StartTyping();
    void TypeListing(HWND target);
    void PerformStep(const TypingStep& step, HWND target);
    void SetScroll(HWND target, std::uint8_t value);
    void HandleHeldInput();
    void WaitUntil(std::int64_t endUs);
    void PumpMessages();
    void ShowProgress(bool now);
    void PauseOrResume();
    void Close();

    ListingBar bar_;
    std::u16string text_;
    ListingCheck check_;
    std::uint8_t savedScroll_ = 0;
    std::optional<ListingTyper> typer_;
    ScanCodes scanCodes_{};
    bool typing_ = false;
    bool paused_ = false;
    bool quitSeen_ = false;
    bool closing_ = false;
    std::int64_t lastProgressUs_ = 0;
    std::int64_t scrollUs_ = 0; // what the last SetScroll took, attached and back
    HeldInput heldInput_;
};

// A listing read from a file, or the message that tells why there is none.
struct ListingFile {
    std::optional<std::u16string> text;
    std::wstring message;
};
ListingFile ReadListingFile(const std::wstring& path);

// The caption of the listing window and its message boxes.
inline constexpr const wchar_t* kListingTitle = L"リスト入力";

} // namespace q17::quillpost
