// Splitting a command line the way CommandLineToArgvW counts arguments.
#include "standin/emulator/command_tail.h"

namespace q17::standin {

namespace {

const wchar_t* SkipBlanks(const wchar_t* p) {
    while (*p == L' ' || *p == L'\t') {
        ++p;
    }
    return p;
}

} // namespace

std::wstring CommandLineTail(const wchar_t* commandLine, int skip) {
    const wchar_t* p = commandLine;
    for (int i = 0; i <= skip; ++i) {
        p = SkipBlanks(p);
        bool quoted = false;
        for (; *p != L'\0' && (quoted || (*p != L' ' && *p != L'\t')); ++p) {
            quoted = *p == L'"' ? !quoted : quoted;
        }
    }
    return SkipBlanks(p);
}

} // namespace q17::standin
