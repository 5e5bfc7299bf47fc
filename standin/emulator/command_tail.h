// Passing a program's own command line on to another program (q17poke's
// run-on and the test rig's desktop runner).
#pragma once

#include <string>

namespace q17::standin {

// The command line after its first `skip` arguments (the program's name
// counted), exactly as typed: quotes kept, leading blanks dropped.
std::wstring CommandLineTail(const wchar_t* commandLine, int skip);

} // namespace q17::standin
