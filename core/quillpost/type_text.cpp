// The sequencing of one send and the four targets' kana-mode switches.
#include "core/quillpost/type_text.h"

#include "core/quillpost/byte_keys.h"
#include "core/quillpost/key_stroke.h"

namespace q17::quillpost {

namespace {

class Typing {
  public:
    Typing(TypingPort& port, const TypingJob& job) : port_(port), job_(job) {}

    void Run() {
        port_.AttachToTarget(true);
        std::uint32_t savedLock = port_.ForegroundLockTimeout();
        port_.SetForegroundLockTimeout(0);
        port_.FocusTarget();
        if (!job_.fieldEmpty) {
            state_ = port_.GetKeyboardState();
            savedScroll_ = state_[host::vk::Scroll];
            KanaModeOn();
            port_.AttachToTarget(false);
            TypeBytes();
            port_.AttachToTarget(true);
            KanaModeOff();
        }
        Stroke(host::vk::Return, KeyPress | KeyRelease);
        port_.FocusBar();
        port_.AttachToTarget(false);
        port_.BringBarToFront();
        port_.SetForegroundLockTimeout(savedLock);
    }

  private:
    void Stroke(std::uint8_t vk, std::uint8_t actions) {
        PostKeyStroke(port_, job_.waitMs, vk, actions, false);
    }

    void SetScroll(std::uint8_t value) {
        state_[host::vk::Scroll] = value;
        port_.SetKeyboardState(state_);
    }

    void KanaModeOn() {
        switch (job_.target) {
        case TargetKind::Q17:
            SetScroll(1);
            port_.Sleep(job_.waitMs);
            break;
        case TargetKind::P8W:
            if (savedScroll_ == 0) {
                SetScroll(1);
                Stroke(host::vk::Scroll, KeyPress | KeyRelease);
            }
            break;
        case TargetKind::NP2:
        case TargetKind::Xmill:
            port_.PostKey(host::msg::KeyUp, host::vk::Alphanumeric,
                          KeyParamBase(port_, host::vk::Alphanumeric, false) |
                              host::kRepeatCountOne);
            port_.Sleep(job_.waitMs);
            Stroke(host::vk::Hiragana, KeyPress);
            break;
        }
    }

    void KanaModeOff() {
        switch (job_.target) {
        case TargetKind::Q17:
            SetScroll(savedScroll_);
            break;
        case TargetKind::P8W:
            if (savedScroll_ == 0) {
                SetScroll(0);
                Stroke(host::vk::Scroll, KeyPress | KeyRelease);
            }
            break;
        case TargetKind::NP2:
        case TargetKind::Xmill:
            Stroke(host::vk::Hiragana, KeyRepeat);
            break;
        }
    }

    // Shift goes down before the first byte that needs it, up before the
    // first that does not, and up at the end.
    void TypeBytes() {
        bool shiftHeld = false;
        for (char ch : job_.halfText) {
            auto byte = static_cast<std::uint8_t>(ch);
            kana::KeyStroke key = KeyForByte(port_, byte);
            if (key.shift != shiftHeld) {
                Stroke(host::vk::Shift, key.shift ? KeyPress : KeyRelease);
                shiftHeld = key.shift;
            }
            PostKeyStrokeWithScan(port_, job_.waitMs, key.code,
                                  ScanCodeForByte(port_, byte, key.code), KeyPress | KeyRelease,
                                  false);
        }
        if (shiftHeld) {
            Stroke(host::vk::Shift, KeyRelease);
        }
    }

    TypingPort& port_;
    const TypingJob& job_;
    KeyboardState state_{};
    std::uint8_t savedScroll_ = 0;
};

} // namespace

void TypeText(TypingPort& port, const TypingJob& job) {
    Typing(port, job).Run();
}

} // namespace q17::quillpost
