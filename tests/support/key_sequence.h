// Exact comparison of received key messages with an expected table of rows
// {message, wParam, lParam}; a mismatch prints both sequences side by side
// and names the caller's line.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

#include "tests/support/standin_log.h"

namespace q17::test {

struct KeyRow {
    uint32_t message;
    uint32_t wParam;
    uint32_t lParam;
};

// Adds a test failure at the caller's line unless actual has exactly the
// rows of expected, in order (the Scroll Lock state and time are not compared).
void ExpectKeySequence(const std::vector<KeyRow>& expected, const std::vector<KeyMessage>& actual,
                       std::source_location where = std::source_location::current());

// The side-by-side listing of both sequences, each differing row marked
// with "*"; empty when they are equal.
std::string KeySequenceDifference(const std::vector<KeyRow>& expected,
                                  const std::vector<KeyMessage>& actual);

// The rows of received messages, for building expectations from them.
std::vector<KeyRow> RowsOf(const std::vector<KeyMessage>& actual);

} // namespace q17::test
