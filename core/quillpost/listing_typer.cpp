// The listing typer's plan, made one key at a time, and the check before it.
#include "core/quillpost/listing_typer.h"

#include <algorithm>

#include "core/kana/kana_keys.h"
#include "core/quillpost/jis_keys.h"

namespace q17::quillpost {

namespace {

bool IsKanaByte(std::uint8_t byte) {
    return byte >= 0xA1 && byte <= 0xDF;
}

// Typed the same in both modes: the keypad's digits and signs, the space.
bool TypesInEitherMode(std::uint8_t byte) {
    return (byte >= '*' && byte <= '9') || byte == ' ';
}

struct MainKey {
    std::uint8_t vk;
    bool shift;
};

MainKey KeyOf(std::uint8_t byte) {
    if (byte >= '*' && byte <= '/') {
        return {static_cast<std::uint8_t>(host::vk::Multiply + (byte - '*')), false};
    }
    if (byte >= '0' && byte <= '9') {
        return {static_cast<std::uint8_t>(host::vk::Numpad0 + (byte - '0')), false};
    }
    if (IsKanaByte(byte)) {
        static const std::array<kana::KeyStroke, 256> kKanaKeys = [] {
            std::array<kana::KeyStroke, 256> keys{};
            for (const kana::KanaKey& entry : kana::KanaKeyTable) {
                keys[static_cast<std::uint8_t>(entry.ch)] = entry.key;
            }
            return keys;
        }();
        return {kKanaKeys[byte].code, kKanaKeys[byte].shift};
    }
    std::optional<JisKey> key = JisKeyOf(byte);
    return {key->vk, key->shift};
}

} // namespace

ListingTyper::ListingTyper(std::u16string_view text, TargetKind target, std::uint8_t savedScroll,
                           const ScanCodes& scanCodes)
    : lines_(text), target_(target), savedScroll_(savedScroll), scan_(scanCodes),
      kanaBefore_((savedScroll & 1) != 0), kanaOn_(kanaBefore_) {
    // NP2 and Xmill keep their kana mode to themselves: it is put off first,
    // and is off again at the end, as after a line of the text field.
    if (target_ == TargetKind::NP2 || target_ == TargetKind::Xmill) {
        kanaBefore_ = false;
        kanaOn_ = true;
    }
}

void ListingTyper::Resume() {
    pauseAsked_ = false;
    if (phase_ == Phase::Paused) {
        phase_ = Phase::Typing;
    }
}

TypingStep ListingTyper::Next() {
    while (pending_.empty() && PlanNext()) {
    }
    if (pending_.empty()) {
        TypingStep end;
        end.kind = phase_ == Phase::Paused ? StepKind::Paused : StepKind::Done;
        return end;
    }
    TypingStep step = pending_.front();
    pending_.pop_front();
    keyWaitsDone_ += step.keyWaits;
    returnsDone_ += step.returnWait ? 1 : 0;
    return step;
}

bool ListingTyper::NextIsInstantScroll() {
    if (target_ != TargetKind::P8W) {
        return false;
    }
    while (pending_.empty() && PlanNext()) {
    }
    return !pending_.empty() && pending_.front().kind == StepKind::Scroll &&
           pending_.front().keyWaits == 0;
}

// Plans the next key (with the Shift and kana switches it needs), the
// Return of a line, or the way back to the kana mode of before; false when
// nothing is left to plan for now.
bool ListingTyper::PlanNext() {
    switch (phase_) {
    case Phase::Start:
        phase_ = Phase::Typing;
        if (kanaOn_ != kanaBefore_) {
            SwitchKana(kanaBefore_);
        }
        return true;
    case Phase::Typing:
        break;
    case Phase::Paused:
    case Phase::Done:
        return false;
    }
    if (stopAsked_ || pauseAsked_) {
        KeyBack();
        phase_ = stopAsked_ ? Phase::Done : Phase::Paused;
        return true;
    }
    if (lineOpen_ && next_ < line_.size()) {
        PlanItem(line_[next_++]);
        return true;
    }
    if (lineOpen_) {
        PlanReturn();
        lineOpen_ = false;
        return true;
    }
    if (LoadLine()) {
        return true;
    }
    KeyBack();
    phase_ = Phase::Done;
    return true;
}

bool ListingTyper::LoadLine() {
    std::u16string_view text;
    if (!lines_.Next(text)) {
        return false;
    }
    ++lineNumber_;
    line_.clear();
    std::size_t column = 0;
    ForEachChar(text, [&](char32_t ch) {
        HalfChar half = ListingHalfWidth(ch);
        ++column;
        if (check_ != nullptr) {
            NoteForCheck(ch, column, half.size != 0);
        }
        for (char c : half.view()) {
            auto byte = static_cast<std::uint8_t>(c);
            Mode mode = TypesInEitherMode(byte) ? Mode::Either
                        : IsKanaByte(byte)      ? Mode::Kana
                                                : Mode::Letters;
            line_.push_back({byte, mode});
        }
    });
    next_ = 0;
    lineOpen_ = true;
    return true;
}

void ListingTyper::NoteForCheck(char32_t ch, std::size_t column, bool typeable) {
    ++check_->characters;
    if (typeable) {
        return;
    }
    if (check_->listed.size() < ListingCheck::kListed) {
        check_->listed.push_back({lineNumber_, column, ch});
    }
    ++check_->untypeableCount;
}

void ListingTyper::PlanItem(const Item& item) {
    if (item.mode != Mode::Either && (item.mode == Mode::Kana) != kanaOn_) {
        ShiftTo(false);
        SwitchKana(item.mode == Mode::Kana);
    }
    MainKey key = KeyOf(item.byte);
    ShiftTo(key.shift);
    std::uint8_t scan = JisScanCode(key.vk).value_or(scan_[key.vk]);
    Stroke(key.vk, scan, true, true);
}

void ListingTyper::PlanReturn() {
    ShiftTo(false);
    std::uint8_t scan = scan_[host::vk::Return];
    Emit(host::msg::KeyDown, host::vk::Return, host::kFirstPressFlags, scan, 2);
    Emit(host::msg::KeyUp, host::vk::Return, host::kReleaseFlags, scan, 1, true);
}

// Every key up and the kana mode as it was before the listing.
void ListingTyper::KeyBack() {
    ShiftTo(false);
    if (target_ == TargetKind::Q17) {
        if (scrollChanged_) {
            EmitScroll(savedScroll_, 0);
            scrollChanged_ = false;
            kanaOn_ = kanaBefore_;
        }
        return;
    }
    if (kanaOn_ != kanaBefore_) {
        SwitchKana(kanaBefore_);
    }
}

// The target's own switch, as the text field's typing makes it.
void ListingTyper::SwitchKana(bool on) {
    kanaOn_ = on;
    switch (target_) {
    case TargetKind::Q17:
        EmitScroll(on ? 1 : 0, 1);
        scrollChanged_ = true;
        break;
    case TargetKind::P8W:
        EmitScroll(on ? 1 : 0, 0);
        Stroke(host::vk::Scroll, scan_[host::vk::Scroll], true, true);
        break;
    case TargetKind::NP2:
    case TargetKind::Xmill:
        if (on) {
            Emit(host::msg::KeyUp, host::vk::Alphanumeric, host::kRepeatCountOne,
                 scan_[host::vk::Alphanumeric], 1);
            Stroke(host::vk::Hiragana, scan_[host::vk::Hiragana], true, false);
        } else {
            Emit(host::msg::KeyDown, host::vk::Hiragana, host::kRepeatFlags,
                 scan_[host::vk::Hiragana], 1);
        }
        break;
    }
}

void ListingTyper::ShiftTo(bool down) {
    if (down != shiftHeld_) {
        shiftHeld_ = down;
        Stroke(host::vk::Shift, scan_[host::vk::Shift], down, !down);
    }
}

void ListingTyper::Stroke(std::uint8_t vk, std::uint8_t scan, bool press, bool release) {
    if (press) {
        Emit(host::msg::KeyDown, vk, host::kFirstPressFlags, scan, 2);
    }
    if (release) {
        Emit(host::msg::KeyUp, vk, host::kReleaseFlags, scan, 1);
    }
}

void ListingTyper::Emit(std::uint32_t message, std::uint8_t vk, std::uint32_t flags,
                        std::uint8_t scan, std::uint32_t keyWaits, bool returnWait) {
    TypingStep step;
    step.kind = StepKind::Key;
    step.message = message;
    step.vk = vk;
    step.lParam = host::KeyBits(scan, false) | flags;
    step.keyWaits = keyWaits;
    step.returnWait = returnWait;
    pending_.push_back(step);
}

void ListingTyper::EmitScroll(std::uint8_t value, std::uint32_t keyWaits) {
    TypingStep step;
    step.kind = StepKind::Scroll;
    step.scroll = value;
    step.keyWaits = keyWaits;
    pending_.push_back(step);
}

ListingCheck CheckListing(std::u16string_view text, TargetKind target, std::uint8_t savedScroll) {
    ListingCheck check;
    ScanCodes scan{};
    ListingTyper typer(text, target, savedScroll, scan);
    typer.check_ = &check;
    while (typer.Next().kind != StepKind::Done) {
    }
    check.lines = typer.LineNumber();
    check.keyWaits = typer.KeyWaitsDone();
    check.returns = typer.ReturnsDone();
    return check;
}

std::int64_t TimeLeftMs(const ListingCheck& check, const ListingTyper& typer,
                        const ListingWaits& waits) {
    std::uint64_t keyWaits = check.keyWaits - std::min(check.keyWaits, typer.KeyWaitsDone());
    std::uint64_t returns = check.returns - std::min(check.returns, typer.ReturnsDone());
    return static_cast<std::int64_t>(keyWaits) * waits.keyMs +
           static_cast<std::int64_t>(returns) * waits.returnMs;
}

} // namespace q17::quillpost
