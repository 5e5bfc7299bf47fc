// Typing a whole listing, one step at a time: each call gives the next key
// message (or Scroll Lock change) and the wait after it, so the plan is made
// as typing goes and a caller can pause, resume or stop between two keys.
// Kana runs are typed with the target's kana mode on, letters and signs with
// it off; digits, * + , - . / and the space in either. Every line ends with
// a Return and the wait after it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "core/quillpost/listing_text.h"
#include "core/quillpost/targets.h"

namespace q17::quillpost {

struct ListingWaits {
    std::int32_t keyMs = 50;     // between key messages, as the bar's wait
    std::int32_t returnMs = 300; // more after each line's Return
};

enum class StepKind : std::uint8_t {
    Key,    // post message, vk, lParam to the target
    Scroll, // set our keyboard state's Scroll Lock entry, shared with the target
    Paused, // paused with every key up and the kana mode back: wait for Resume
    Done,   // finished or stopped, the kana mode back
};

struct TypingStep {
    StepKind kind = StepKind::Done;
    std::uint32_t message = 0;
    std::uint8_t vk = 0;
    std::uint32_t lParam = 0;
    std::uint8_t scroll = 0;
    std::uint32_t keyWaits = 0; // the wait after the step, in key waits
    bool returnWait = false;    // and the wait after a Return
    std::int64_t WaitMs(const ListingWaits& waits) const {
        return std::int64_t{keyWaits} * waits.keyMs + (returnWait ? waits.returnMs : 0);
    }
    friend bool operator==(const TypingStep&, const TypingStep&) = default;
};

// The scan codes of our own layout by virtual key (MapVirtualKey), for the
// keys off the JIS main block: the keypad, Return, Shift, Scroll Lock and
// the kana keys 0xF0 and 0xF2.
using ScanCodes = std::array<std::uint8_t, 256>;

// A character that cannot be typed, where it stands (both from 1).
struct Untypeable {
    std::size_t line = 0;
    std::size_t column = 0;
    char32_t ch = 0;
    friend bool operator==(const Untypeable&, const Untypeable&) = default;
};

// What the listing window shows before typing starts.
struct ListingCheck {
    static constexpr std::size_t kListed = 20;

    std::size_t lines = 0;
    std::size_t characters = 0;      // line ends not counted
    std::vector<Untypeable> listed;  // the first kListed
    std::size_t untypeableCount = 0; // all of them
    std::uint64_t keyWaits = 0;      // the whole plan's waits
    std::uint64_t returns = 0;

    std::int64_t TimeMs(const ListingWaits& waits) const {
        return static_cast<std::int64_t>(keyWaits) * waits.keyMs +
               static_cast<std::int64_t>(returns) * waits.returnMs;
    }
};

class ListingTyper {
  public:
    // savedScroll: our keyboard state's Scroll Lock entry before the
    // listing, which tells the kana mode of Q17 and P8W. The text must
    // outlive the typer.
    ListingTyper(std::u16string_view text, TargetKind target, std::uint8_t savedScroll,
                 const ScanCodes& scanCodes);

    TypingStep Next();
    // Whether the step Next gives is a change of the keyboard state with no
    // wait after it (P8W's kana switch, right before its Scroll Lock key),
    // planned ahead for this: the wait before it may end early by what the
    // change takes, so that the key after it keeps its time. Only P8W has
    // such a step, so only into P8W is the next key planned ahead: a pause
    // or stop asked meanwhile comes after it.
    bool NextIsInstantScroll();

    // Take effect at the next boundary between two keys.
    void Pause() { pauseAsked_ = true; }
    void Resume();
    void Stop() { stopAsked_ = true; }

    // The line whose keys are being typed (1 for the first), and the key
    // waits and Returns handed out so far.
    std::size_t LineNumber() const { return lineNumber_; }
    std::uint64_t KeyWaitsDone() const { return keyWaitsDone_; }
    std::uint64_t ReturnsDone() const { return returnsDone_; }

    // Whether Q17's Scroll Lock entry is to be put back (to SavedScroll) when
    // the target failed and nothing more may be posted.
    bool ScrollChanged() const { return scrollChanged_; }
    std::uint8_t SavedScroll() const { return savedScroll_; }

  private:
    enum class Phase : std::uint8_t { Start, Typing, Paused, Done };
    enum class Mode : std::uint8_t { Either, Kana, Letters };
    struct Item {
        std::uint8_t byte;
        Mode mode;
    };

    bool PlanNext();
    friend ListingCheck CheckListing(std::u16string_view, TargetKind, std::uint8_t);
    bool LoadLine();
    void NoteForCheck(char32_t ch, std::size_t column, bool typeable);
    void PlanItem(const Item& item);
    void PlanReturn();
    void KeyBack();
    void SwitchKana(bool on);
    void Emit(std::uint32_t message, std::uint8_t vk, std::uint32_t flags, std::uint8_t scan,
              std::uint32_t keyWaits, bool returnWait = false);
    void EmitScroll(std::uint8_t value, std::uint32_t keyWaits);
    void Stroke(std::uint8_t vk, std::uint8_t scan, bool press, bool release);
    void ShiftTo(bool down);

    ListingLines lines_;
    TargetKind target_;
    std::uint8_t savedScroll_;
    const ScanCodes& scan_;
    Phase phase_ = Phase::Start;
    bool pauseAsked_ = false;
    bool stopAsked_ = false;
    bool kanaBefore_;
    bool kanaOn_;
    bool shiftHeld_ = false;
    bool scrollChanged_ = false;
    std::vector<Item> line_;
    std::size_t next_ = 0;
    bool lineOpen_ = false;
    std::size_t lineNumber_ = 0;
    std::deque<TypingStep> pending_;
    ListingCheck* check_ = nullptr; // filled as the lines are read, when checking
    std::uint64_t keyWaitsDone_ = 0;
    std::uint64_t returnsDone_ = 0;
};

ListingCheck CheckListing(std::u16string_view text, TargetKind target, std::uint8_t savedScroll);

// What is left of the plan's time after the steps handed out.
std::int64_t TimeLeftMs(const ListingCheck& check, const ListingTyper& typer,
                        const ListingWaits& waits);

} // namespace q17::quillpost
