// The module host's script of timed port operations, one per line:
//
//   <time> <port> <value>    write value to port
//   <time> <port> ?          read port (the value read goes to the log)
//   <time> wait <ms>         stall for ms milliseconds of real time (0 to
//                            3600000), calling and mixing nothing meanwhile:
//                            a program that writes slowly, a host that hangs
//
// <time> is in milliseconds of emulated time from the start, with up to
// three decimals (so microseconds are exact), for example 12.5. <port>
// (0 to 0xFFFF) and <value> (0 to 0xFFFFFFFF) are decimal or hex with "0x".
// Times never go back. Blank lines and everything after "#" are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace q17::modhost {

enum class ScriptAction { kWrite, kRead, kWait };

struct ScriptOp {
    uint64_t time; // microseconds
    uint32_t port; // for a write or a read
    ScriptAction action;
    uint32_t value; // for a write; for a wait, its milliseconds
    friend bool operator==(const ScriptOp&, const ScriptOp&) = default;
};

struct Script {
    std::vector<ScriptOp> ops;
    std::string error; // empty when the whole text parsed: "line N: what is wrong"
};

Script ParseScript(std::string_view text);

} // namespace q17::modhost
