// Shared pieces of the module host's tests: where the test plug-ins are, a
// run of the host library that keeps its output, and a comparison of log
// lines that shows both sequences side by side.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/modhost/session.h"

namespace q17::modhost::test {

// A file beside the test program.
std::wstring BesideTest(const std::wstring& name);

// Keeps every output frame, unclipped.
class KeptFrames final : public FrameSink {
  public:
    void Write(const abi::StereoFrame* frames, size_t count) override {
        this->frames.insert(this->frames.end(), frames, frames + count);
    }
    std::vector<abi::StereoFrame> frames;
};

struct HostRun {
    bool ran = false;
    std::vector<std::string> log;
    std::vector<abi::StereoFrame> frames;
};

// Runs the host library on a test plug-in with a script text.
HostRun RunHost(SessionOptions options, const std::string& script);

// The log without its time column, with code addresses inside the plug-in
// shown as "module+*" and, unless keepMix, without the Mix calls.
std::vector<std::string> Calls(const std::vector<std::string>& log, bool keepMix = false);

// Compares line sequences exactly; on a mismatch prints both side by side.
::testing::AssertionResult SameLines(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual);

} // namespace q17::modhost::test
