// The module host's command line:
//
//   q17modhost PLUGIN.q17 [--script FILE] [--log FILE] [--wav FILE]
//              [--rate HZ] [--block FRAMES] [--duration MS]
//              [--without PortBus|SoundMixer|EventScheduler]... [--refuse-attach]
//              [--check-words SIZE,VERSION] [--null-reserved]
//
// --log defaults to the standard output; without --wav the output is mixed
// and dropped. --without, --refuse-attach apply to a Q17CreateModule plug-in,
// --check-words and --null-reserved to a Connect/Disconnect plug-in.
#pragma once

#include <string>
#include <vector>

#include "standin/modhost/session.h"

namespace q17::modhost {

struct CommandLine {
    SessionOptions session;
    std::wstring script; // empty: no operations
    std::wstring log;    // empty: the standard output
    std::wstring wav;    // empty: none
    std::wstring error;  // empty when the arguments are right
};

CommandLine ParseCommandLine(const std::vector<std::wstring>& args);

inline constexpr wchar_t kUsage[] =
    L"usage: q17modhost PLUGIN.q17 [--script FILE] [--log FILE] [--wav FILE] [--rate HZ]\n"
    L"       [--block FRAMES] [--duration MS] [--without PortBus|SoundMixer|EventScheduler]\n"
    L"       [--refuse-attach] [--check-words SIZE,VERSION] [--null-reserved]\n";

} // namespace q17::modhost
