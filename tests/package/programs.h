// The three programs as the package's tests meet them: where each is built,
// its bar, and the controls of its full-screen mode.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kanabar/form_main.h"
#include "quillpost/control_ids.h"
#include "rapidkey/main_form.h"

namespace q17::test {

struct Program {
    const char* name;
    const wchar_t* exe; // in the build tree
    const wchar_t* barClass;
    const wchar_t* barTitle;
    const wchar_t* backdropClass;
    int enterId;   // the button that enters full-screen mode
    int leaveId;   // the one that leaves it
    int quitId;    // 終了
    int menuBoxId; // the box that hides the emulator's menu bar; 0 for none
};

inline constexpr Program kPrograms[] = {
    {"Kanabar", L"kanabar/Kanabar.exe", kanabar::kClassName, kanabar::kCaption, L"TfrmBack",
     kanabar::IDC_BTNFULLSCREEN, kanabar::IDC_BTNBACK2WINDOWS, kanabar::IDC_BTNEXIT,
     kanabar::IDC_CBDISPMENU},
    {"Rapidkey", L"rapidkey/Rapidkey.exe", rapidkey::kBarClass, rapidkey::kBarTitle,
     L"Q17RapidkeyBackdrop", rapidkey::IdScreenMode, rapidkey::IdScreenMode, rapidkey::IdQuit, 0},
    {"Quillpost", L"quillpost/Quillpost.exe", quillpost::kBarClass, quillpost::kBarTitle,
     L"QuillpostBlackBackdrop", quillpost::kScreenButtonId, quillpost::kScreenButtonId,
     quillpost::kQuitButtonId, 0},
};

inline void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

// Names a case of a suite over kPrograms after its program.
inline std::string ProgramName(const ::testing::TestParamInfo<Program>& info) {
    return info.param.name;
}

} // namespace q17::test
