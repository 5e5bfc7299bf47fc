// The system's own words for an error code, for messages that name a reason.
#pragma once

#include <windows.h>

#include <string>

namespace q17::win {

// FormatMessage's text without its line end; "error N" when it has none.
std::wstring ErrorText(DWORD error);

} // namespace q17::win
