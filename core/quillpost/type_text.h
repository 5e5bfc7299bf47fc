// Typing the field's text into the target: the target's kana mode on, the
// bytes with Shift runs, the kana mode off, then Return, with the threads'
// input attached around the parts that need a shared keyboard state.
#pragma once

#include <string_view>

#include "core/quillpost/targets.h"
#include "core/quillpost/typing_port.h"

namespace q17::quillpost {

struct TypingJob {
    TargetKind target = TargetKind::Q17;
    std::int32_t waitMs = 50;
    bool fieldEmpty = true;    // an empty field types only the Return
    std::string_view halfText; // the field's text in half-width form
};

// The whole stroke sequence of one send; every byte of the text is typed,
// however long it is.
void TypeText(TypingPort& port, const TypingJob& job);

} // namespace q17::quillpost
