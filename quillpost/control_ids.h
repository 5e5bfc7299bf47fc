// The bar's window class and title and its controls' ids, by which a second
// start and the tests find them.
#pragma once

namespace q17::quillpost {

inline constexpr const wchar_t* kBarClass = L"QuillpostTyperBar";
inline constexpr const wchar_t* kBarTitle = L"Quillscribe";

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
