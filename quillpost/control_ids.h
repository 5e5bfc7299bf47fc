// The bar's window class and its controls' ids, which tests use to find them.
#pragma once

namespace q17::quillpost {

inline constexpr const wchar_t* kBarClass = L"QuillpostTyperBar";

enum ControlId : int {
    kTargetLabelId = 100,
    kWaitLabelId,
    kTextBoxId,
    kSpeedButtonId,
    kTargetBoxId,
    kScreenButtonId,
    kQuitButtonId,
    kWaitBoxId,
};

} // namespace q17::quillpost
