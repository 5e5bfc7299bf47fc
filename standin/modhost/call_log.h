// The module host's log: one line per call between the host and the module,
// in the order they happen, each starting with the emulated time in
// microseconds. The lines are kept for tests and, when a file is given,
// written to it and flushed at once, so a crash leaves everything up to it.
//
//   <usec> module> <call>          the module called the host
//   <usec> host> <call>            the host calls the module
//   <usec> host< <call> = <result> what that call returned
//   <usec> script> <operation>     an operation of the script
//   <usec> host: <note>            what the host noticed (refusals, faults)
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace q17::modhost {

class Mixdown;

class CallLog {
  public:
    // file may be null: the lines are only kept.
    CallLog(const Mixdown& clock, std::FILE* file);

    void Module(const std::string& call) { Line("module> " + call); }
    void HostCall(const std::string& call) { Line("host> " + call); }
    void HostResult(const std::string& call, const std::string& result) {
        Line("host< " + call + " = " + result);
    }
    void Script(const std::string& operation) { Line("script> " + operation); }
    void Note(const std::string& note) { Line("host: " + note); }

    const std::vector<std::string>& lines() const { return lines_; }

  private:
    void Line(const std::string& text);

    const Mixdown& clock_;
    std::FILE* file_;
    std::vector<std::string> lines_;
};

// "0x" and upper-case hex digits, at least the given number of them.
std::string Hex(uint32_t value, int digits = 2);

} // namespace q17::modhost
