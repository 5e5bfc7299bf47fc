// Short names of virtual keys and key messages, for the stand-in's window
// and its log.
#pragma once

#include <windows.h>

#include <string>

namespace q17::standin {

// "T", "7", "Enter", "F6", "Num+", "0xF0", ... for a virtual-key code.
std::wstring KeyName(WPARAM virtualKey);

// "WM_KEYDOWN", ... for the five key messages the stand-in logs; null for
// any other message.
const char* KeyMessageName(UINT message);

} // namespace q17::standin
